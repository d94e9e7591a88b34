# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Fails when a source file includes a folder to its right in the layer order
# (plant <- control <- model <- core <- console <- link <- ui <- app: each folder may
# include only itself and folders to its left) or when Qt is included below
# src/ui. Run with -DSRC=<the src folder>.
set(_layers plant control model core console link ui app)
set(_qt_allowed ui app)
set(_faults "")

foreach(_layer ${_layers})
  list(FIND _layers ${_layer} _rank)
  file(GLOB_RECURSE _files ${SRC}/${_layer}/*.h ${SRC}/${_layer}/*.cpp)
  foreach(_file ${_files})
    file(STRINGS ${_file} _includes REGEX "^[ \t]*#[ \t]*include")
    foreach(_line ${_includes})
      if(_line MATCHES "#[ \t]*include[ \t]*\"([a-z]+)/")
        set(_target ${CMAKE_MATCH_1})
        list(FIND _layers ${_target} _target_rank)
        if(_target_rank GREATER _rank)
          list(APPEND _faults "${_file}: ${_layer} includes ${_target}: ${_line}")
        endif()
      endif()
      if(_line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*|Qt[A-Za-z]*/)")
        list(FIND _qt_allowed ${_layer} _allowed)
        if(_allowed EQUAL -1)
          list(APPEND _faults "${_file}: Qt below src/ui: ${_line}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(_faults)
  list(JOIN _faults "\n" _text)
  message(FATAL_ERROR "layer faults:\n${_text}")
endif()
message(STATUS "every include points to the right")
