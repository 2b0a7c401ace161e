# Runs qmllint once over FILES with the module's import folder; fails on any warning.
execute_process(COMMAND ${QMLLINT} -I ${IMPORT_DIR} ${FILES}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(REGEX MATCHALL "(^|\n)(Warning|Error): " findings "${output}${errors}")
list(LENGTH findings count)
list(LENGTH FILES files)
if(NOT result EQUAL 0 OR count GREATER 0)
  message("${output}${errors}")
  message(FATAL_ERROR "qmllint: ${count} findings in ${files} files (exit ${result})")
endif()
message(STATUS "qmllint: ${files} files, no findings")
