# The desktop install: `cmake --install` puts the game, its level files and league
# (read from <prefix>/share/swishline, found from the binary's own place), a
# .desktop entry and an icon drawn by the game's own picture code under
# <prefix>. `cpack` (or `make package` in the build folder) turns the same
# install into a Debian package.
include(GNUInstallDirs)

# The icon is drawn at build time by the game's picture code.
add_executable(swishline-icon ${CMAKE_SOURCE_DIR}/packaging/make_icon.cpp)
target_link_libraries(swishline-icon PRIVATE swishline_scenes)
set(SWISH_ICON ${CMAKE_BINARY_DIR}/packaging/swishline.png)
add_custom_command(OUTPUT ${SWISH_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND swishline-icon ${SWISH_ICON} 256
  DEPENDS swishline-icon
  COMMENT "Drawing the desktop icon")
add_custom_target(swishline_icon_png ALL DEPENDS ${SWISH_ICON})

install(TARGETS swishline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/levels DESTINATION ${CMAKE_INSTALL_DATADIR}/swishline
        FILES_MATCHING PATTERN "*.json")
install(FILES ${CMAKE_SOURCE_DIR}/assets/league.json DESTINATION ${CMAKE_INSTALL_DATADIR}/swishline)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/swishline.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SWISH_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME swishline)
set(CPACK_PACKAGE_VENDOR "Swishline")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade hoop-throwing game: tap the hoop, race the bot")
set(CPACK_PACKAGE_INSTALL_DIRECTORY swishline)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Swishline developers <swishline@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links, found by dpkg-shlibdeps; the typeface is a file, not a library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri | libgl1")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
