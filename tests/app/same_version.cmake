# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Every program of PROGRAMS prints the same text for --version, and it has
# the version's four lines.
unset(first)
foreach(p IN LISTS PROGRAMS)
  execute_process(COMMAND ${p} --version RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR err)
    message(FATAL_ERROR "${p} --version: exit code ${code}\n${out}${err}")
  endif()
  if(NOT out MATCHES "^jaderna [0-9]+[.][0-9]+\nhelp pages: [^\n]+\nspoken messages: [^\n]+\nprotocol files: [^\n]+\n$")
    message(FATAL_ERROR "${p} --version printed:\n${out}")
  endif()
  if(NOT DEFINED first)
    set(first "${out}")
  elseif(NOT out STREQUAL first)
    message(FATAL_ERROR "${p} --version printed\n${out}\nbut the first program\n${first}")
  endif()
endforeach()
