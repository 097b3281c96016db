# The layers point one way: plateforme/ below fondation/ below the application core below the
# modules, the composition on top. Two checks keep it so:
#
#  - quillane_verifie_graphe: no library of ours links, directly or through others, a library that
#    links it back (a cycle between static libraries links only because the linker repeats them,
#    and every new library that joins the circle makes it harder to break);
#  - quillane_verifie_inclusions_plateforme: no file under plateforme/ includes a header of a layer
#    above it, nor takes a source of one into its build.
#
# In a configured tree, quillane_verifie_couches() (called once every folder is added) runs both
# over the real targets and files. The graph check is a plain function over variables, so that it
# also runs in script mode over a made-up graph:
#
#   cmake -DGRAPHE=<file> -P cmake/VerifieCouches.cmake
#       <file> sets GRAPHE_SOMMETS (the libraries) and, for each library x, GRAPHE_LIENS_x (what x
#       links); a cycle is a fatal error.
#   cmake -DRACINE=<folder> -P cmake/VerifieCouches.cmake
#       scans <folder>/plateforme as the tree's own plateforme/ is scanned.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# The folders of the layers above plateforme/.
set(QUILLANE_COUCHES_AU_DESSUS_PLATEFORME
    fondation application correcteur dictionnaires guides dicoperso preferences recherche
    illustrations-wikipedia connecteur-cocoa integration)

# quillane_verifie_graphe(PREFIXE <p> SOMMETS <x>... [STRICT] [RESULTAT <var>])
# The links of x are the list in the variable <p><x>; links to names outside SOMMETS are ignored.
# Every cycle found is printed as "a -> b -> c -> a"; with STRICT that is a fatal error, else a
# warning. RESULTAT receives the cycles, one list item each.
function(quillane_verifie_graphe)
  cmake_parse_arguments(G "STRICT" "PREFIXE;RESULTAT" "SOMMETS" ${ARGN})
  set(_cycles "")
  foreach(_depart IN LISTS G_SOMMETS)
    if(DEFINED _etat_${_depart})
      continue()
    endif()
    # Depth-first walk with its own stack: the path from the start, and for each step the index of
    # the next link to follow. A link to a node still on the path closes a cycle.
    set(_pile ${_depart})
    set(_indices 0)
    set(_etat_${_depart} "chemin")
    while(_pile)
      list(GET _pile -1 _noeud)
      list(GET _indices -1 _i)
      set(_liens "")
      foreach(_l IN LISTS ${G_PREFIXE}${_noeud})
        if(_l IN_LIST G_SOMMETS)
          list(APPEND _liens ${_l})
        endif()
      endforeach()
      list(REMOVE_DUPLICATES _liens)
      list(LENGTH _liens _nombre)
      if(_i LESS _nombre)
        list(GET _liens ${_i} _suivant)
        math(EXPR _i "${_i} + 1")
        list(POP_BACK _indices)
        list(APPEND _indices ${_i})
        if(NOT DEFINED _etat_${_suivant})
          set(_etat_${_suivant} "chemin")
          list(APPEND _pile ${_suivant})
          list(APPEND _indices 0)
        elseif(_etat_${_suivant} STREQUAL "chemin")
          list(FIND _pile ${_suivant} _debut)
          list(SUBLIST _pile ${_debut} -1 _boucle)
          list(APPEND _boucle ${_suivant})
          list(JOIN _boucle " -> " _texte)
          list(APPEND _cycles "${_texte}")
        endif()
      else()
        set(_etat_${_noeud} "fini")
        list(POP_BACK _pile)
        list(POP_BACK _indices)
      endif()
    endwhile()
  endforeach()

  if(G_RESULTAT)
    set(${G_RESULTAT} "${_cycles}" PARENT_SCOPE)
  endif()
  if(_cycles)
    list(JOIN _cycles "\n  " _liste)
    set(_message "Bibliothèques en cycle (chacune lie, directement ou non, une bibliothèque qui la lie en retour) :\n  ${_liste}")
    if(G_STRICT)
      message(FATAL_ERROR "${_message}")
    else()
      message(WARNING "${_message}")
    endif()
  endif()
endfunction()

# Appends to the list <resultat> "<file>: <line>" for each line matching <motif> in the files under
# <racine>/plateforme whose names match the globs that follow.
function(_quillane_lignes_plateforme resultat racine motif)
  set(_globs "")
  foreach(_nom IN LISTS ARGN)
    list(APPEND _globs "${racine}/plateforme/${_nom}")
  endforeach()
  file(GLOB_RECURSE _fichiers ${_globs})
  set(_fautes ${${resultat}})
  foreach(_fichier IN LISTS _fichiers)
    file(STRINGS "${_fichier}" _lignes REGEX "${motif}")
    foreach(_ligne IN LISTS _lignes)
      file(RELATIVE_PATH _chemin "${racine}" "${_fichier}")
      string(STRIP "${_ligne}" _ligne)
      list(APPEND _fautes "${_chemin}: ${_ligne}")
    endforeach()
  endforeach()
  set(${resultat} ${_fautes} PARENT_SCOPE)
endfunction()

# quillane_verifie_inclusions_plateforme(<racine>)
# Fatal error naming each file under <racine>/plateforme that includes a header of an upper layer,
# or each CMakeLists.txt there that names a file of one.
function(quillane_verifie_inclusions_plateforme racine)
  get_filename_component(racine "${racine}" ABSOLUTE)
  list(JOIN QUILLANE_COUCHES_AU_DESSUS_PLATEFORME "|" _couches)
  set(_fautes "")
  _quillane_lignes_plateforme(_fautes "${racine}" "^[ \t]*#[ \t]*include[ \t]*[\"<](${_couches})/"
                              *.h *.hpp *.cpp *.cc *.inl)
  _quillane_lignes_plateforme(_fautes "${racine}"
                              "(PROJECT_SOURCE_DIR|CMAKE_SOURCE_DIR|Quillane_SOURCE_DIR)}/(${_couches})/"
                              CMakeLists.txt *.cmake)
  if(_fautes)
    list(JOIN _fautes "\n  " _liste)
    message(FATAL_ERROR "plateforme/ ne peut pas dépendre d’une couche au-dessus d’elle :\n  ${_liste}")
  endif()
endfunction()

# The library targets defined in a folder and the folders below it.
function(_quillane_bibliotheques dossier resultat)
  get_property(_cibles DIRECTORY "${dossier}" PROPERTY BUILDSYSTEM_TARGETS)
  set(_bibliotheques "")
  foreach(_cible IN LISTS _cibles)
    get_target_property(_type ${_cible} TYPE)
    if(_type MATCHES "^(STATIC|SHARED|MODULE|OBJECT|INTERFACE)_LIBRARY$")
      list(APPEND _bibliotheques ${_cible})
    endif()
  endforeach()
  get_property(_dossiers DIRECTORY "${dossier}" PROPERTY SUBDIRECTORIES)
  foreach(_sous IN LISTS _dossiers)
    _quillane_bibliotheques("${_sous}" _plus)
    list(APPEND _bibliotheques ${_plus})
  endforeach()
  set(${resultat} ${_bibliotheques} PARENT_SCOPE)
endfunction()

# Both checks over the configured tree. The graph is that of every library target of ours, from
# what each links (LINK_LIBRARIES) and hands on to its users (INTERFACE_LINK_LIBRARIES).
function(quillane_verifie_couches)
  quillane_verifie_inclusions_plateforme("${PROJECT_SOURCE_DIR}")

  _quillane_bibliotheques("${PROJECT_SOURCE_DIR}" _sommets)
  foreach(_cible IN LISTS _sommets)
    set(_liens "")
    foreach(_propriete LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(_valeurs ${_cible} ${_propriete})
      if(NOT _valeurs)
        continue()
      endif()
      foreach(_lien IN LISTS _valeurs)
        # A static library hands its private links on as $<LINK_ONLY:x>; links made from another
        # folder come between ::@ markers.
        string(REGEX REPLACE "^\\$<LINK_ONLY:([^>]+)>$" "\\1" _lien "${_lien}")
        if(_lien MATCHES "^::@" OR _lien MATCHES "\\$<" OR NOT TARGET "${_lien}")
          continue()
        endif()
        get_target_property(_alias "${_lien}" ALIASED_TARGET)
        if(_alias)
          set(_lien ${_alias})
        endif()
        list(APPEND _liens ${_lien})
      endforeach()
    endforeach()
    set(_liens_de_${_cible} ${_liens})
  endforeach()

  if(QUILLANE_VERIFIE_COUCHES_STRICT)
    quillane_verifie_graphe(PREFIXE _liens_de_ SOMMETS ${_sommets} STRICT)
  else()
    quillane_verifie_graphe(PREFIXE _liens_de_ SOMMETS ${_sommets})
  endif()
endfunction()

# The checks over made-up trees (cmake/tests/couches): each refuses what it must, names the fault,
# and lets a sound tree through.
function(quillane_tests_verifie_couches)
  set(_essais "${PROJECT_SOURCE_DIR}/cmake/tests/couches")
  set(_script "${PROJECT_SOURCE_DIR}/cmake/VerifieCouches.cmake")
  add_test(NAME VerifieCouches.CycleRefuse
           COMMAND ${CMAKE_COMMAND} -DGRAPHE=${_essais}/graphe-cycle.cmake -P ${_script})
  # A fatal error (not a warning) that prints each cycle.
  set_tests_properties(VerifieCouches.CycleRefuse PROPERTIES PASS_REGULAR_EXPRESSION
    "CMake Error.*lexivor -> fondation -> lexivor.*application -> correcteur_controle -> application")
  add_test(NAME VerifieCouches.SansCycleAccepte
           COMMAND ${CMAKE_COMMAND} -DGRAPHE=${_essais}/graphe-sans-cycle.cmake -P ${_script})
  add_test(NAME VerifieCouches.InclusionMontanteRefusee
           COMMAND ${CMAKE_COMMAND} -DRACINE=${_essais}/inclusion-montante -P ${_script})
  set_tests_properties(VerifieCouches.InclusionMontanteRefusee PROPERTIES PASS_REGULAR_EXPRESSION
    "CMake Error.*plateforme/lexivor/Moteur.h: #include \"fondation/TexteAttribue.h\"")
  add_test(NAME VerifieCouches.InclusionsPropresAcceptees
           COMMAND ${CMAKE_COMMAND} -DRACINE=${_essais}/inclusions-propres -P ${_script})
endfunction()

# Script mode.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(DEFINED GRAPHE)
    include("${GRAPHE}")
    quillane_verifie_graphe(PREFIXE GRAPHE_LIENS_ SOMMETS ${GRAPHE_SOMMETS} STRICT)
    message(STATUS "Graphe sans cycle : ${GRAPHE}")
  elseif(DEFINED RACINE)
    quillane_verifie_inclusions_plateforme("${RACINE}")
    message(STATUS "plateforme/ n’inclut aucune couche au-dessus d’elle : ${RACINE}")
  else()
    message(FATAL_ERROR "Usage : cmake -DGRAPHE=<fichier> | -DRACINE=<dossier> -P VerifieCouches.cmake")
  endif()
endif()
