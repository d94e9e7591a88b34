// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/Situation.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace jaderna {

// The command log of a run: what the operator did, in the form that
// jaderna-batch --events reads, so that
//   jaderna-batch [--load <base>.situation] --events <base>.events --seconds S
// goes through the same run again. The file run-YYYYMMDD-HHMMSS.events
// (named after the moment it begins; "-2", "-3", ... when that name is
// taken) holds
//   # jaderna command log
//   # version 1.0
//   # language cs|en|de
//   # start start state              (the built-in start state), or
//   # start <base>.situation         (a situation file written beside it)
//   <time> <code> <priority>         one line per command of the plant, the
//                                    simulated time at which the calendar got
//                                    it, written so that it reads back to the
//                                    same bits (showing the protocol window,
//                                    event 10000, is the console's own and
//                                    not written)
//   # end <time> <way>               the simulated time of the last control
//                                    step and how the log ended: stopped,
//                                    limit-d, failure, load, rewind, closed
// Each line is appended on its own (the file is opened, written and closed),
// so a folder that disappears or a full disk is noticed at once; a line that
// could not be written whole is cut off again, so what was written before
// stays intact.
class CommandLog {
public:
    // Called once per log with one line saying what could not be written.
    using FailureReport = std::function<void(const std::string& reason)>;
    void SetFailureReport(FailureReport report) { report_ = std::move(report); }

    // Begins a log in `folder`. With `from`, the run starts from that
    // situation, which is written beside the log (saved at `savedAt`).
    // Returns false, having reported why, when the log cannot be begun.
    bool Begin(const std::filesystem::path& folder, const std::tm& now, std::string_view language,
               const Situation* from, std::string_view savedAt);
    void Record(Real time, std::uint16_t code, std::uint8_t priority);
    // Writes the end line and closes the log.
    void End(Real time, std::string_view way);

    bool IsOpen() const { return open_; }
    // The log file, and its path without ".events" (for the files beside it).
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Base() const;

private:
    bool Append(const std::string& lines);
    void Fail(const std::string& reason);

    FailureReport report_;
    std::filesystem::path path_;
    bool open_ = false;
    bool failed_ = false; // reported for this log
};

// A real written in the shortest fixed-point form that reads back (from_chars)
// to the same bits.
std::string ExactReal(Real value);

// "run-YYYYMMDD-HHMMSS" of a moment.
std::string RunBaseName(const std::tm& now);

} // namespace jaderna
