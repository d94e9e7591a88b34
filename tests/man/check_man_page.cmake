# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
cmake_minimum_required(VERSION 3.25)
# The manual page PAGE (scdoc source) has an entry under OPTIONS for every
# option that `PROGRAM --help` names, and none for an option the program
# does not have: a new option fails this test until its page describes it.
# And --help itself fits a terminal's 80 columns.
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE code OUTPUT_VARIABLE help ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help: exit code ${code}\n${err}")
endif()
string(REGEX MATCHALL "--[a-z][a-z-]*" in_help "${help}")
list(REMOVE_DUPLICATES in_help)
list(LENGTH in_help n)
if(n LESS 2)
  message(FATAL_ERROR "${PROGRAM} --help names no options:\n${help}")
endif()

# The text fits a terminal of 80 columns: no line over 79 characters that
# could have been broken at a space (a long path stands alone).
string(REPLACE "°" "o" narrow "${help}")   # one character on the terminal
string(REPLACE ";" "," narrow "${narrow}")
string(REPLACE "\n" ";" lines "${narrow}")
set(wide)
foreach(line IN LISTS lines)
  string(LENGTH "${line}" width)
  string(STRIP "${line}" word)
  if(width GREATER 79 AND word MATCHES " ")
    string(APPEND wide "  ${width}: ${line}\n")
  endif()
endforeach()
if(wide)
  message(FATAL_ERROR "${PROGRAM} --help has lines wider than 79 characters:\n${wide}")
endif()

# The entries of the OPTIONS section: a line starting with the option in
# bold (*--name*), its text indented below.
file(READ ${PAGE} page)
string(REGEX MATCH "\n# OPTIONS\n(.*)" section "${page}")
string(REGEX REPLACE "\n# [A-Z].*" "" section "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "\n\\*--[a-z][a-z-]*\\*" entries "\n${section}")
set(in_page)
foreach(e IN LISTS entries)
  string(REGEX REPLACE "[\n*]" "" e "${e}")
  list(APPEND in_page ${e})
endforeach()

set(faults)
foreach(o IN LISTS in_help)
  if(NOT o IN_LIST in_page)
    string(APPEND faults "  ${o} is in --help but has no entry under OPTIONS in ${PAGE}\n")
  endif()
endforeach()
foreach(o IN LISTS in_page)
  if(NOT o IN_LIST in_help)
    string(APPEND faults "  ${o} has an entry in ${PAGE} but is not in --help\n")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "the manual page and --help disagree:\n${faults}")
endif()
message(STATUS "${n} options, each with its entry: ${in_help}")
