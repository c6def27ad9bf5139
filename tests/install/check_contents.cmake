# cmake -DMODE=install|package [-DBUILD_DIR=...] -DSOURCE_DIR=... -DWORK_DIR=... -DVERSION=...
#       -DMODULE_DIR=... (where the window module goes, below the prefix)
#       -P check_contents.cmake
#
# install: runs `cmake --install` of BUILD_DIR into a scratch DESTDIR in WORK_DIR.
# package: unpacks the program's .deb that scripts/package left in WORK_DIR into a scratch
#          root, and checks the hardening of every program and module in it.
# Either way the files must be exactly the expected ones; anything more is a stray install.
# The package holds the manual page and the changelog compressed, as Debian wants them.
set(app_id org.example.tarvik)
if(MODE STREQUAL "package")
  set(gz .gz)
endif()
set(expected
    usr/bin/tarvik
    usr/lib/systemd/user/tarvik.service
    usr/${MODULE_DIR}/libtarvik_window.so
    usr/libexec/tarvik/kamsim
    usr/share/applications/${app_id}.desktop
    usr/share/dbus-1/interfaces/${app_id}.Filter.xml
    usr/share/dbus-1/services/${app_id}.service
    usr/share/doc/tarvik/changelog${gz}
    usr/share/doc/tarvik/copyright
    usr/share/icons/hicolor/16x16/apps/tarvik.png
    usr/share/icons/hicolor/32x32/apps/tarvik.png
    usr/share/icons/hicolor/48x48/apps/tarvik.png
    usr/share/icons/hicolor/scalable/apps/tarvik.svg
    usr/share/man/man1/tarvik.1${gz}
    usr/share/metainfo/${app_id}.metainfo.xml)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_files what actual)
  list(SORT actual)
  if(NOT actual STREQUAL expected)
    list(JOIN actual "\n  " a)
    list(JOIN expected "\n  " e)
    message(FATAL_ERROR "Files in the ${what}:\n  ${a}\nexpected:\n  ${e}")
  endif()
endfunction()

# A PNG's width and height are the two big-endian words after its 16-byte header.
function(expect_png_size file size)
  file(READ ${file} ihdr OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${ihdr}" 0 8 w)
  string(SUBSTRING "${ihdr}" 8 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(NOT w EQUAL size OR NOT h EQUAL size)
    message(FATAL_ERROR "${file} is ${w}x${h}, expected ${size}x${size}")
  endif()
endfunction()

function(expect_field deb field pattern)
  run(dpkg-deb --field ${deb} ${field})
  if(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "${field} of the package is '${out}', expected to match '${pattern}'")
  endif()
endfunction()

# file as installed holds exactly the bytes of the source file source, compressed or not.
function(expect_same_bytes file source)
  if(file MATCHES "\\.gz$")
    run(gzip -dc ${file})
    file(READ ${source} want)
    set(got "${out}")
  else()
    file(SHA256 ${file} got)
    file(SHA256 ${source} want)
  endif()
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${file} differs from ${source}")
  endif()
endfunction()

# What every installation must say about the release: the software centre, the manual page
# and the changelog name the version being built.
function(expect_release root)
  file(READ ${root}/usr/share/metainfo/${app_id}.metainfo.xml metainfo)
  if(NOT metainfo MATCHES "<release version=\"${version_re}\"")
    message(FATAL_ERROR "The metainfo names no release ${VERSION}")
  endif()
  expect_same_bytes(${root}/usr/share/man/man1/tarvik.1${gz} ${SOURCE_DIR}/docs/tarvik.1)
  file(STRINGS ${SOURCE_DIR}/docs/tarvik.1 th REGEX "^\\.TH ")
  if(NOT th MATCHES "\"Tarvik ${version_re}\"")
    message(FATAL_ERROR "The manual page's header '${th}' names another version than ${VERSION}")
  endif()
  expect_same_bytes(${root}/usr/share/doc/tarvik/changelog${gz} ${SOURCE_DIR}/debian/changelog)
  expect_same_bytes(${root}/usr/share/doc/tarvik/copyright ${SOURCE_DIR}/debian/copyright)
  # The bus and systemd start the program where it was installed.
  file(STRINGS ${root}/usr/share/dbus-1/services/${app_id}.service exec REGEX "^Exec=")
  file(STRINGS ${root}/usr/lib/systemd/user/tarvik.service exec_start REGEX "^ExecStart=")
  if(NOT exec STREQUAL "Exec=/usr/bin/tarvik" OR NOT exec_start STREQUAL "ExecStart=/usr/bin/tarvik")
    message(FATAL_ERROR "The service files start '${exec}' and '${exec_start}', not /usr/bin/tarvik")
  endif()
  run(dpkg-parsechangelog -l ${SOURCE_DIR}/debian/changelog -S Version)
  if(NOT out MATCHES "^${version_re}\n$")
    message(FATAL_ERROR "The changelog's latest entry is '${out}', not ${VERSION}")
  endif()
endfunction()

# Debian's hardening, as the build flags give it: relocations read-only and bound at start
# (full RELRO), a position-independent program, a stack protector, fortified functions, and
# no compiler notes (.comment) or symbol tables left in.
function(expect_hardened elf kind)
  run(readelf --wide --dynamic --program-headers --sections --dyn-syms ${elf})
  set(missing)
  if(NOT out MATCHES "GNU_RELRO")
    list(APPEND missing "RELRO")
  endif()
  if(NOT out MATCHES "\\(FLAGS\\)[^\n]*BIND_NOW" AND NOT out MATCHES "\\(FLAGS_1\\)[^\n]*NOW")
    list(APPEND missing "BIND_NOW")
  endif()
  if(kind STREQUAL "program" AND NOT out MATCHES "\\(FLAGS_1\\)[^\n]*PIE")
    list(APPEND missing "PIE")
  endif()
  if(NOT out MATCHES "__stack_chk_fail")
    list(APPEND missing "stack protector")
  endif()
  if(NOT out MATCHES "__[a-z_]+_chk@")
    list(APPEND missing "fortified functions")
  endif()
  if(out MATCHES " \\.(comment|symtab|debug_info) ")
    list(APPEND missing "stripped of .${CMAKE_MATCH_1}")
  endif()
  if(missing)
    list(JOIN missing ", " m)
    message(FATAL_ERROR "${elf} lacks: ${m}")
  endif()
endfunction()

# No run-time search path in any program or module: the libraries are the system's, and
# the program finds its module from its own location.
function(expect_no_search_path root)
  foreach(elf usr/bin/tarvik usr/libexec/tarvik/kamsim usr/${MODULE_DIR}/libtarvik_window.so)
    run(readelf --wide --dynamic ${root}/${elf})
    if(out MATCHES "\\((RPATH|RUNPATH)\\)[^\n]*")
      message(FATAL_ERROR "${elf} carries a search path: ${CMAKE_MATCH_0}")
    endif()
  endforeach()
endfunction()

string(REPLACE "." "\\." version_re "${VERSION}")

if(MODE STREQUAL "install")
  file(REMOVE_RECURSE ${WORK_DIR})
  file(MAKE_DIRECTORY ${WORK_DIR})
  set(root ${WORK_DIR}/root)
  run(${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr)
  file(GLOB_RECURSE actual LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
  expect_files(installation "${actual}")
  foreach(size 16 32 48)
    expect_png_size(${root}/usr/share/icons/hicolor/${size}x${size}/apps/tarvik.png ${size})
  endforeach()
  expect_release(${root})
  expect_no_search_path(${root})
elseif(MODE STREQUAL "package")
  file(GLOB deb ${WORK_DIR}/tarvik_*.deb)
  list(LENGTH deb count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one tarvik_*.deb in ${WORK_DIR}, found ${count}: ${deb}")
  endif()
  # Unpacked into a scratch root as dpkg installs it, without touching this system.
  set(root ${WORK_DIR}/root)
  file(REMOVE_RECURSE ${root})
  run(dpkg-deb --extract ${deb} ${root})
  file(GLOB_RECURSE actual LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
  expect_files(package "${actual}")
  expect_field(${deb} Package "^tarvik\n$")
  expect_field(${deb} Version "^${version_re}\n$")
  expect_field(${deb} Section "^hamradio\n$")
  expect_field(${deb} Maintainer "^Tarvik developers <tarvik@example\\.org>\n$")
  # The package and the software centre send people to the same homepage.
  file(READ ${root}/usr/share/metainfo/${app_id}.metainfo.xml metainfo)
  string(REGEX MATCH "<url type=\"homepage\">([^<]+)</url>" _ "${metainfo}")
  expect_field(${deb} Homepage "^${CMAKE_MATCH_1}\n$")
  expect_release(${root})
  expect_hardened(${root}/usr/bin/tarvik program)
  expect_hardened(${root}/usr/libexec/tarvik/kamsim program)
  expect_hardened(${root}/usr/${MODULE_DIR}/libtarvik_window.so module)
  expect_no_search_path(${root})
  # Computed from the program's libraries, so the Qt runtime has to be among them.
  expect_field(${deb} Depends "libqt6widgets6")
  # The debug symbols come as their own package, made by debhelper.
  file(GLOB dbgsym ${WORK_DIR}/tarvik-dbgsym_*.deb)
  if(NOT dbgsym)
    message(FATAL_ERROR "no tarvik-dbgsym package in ${WORK_DIR}")
  endif()
else()
  message(FATAL_ERROR "MODE must be install or package, not '${MODE}'")
endif()
