# Run by cpack on the staged package tree, after the install and before the .deb is made:
# turns a `cmake --install` tree into what Debian's policy asks for.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}): ${err}")
  endif()
endfunction()

# Manual pages and the changelog go compressed, at the highest level and without the file's
# name and time in the header (-n), so the same input always gives the same package.
file(GLOB_RECURSE pages LIST_DIRECTORIES false "${root}/share/man/*")
file(GLOB changelogs LIST_DIRECTORIES false "${root}/share/doc/*/changelog")
foreach(file IN LISTS pages changelogs)
  if(NOT file MATCHES "\\.gz$")
    run(gzip -9nf ${file})
  endif()
endforeach()

# The compiler's version notes serve no one at run time; strip has already removed the
# symbols.
file(GLOB programs LIST_DIRECTORIES false "${root}/bin/*")
foreach(program IN LISTS programs)
  run(objcopy --remove-section=.comment ${program})
endforeach()
