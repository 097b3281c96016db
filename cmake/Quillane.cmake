# Build helpers shared by every folder.

# ccache, with settings that let a fresh clone in another folder hit the cache
# (paths are rewritten relative to the source root, the build dir is not hashed).
find_program(QUILLANE_CCACHE ccache)
if(QUILLANE_CCACHE)
  set(_lanceur ${CMAKE_COMMAND} -E env
      "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}"
      CCACHE_NOHASHDIR=1
      "CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime"
      ${QUILLANE_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_lanceur})
  set(CMAKE_C_COMPILER_LAUNCHER ${_lanceur})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# Sanitizer builds (presets asan and tsan).
set(QUILLANE_SANITISEURS "" CACHE STRING "address;undefined or thread")
if(QUILLANE_SANITISEURS)
  list(JOIN QUILLANE_SANITISEURS "," _san)
  add_compile_options(-fsanitize=${_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${_san})
  # The sanitizers keep each checked place's file name in the binary: relative to the source root, as
  # in the reports, so that a binary built here names no folder of the machine that built it.
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
endif()

# Unity builds: a target's sources are compiled in batches, each one translation unit, so that the
# standard library, Qt and GoogleTest headers are parsed once per batch instead of once per file (most
# of a file's compile time here is spent parsing them). A file's internal names must therefore be
# unique within its target; a file that cannot be batched says so with SKIP_UNITY_BUILD_INCLUSION.
option(QUILLANE_UNITE "Compiler les sources par lots (unity build)" ON)
set(QUILLANE_UNITE_LOT 16 CACHE STRING "Nombre de sources par lot")
if(QUILLANE_UNITE)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${QUILLANE_UNITE_LOT})
  # In a batch, a file's own types in an anonymous namespace are no longer those of the main file,
  # and GCC warns for every class that holds one: noise, not a fault of the file.
  add_compile_options(-Wno-subobject-linkage)
endif()

# No precompiled headers: measured here, a header of the whole Qt modules (370 MB) made a batch
# slower to compile than parsing what it includes, and a build with them took half as long again.

# One GoogleTest executable per folder, discovered by CTest.
# quillane_tests(NOM SOURCES ... LIENS ... [VERROU ressource] [UN_PROCESSUS])
# VERROU names a shared resource (such as the session bus, whose well-known names every bus test
# owns in turn): CTest then never runs two tests holding the same lock at once.
function(quillane_tests nom)
  if(NOT QUILLANE_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "UN_PROCESSUS;WEB" "VERROU" "SOURCES;LIENS" ${ARGN})
  add_executable(${nom} ${T_SOURCES})
  target_link_libraries(${nom} PRIVATE ${T_LIENS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The test code itself is compiled for debugging, not speed (the code it tests keeps its own
  # optimisation): at -O2 with full debug information a batch of tests took two and a half times as
  # long. Line tables are enough for the backtrace of a failure.
  target_compile_options(${nom} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Og -g1>)
  # Helpers shared by the tests of every folder (names of parameterised cases).
  target_include_directories(${nom} PRIVATE ${PROJECT_SOURCE_DIR}/plateforme/fondrel/tests/support)
  # Tests that wait for the engine give it longer in a sanitizer build, where it runs several times slower.
  if(QUILLANE_SANITISEURS)
    target_compile_definitions(${nom} PRIVATE QUILLANE_AVEC_SANITISEURS)
  endif()
  set(_environnement "QT_QPA_PLATFORM=offscreen;QUILLANE_DOSSIER_LOCALE=${CMAKE_BINARY_DIR}/locale")
  # What the tests' engines derive (the suggestion index…) goes into the build folder, never into the
  # cache of the user who runs them; a test that needs a cache of its own still sets it.
  string(APPEND _environnement ";XDG_CACHE_HOME=${CMAKE_CURRENT_BINARY_DIR}/cache-essais")
  # The first report ends the test (and the program it started, which inherits the environment).
  if(QUILLANE_SANITISEURS MATCHES "address")
    string(APPEND _environnement ";LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
    set(_asan "halt_on_error=1:detect_leaks=1")
    if(T_WEB)
      # Chromium's own objects are freed with a size that differs from the allocation's; a fault of the
      # system's web engine, reported in every program that destroys a web page.
      string(APPEND _asan ":new_delete_type_mismatch=0")
    endif()
    string(APPEND _environnement ";ASAN_OPTIONS=${_asan}")
  endif()
  if(QUILLANE_SANITISEURS MATCHES "undefined")
    string(APPEND _environnement ";UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  endif()
  if(QUILLANE_SANITISEURS MATCHES "thread")
    string(APPEND _environnement
      ";TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp")
  endif()
  # gtest_discover_tests flattens its PROPERTIES, so an ENVIRONMENT list would reach the tests with its
  # first variable only: the environment is set by the command that runs each test instead.
  set_target_properties(${nom} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${_environnement}")
  # Each test carries its program's name as a label: the thread sanitizer's run picks its programs by it.
  set(_proprietes LABELS ${nom})
  if(T_VERROU)
    list(APPEND _proprietes RESOURCE_LOCK ${T_VERROU})
  endif()
  if(T_UN_PROCESSUS)
    # Every test of the program in one process, one after the other: for tests that share
    # process-wide outside state (bus names) that a process only gives back when it is gone.
    add_test(NAME ${nom} COMMAND ${nom})
    set_property(TEST ${nom} PROPERTY ENVIRONMENT "${_environnement}")
    set_property(TEST ${nom} PROPERTY LABELS ${nom})
    if(T_VERROU)
      set_property(TEST ${nom} PROPERTY RESOURCE_LOCK ${T_VERROU})
    endif()
  else()
    # Every parameterised case has a name of its own (NomsCasEssai.h): CTest takes it as it stands,
    # without the printed value that would otherwise be glued to it.
    gtest_discover_tests(${nom} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${_proprietes})
  endif()
endfunction()
