# Runs one automation script on a fresh data folder: headless, or in a window
# (WINDOW set) under the virtual display the test command provides.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(WINDOW)
  set(mode --resolution 1280x720)
else()
  set(mode --headless)
endif()
execute_process(COMMAND ${BINARY} ${mode} --seed 7 --data-dir ${WORK}/data --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed with exit code ${result}")
endif()
