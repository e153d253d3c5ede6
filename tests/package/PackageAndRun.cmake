# Builds the Debian package with scripts/package (a release build of its own in
# WORK), checks its control data and contents with dpkg-deb, lints it with lintian
# and its AppStream record with appstreamcli, then unpacks it into a fresh root and
# runs the unpacked game headless on its own data folder. A spoiled unpacked content
# file then stops it, naming that file: the game reads the package's content, found
# from its own binary.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${result}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_match text pattern what)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: no match for '${pattern}' in:\n${text}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK}/root ${WORK}/data ${WORK}/data2)
# The package's release build stays between runs (and shares the compiler cache), so a rerun is quick.
if(LAUNCHER)
  set(ENV{CMAKE_CXX_COMPILER_LAUNCHER} ${LAUNCHER})
  set(ENV{CMAKE_C_COMPILER_LAUNCHER} ${LAUNCHER})
endif()
run(${SOURCE_DIR}/scripts/package -B ${WORK}/build -j ${JOBS})
string(STRIP "${out}" deb)
run(dpkg --print-architecture)
string(STRIP "${out}" arch)
get_filename_component(name ${deb} NAME)
if(NOT name STREQUAL "vantor-arena_${VERSION}_${arch}.deb")
  message(FATAL_ERROR "the package is named ${name}")
endif()

run(dpkg-deb --info ${deb})
set(info "${out}")
expect_match("${info}" "\n Package: vantor-arena\n" "dpkg-deb --info")
expect_match("${info}" "\n Version: ${VERSION}\n" "dpkg-deb --info")
expect_match("${info}" "\n Architecture: ${arch}\n" "dpkg-deb --info")
expect_match("${info}" "\n Section: games\n" "dpkg-deb --info")
# Worked out from the binary, and the font loaded at run time.
foreach(dependency libsdl2-2.0-0 libbullet libsqlite3-0 libopenal1 libfreetype6 libfontconfig1 libepoxy0
                   libstdc\\+\\+6 fonts-dejavu-core)
  expect_match("${info}" "\n Depends: [^\n]*${dependency}" "dpkg-deb --info")
endforeach()

run(dpkg-deb --contents ${deb})
set(contents "${out}")
set(wanted ./usr/games/vantor-arena ./usr/share/games/vantor-arena/assets/catalogue.json
    ./usr/share/games/vantor-arena/assets/arena.json ./usr/share/applications/vantor-arena.desktop
    ./usr/share/metainfo/org.vantorarena.VantorArena.metainfo.xml ./usr/share/man/man6/vantor-arena.6.gz
    ./usr/share/doc/vantor-arena/copyright ./usr/share/doc/vantor-arena/changelog.gz)
foreach(size 48 64 128 256 512)
  list(APPEND wanted ./usr/share/icons/hicolor/${size}x${size}/apps/vantor-arena.png)
endforeach()
foreach(path ${wanted})
  string(REPLACE "+" "\\+" pattern "${path}")
  expect_match("${contents}" " ${pattern}\n" "dpkg-deb --contents")
endforeach()
expect_match("${contents}" "^-rwxr-xr-x root/root [^\n]* ./usr/games/vantor-arena\n|\n-rwxr-xr-x root/root [^\n]* ./usr/games/vantor-arena\n"
             "the binary's mode and owner")
if(contents MATCHES "\\./usr/(bin|local)/")
  message(FATAL_ERROR "files outside Debian's places for a game:\n${contents}")
endif()

# lintian: no errors (warnings and notes are listed in the test's output).
execute_process(COMMAND lintian --fail-on error --no-tag-display-limit ${deb} RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "lintian:\n${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lintian found errors (${result})")
endif()

set(root ${WORK}/root)
run(dpkg-deb -x ${deb} ${root})
run(appstreamcli validate --no-net ${root}/usr/share/metainfo/org.vantorarena.VantorArena.metainfo.xml)
run(file -b ${root}/usr/games/vantor-arena)
expect_match("${out}" "^ELF .*, stripped" "file on the binary")
foreach(size 48 64 128 256 512)
  run(file -b ${root}/usr/share/icons/hicolor/${size}x${size}/apps/vantor-arena.png)
  expect_match("${out}" "^PNG image data, ${size} x ${size}, 8-bit/color RGBA" "file on the ${size} px icon")
endforeach()
# The manual page formats without a warning and has its sections.
run(man --warnings -l ${root}/usr/share/man/man6/vantor-arena.6.gz)
if(NOT err STREQUAL "")
  message(FATAL_ERROR "man warns about the manual page:\n${err}")
endif()
run(gzip -dc ${root}/usr/share/man/man6/vantor-arena.6.gz)
foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS CONTROLS FILES "EXIT STATUS" SIGNALS ENVIRONMENT)
  expect_match("${out}" "\n\\.SH ${section}\n" "the manual page")
endforeach()

# The unpacked game, away from the source tree, on its own content and data folder.
set(ENV{VANTOR_ASSETS_DIR} "")
execute_process(COMMAND ${root}/usr/games/vantor-arena --headless --seed 7 --frames 60 --data-dir ${WORK}/data
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the unpacked game failed with ${result}:\n${out}\n${err}")
endif()
if(NOT EXISTS ${WORK}/data/settings.db)
  message(FATAL_ERROR "the unpacked game kept no save in its data folder")
endif()
file(WRITE ${root}/usr/share/games/vantor-arena/assets/arena.json "{")
execute_process(COMMAND ${root}/usr/games/vantor-arena --headless --seed 7 --frames 2 --data-dir ${WORK}/data2
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT err MATCHES "${root}/usr/share/games/vantor-arena/assets/arena.json")
  message(FATAL_ERROR "a spoiled unpacked arena.json went unnoticed (exit ${result}): ${err}")
endif()
