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

# tarvik_add_test(NAME SOURCES src... LIBS lib... [QT])
# One GoogleTest binary, registered case by case with ctest. QT tests run on the
# offscreen platform; every test gets its own scratch HOME so no user setting is touched,
# and runs in English, the texts' source language, whatever language the caller works in.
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
  set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8" "LANGUAGE=" "HOME=${CMAKE_CURRENT_BINARY_DIR}/home-${name}"
          "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/home-${name}/.config")
  # Names as the tests give them: a parameter is printed in a failure, not in the name.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120)
endfunction()
