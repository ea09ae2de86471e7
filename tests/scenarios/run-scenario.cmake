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
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_ALL --unset=LC_MESSAGES LANG=en_US.UTF-8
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
