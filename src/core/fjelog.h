// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace jaderna {

// The file side of the protocol window: the run log "MASTER.LOG", its archive
// "MASTER.LO$" and the error protocol "MASTER.ERR", all in one directory
// (normally the program's own, see ProgramDirectory).
//
// Files are plain text in UTF-8 with CR LF line ends. Every file is opened in
// binary mode, so the bytes given are written exactly as they are (a CR LF stays
// CR LF, no conversion of any kind). No file is kept open between writes: each
// write opens the file for appending, writes and closes it, which hands the
// bytes to the operating system at once. The protocol therefore survives a
// crash of the program, can be read (or copied) by an instructor while the
// program runs, and its lines reach the file in the order they were written.
// Nothing is synced to the medium, so a power cut may still lose the last lines.
//
// Each write is whole or nothing: a protocol line or an error entry that does
// not fit (a full disk) is cut back out of the file, so the file never holds
// half an entry, and the next entry (once there is space again) starts on a
// line of its own.
//
// No file failure ever stops the program or throws: a failed rotation leaves the
// old content where it was, a failed log write or error entry is dropped, and
// the first failed write is reported once (SetFailureReport).
// Everything runs on the user-interface thread; the class has no locking.
class TJeLog {
public:
    // Prepares the files once per program start:
    //  1. If MASTER.LOG exists, its content moves into the archive. When
    //     MASTER.LO$ does not exist, MASTER.LOG is renamed to MASTER.LO$.
    //     Otherwise the old log's lines are appended to MASTER.LO$ one by one
    //     (each line ended with CR LF, a last line without one gets it), and
    //     so that a program killed meanwhile neither loses nor repeats lines,
    //     the old log first takes the name "MASTER.LOG.<n>", n being the
    //     archive's length: while that name exists the merge is unfinished,
    //     and the next start cuts the archive back to n bytes and merges again
    //     before anything else.
    //     If that fails (either file cannot be opened, a write fails midway, the
    //     rename is refused), the old log is never thrown away: the archive is
    //     cut back to its former length where possible, and the old log is
    //     renamed to the first free spare name "MASTER.LO$.1" ... "MASTER.LO$.99".
    //     If even that is impossible, the old log stays: under MASTER.LOG, to
    //     which this program start then appends, or under MASTER.LOG.<n>; the
    //     next start tries to archive it again.
    //  2. MASTER.LOG is created empty (unless kept by step 1); logging is on when
    //     that succeeds, off otherwise.
    //  3. MASTER.ERR is opened for appending, or created; ErrorFileOk tells
    //     whether that succeeded. The error file is never emptied.
    explicit TJeLog(std::filesystem::path directory);

    // Directory of the running program file itself (not the working directory).
    // Falls back to the working directory when the program file cannot be found.
    static std::filesystem::path ProgramDirectory();

    bool LoggingOn() const { return loggingOn_; }
    // The error file could be opened when the files were prepared. Entries are
    // attempted regardless (each one opens the file anew).
    bool ErrorFileOk() const { return errorFileOk_; }

    const std::filesystem::path& LogFile() const { return logFile_; }         // .../MASTER.LOG
    const std::filesystem::path& ArchiveFile() const { return archiveFile_; } // .../MASTER.LO$
    const std::filesystem::path& ErrorFile() const { return errorFile_; }     // .../MASTER.ERR

    // Appends `characters` to MASTER.LOG as they are, while logging is on. The
    // protocol view mirrors every character it shows through this: a protocol
    // line is the stamp "hh:mm:ss,cc" + two blanks + text + CR LF, the end-of-run
    // separator 52 '=' + CR LF. A failed write is dropped.
    void Zapis(std::string_view characters);
    // `line` followed by CR LF, in one write.
    void ZapisRadek(std::string_view line);

    // One error-protocol entry: `dateTimeText` (the default short date plus long
    // time text of now), one blank, `text`, CR LF, then an empty line (CR LF).
    // `text` may itself contain CR LF. The file is opened for appending and
    // closed again for every entry; a failure loses the entry.
    void ZapisChybu(std::string_view dateTimeText, std::string_view text);

    // A failed write: the file and why (the system's text, "No space left on
    // device").
    using FailureReport = std::function<void(const std::filesystem::path& file, const std::string& reason)>;
    // Called at the first write to MASTER.LOG or MASTER.ERR that fails; later
    // failures are not reported again.
    void SetFailureReport(FailureReport report);
    // A write has failed (and entries have been lost) since the files were
    // prepared.
    bool WriteFailed() const { return writeFailed_; }

private:
    std::filesystem::path logFile_;
    std::filesystem::path archiveFile_;
    std::filesystem::path errorFile_;
    void Append(const std::filesystem::path& file, std::string_view bytes);

    bool loggingOn_ = false;
    bool errorFileOk_ = false;
    bool writeFailed_ = false;
    FailureReport report_;
};

} // namespace jaderna
