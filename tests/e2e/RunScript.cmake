# Runs one automation script on a fresh data folder: headless, or in a window
# (WINDOW set) under the virtual display the test command provides. A line
# "# flags: ..." in the script adds command-line flags for its run; a first line
# "# window WxH" asks for that window size instead of 1280x720.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
# The game's own default window is 1280x720; a size given on the command line
# would hold over one the script stores in the settings.
set(mode)
if(WINDOW AND first MATCHES "^# window ([0-9]+x[0-9]+)")
  set(mode --resolution ${CMAKE_MATCH_1})
elseif(NOT WINDOW)
  set(mode --headless)
endif()
# NAME.restart.script beside NAME.script runs next on the same data folder: the game
# started again, as a player would after quitting.
set(runs ${SCRIPT})
string(REGEX REPLACE "\\.script$" ".restart.script" restart ${SCRIPT})
if(EXISTS ${restart})
  list(APPEND runs ${restart})
endif()
foreach(run ${runs})
  file(STRINGS ${run} flag_lines REGEX "^# flags: ")
  set(extra)
  foreach(line ${flag_lines})
    string(REGEX REPLACE "^# flags: " "" flags "${line}")
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(APPEND extra ${flags})
  endforeach()
  execute_process(COMMAND ${BINARY} ${mode} --seed 7 --data-dir ${WORK}/data ${extra} --script ${run}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "script ${run} failed with exit code ${result}")
  endif()
endforeach()
