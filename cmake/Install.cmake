# `cmake --install` lays the game out the usual way under the prefix: the binary in
# bin/, its content in share/vantor-arena/assets, a desktop entry and an icon for
# menus. The game finds its content from its own binary's folder (the relative
# path below), so the prefix can be chosen at install time.
include(GNUInstallDirs)

set(VANTOR_INSTALL_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/vantor-arena/assets)
file(RELATIVE_PATH assets_from_binary /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${VANTOR_INSTALL_ASSETS_DIR})
target_compile_definitions(vantor_game_content PRIVATE VANTOR_ASSETS_FROM_BINARY="${assets_from_binary}")

# The menu icon, drawn at build time by the game's own icon rasteriser.
set(VANTOR_ICON ${PROJECT_BINARY_DIR}/vantor-arena.png)
add_custom_command(OUTPUT ${VANTOR_ICON}
                   COMMAND vantor-make-icon ${VANTOR_ICON} 256
                   DEPENDS vantor-make-icon
                   COMMENT "Drawing the menu icon")
add_custom_target(vantor-icon ALL DEPENDS ${VANTOR_ICON})

install(TARGETS vantor-arena RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${VANTOR_INSTALL_ASSETS_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/cmake/install/vantor-arena.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VANTOR_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
