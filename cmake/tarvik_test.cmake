if(WIN32)
  # Debian ships GoogleTest for the build machine only; for Windows it is built from its
  # sources with the rest.
  set(TARVIK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to cross-build")
  set(gtest_disable_pthreads OFF CACHE INTERNAL "")
  add_subdirectory(${TARVIK_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  include(cmake/wine_tests.cmake)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# The tree and the build as the tests see them: under Wine through its drive Z:.
if(WIN32)
  set(TARVIK_SOURCE_DIR_SEEN "Z:${PROJECT_SOURCE_DIR}")
  set(TARVIK_BINARY_DIR_SEEN "Z:${PROJECT_BINARY_DIR}")
else()
  set(TARVIK_SOURCE_DIR_SEEN "${PROJECT_SOURCE_DIR}")
  set(TARVIK_BINARY_DIR_SEEN "${PROJECT_BINARY_DIR}")
endif()

# Every test runs in an environment of its own, whatever the caller's: English and C text
# (the texts' source language, and error texts as the tests expect them), no display, no
# session bus, and a scratch folder of its own holding HOME, the XDG directories and the
# runtime directory, so no test reads or writes a user's files or meets another test's.
# A test that checks another language asks for it itself (TARVIK_TEST_LANGUAGE).
#
# The variables are set through ENVIRONMENT_MODIFICATION, one list element each: a test may
# still set ENVIRONMENT for what it adds (a scale factor, a language), and these win where
# both name a variable. The scratch folders are made by ctest when it reads the tests
# (cmake/tarvik_scratch.cmake), so a build tree wiped of them still runs.
set(TARVIK_SCRATCH_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/tarvik_scratch.cmake)
include(${TARVIK_SCRATCH_SCRIPT})

# tarvik_test_environment(): every test the current directory defines gets the environment
# and scratch folder above: those made with add_test once the directory has defined them all,
# the GoogleTest cases of tarvik_add_test once ctest has listed them.
function(tarvik_test_environment)
  get_property(started DIRECTORY PROPERTY TARVIK_SCRATCH_INCLUDE SET)
  if(started)
    return()
  endif()
  # The directory's ctest-time script, which makes the folders, started anew each configure.
  set(include ${CMAKE_CURRENT_BINARY_DIR}/tarvik_scratch_include.cmake)
  set_property(DIRECTORY PROPERTY TARVIK_SCRATCH_INCLUDE ${include})
  file(WRITE ${include} "include([==[${TARVIK_SCRATCH_SCRIPT}]==])\n")
  cmake_language(DEFER CALL tarvik_scratch_added_tests)
endfunction()

# At the end of the directory: after the scripts of gtest_discover_tests, which define the
# cases the script's calls name.
function(tarvik_scratch_added_tests)
  get_property(include DIRECTORY PROPERTY TARVIK_SCRATCH_INCLUDE)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    tarvik_scratch_environment(env ${CMAKE_CURRENT_BINARY_DIR} ${test})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT_MODIFICATION "${env}")
    file(APPEND ${include} "tarvik_scratch_make([==[${CMAKE_CURRENT_BINARY_DIR}]==] [==[${test}]==])\n")
  endforeach()
endfunction()

# tarvik_add_test(NAME SOURCES src... LIBS lib... [QT])
# One GoogleTest binary, registered case by case with ctest. QT tests run on the
# offscreen platform. Each case gets the environment above, set by ctest once it has listed
# the binary's cases (the list of names gtest_discover_tests leaves in NAME_TESTS).
function(tarvik_add_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock tarvik_warnings)
  if(NOT ARG_QT)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    TARVIK_SOURCE_DIR="${TARVIK_SOURCE_DIR_SEEN}" TARVIK_BINARY_DIR="${TARVIK_BINARY_DIR_SEEN}")
  if(WIN32)
    tarvik_add_wine_test(${name})
    return()
  endif()
  # Names as the tests give them: a parameter is printed in a failure, not in the name.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_LIST ${name}_TESTS
                       PROPERTIES TIMEOUT 120)
  tarvik_test_environment()
  get_property(include DIRECTORY PROPERTY TARVIK_SCRATCH_INCLUDE)
  file(APPEND ${include} "tarvik_scratch_cases([==[${CMAKE_CURRENT_BINARY_DIR}]==] \"\${${name}_TESTS}\")\n")
endfunction()
