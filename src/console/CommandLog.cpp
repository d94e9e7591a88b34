// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "console/CommandLog.h"
#include "control/KodyUdalosti.h"

#include "core/DataPaths.h"
#include "core/SituationFile.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>

namespace jaderna {

namespace fs = std::filesystem;

std::string ExactReal(Real value)
{
    char buffer[128];
    // With fixed format and no precision, to_chars writes the shortest digits that read back
    // exactly. A value whose fixed form needs more than 128 characters fails and is written as
    // "0".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        return "0";
    return std::string(buffer, end);
}

std::string RunBaseName(const std::tm& now)
{
    char buffer[32];
    // The 19 characters of the name fit the buffer; whether the fields are local time or UTC
    // depends on the tm the caller passes.
    std::strftime(buffer, sizeof buffer, "run-%Y%m%d-%H%M%S", &now);
    return buffer;
}

fs::path CommandLog::Base() const
{
    fs::path base = path_;
    // Drops only the last extension, so ".../run-…-2.events" gives ".../run-…-2".
    base.replace_extension();
    return base;
}

bool CommandLog::Begin(const fs::path& folder, const std::tm& now, std::string_view language,
                       const Situation* from, std::string_view savedAt)
{
    open_ = false;
    failed_ = false;
    const std::string stem = RunBaseName(now);
    std::error_code ec;
    path_ = folder / (stem + ".events");
    // A name is taken when either the log or its situation file exists, so the pair never collides
    // with an older run. The tries go stem, stem-2, stem-3, and a check that fails with an error
    // counts as free.
    for (int n = 2; fs::exists(path_, ec) || fs::exists(fs::path(path_).replace_extension(".situation"), ec); ++n)
        path_ = folder / (stem + "-" + std::to_string(n) + ".events");

    std::string start = "start state";
    if (from) {
        fs::path situation = path_;
        situation.replace_extension(".situation");
        try {
            WriteSituationFile(situation, *from, savedAt);
        } catch (const SituationFileError& e) {
            Fail(e.what());
            return false;
        }
        // Only the file name goes into the header, since the situation file is written beside the
        // log.
        start = situation.filename().string();
    }
    // The log counts as open only once the header is written; until then Record and End write
    // nothing.
    open_ = Append("# jaderna command log\n# version " + std::string(ProgramVersion()) + "\n# language " +
                   std::string(language) + "\n# start " + start + "\n");
    return open_;
}

void CommandLog::Record(Real time, std::uint16_t code, std::uint8_t priority)
{
    // Showing the protocol window changes nothing in the plant: a replay
    // does not need it, and a reader would take it for a command.
    if (code == kZobrazProtokol)
        return;
    // A failed write leaves the log open, so later lines are still tried, while Fail reports only
    // the first failure.
    if (open_)
        Append(ExactReal(time) + " " + std::to_string(code) + " " + std::to_string(priority) + "\n");
}

void CommandLog::End(Real time, std::string_view way)
{
    if (!open_)
        return;
    Append("# end " + ExactReal(time) + " " + std::string(way) + "\n");
    open_ = false;
}

bool CommandLog::Append(const std::string& lines)
{
    std::error_code ec;
    const bool existed = fs::exists(path_, ec);
    const std::uintmax_t before = existed ? fs::file_size(path_, ec) : 0;
    // Cleared so that a stale errno is not reported; a failure that sets none names only the path.
    errno = 0;
    std::ofstream out(path_, std::ios::out | std::ios::app | std::ios::binary);
    if (out) {
        out << lines;
        out.close();
    }
    // Tested after close, so a failure while flushing also counts.
    if (out)
        return true;
    const int err = errno;
    // Whatever part of these lines got in goes again; earlier lines stay.
    if (existed)
        fs::resize_file(path_, before, ec);
    else
        fs::remove(path_, ec);
    Fail("'" + path_.string() + "'" + (err ? std::string(": ") + std::strerror(err) : std::string()));
    return false;
}

void CommandLog::Fail(const std::string& reason)
{
    if (failed_)
        return;
    failed_ = true;
    if (report_)
        report_(reason);
}

} // namespace jaderna
