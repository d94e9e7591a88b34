# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
cmake_minimum_required(VERSION 3.25)
# Runs the validator COMMAND (a ;-list ending in the file to check) and
# fails on a non-zero exit code or on any output line that is not the
# validator's own success line (SUCCESS, a regular expression): a hint, a
# warning or an error all count (a pedantic note that appstreamcli only
# counts, without --pedantic, does not).
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
set(rest "${all}")
if(SUCCESS)
  string(REGEX REPLACE "${SUCCESS}" "" rest "${all}")
endif()
string(STRIP "${rest}" rest)
if(NOT code EQUAL 0 OR rest)
  message(FATAL_ERROR "${COMMAND}: exit code ${code}\n${all}")
endif()
message(STATUS "${all}")
