# The Debian package: `cpack -G DEB` in a build configured with VANTOR_PACKAGE
# (scripts/package does both). The binary goes to /usr/games and the content to
# /usr/share/games/vantor-arena, Debian's places for games; the libraries it needs
# are read off the binary (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantor-arena)
set(CPACK_PACKAGE_VENDOR "Vantor Arena developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arena car-combat game")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
            "Pick, buy and paint a car in the garage, enter the arena and drive it."
            "The turret aims at the nearest enemy in range and fires by itself."
            "Enemy cars patrol, chase and shoot, power-ups spawn on timers, and the"
            "end panel pays coins and gems that buy cars, paints and smoke colours.")
set(VANTOR_PACKAGE_MAINTAINER "Vantor Arena developers <packages@vantor-arena.invalid>" CACHE STRING
    "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VANTOR_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # vantor-arena_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not seen by shlibdeps: the font through fontconfig.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
