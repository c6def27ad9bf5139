# The Debian package, built by scripts/package with `cpack -G DEB`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarvik developers")
set(CPACK_PACKAGE_CONTACT "${TARVIK_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "SSTV filter switch for a KAM controller")
# Debian shows the long description as it stands, so its lines stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
"Tarvik sets the pass band of the SSTV filter of a KAM terminal node
controller on a serial port to one of three presets chosen by the operator,
by sending it MARK and SPACE commands. A settings sheet edits the presets,
the serial port and the options.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVIK_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TARVIK_HOMEPAGE})
# The Qt runtime packages come from the libraries the program is linked with (dpkg-shlibdeps),
# so the list follows the build instead of going stale. Qt's X11 platform plugin ships in
# libqt6gui6 on Debian 12, which that list already holds.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What Debian's policy asks of the installed tree beyond `cmake --install`: compressed manual
# pages and changelog, no compiler notes in the program.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_finish.cmake)

include(CPack)
