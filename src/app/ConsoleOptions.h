// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "console/Lesson.h"
#include "core/ScriptedEvents.h"
#include "core/Speed.h"
#include "plant/Real.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace jaderna {

// The command line of the windowed program `jaderna`.
struct ConsoleOptions {
    std::uint8_t language = 0;                      // --lang: 0 cs, 1 en, 2 de
    std::optional<std::filesystem::path> logDir;    // --log-dir
    std::string port;                               // --port DEVICE
    bool kiosk = false;                             // --kiosk
    std::optional<double> scale;                    // --scale
    // --script FILE: enter the simulator, start a run, post these events at
    // their simulated times, stop at `seconds` and quit.
    std::optional<std::string> script;
    std::vector<ScriptedEvent> events;
    Real seconds = 60;                              // --seconds (with --script)
    std::optional<Speed> speed;                     // --speed 0.5|1|2|4|8|16|32|64|max
    std::optional<std::string> situation;           // --load FILE: start a run from it
    // --lesson FILE: the lesson chosen for the first run.
    std::optional<Lesson> lesson;
    bool help = false;                              // --help
    bool version = false;                           // --version
};

// A bad command line; the text is one line saying what is wrong.
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the arguments (without the program name). Reads the script file
// and the lesson file (a bad line of either is refused here, in one line).
// Throws OptionError.
ConsoleOptions ParseConsoleOptions(const std::vector<std::string>& argumenty);

// The text of --help; `slozkaProtokolu` is where the protocol files would
// go without --log-dir.
std::string ConsoleHelp(const std::filesystem::path& slozkaProtokolu);

} // namespace jaderna
