# The layers point one way: plateforme/ below fondation/ below the application core below the
# modules, the composition on top. The connector plug-in (connecteur-cocoa/), loaded by the program,
# stands on plateforme/ alone: it never carries a copy of the program's layers. These checks keep it so:
#
#  - quillane_verifie_graphe: no library of ours links, directly or through others, a library that
#    links it back (a cycle between static libraries links only because the linker repeats them,
#    and every new library that joins the circle makes it harder to break);
#  - quillane_verifie_greffon: no library of the plug-in links, directly or through others, a library
#    of the program's layers;
#  - quillane_verifie_inclusions: no file under plateforme/ includes a header of a layer above it, no
#    file of the plug-in (its tests/ folders aside, which test it together with the program) a header
#    of the program's layers; nor takes a source of one into its build; no file under dictionnaires/
#    a header of the module of pages made through its registered creators (illustrations-wikipedia/).
#
# In a configured tree, quillane_verifie_couches() (called once every folder is added) runs them all
# over the real targets and files. The graph checks are plain functions over variables, so that they
# also run in script mode over a made-up graph:
#
#   cmake -DGRAPHE=<file> -P cmake/VerifieCouches.cmake
#       <file> sets GRAPHE_SOMMETS (the libraries) and, for each library x, GRAPHE_LIENS_x (what x
#       links) and GRAPHE_DOSSIER_x (the folder it is defined in, from the root; optional); a cycle,
#       or a library of the plug-in reaching one of the program, is a fatal error.
#   cmake -DRACINE=<folder> -P cmake/VerifieCouches.cmake
#       scans <folder>/plateforme and <folder>/connecteur-cocoa as the tree's own are scanned.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# The folders of the program's layers, and the plug-in's folder.
set(QUILLANE_COUCHES_PROGRAMME
    fondation application correcteur dictionnaires guides dicoperso preferences recherche
    illustrations-wikipedia integration)
set(QUILLANE_DOSSIER_GREFFON connecteur-cocoa)
# The folders of the layers above plateforme/.
set(QUILLANE_COUCHES_AU_DESSUS_PLATEFORME ${QUILLANE_COUCHES_PROGRAMME} ${QUILLANE_DOSSIER_GREFFON})
# The module that stands on the dictionaries' page base: the works make its pages through the creators
# the program registers, so nothing under dictionnaires/ includes it.
set(QUILLANE_COUCHES_AU_DESSUS_DICTIONNAIRES illustrations-wikipedia)

# In <resultat>: "<intro> :" and then the faults that follow, one a line.
function(_quillane_texte_fautes resultat intro)
  list(JOIN ARGN "\n  " _liste)
  set(${resultat} "${intro} :\n  ${_liste}" PARENT_SCOPE)
endfunction()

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
    _quillane_texte_fautes(_message
      "Bibliothèques en cycle (chacune lie, directement ou non, une bibliothèque qui la lie en retour)"
      ${_cycles})
    if(G_STRICT)
      message(FATAL_ERROR "${_message}")
    else()
      message(WARNING "${_message}")
    endif()
  endif()
endfunction()

# Appends to the list <resultat> "<file>: <line>" for each line matching <motif> in the files under
# <racine>/<dossier> whose names match the globs that follow; with SAUF_TESTS among them, files under a
# folder tests/ are left out.
function(_quillane_lignes resultat racine dossier motif)
  set(_globs "")
  set(_sauf_tests FALSE)
  foreach(_nom IN LISTS ARGN)
    if(_nom STREQUAL "SAUF_TESTS")
      set(_sauf_tests TRUE)
    else()
      list(APPEND _globs "${racine}/${dossier}/${_nom}")
    endif()
  endforeach()
  file(GLOB_RECURSE _fichiers ${_globs})
  set(_fautes ${${resultat}})
  foreach(_fichier IN LISTS _fichiers)
    file(RELATIVE_PATH _dans "${racine}/${dossier}" "${_fichier}")
    if(_sauf_tests AND _dans MATCHES "(^|/)tests/")
      continue()
    endif()
    file(STRINGS "${_fichier}" _lignes REGEX "${motif}")
    foreach(_ligne IN LISTS _lignes)
      file(RELATIVE_PATH _chemin "${racine}" "${_fichier}")
      string(STRIP "${_ligne}" _ligne)
      list(APPEND _fautes "${_chemin}: ${_ligne}")
    endforeach()
  endforeach()
  set(${resultat} ${_fautes} PARENT_SCOPE)
endfunction()

# Appends to the list <resultat> each line of a file under <racine>/<dossier> that includes a header
# of one of the folders listed in the variable <couches>, or of a CMake file there that names a file of
# one (SAUF_TESTS: but under a folder tests/).
function(_quillane_inclusions resultat racine dossier couches)
  list(JOIN ${couches} "|" _couches)
  set(_fautes ${${resultat}})
  _quillane_lignes(_fautes "${racine}" ${dossier} "^[ \t]*#[ \t]*include[ \t]*[\"<](${_couches})/"
                   *.h *.hpp *.cpp *.cc *.inl ${ARGN})
  _quillane_lignes(_fautes "${racine}" ${dossier}
                   "(PROJECT_SOURCE_DIR|CMAKE_SOURCE_DIR|Quillane_SOURCE_DIR)}/(${_couches})/"
                   CMakeLists.txt *.cmake ${ARGN})
  set(${resultat} ${_fautes} PARENT_SCOPE)
endfunction()

# quillane_verifie_inclusions(<racine>)
# Fatal error naming each file under <racine>/plateforme that includes a header of an upper layer, each
# file of the plug-in (tests/ aside) that includes a header of the program's layers, each file under
# dictionnaires/ that includes one of illustrations-wikipedia/, or each CMakeLists.txt there that names
# a file of one.
function(quillane_verifie_inclusions racine)
  get_filename_component(racine "${racine}" ABSOLUTE)
  set(_plateforme "")
  _quillane_inclusions(_plateforme "${racine}" plateforme QUILLANE_COUCHES_AU_DESSUS_PLATEFORME)
  set(_greffon "")
  _quillane_inclusions(_greffon "${racine}" ${QUILLANE_DOSSIER_GREFFON} QUILLANE_COUCHES_PROGRAMME
                       SAUF_TESTS)
  set(_dictionnaires "")
  _quillane_inclusions(_dictionnaires "${racine}" dictionnaires QUILLANE_COUCHES_AU_DESSUS_DICTIONNAIRES)
  set(_messages "")
  if(_dictionnaires)
    _quillane_texte_fautes(_texte
      "dictionnaires/ crée ces pages par les créateurs que le programme enregistre, sans les inclure"
      ${_dictionnaires})
    list(APPEND _messages "${_texte}")
  endif()
  if(_plateforme)
    _quillane_texte_fautes(_texte "plateforme/ ne peut pas dépendre d’une couche au-dessus d’elle"
                           ${_plateforme})
    list(APPEND _messages "${_texte}")
  endif()
  if(_greffon)
    _quillane_texte_fautes(_texte
      "Le greffon (${QUILLANE_DOSSIER_GREFFON}/) ne peut pas dépendre des couches du programme" ${_greffon})
    list(APPEND _messages "${_texte}")
  endif()
  if(_messages)
    list(JOIN _messages "\n" _message)
    message(FATAL_ERROR "${_message}")
  endif()
endfunction()

# What a folder (from the root) belongs to, in <resultat>: "greffon" for the plug-in's, "programme"
# for one of the program's layers, empty otherwise.
function(_quillane_couche_du_dossier dossier resultat)
  string(REGEX REPLACE "/.*" "" _tete "${dossier}")
  set(_couche "")
  if("${_tete}" STREQUAL "${QUILLANE_DOSSIER_GREFFON}")
    set(_couche greffon)
  elseif(_tete IN_LIST QUILLANE_COUCHES_PROGRAMME)
    set(_couche programme)
  endif()
  set(${resultat} ${_couche} PARENT_SCOPE)
endfunction()

# quillane_verifie_greffon(PREFIXE <p> DOSSIERS <d> SOMMETS <x>...)
# The links of x are the list in <p><x> (as for quillane_verifie_graphe), the folder x is defined in
# the variable <d><x>. Fatal error printing, for each library of the plug-in and each library of the
# program it reaches, the shortest chain of links "a -> b -> c".
function(quillane_verifie_greffon)
  cmake_parse_arguments(G "" "PREFIXE;DOSSIERS" "SOMMETS" ${ARGN})
  foreach(_x IN LISTS G_SOMMETS)
    _quillane_couche_du_dossier("${${G_DOSSIERS}${_x}}" _couche_${_x})
  endforeach()
  set(_chaines "")
  foreach(_depart IN LISTS G_SOMMETS)
    if(NOT _couche_${_depart} STREQUAL "greffon")
      continue()
    endif()
    # Breadth-first walk: the first path to reach a library is a shortest one. A library of the
    # program ends its path; what it links is its own business.
    set(_file ${_depart})
    set(_vus ${_depart})
    set(_chemin_${_depart} ${_depart})
    while(_file)
      list(POP_FRONT _file _noeud)
      foreach(_l IN LISTS ${G_PREFIXE}${_noeud})
        if(NOT _l IN_LIST G_SOMMETS OR _l IN_LIST _vus)
          continue()
        endif()
        list(APPEND _vus ${_l})
        set(_chemin_${_l} ${_chemin_${_noeud}} ${_l})
        if(_couche_${_l} STREQUAL "programme")
          list(JOIN _chemin_${_l} " -> " _texte)
          list(APPEND _chaines "${_texte}")
        else()
          list(APPEND _file ${_l})
        endif()
      endforeach()
    endwhile()
  endforeach()

  if(_chaines)
    _quillane_texte_fautes(_message
      "Le greffon (${QUILLANE_DOSSIER_GREFFON}/) lie, directement ou non, une bibliothèque du programme"
      ${_chaines})
    message(FATAL_ERROR "${_message}")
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

# The checks over the configured tree. The graph is that of every library target of ours, from
# what each links (LINK_LIBRARIES) and hands on to its users (INTERFACE_LINK_LIBRARIES), each in the
# folder that defines it.
function(quillane_verifie_couches)
  quillane_verifie_inclusions("${PROJECT_SOURCE_DIR}")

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
    get_target_property(_source ${_cible} SOURCE_DIR)
    file(RELATIVE_PATH _dossier_de_${_cible} "${PROJECT_SOURCE_DIR}" "${_source}")
  endforeach()

  if(QUILLANE_VERIFIE_COUCHES_STRICT)
    quillane_verifie_graphe(PREFIXE _liens_de_ SOMMETS ${_sommets} STRICT)
  else()
    quillane_verifie_graphe(PREFIXE _liens_de_ SOMMETS ${_sommets})
  endif()
  quillane_verifie_greffon(PREFIXE _liens_de_ DOSSIERS _dossier_de_ SOMMETS ${_sommets})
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
  # The works including the encyclopaedia's page instead of using its registered creator.
  add_test(NAME VerifieCouches.DictionnairesIncluantUnePageDuDessusRefuse
           COMMAND ${CMAKE_COMMAND} -DRACINE=${_essais}/dictionnaires-inclusion-page -P ${_script})
  set_tests_properties(VerifieCouches.DictionnairesIncluantUnePageDuDessusRefuse PROPERTIES PASS_REGULAR_EXPRESSION
    "CMake Error.*dictionnaires/controle/CtrlOuvragesDictionnaires.cpp: #include \"illustrations-wikipedia/CtrlWikipedia.h\"")
  # Each chain from the plug-in to the program, through the plug-in's static libraries.
  add_test(NAME VerifieCouches.GreffonLiantLeProgrammeRefuse
           COMMAND ${CMAKE_COMMAND} -DGRAPHE=${_essais}/graphe-greffon-vers-programme.cmake -P ${_script})
  set_tests_properties(VerifieCouches.GreffonLiantLeProgrammeRefuse PROPERTIES PASS_REGULAR_EXPRESSION
    "CMake Error.*Missivel -> connecteur_agent -> application_processus.*Missivel -> connecteur_bus -> application_envoi_dbus")
  # Both the include and the source named by the plug-in's CMakeLists.txt.
  add_test(NAME VerifieCouches.GreffonIncluantLeProgrammeRefuse
           COMMAND ${CMAKE_COMMAND} -DRACINE=${_essais}/greffon-inclusion-programme -P ${_script})
  set_tests_properties(VerifieCouches.GreffonIncluantLeProgrammeRefuse PROPERTIES PASS_REGULAR_EXPRESSION
    "CMake Error.*connecteur-cocoa/bus/AccesBusHotesTexteur.cpp: #include \"application/processus/UtilitairesProcessus.h\".*connecteur-cocoa/CMakeLists.txt: add_library\\(Missivel .*application/dbus/EnvoiSynchrone.cpp")
endfunction()

# Script mode.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(DEFINED GRAPHE)
    include("${GRAPHE}")
    quillane_verifie_graphe(PREFIXE GRAPHE_LIENS_ SOMMETS ${GRAPHE_SOMMETS} STRICT)
    quillane_verifie_greffon(PREFIXE GRAPHE_LIENS_ DOSSIERS GRAPHE_DOSSIER_ SOMMETS ${GRAPHE_SOMMETS})
    message(STATUS "Graphe sans cycle, le greffon n’y lie rien du programme : ${GRAPHE}")
  elseif(DEFINED RACINE)
    quillane_verifie_inclusions("${RACINE}")
    message(STATUS "Ni plateforme/ ni le greffon n’incluent une couche au-dessus d’eux : ${RACINE}")
  else()
    message(FATAL_ERROR "Usage : cmake -DGRAPHE=<fichier> | -DRACINE=<dossier> -P VerifieCouches.cmake")
  endif()
endif()
