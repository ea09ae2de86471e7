# Runs one scenario file against the game binary in a fresh data folder. A first line
# "# args: ..." adds options: the game reads it itself, as when the file is run by hand. A line
# "# then: FILE" runs FILE (relative to the scenario's folder) afterwards as a second run of the
# game on the same data folder. README.md here describes the language.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_one script)
  # The system language is English for every scenario, whatever the machine's locale.
  # Leaks are checked by the unit tests: at the exit of a run that loaded Mesa's driver, the leak
  # checker's own tracer can crash on the driver's thread-local storage and fail a passing run.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_ALL --unset=LC_MESSAGES LANG=en_US.UTF-8
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
    ${ARENA} --headless --data-dir ${WORK}/data --seed 1 --script ${script}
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
