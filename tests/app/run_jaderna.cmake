# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Runs PROGRAM with ARGS (a ;-list; @LOG@ stands for the protocol folder)
# under the offscreen platform with a runtime and state folder of its own,
# checks its exit code and combined output, and with LOG_HAS in the
# environment (regular expressions separated by |) the lines of MASTER.LOG.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/runtime ${WORK}/log ${WORK}/state)
file(CHMOD ${WORK}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
string(REPLACE "@LOG@" "${WORK}/log" ARGS "${ARGS}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                        XDG_RUNTIME_DIR=${WORK}/runtime XDG_STATE_HOME=${WORK}/state
                        ${PROGRAM} ${ARGS}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT code EQUAL EXPECTED_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECTED_CODE}\n${all}")
endif()
string(REGEX MATCH "${EXPECTED_OUTPUT}" found "${all}")
if(NOT found)
  message(FATAL_ERROR "output does not match '${EXPECTED_OUTPUT}':\n${all}")
endif()
if(DEFINED ENV{LOG_HAS})
  file(READ ${WORK}/log/MASTER.LOG log)
  string(REPLACE "|" ";" expected "$ENV{LOG_HAS}")
  foreach(line ${expected})
    string(REGEX MATCH "${line}" found "${log}")
    if(NOT found)
      message(FATAL_ERROR "MASTER.LOG lacks '${line}':\n${log}")
    endif()
  endforeach()
endif()
