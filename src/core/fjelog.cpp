// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/fjelog.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

namespace jaderna {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLineEnd = "\r\n";

// How many spare names "MASTER.LO$.n" are tried for an old log that cannot be
// merged into the archive. Each failed merge uses one; running out only means
// the old log stays where it is.
constexpr int kSpareArchives = 99;

// Appends `bytes` to `file`, creating it when absent. True when the file could
// be opened and every byte was handed to the operating system.
bool AppendBytes(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out) {
        return false;
    }
    if (!bytes.empty()) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    out.close(); // flushes; a failed flush sets failbit
    return !out.fail();
}

// Creates `file` empty, truncating what it held.
bool CreateEmpty(const fs::path& file)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out.close();
    return !out.fail();
}

// Appends every line of `from` to the end of `to`, each ended with CR LF (a
// line ended by a bare LF, or a last line without an end, gets CR LF too).
// False when either file cannot be opened or reading or writing fails.
bool AppendLines(const fs::path& from, const fs::path& to)
{
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ofstream out(to, std::ios::binary | std::ios::app);
    if (!out) {
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        line += kLineEnd;
        if (!out.write(line.data(), static_cast<std::streamsize>(line.size()))) {
            return false;
        }
    }
    if (in.bad()) {
        return false;
    }
    out.close();
    return !out.fail();
}

// Nothing at all (not even a dangling link) has this name; a name that cannot
// even be examined counts as taken.
bool NameFree(const fs::path& name)
{
    std::error_code ec;
    return fs::symlink_status(name, ec).type() == fs::file_type::not_found;
}

// Renames `file` to the first free name archive + ".1", ".2", ... Stops at the
// first refused rename: the directory refuses them all alike.
bool MoveToSpare(const fs::path& file, const fs::path& archive)
{
    for (int n = 1; n <= kSpareArchives; ++n) {
        fs::path spare = archive;
        spare += '.';
        spare += std::to_string(n);
        if (!NameFree(spare)) {
            continue;
        }
        std::error_code ec;
        fs::rename(file, spare, ec);
        return !ec;
    }
    return false;
}

// Moves the content of an existing old log into the archive. False when the
// old log is still in place (and must then be kept as it is).
bool ArchiveOldLog(const fs::path& log, const fs::path& archive)
{
    std::error_code ec;
    if (fs::exists(archive, ec)) {
        // Remember the archive's length, so that a copy failing midway does not
        // leave half of the old log in it (the whole of it goes to a spare).
        const std::uintmax_t length = fs::file_size(archive, ec);
        const bool lengthKnown = !ec;
        if (AppendLines(log, archive)) {
            return true;
        }
        if (lengthKnown) {
            fs::resize_file(archive, length, ec);
        }
    } else {
        fs::rename(log, archive, ec);
        if (!ec) {
            return true;
        }
    }
    return MoveToSpare(log, archive);
}

} // namespace

TJeLog::TJeLog(fs::path directory)
    : logFile_(directory / "MASTER.LOG")
    , archiveFile_(fs::path(logFile_).replace_extension(".LO$"))
    , errorFile_(directory / "MASTER.ERR")
{
    std::error_code ec;
    const bool oldLogKept = fs::exists(logFile_, ec) && !ArchiveOldLog(logFile_, archiveFile_);
    if (oldLogKept) {
        // Truncating it would lose the protocols of the previous start: this
        // start's lines go after them instead.
        loggingOn_ = AppendBytes(logFile_, {});
    } else {
        loggingOn_ = CreateEmpty(logFile_);
    }

    errorFileOk_ = AppendBytes(errorFile_, {});
}

fs::path TJeLog::ProgramDirectory()
{
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && program.has_parent_path()) {
        return program.parent_path();
    }
    return fs::current_path(ec);
}

void TJeLog::Zapis(std::string_view characters)
{
    if (!loggingOn_ || characters.empty()) {
        return;
    }
    AppendBytes(logFile_, characters);
}

void TJeLog::ZapisRadek(std::string_view line)
{
    if (!loggingOn_) {
        return;
    }
    std::string bytes(line);
    bytes += kLineEnd;
    AppendBytes(logFile_, bytes);
}

void TJeLog::ZapisChybu(std::string_view dateTimeText, std::string_view text)
{
    // The entry is built whole and handed over in one write.
    std::string entry(dateTimeText);
    entry += ' ';
    entry += text;
    entry += kLineEnd;
    entry += kLineEnd;
    AppendBytes(errorFile_, entry);
}

} // namespace jaderna
