# Runs one scenario file against the game binary in a fresh data folder. A first line
# "# args: ..." adds options to the command line.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(extra "")
if(first MATCHES "^# args: (.*)$")
  separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
# The system language is English for every scenario, whatever the machine's locale.
# Leaks are checked by the unit tests: at the exit of a run that loaded Mesa's driver, the leak
# checker's own tracer can crash on the driver's thread-local storage and fail a passing run.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_ALL --unset=LC_MESSAGES LANG=en_US.UTF-8
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
  ${ARENA} --headless --data-dir ${WORK}/data --seed 1 ${extra} --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed with ${rc}")
endif()
