# Installing the game like a desktop game, and its Debian package:
#   cmake --install build --prefix /usr/local        bin/busline, share/busline/content, the menu entry, icons,
#                                                    AppStream metainfo and the manual page
#   (cd build && cpack -G DEB)                       busline_<version>_<arch>.deb, its dependencies computed
#                                                    from the libraries the executable links
include(GNUInstallDirs)

set(BUSLINE_APP_ID org.busline.Busline)  # the desktop's name for the game: entry, metainfo and icon
set(BUSLINE_INSTALL_CONTENT ${CMAKE_INSTALL_DATADIR}/busline/content)
set(BUSLINE_ICON_THEME ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The installed game finds its files from its own folder, wherever the prefix is.
file(RELATIVE_PATH content_from_bin /${CMAKE_INSTALL_BINDIR} /${BUSLINE_INSTALL_CONTENT})
file(RELATIVE_PATH icon_from_bin /${CMAKE_INSTALL_BINDIR} /${BUSLINE_ICON_THEME}/64x64/apps/${BUSLINE_APP_ID}.png)
target_compile_definitions(busline_app_lib PRIVATE BUSLINE_INSTALLED_CONTENT="${content_from_bin}"
                                                  BUSLINE_INSTALLED_ICON="${icon_from_bin}"
                                                  BUSLINE_SOURCE_ICON="${BUSLINE_ROOT}/dist/icons/busline-64.png")

install(TARGETS busline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${BUSLINE_CONTENT_DIR}/ DESTINATION ${BUSLINE_INSTALL_CONTENT})
install(FILES ${BUSLINE_ROOT}/dist/${BUSLINE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BUSLINE_ROOT}/dist/${BUSLINE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# dist/icons holds what tools/icon draws, one busline-<size>.png per size.
file(GLOB icons CONFIGURE_DEPENDS ${BUSLINE_ROOT}/dist/icons/busline-*.png)
foreach(icon IN LISTS icons)
  string(REGEX REPLACE ".*busline-([0-9]+)\\.png$" "\\1" size ${icon})
  install(FILES ${icon} DESTINATION ${BUSLINE_ICON_THEME}/${size}x${size}/apps RENAME ${BUSLINE_APP_ID}.png)
endforeach()
# Manual pages are installed compressed, as Debian has them.
find_program(GZIP gzip REQUIRED)
set(BUSLINE_MAN_PAGE ${CMAKE_BINARY_DIR}/busline.6.gz)
add_custom_command(OUTPUT ${BUSLINE_MAN_PAGE} COMMAND ${GZIP} -9nc ${BUSLINE_ROOT}/dist/busline.6 > ${BUSLINE_MAN_PAGE}
                   DEPENDS ${BUSLINE_ROOT}/dist/busline.6 VERBATIM)
add_custom_target(busline_man_page ALL DEPENDS ${BUSLINE_MAN_PAGE})
install(FILES ${BUSLINE_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package. Fonts and the GL driver are opened at run time, so no linked library names them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME busline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D bus-driving game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Drive a city bus along its line: set its speed, brake, pick the branch at junctions, stop inside "
       "stations, open the doors while passengers walk in, and deliver them before the fuel runs out. Traffic "
       "lights, traffic, level crossings with trains and parking bays are on the way.")
set(CPACK_PACKAGE_CONTACT "The busline developers <busline@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
include(CPack)
