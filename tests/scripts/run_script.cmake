# Runs one QA script: cmake -DKORDO=... -DSCRIPT=... -DWORK=... -P run_script.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

set(expected_exit 0)
set(expected_output)
file(STRINGS ${SCRIPT} header LIMIT_COUNT 10)
foreach(line IN LISTS header)
  if(line MATCHES "^# exit: ([0-9]+)$")
    set(expected_exit ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# output: (.+)$")
    list(APPEND expected_output "${CMAKE_MATCH_1}")
  endif()
endforeach()

execute_process(
  COMMAND ${KORDO} --headless --script ${SCRIPT} --data-dir ${WORK}/data
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code STREQUAL "${expected_exit}")
  message(FATAL_ERROR "exit code ${code}, expected ${expected_exit}")
endif()
foreach(text IN LISTS expected_output)
  string(FIND "${out}${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the output: ${text}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
