# `cmake --install` lays the game out the usual way under the prefix: the binary in
# bin/, its content in share/vantor-arena/assets, a desktop entry, menu icons, the
# AppStream record and the manual page. The game finds its content from its own
# binary's folder (the relative path below), so the prefix can be chosen at install
# time. The Debian package's layout (VANTOR_PACKAGE, cmake/Package.cmake) puts the
# binary in games/ and the content in share/games/vantor-arena instead.
include(GNUInstallDirs)

if(VANTOR_PACKAGE)
  set(bindir games)
  set(contentdir ${CMAKE_INSTALL_DATADIR}/games/vantor-arena)
else()
  set(bindir ${CMAKE_INSTALL_BINDIR})
  set(contentdir ${CMAKE_INSTALL_DATADIR}/vantor-arena)
endif()
set(VANTOR_INSTALL_BINDIR ${bindir} CACHE STRING "Folder of the game's binary, under the prefix")
set(VANTOR_INSTALL_CONTENTDIR ${contentdir} CACHE STRING "Folder of the game's content, under the prefix")
set(VANTOR_INSTALL_ASSETS_DIR ${VANTOR_INSTALL_CONTENTDIR}/assets)
file(RELATIVE_PATH assets_from_binary /prefix/${VANTOR_INSTALL_BINDIR} /prefix/${VANTOR_INSTALL_ASSETS_DIR})
target_compile_definitions(vantor_game_content PRIVATE VANTOR_ASSETS_FROM_BINARY="${assets_from_binary}")

# The menu icons, drawn at build time by the game's own icon rasteriser.
set(VANTOR_ICON_SIZES 48 64 128 256 512)
set(icons)
foreach(size ${VANTOR_ICON_SIZES})
  set(icon ${PROJECT_BINARY_DIR}/icons/${size}x${size}/vantor-arena.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
                     COMMAND vantor-make-icon ${icon} ${size}
                     DEPENDS vantor-make-icon
                     COMMENT "Drawing the ${size}x${size} menu icon")
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(vantor-icon ALL DEPENDS ${icons})

# The manual page and the changelog (in Debian form: the package is native), compressed as Debian wants them (-n: no time stamp).
set(VANTOR_APP_ID org.vantorarena.VantorArena)
configure_file(${PROJECT_SOURCE_DIR}/cmake/package/vantor-arena.6 ${PROJECT_BINARY_DIR}/man/vantor-arena.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/package/${VANTOR_APP_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/${VANTOR_APP_ID}.metainfo.xml @ONLY)
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/package/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^vantor-arena \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/package/changelog starts '${changelog_top}': give version ${PROJECT_VERSION} an entry")
endif()
set(compressed)
foreach(pair "man/vantor-arena.6|${PROJECT_BINARY_DIR}/man/vantor-arena.6"
             "doc/changelog|${PROJECT_SOURCE_DIR}/cmake/package/changelog")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 source)
  set(output ${PROJECT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
                     COMMAND gzip -9 -n -c ${source} > ${output}
                     DEPENDS ${source}
                     COMMENT "Compressing ${name}")
  list(APPEND compressed ${output})
endforeach()
add_custom_target(vantor-docs ALL DEPENDS ${compressed})

install(TARGETS vantor-arena RUNTIME DESTINATION ${VANTOR_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${VANTOR_INSTALL_ASSETS_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/cmake/install/vantor-arena.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${VANTOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/man/vantor-arena.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/package/copyright ${PROJECT_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantor-arena)
