# Running the Windows tests under Wine: one private prefix and home inside the build tree,
# one persistent server for the whole run (a fresh one costs seconds a test), nothing that
# prompts, and a crash that ends its test instead of waiting for someone to close a dialog.
set(TARVIK_WINE_DIR ${PROJECT_BINARY_DIR}/wine)
# Where the simulated KAM puts its terminal while a test needs it: COM1 and COM12 name it.
set(TARVIK_KAMSIM_LINK ${TARVIK_WINE_DIR}/kamsim-tty)
set(TARVIK_KAMSIM "" CACHE FILEPATH "The simulated KAM of a Linux build, for the comm tests")

set(TARVIK_WINE_ENV
  "WINEPREFIX=${TARVIK_WINE_DIR}/prefix"
  "HOME=${TARVIK_WINE_DIR}/home"
  # Escaped: a plain ";" would split the variable in two, and the menu builder would run.
  "WINEDLLOVERRIDES=mscoree,mshtml=\\;winemenubuilder.exe=d"
  "WINEDEBUG=-all"
  "DISPLAY="
  "TARVIK_KAMSIM_LINK=${TARVIK_KAMSIM_LINK}")

add_test(NAME wine.start COMMAND ${PROJECT_SOURCE_DIR}/tests/win32/wine_session.sh start)
add_test(NAME wine.stop COMMAND ${PROJECT_SOURCE_DIR}/tests/win32/wine_session.sh stop)
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${TARVIK_WINE_ENV}" TIMEOUT 300)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "${TARVIK_WINE_ENV}" TIMEOUT 60)

# tarvik_add_wine_test(TARGET): the whole binary as one test, since every process Wine
# starts costs far more than a test case; GoogleTest's own output names the cases.
function(tarvik_add_wine_test name)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT "${TARVIK_WINE_ENV}"
                       TIMEOUT 300)
endfunction()
