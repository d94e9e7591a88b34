// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/Real.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace jaderna {

// One operator event of a scenario file.
struct ScriptedEvent {
    Real time = 0;              // s of simulated time
    std::uint16_t code = 0;     // event code
    std::uint8_t priority = 128;
};

// Parses one line "seconds code [priority]"; '#' starts a comment. Returns
// nothing for a blank or comment line; throws std::invalid_argument with a
// one-line reason for a malformed one.
std::optional<ScriptedEvent> ParseEventLine(const std::string& line);

// Reads a whole scenario file, the events sorted by time (stable). Throws
// std::invalid_argument naming the file and the line of a malformed line,
// or "cannot read <what> '<path>': <reason>" when the file cannot be read or
// is no input file (ReadInputFile: a directory, a device, a FIFO, over 1 MiB).
// Every error quotes at most 60 characters of the offending input.
std::vector<ScriptedEvent> ReadScriptedEvents(const std::string& path, const std::string& what);

// The events of the text of an events file read from `path` (named in the
// errors as above). Each comment line ('#' first after blanks) is handed to
// `onComment` with its number and its text after the '#'; it may throw
// std::invalid_argument with a reason, which is reported for that line as a
// malformed event line is.
std::vector<ScriptedEvent> ParseScriptedEvents(
    const std::string& text, const std::string& path,
    const std::function<void(int number, const std::string& comment)>& onComment = {});

// The value of --seconds: simulated seconds from 0 to 360000. Throws
// std::invalid_argument with a one-line reason otherwise.
Real ParseSeconds(const std::string& text);

// Runs one of the parsers above and turns its std::invalid_argument into the
// caller's own error type (a usage error of the program).
template <class Error, class Parse>
auto RethrowAs(Parse parse)
{
    try {
        return parse();
    } catch (const std::invalid_argument& e) {
        throw Error(e.what());
    }
}

} // namespace jaderna
