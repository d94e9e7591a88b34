# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Runs PROGRAM with ARGS (a ;-list), the CSV into OUT.csv and the protocol into
# OUT.protocol, checks its exit code, then lets CHECKER judge the result:
# `CHECKER CHECK OUT.csv OUT.protocol`, or `CHECKER CHECK OUT.csv GOLDEN` when
# GOLDEN is given; EXPECTED, when given, goes after them (a lesson's lines).
execute_process(COMMAND ${PROGRAM} ${ARGS} --csv ${OUT}.csv
                RESULT_VARIABLE code OUTPUT_FILE ${OUT}.protocol ERROR_VARIABLE err)
if(NOT code EQUAL EXPECTED_CODE)
  file(READ ${OUT}.protocol out)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECTED_CODE}\n${out}${err}")
endif()
if(GOLDEN)
  set(against ${GOLDEN})
else()
  set(against ${OUT}.protocol)
endif()
execute_process(COMMAND ${CHECKER} ${CHECK} ${OUT}.csv ${against} ${EXPECTED}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${CHECK} check of ${OUT}.csv failed:\n${out}${err}")
endif()
