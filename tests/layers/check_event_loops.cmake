# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Fails when a source file under src/ serves the event loop from inside a
# call (processEvents, an event loop of its own): the console's runs are
# driven from Qt's one event loop. Run with -DSRC=<the src folder>.
file(GLOB_RECURSE _files ${SRC}/*.h ${SRC}/*.cpp)
set(_faults "")
foreach(_file ${_files})
  file(STRINGS ${_file} _lines REGEX "processEvents|QEventLoop")
  foreach(_line ${_lines})
    list(APPEND _faults "${_file}: ${_line}")
  endforeach()
endforeach()
if(_faults)
  list(JOIN _faults "\n" _text)
  message(FATAL_ERROR "nested event loops:\n${_text}")
endif()
message(STATUS "no nested event loop")
