# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Runs PROGRAM with ARGS (a ;-list) and checks its exit code and combined output.
execute_process(COMMAND ${PROGRAM} ${ARGS}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT code EQUAL EXPECTED_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECTED_CODE}\n${all}")
endif()
string(REGEX MATCH "${EXPECTED_OUTPUT}" found "${all}")
if(NOT found)
  message(FATAL_ERROR "output does not match '${EXPECTED_OUTPUT}':\n${all}")
endif()
