# Runs one automation script headless on a fresh data folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${BINARY} --headless --seed 7 --data-dir ${WORK}/data --script ${SCRIPT}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed with exit code ${result}")
endif()
