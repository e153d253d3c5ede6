# Installs the build into a fresh prefix, checks the laid-out files, starts the
# installed game headless on a script, and proves it reads the installed content:
# with one installed content file spoiled it stops, naming that file.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} RESULT_VARIABLE result
                OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed with ${result}")
endif()
foreach(file bin/vantor-arena share/vantor-arena/assets/catalogue.json share/vantor-arena/assets/arena.json
             share/applications/vantor-arena.desktop share/icons/hicolor/256x256/apps/vantor-arena.png)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${prefix}/share/icons/hicolor/256x256/apps/vantor-arena.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the icon is not a PNG")
endif()
file(STRINGS ${prefix}/share/applications/vantor-arena.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=vantor-arena")
  message(FATAL_ERROR "the desktop entry starts '${exec}'")
endif()

set(ENV{VANTOR_ASSETS_DIR} "")
execute_process(COMMAND ${prefix}/bin/vantor-arena --headless --seed 7 --data-dir ${WORK}/data --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed game failed its script with ${result}")
endif()

file(WRITE ${prefix}/share/vantor-arena/assets/arena.json "{")
execute_process(COMMAND ${prefix}/bin/vantor-arena --headless --seed 7 --data-dir ${WORK}/data2 --frames 2
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(result EQUAL 0 OR NOT errors MATCHES "${prefix}/share/vantor-arena/assets/arena.json")
  message(FATAL_ERROR "a spoiled installed arena.json went unnoticed (exit ${result}): ${errors}")
endif()
