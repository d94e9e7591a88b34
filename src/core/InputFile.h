// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace jaderna {

// The files a user names on the command line or in a dialog (a script, an
// events file, a situation, a lesson) are small text files. Anything else is
// refused before a byte of it is read: a directory, a device, a FIFO or a
// socket, and a file larger than kMaxInputFile. So /dev/zero or a pipe can
// neither fill the memory nor hang the program.
inline constexpr std::size_t kMaxInputFile = 1024 * 1024;

// The whole text of an input file, or why it cannot be had.
struct InputFile {
    std::string text;   // the content, when `error` is empty
    std::string error;  // one line: "cannot read <what> '<path>': <reason>"
    bool Ok() const { return error.empty(); }
};

// Reads the file at `path`; `what` names it in the error ("script",
// "events file", ...).
InputFile ReadInputFile(const std::string& path, std::string_view what);

// How many characters of an offending input an error line quotes.
inline constexpr std::size_t kQuotedInput = 60;

// `input` as an error line quotes it: at most `maxCharacters` characters
// (then "..."), every byte that does not print (control characters, bytes
// that are not UTF-8) escaped as \xNN, a backslash as "\\". UTF-8 letters
// stay as they are and count as one character each.
std::string QuoteInput(std::string_view input, std::size_t maxCharacters = kQuotedInput);

// A path as an error line names it: escaped like QuoteInput, never cut.
std::string QuotePath(std::string_view path);

} // namespace jaderna
