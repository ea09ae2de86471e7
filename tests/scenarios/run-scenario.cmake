# Runs one scenario file against the game binary in a fresh data folder. A first line
# "# args: ..." adds options to the command line. A line "# then: FILE" runs FILE (relative to
# the scenario's folder) afterwards as a second run of the game on the same data folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_one script)
  file(STRINGS ${script} first LIMIT_COUNT 1)
  set(extra "")
  if(first MATCHES "^# args: (.*)$")
    separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
  endif()
  # The system language is English for every scenario, whatever the machine's locale.
  # Leaks are checked by the unit tests: at the exit of a run that loaded Mesa's driver, the leak
  # checker's own tracer can crash on the driver's thread-local storage and fail a passing run.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_ALL --unset=LC_MESSAGES LANG=en_US.UTF-8
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
    ${ARENA} --headless --data-dir ${WORK}/data --seed 1 ${extra} --script ${script}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scenario ${script} failed with ${rc}")
  endif()
endfunction()

run_one(${SCRIPT})
file(STRINGS ${SCRIPT} next REGEX "^# then: ")
foreach(line IN LISTS next)
  string(REGEX REPLACE "^# then: *" "" file "${line}")
  get_filename_component(dir ${SCRIPT} DIRECTORY)
  run_one(${dir}/${file})
endforeach()
