# What scripts/lance.sh builds holds no test program and no benchmark: running the program must not
# wait for the tests' build. The targets are those the script names on its line that calls
# construit.sh; ninja lists every command that building them takes (done or not).
#
#   cmake -DSCRIPT=<lance.sh> -DCONSTRUCTION=<build folder> -P CiblesLancement.cmake

file(STRINGS "${SCRIPT}" _appel REGEX "construit\\.sh\"? +[a-z]+")
if(NOT _appel)
  message(FATAL_ERROR "${SCRIPT} n’appelle pas construit.sh")
endif()
list(GET _appel 0 _appel)
string(REGEX REPLACE ".*construit\\.sh\"? +[a-z]+ *" "" _cibles "${_appel}")
string(STRIP "${_cibles}" _cibles)
if(_cibles STREQUAL "")
  message(FATAL_ERROR "${SCRIPT} construit tout : il doit nommer ses cibles (${_appel})")
endif()
separate_arguments(_cibles UNIX_COMMAND "${_cibles}")

find_program(NINJA ninja REQUIRED)
execute_process(COMMAND ${NINJA} -C "${CONSTRUCTION}" -t commands ${_cibles}
                OUTPUT_VARIABLE _commandes ERROR_VARIABLE _erreur RESULT_VARIABLE _resultat)
if(NOT _resultat EQUAL 0)
  message(FATAL_ERROR "ninja ne connaît pas les cibles ${_cibles} : ${_erreur}")
endif()
string(REPLACE "\n" ";" _commandes "${_commandes}")
list(LENGTH _commandes _nombre)

# A test program or benchmark shows as a source of a tests/ or bench/ folder (or, compiled in
# batches, as a batch of a target named …_tests or of the bench/ folder), or as a link against
# GoogleTest or Google Benchmark.
set(_fautes "")
foreach(_commande IN LISTS _commandes)
  if(_commande MATCHES "(/tests/[^ ]*\\.cpp|/bench/[^ ]*\\.cpp|(^| )bench/CMakeFiles/|_tests\\.dir/|libgtest|libgmock|-lgtest|-lgmock|libbenchmark|-lbenchmark)")
    string(SUBSTRING "${_commande}" 0 300 _debut)
    list(APPEND _fautes "${_debut}")
  endif()
endforeach()
if(_fautes)
  list(LENGTH _fautes _n)
  list(SUBLIST _fautes 0 5 _exemples)
  list(JOIN _exemples "\n  " _liste)
  message(FATAL_ERROR "lance.sh construit ${_n} commandes d’essais ou de mesures pour ${_cibles}, dont :\n  ${_liste}")
endif()
# The program itself is among them, else the check would pass on an empty list.
if(NOT _commandes MATCHES "-o application/Quillane ")
  message(FATAL_ERROR "Les cibles de lance.sh (${_cibles}) ne construisent pas le programme")
endif()
message(STATUS "lance.sh construit ${_cibles} : ${_nombre} commandes, aucune d’essai")
