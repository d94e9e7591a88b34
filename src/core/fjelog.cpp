// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/fjelog.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jaderna {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLineEnd = "\r\n";

// How many spare names "MASTER.LO$.n" are tried for an old log that cannot be
// merged into the archive. Each failed merge uses one; running out only means
// the old log stays where it is.
constexpr int kSpareArchives = 99;

// Appends `bytes` to `file`, creating it when absent: all of them or none. A
// write that stops short (a full disk, a file size limit) is cut back to the
// file's former end, so that a cut entry never stays behind for the next one
// to be glued onto. Returns 0, or the errno of the failure.
int AppendWhole(const fs::path& file, std::string_view bytes)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        return errno;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return err;
    }
    int err = 0;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (err != 0 && S_ISREG(st.st_mode)) {
        // Only this program appends to its protocol files: the former end is
        // where this write began.
        [[maybe_unused]] const int cut = ::ftruncate(fd, st.st_size);
    }
    if (::close(fd) != 0 && err == 0) {
        err = errno;
    }
    return err;
}

// Creates `file` empty, truncating what it held.
bool CreateEmpty(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd >= 0 && ::close(fd) == 0;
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

// An old log being merged into an archive of `length` bytes waits under the
// name "MASTER.LOG.<length>" until the merge is done. Killing the program
// meanwhile leaves that name behind, and with it what the next start needs to
// finish the merge: the archive is cut back to `length` and the lines
// appended again, so they are in it once, never twice or half.
fs::path MergingName(const fs::path& log, std::uintmax_t length)
{
    fs::path name = log;
    name += '.';
    name += std::to_string(length);
    return name;
}

// The archive's length before the merge that `name` waits for; nothing when
// `name` is no such name.
std::optional<std::uintmax_t> MergingLength(const fs::path& log, const fs::path& name)
{
    const std::string prefix = log.filename().string() + '.';
    const std::string file = name.filename().string();
    if (file.size() <= prefix.size() || file.compare(0, prefix.size(), prefix) != 0 ||
        file.size() - prefix.size() > 19) {
        return std::nullopt;
    }
    std::uintmax_t length = 0;
    for (std::size_t i = prefix.size(); i < file.size(); ++i) {
        if (file[i] < '0' || file[i] > '9') {
            return std::nullopt;
        }
        length = length * 10 + static_cast<std::uintmax_t>(file[i] - '0');
    }
    return length;
}

// Merges the old log waiting under `merging` into the archive, which held
// `length` bytes before. False when the old log is still there afterwards.
bool Merge(const fs::path& merging, const fs::path& archive, std::uintmax_t length)
{
    std::error_code ec;
    if (NameFree(archive)) {
        fs::rename(merging, archive, ec);
        return !ec || MoveToSpare(merging, archive);
    }
    std::uintmax_t before = fs::file_size(archive, ec);
    if (ec) {
        return MoveToSpare(merging, archive);
    }
    if (before > length) {
        // A merge that was cut off: its part goes.
        fs::resize_file(archive, length, ec);
        if (ec) {
            return MoveToSpare(merging, archive);
        }
        before = length;
    }
    if (AppendLines(merging, archive)) {
        fs::remove(merging, ec);
        return !ec;
    }
    // Nothing of a failed merge stays in the archive; the whole old log goes
    // to a spare name.
    fs::resize_file(archive, before, ec);
    return MoveToSpare(merging, archive);
}

// Finishes the merges an earlier start did not live to finish.
void FinishInterruptedMerges(const fs::path& log, const fs::path& archive)
{
    std::error_code ec;
    std::vector<std::pair<std::uintmax_t, fs::path>> waiting;
    for (fs::directory_iterator it(log.parent_path().empty() ? "." : log.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        if (const auto length = MergingLength(log, it->path())) {
            waiting.emplace_back(*length, it->path());
        }
    }
    std::sort(waiting.begin(), waiting.end());
    for (const auto& [length, name] : waiting) {
        Merge(name, archive, length);
    }
}

// Moves the content of an existing old log into the archive. False when the
// old log is still in place (and must then be kept as it is).
bool ArchiveOldLog(const fs::path& log, const fs::path& archive)
{
    std::error_code ec;
    if (NameFree(archive)) {
        fs::rename(log, archive, ec);
        if (!ec) {
            return true;
        }
        return MoveToSpare(log, archive);
    }
    const std::uintmax_t length = fs::file_size(archive, ec);
    if (ec) {
        // No regular file: nothing can be appended to it.
        return MoveToSpare(log, archive);
    }
    const fs::path merging = MergingName(log, length);
    if (!NameFree(merging)) {
        return MoveToSpare(log, archive);
    }
    fs::rename(log, merging, ec);
    if (ec) {
        return MoveToSpare(log, archive);
    }
    Merge(merging, archive, length);
    // The old log is no longer under its name, merged or not.
    return true;
}

} // namespace

TJeLog::TJeLog(fs::path directory)
    : logFile_(directory / "MASTER.LOG")
    , archiveFile_(fs::path(logFile_).replace_extension(".LO$"))
    , errorFile_(directory / "MASTER.ERR")
{
    std::error_code ec;
    FinishInterruptedMerges(logFile_, archiveFile_);
    const bool oldLogKept = fs::exists(logFile_, ec) && !ArchiveOldLog(logFile_, archiveFile_);
    if (oldLogKept) {
        // Truncating it would lose the protocols of the previous start: this
        // start's lines go after them instead.
        loggingOn_ = AppendWhole(logFile_, {}) == 0;
    } else {
        loggingOn_ = CreateEmpty(logFile_);
    }

    errorFileOk_ = AppendWhole(errorFile_, {}) == 0;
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
    Append(logFile_, characters);
}

void TJeLog::ZapisRadek(std::string_view line)
{
    if (!loggingOn_) {
        return;
    }
    std::string bytes(line);
    bytes += kLineEnd;
    Append(logFile_, bytes);
}

void TJeLog::ZapisChybu(std::string_view dateTimeText, std::string_view text)
{
    // The entry is built whole and handed over in one piece.
    std::string entry(dateTimeText);
    entry += ' ';
    entry += text;
    entry += kLineEnd;
    entry += kLineEnd;
    Append(errorFile_, entry);
}

void TJeLog::SetFailureReport(FailureReport report)
{
    report_ = std::move(report);
}

void TJeLog::Append(const fs::path& file, std::string_view bytes)
{
    const int err = AppendWhole(file, bytes);
    if (err == 0 || writeFailed_) {
        return;
    }
    writeFailed_ = true;
    if (report_) {
        report_(file, std::strerror(err));
    }
}

} // namespace jaderna
