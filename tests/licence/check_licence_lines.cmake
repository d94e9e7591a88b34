# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
cmake_minimum_required(VERSION 3.25)
# Every file of ours tracked in the repository at SRC starts with its
# licence lines (the SPDX identifier and the copyright line, in the first six
# lines, in whatever comment form the file's language has). Left out: binary
# files (pictures), the licence text itself, the golden CSV, and the Debian
# files whose format has no comments. Skipped outside a git work tree, where
# what is ours cannot be told from what a build left.
find_program(GIT git)
if(NOT GIT)
  message("licence lines: skipped, no git")
  return()
endif()
execute_process(COMMAND ${GIT} -C ${SRC} rev-parse --show-toplevel
                RESULT_VARIABLE code OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
file(REAL_PATH "${SRC}" src)
if(NOT code EQUAL 0 OR NOT top STREQUAL src)
  # Not a checkout of its own (a copy, say, inside another one's ignored
  # folder).
  message("licence lines: skipped, ${SRC} is not the top of a git work tree")
  return()
endif()
execute_process(COMMAND ${GIT} -C ${SRC} -c core.quotepath=off ls-files
                RESULT_VARIABLE code OUTPUT_VARIABLE files ERROR_QUIET)
string(REPLACE "\n" ";" files "${files}")

set(exempt
    "\\.png$"                              # pictures
    "^LICENSE$"                            # the licence text
    "^tests/batch/plant_columns_3s\\.csv$" # golden output, compared byte by byte
    "^debian/changelog$"                   # dpkg's formats: no comment lines
    "^debian/copyright$"
    "^debian/source/format$")
set(spdx "SPDX-License-Identifier: GPL-3.0-or-later")
set(copyright "Copyright \\(C\\) 2026 The jaderna developers")
set(missing)
set(n 0)
foreach(f IN LISTS files)
  if(f STREQUAL "")
    continue()
  endif()
  set(skip OFF)
  foreach(x IN LISTS exempt)
    if(f MATCHES "${x}")
      set(skip ON)
    endif()
  endforeach()
  if(skip OR NOT EXISTS ${SRC}/${f})
    continue()
  endif()
  math(EXPR n "${n} + 1")
  file(STRINGS ${SRC}/${f} head LIMIT_COUNT 6)
  string(JOIN "\n" head ${head})
  if(NOT head MATCHES "${spdx}" OR NOT head MATCHES "${copyright}")
    list(APPEND missing ${f})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "without the licence lines at the top:\n  ${missing}")
endif()
message(STATUS "${n} files carry the licence lines")
