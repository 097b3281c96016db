# A module that finds part of its code in the program that loads it (the program's ENABLE_EXPORTS)
# loads only if the program holds every such symbol: the program links static libraries, and keeps
# only what its own code calls. Run after the build:
#
#   cmake -DMODULE=<module.so> -DPROGRAMME=<program> -P cmake/VerifieSymbolesModule.cmake
#
# Every strong undefined symbol of the module must be defined by the program, by a library the module
# needs or by one the program needs; the others are listed and make it fail.

cmake_minimum_required(VERSION 3.25)
find_program(NM nm REQUIRED)
find_program(LDD ldd REQUIRED)

# Removes from the list named `liste` the symbols that `fichier` defines.
function(retire_definis fichier liste)
  execute_process(COMMAND ${NM} -D --defined-only ${fichier} OUTPUT_VARIABLE _sortie RESULT_VARIABLE _code)
  if(NOT _code EQUAL 0)
    message(FATAL_ERROR "nm ${fichier} : ${_code}")
  endif()
  string(REGEX REPLACE "@[^\n]*" "" _sortie "${_sortie}")
  set(_restants "")
  foreach(_nom IN LISTS ${liste})
    string(FIND "${_sortie}" " ${_nom}\n" _position)
    if(_position EQUAL -1)
      list(APPEND _restants "${_nom}")
    endif()
  endforeach()
  set(${liste} ${_restants} PARENT_SCOPE)
endfunction()

function(bibliotheques fichier resultat)
  execute_process(COMMAND ${LDD} ${fichier} OUTPUT_VARIABLE _sortie RESULT_VARIABLE _code)
  if(NOT _code EQUAL 0)
    message(FATAL_ERROR "ldd ${fichier} : ${_code}")
  endif()
  string(REGEX MATCHALL "=> (/[^ ]+)" _chemins "${_sortie}")
  list(TRANSFORM _chemins REPLACE "^=> " "")
  set(${resultat} ${_chemins} PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${NM} -D --undefined-only ${MODULE} OUTPUT_VARIABLE _sortie RESULT_VARIABLE _code)
if(NOT _code EQUAL 0)
  message(FATAL_ERROR "nm ${MODULE} : ${_code}")
endif()
string(REGEX MATCHALL " U [^\n]+" _manquants "${_sortie}")
list(TRANSFORM _manquants REPLACE "^ U " "")
list(TRANSFORM _manquants REPLACE "@.*$" "")

bibliotheques(${MODULE} _libs_module)
bibliotheques(${PROGRAMME} _libs_programme)
set(_fichiers ${PROGRAMME} ${_libs_module} ${_libs_programme})
list(REMOVE_DUPLICATES _fichiers)
foreach(_fichier IN LISTS _fichiers)
  if(_manquants)
    retire_definis(${_fichier} _manquants)
  endif()
endforeach()

if(_manquants)
  list(JOIN _manquants "\n  " _liste)
  message(FATAL_ERROR "${MODULE} : symboles absents du programme et de ses bibliothèques :\n  ${_liste}")
endif()
message(STATUS "${MODULE} : tous ses symboles se résolvent")
