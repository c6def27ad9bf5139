# The test environment of cmake/tarvik_test.cmake, read both when CMake defines the tests
# and when ctest reads them (the GoogleTest cases exist only then).

# tarvik_scratch_environment(OUT DIR TEST): the ENVIRONMENT_MODIFICATION list of TEST,
# whose scratch folder lies in DIR/scratch.
function(tarvik_scratch_environment out dir test)
  set(s ${dir}/scratch/${test})
  set(${out}
      LC_ALL=set:C.UTF-8 LANG=unset: LANGUAGE=unset:
      HOME=set:${s}/home XDG_CONFIG_HOME=set:${s}/config XDG_DATA_HOME=set:${s}/data
      XDG_CACHE_HOME=set:${s}/cache XDG_STATE_HOME=set:${s}/state XDG_RUNTIME_DIR=set:${s}/runtime
      DBUS_SESSION_BUS_ADDRESS=unset: DISPLAY=unset: WAYLAND_DISPLAY=unset:
      QT_QPA_PLATFORM=set:offscreen
      PARENT_SCOPE)
endfunction()

# tarvik_scratch_make(DIR TEST): TEST's scratch folders; the runtime directory is the
# owner's alone, as a session's is.
function(tarvik_scratch_make dir test)
  set(s ${dir}/scratch/${test})
  file(MAKE_DIRECTORY ${s}/home ${s}/config ${s}/data ${s}/cache ${s}/state ${s}/runtime)
  file(CHMOD ${s}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# tarvik_scratch_cases(DIR TEST...): the environment and folders of GoogleTest cases.
function(tarvik_scratch_cases dir)
  foreach(test IN LISTS ARGN)
    tarvik_scratch_environment(env ${dir} ${test})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT_MODIFICATION "${env}")
    tarvik_scratch_make(${dir} ${test})
  endforeach()
endfunction()
