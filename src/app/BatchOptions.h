// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/ControlColumns.h"
#include "core/ScriptedEvents.h"
#include "plant/Real.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace jaderna {

// The command line of jaderna-batch.
struct BatchOptions {
    Real seconds = 60;
    bool realtime = false;
    std::string csvPath;
    std::vector<Column> columns; // all, unless --columns names them
    std::vector<ScriptedEvent> events;
    std::uint8_t jazyk = 0;
    std::optional<std::filesystem::path> logDir;
    std::string portPath;
    std::string loadPath;
    std::string savePath;
    bool help = false;
    bool version = false;
};

// A bad command line; the text is one line saying what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the arguments (without the program name); reads the events file.
// Throws UsageError.
BatchOptions ParseBatchOptions(const std::vector<std::string>& arguments);

// The text of --help: the options, the exit statuses and the groups of CSV
// columns.
std::string BatchHelp();

} // namespace jaderna
