# What `cmake --install` puts on a system: the program, its window module, its manual page,
# its desktop entry, its icons, its AppStream metadata, the D-Bus interface description, the
# copyright and changelog files, and the simulated KAM as a helper program of its own (for
# trying the program without a controller, and for the package's own test). The Debian
# package (debian/) installs exactly this tree.
include(GNUInstallDirs)

# The AppStream component id; the desktop entry and the metainfo file are named after it.
set(TARVIK_APP_ID org.example.tarvik)
set(tarvik_data ${PROJECT_SOURCE_DIR}/data)
set(tarvik_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Installed, no file carries a run-time search path: every library they load is the
# system's, and the program finds its window module from its own location (app/linux).
# qt_standard_project_setup would give them $ORIGIN paths, for a layout with libraries of
# our own beside the program, which this one has not.
set(tarvik_installed_elf kamsim)
if(TARGET tarvik)
  install(TARGETS tarvik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS tarvik_window LIBRARY DESTINATION ${TARVIK_MODULE_INSTALL_DIR})
  list(APPEND tarvik_installed_elf tarvik tarvik_window)
endif()
install(TARGETS kamsim RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tarvik)
set_target_properties(${tarvik_installed_elf} PROPERTIES INSTALL_RPATH "")
install(FILES ${tarvik_data}/${TARVIK_APP_ID}.Filter.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/interfaces)

# The bus starts the program on demand through its service file; the user unit runs it
# without a window. Both name the program by its full path, which is known only once the
# install (or the package) has chosen its prefix.
set(tarvik_units ${CMAKE_CURRENT_BINARY_DIR}/units)
install(CODE "
  set(TARVIK_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tarvik\")
  configure_file(${tarvik_data}/${TARVIK_APP_ID}.service.in ${tarvik_units}/${TARVIK_APP_ID}.service @ONLY)
  configure_file(${tarvik_data}/tarvik.service.in ${tarvik_units}/tarvik.service @ONLY)
")
install(FILES ${tarvik_units}/${TARVIK_APP_ID}.service DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/services)
# Where systemd looks for the user units a package ships, whatever the library directory.
install(FILES ${tarvik_units}/tarvik.service DESTINATION lib/systemd/user)

install(FILES ${tarvik_data}/${TARVIK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${tarvik_data}/${TARVIK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${tarvik_data}/tarvik.svg DESTINATION ${tarvik_icons}/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/docs/tarvik.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The copyright and changelog files are the Debian package's own, one home for both.
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${PROJECT_SOURCE_DIR}/debian/changelog
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The bitmap icons come from the program's own XPM images, so the menu shows the same picture
# as the window. 48 pixels is sampled up from 32 without smoothing, which keeps the hard
# pixel edges of a 16-colour icon instead of blurring them.
set(tarvik_xpm_32 ${PROJECT_SOURCE_DIR}/res/tarvik_32.xpm)
set(tarvik_xpm_16 ${PROJECT_SOURCE_DIR}/res/tarvik_16.xpm)
find_program(TARVIK_CONVERT convert DOC "ImageMagick's convert, turns the XPM icons into PNG")
if(NOT EXISTS ${tarvik_xpm_32} OR NOT EXISTS ${tarvik_xpm_16})
  message(STATUS "Icons: res/tarvik_32.xpm or res/tarvik_16.xpm missing, PNG icons not installed")
elseif(NOT TARVIK_CONVERT)
  message(WARNING "Icons: ImageMagick's convert not found (package imagemagick), "
                  "PNG icons not installed")
else()
  set(png_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
  # -strip drops the time stamps convert writes, so the same XPM always gives the same PNG.
  set(sizes 16 32 48)
  set(sources ${tarvik_xpm_16} ${tarvik_xpm_32} ${tarvik_xpm_32})
  set(pngs)
  foreach(size source IN ZIP_LISTS sizes sources)
    set(png ${png_dir}/${size}x${size}/tarvik.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}/${size}x${size}
      COMMAND ${TARVIK_CONVERT} ${source} -sample ${size}x${size} -strip PNG32:${png}
      DEPENDS ${source} VERBATIM
      COMMENT "Converting the ${size}x${size} icon")
    install(FILES ${png} DESTINATION ${tarvik_icons}/${size}x${size}/apps)
    list(APPEND pngs ${png})
  endforeach()
  add_custom_target(tarvik_icons ALL DEPENDS ${pngs})
endif()

