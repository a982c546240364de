# Runs a command and checks its exit code and output:
#   cmake -DEXIT=2 -DMATCH=regex "-DCOMMAND=program|arg|arg..." -P expect_exit.cmake
# The words of COMMAND are separated by "|", so that options of the program (or of an emulator
# in front of it) never reach cmake itself. CTest only sees pass or fail; the programs promise
# exact exit codes, so this checks them.
string(REPLACE "|" ";" command "${COMMAND}")
execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT "${code}" STREQUAL "${EXIT}")
  message(FATAL_ERROR "exit code ${code}, expected ${EXIT}")
endif()
if(DEFINED MATCH AND NOT out MATCHES "${MATCH}")
  message(FATAL_ERROR "the output does not match: ${MATCH}")
endif()
