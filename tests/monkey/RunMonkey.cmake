# Runs the monkey (--monkey SECONDS) on a fresh data folder, headless or in a
# window (WINDOW set), with the given seed; fails with the monkey's verdict.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(mode --headless)
if(WINDOW)
  set(mode --windowed)
endif()
execute_process(COMMAND ${BINARY} ${mode} --monkey ${SECONDS} --seed ${SEED} --data-dir ${WORK}/data
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the monkey with seed ${SEED} failed with exit code ${result}")
endif()
