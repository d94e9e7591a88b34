# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Turns the string table strings.tsv into a C++ source holding the table as
# constexpr data.
#
#   cmake -DINPUT=strings.tsv -DOUTPUT=strings_data.cpp -P embed_strings.cmake
#
# Table format (UTF-8): one row per logical id,
#   id <TAB> Czech <TAB> English <TAB> German
# with rows in strictly ascending id order; empty lines and lines starting
# with "#" are skipped. A text may hold neither TAB nor line break; the
# two-character escape \n stands for a line break, \- for a soft hyphen
# (U+00AD: where a long word may be broken, shown only when it is) and \\
# for one backslash.
# Leading and trailing blanks of a text are kept.
#
# The rows are written as {full id, text} pairs, Czech (id), English
# (id + 10000) and German (id + 20000), so the array is ordered by full id and
# can be searched by bisection. Texts become raw string literals; the
# delimiter below is refused inside a text.
#
# The parsing walks the file with string(FIND)/string(SUBSTRING) and never
# turns text into CMake lists, so ";" and brackets inside texts are safe.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "embed_strings.cmake needs -DINPUT=<tsv> and -DOUTPUT=<cpp>")
endif()

set(_delim "txt")
set(_languages 3)
set(_language_step 10000)

file(READ "${INPUT}" _content)
# A checkout with CR LF line ends must give the same table.
string(REPLACE "\r\n" "\n" _content "${_content}")
if(NOT _content MATCHES "\n$")
  string(APPEND _content "\n")
endif()

string(ASCII 1 _backslash_mark)

# Converts one text of the table into the body of a C++ string literal
# expression (one raw literal, or several joined by "\n" pieces).
function(_literal text lineno out_var)
  if(text STREQUAL "")
    message(FATAL_ERROR "${INPUT}:${lineno}: empty text")
  endif()
  string(FIND "${text}" ")${_delim}\"" _clash)
  if(NOT _clash EQUAL -1)
    message(FATAL_ERROR "${INPUT}:${lineno}: text contains the literal delimiter )${_delim}\"")
  endif()
  string(FIND "${text}" "\r" _cr)
  if(NOT _cr EQUAL -1)
    message(FATAL_ERROR "${INPUT}:${lineno}: text contains a carriage return")
  endif()
  string(REPLACE "\\\\" "${_backslash_mark}" text "${text}")
  string(REPLACE "\\n" ")${_delim}\" \"\\n\" R\"${_delim}(" text "${text}")
  # Outside the escapes a backslash would be ambiguous: refuse it.
  string(REGEX MATCH "\\\\([^n-]|$)" _bad "${text}")
  if(NOT _bad STREQUAL "")
    message(FATAL_ERROR "${INPUT}:${lineno}: unknown escape; only \\n, \\- and \\\\ are allowed")
  endif()
  string(REPLACE "\\-" ")${_delim}\" \"\\u00AD\" R\"${_delim}(" text "${text}")
  string(REPLACE "${_backslash_mark}" "\\" text "${text}")
  set(${out_var} "R\"${_delim}(${text})${_delim}\"" PARENT_SCOPE)
endfunction()

set(_rows_0 "")
set(_rows_1 "")
set(_rows_2 "")
set(_count 0)
set(_previous -1)
set(_lineno 0)

string(LENGTH "${_content}" _length)
set(_pos 0)
while(_pos LESS _length)
  math(EXPR _lineno "${_lineno} + 1")
  string(SUBSTRING "${_content}" ${_pos} -1 _rest)
  string(FIND "${_rest}" "\n" _eol)
  string(SUBSTRING "${_rest}" 0 ${_eol} _line)
  math(EXPR _pos "${_pos} + ${_eol} + 1")

  if(_line STREQUAL "")
    continue()
  endif()
  string(SUBSTRING "${_line}" 0 1 _first)
  if(_first STREQUAL "#")
    continue()
  endif()

  # Split into the id and the three texts at the TABs.
  set(_fields "")
  set(_field_count 0)
  set(_remaining "${_line}")
  while(TRUE)
    string(FIND "${_remaining}" "\t" _tab)
    if(_tab EQUAL -1)
      set(_field_${_field_count} "${_remaining}")
      math(EXPR _field_count "${_field_count} + 1")
      break()
    endif()
    string(SUBSTRING "${_remaining}" 0 ${_tab} _field_${_field_count})
    math(EXPR _field_count "${_field_count} + 1")
    math(EXPR _next "${_tab} + 1")
    string(SUBSTRING "${_remaining}" ${_next} -1 _remaining)
  endwhile()
  math(EXPR _expected "${_languages} + 1")
  if(NOT _field_count EQUAL _expected)
    message(FATAL_ERROR "${INPUT}:${_lineno}: expected ${_expected} TAB-separated fields, found ${_field_count}")
  endif()

  set(_id "${_field_0}")
  if(NOT _id MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${INPUT}:${_lineno}: id \"${_id}\" is not a non-negative integer")
  endif()
  # Strip leading zeros so that the number is read as decimal.
  string(REGEX REPLACE "^0+([0-9])" "\\1" _id "${_id}")
  if(_id GREATER_EQUAL _language_step)
    message(FATAL_ERROR "${INPUT}:${_lineno}: logical id ${_id} is not below ${_language_step}")
  endif()
  if(NOT _id GREATER _previous)
    message(FATAL_ERROR "${INPUT}:${_lineno}: id ${_id} is not above the previous id ${_previous}")
  endif()
  set(_previous ${_id})

  foreach(_lang RANGE 0 2)
    math(EXPR _column "${_lang} + 1")
    _literal("${_field_${_column}}" ${_lineno} _lit)
    math(EXPR _full "${_id} + ${_lang} * ${_language_step}")
    string(APPEND _rows_${_lang} "    {${_full}, ${_lit}},\n")
  endforeach()
  math(EXPR _count "${_count} + 1")
endwhile()

if(_count EQUAL 0)
  message(FATAL_ERROR "${INPUT}: the table is empty")
endif()
math(EXPR _entries "${_count} * ${_languages}")

set(_source "// Generated from strings.tsv by embed_strings.cmake at build time. Do not edit.

#include \"core/strings_table.h\"

#include <array>
#include <cstddef>

namespace jaderna::texts {
namespace {

// ${_count} logical ids in ${_languages} languages.
constexpr std::array<Entry, ${_entries}> kEntries{{
    // Czech
${_rows_0}    // English
${_rows_1}    // German
${_rows_2}}};

constexpr bool StrictlyAscending()
{
    for (std::size_t i = 1; i < kEntries.size(); ++i) {
        if (kEntries[i - 1].id >= kEntries[i].id) {
            return false;
        }
    }
    return true;
}
static_assert(StrictlyAscending(), \"string table entries must be ordered by full id\");

} // namespace

std::span<const Entry> Entries() noexcept
{
    return kEntries;
}

} // namespace jaderna::texts
")

file(WRITE "${OUTPUT}" "${_source}")
