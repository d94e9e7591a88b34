// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/fjelog.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using jaderna::TJeLog;

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// One error-protocol entry as it must stand in the file.
std::string Entry(const std::string& dateTime, const std::string& text)
{
    return dateTime + " " + text + "\r\n\r\n";
}

// Each test works in a fresh directory of its own under the system's temporary
// directory, removed afterwards.
class TJeLogFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("jaderna-fjelog-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        ASSERT_TRUE(fs::create_directories(dir));
    }

    void TearDown() override
    {
        std::error_code ec;
        if (!readOnly.empty()) {
            fs::permissions(readOnly, fs::perms::owner_all, ec);
        }
        fs::remove_all(dir, ec);
    }

    // A directory in which nothing can be created. A directory without write
    // permission does that for an ordinary user; for root (who writes anyway)
    // a directory below a regular file, which can never exist, stands in.
    fs::path UnwritableDirectory()
    {
        readOnly = dir / "readonly";
        fs::create_directory(readOnly);
        fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
        const fs::path probe = readOnly / "probe";
        if (!std::ofstream(probe)) {
            return readOnly;
        }
        fs::remove(probe);
        Write(dir / "afile", "not a directory\r\n");
        return dir / "afile" / "dir";
    }

    // A folder of its own for the next case: an archive and an old log in it.
    fs::path NextStart(const std::string& archive, const std::string& oldLog)
    {
        const fs::path start = dir / std::to_string(++cases);
        fs::create_directory(start);
        Write(start / "MASTER.LO$", archive);
        Write(start / "MASTER.LOG", oldLog);
        return start;
    }

    fs::path dir;
    fs::path readOnly;
    int cases = 0;
};

TEST_F(TJeLogFiles, NothingPresentCreatesEmptyLogAndErrorFile)
{
    const TJeLog log(dir);

    EXPECT_EQ(log.LogFile(), dir / "MASTER.LOG");
    EXPECT_EQ(log.ArchiveFile(), dir / "MASTER.LO$");
    EXPECT_EQ(log.ErrorFile(), dir / "MASTER.ERR");
    EXPECT_TRUE(log.LoggingOn());
    EXPECT_TRUE(log.ErrorFileOk());
    ASSERT_TRUE(fs::is_regular_file(dir / "MASTER.LOG"));
    EXPECT_EQ(fs::file_size(dir / "MASTER.LOG"), 0u);
    ASSERT_TRUE(fs::is_regular_file(dir / "MASTER.ERR"));
    EXPECT_EQ(fs::file_size(dir / "MASTER.ERR"), 0u);
    EXPECT_FALSE(fs::exists(dir / "MASTER.LO$"));
}

TEST_F(TJeLogFiles, OldLogWithoutArchiveBecomesTheArchive)
{
    const std::string old = "00:00:00,00  1.2.2024 10:00:00 Start běhu simulace\r\n"
                            "00:12:07,45  LS: D Zapůsobení\r\n";
    Write(dir / "MASTER.LOG", old);

    const TJeLog log(dir);

    EXPECT_EQ(Read(dir / "MASTER.LO$"), old);
    EXPECT_EQ(Read(dir / "MASTER.LOG"), "");
    EXPECT_TRUE(fs::exists(dir / "MASTER.LOG"));
    EXPECT_TRUE(log.LoggingOn());
}

TEST_F(TJeLogFiles, OldLogLinesAreAppendedToAnExistingArchive)
{
    struct Case {
        const char* name;
        std::string oldLog;
        std::string appended; // what the archive must gain
    };
    const Case pripady[] = {
        {"lines in order", "B1\r\nB2\r\nB3\r\n", "B1\r\nB2\r\nB3\r\n"},
        {"empty line kept", "B1\r\n\r\nB3\r\n", "B1\r\n\r\nB3\r\n"},
        {"last line without end", "B1\r\nB2", "B1\r\nB2\r\n"},
        {"bare LF becomes CR LF", "B1\nB2\n", "B1\r\nB2\r\n"},
        {"UTF-8 bytes unchanged", "Konec běhu simulace – Ř\r\n", "Konec běhu simulace – Ř\r\n"},
        {"empty old log", "", ""},
    };
    const std::string archive = "A1\r\n" + std::string(52, '=') + "\r\n";

    for (const Case& c : pripady) {
        SCOPED_TRACE(c.name);
        const fs::path start = NextStart(archive, c.oldLog);

        const TJeLog log(start);

        EXPECT_EQ(Read(start / "MASTER.LO$"), archive + c.appended);
        EXPECT_EQ(Read(start / "MASTER.LOG"), "");
        EXPECT_TRUE(log.LoggingOn());
        EXPECT_FALSE(fs::exists(start / "MASTER.LO$.1"));
    }
}

TEST_F(TJeLogFiles, ProtocolLinesReachTheFileInOrderWhileTheProgramRuns)
{
    TJeLog log(dir);
    const fs::path file = dir / "MASTER.LOG";

    log.Zapis("00:00:00,00  ");
    EXPECT_EQ(Read(file), "00:00:00,00  ");
    log.Zapis("1.2.2024 10:00:00 Start běhu simulace\r\n");
    EXPECT_EQ(Read(file), "00:00:00,00  1.2.2024 10:00:00 Start běhu simulace\r\n");
    log.ZapisRadek("00:03:15,20  OTG:  Ochrana");
    log.ZapisRadek(std::string(52, '='));

    EXPECT_EQ(Read(file), "00:00:00,00  1.2.2024 10:00:00 Start běhu simulace\r\n"
                          "00:03:15,20  OTG:  Ochrana\r\n" +
                              std::string(52, '=') + "\r\n");
}

TEST_F(TJeLogFiles, ProgramStartsCollectProtocolsAndKeepErrorEntries)
{
    const std::string e1 = Entry("1.2.2024 10:00:00", "Exception: Division by zero\r\nPO_Vypocet");
    const std::string e2 = Entry("1.2.2024 11:30:05", "Unknown event 4711");
    {
        TJeLog log(dir);
        log.ZapisRadek("run 1");
        log.ZapisChybu("1.2.2024 10:00:00", "Exception: Division by zero\r\nPO_Vypocet");
        EXPECT_EQ(Read(dir / "MASTER.ERR"), e1);
    }
    {
        TJeLog log(dir);
        EXPECT_EQ(Read(dir / "MASTER.LO$"), "run 1\r\n");
        EXPECT_EQ(Read(dir / "MASTER.ERR"), e1);
        log.ZapisRadek("run 2");
        log.ZapisChybu("1.2.2024 11:30:05", "Unknown event 4711");
    }
    const TJeLog log(dir);

    EXPECT_EQ(Read(dir / "MASTER.LO$"), "run 1\r\nrun 2\r\n");
    EXPECT_EQ(Read(dir / "MASTER.LOG"), "");
    EXPECT_EQ(Read(dir / "MASTER.ERR"), e1 + e2);
    EXPECT_TRUE(log.ErrorFileOk());
}

TEST_F(TJeLogFiles, OldLogThatCannotBeArchivedGoesToASpareName)
{
    const std::string old = "00:00:00,00  old run\r\n";

    // The archive cannot be opened for appending.
    fs::create_directory(dir / "MASTER.LO$");
    // The first spare name is taken and must stay untouched.
    Write(dir / "MASTER.LO$.1", "earlier spare\r\n");
    Write(dir / "MASTER.LOG", old);

    const TJeLog log(dir);

    EXPECT_EQ(Read(dir / "MASTER.LO$.2"), old);
    EXPECT_EQ(Read(dir / "MASTER.LO$.1"), "earlier spare\r\n");
    EXPECT_EQ(Read(dir / "MASTER.LOG"), "");
    EXPECT_TRUE(log.LoggingOn());
}

TEST_F(TJeLogFiles, ArchiveWriteFailingMidwayLosesNothing)
{
    // Every write into this archive fails (no space left on the device).
    std::error_code ec;
    if (!fs::exists("/dev/full", ec)) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    fs::create_symlink("/dev/full", dir / "MASTER.LO$", ec);
    if (ec) {
        GTEST_SKIP() << "symbolic links not supported here";
    }
    std::string old;
    for (int i = 0; i < 2000; ++i) { // more than one stream buffer
        old += "00:00:" + std::to_string(10 + i % 50) + ",00  line " + std::to_string(i) + "\r\n";
    }
    Write(dir / "MASTER.LOG", old);

    const TJeLog log(dir);

    EXPECT_EQ(Read(dir / "MASTER.LO$.1"), old);
    EXPECT_EQ(Read(dir / "MASTER.LOG"), "");
    EXPECT_TRUE(log.LoggingOn());
}

TEST_F(TJeLogFiles, OldLogThatCannotBeMovedIsKeptAndContinued)
{
    // Neither the archive nor any of the 99 spare names can take the old log.
    fs::create_directory(dir / "MASTER.LO$");
    for (int n = 1; n <= 99; ++n) {
        fs::create_directory(dir / ("MASTER.LO$." + std::to_string(n)));
    }
    Write(dir / "MASTER.LOG", "old run\r\n");

    TJeLog log(dir);
    log.ZapisRadek("new run");

    EXPECT_TRUE(log.LoggingOn());
    EXPECT_EQ(Read(dir / "MASTER.LOG"), "old run\r\nnew run\r\n");
}

TEST_F(TJeLogFiles, UnwritableDirectoryTurnsEverythingOffQuietly)
{
    const fs::path where = UnwritableDirectory();

    TJeLog log(where);
    EXPECT_FALSE(log.LoggingOn());
    EXPECT_FALSE(log.ErrorFileOk());

    EXPECT_NO_THROW(log.Zapis("00:00:00,00  "));
    EXPECT_NO_THROW(log.ZapisRadek("text"));
    EXPECT_NO_THROW(log.ZapisChybu("1.2.2024 10:00:00", "Exception: x\r\nSO_Vypocet"));
    std::error_code ec;
    EXPECT_FALSE(fs::exists(where / "MASTER.LOG", ec));
    EXPECT_FALSE(fs::exists(where / "MASTER.ERR", ec));
    EXPECT_FALSE(fs::exists(where / "MASTER.LO$", ec));
}

TEST_F(TJeLogFiles, ProgramDirectoryIsWhereTheProgramIsNotTheWorkingDirectory)
{
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const fs::path found = TJeLog::ProgramDirectory();
    fs::current_path(before);

    EXPECT_NE(found, dir);
    bool holdsProgram = false;
    for (const fs::directory_entry& e : fs::directory_iterator(found)) {
        std::error_code ec;
        holdsProgram = holdsProgram || fs::equivalent(e.path(), "/proc/self/exe", ec);
    }
    EXPECT_TRUE(holdsProgram);
}


// The lines of an old log of `count` protocol lines, as it stands in the file.
std::string OldLog(int count)
{
    std::string log;
    for (int i = 0; i < count; ++i) {
        log += "00:" + std::to_string(10 + i / 6000 % 50) + ":" + std::to_string(10 + i % 50) +
               ",00  line " + std::to_string(i) + " of the previous start\r\n";
    }
    return log;
}

// Every name in `dir`, sorted.
std::vector<std::string> Names(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(TJeLogFiles, AProgramKilledWhileArchivingNeitherLosesNorRepeatsLines)
{
    // A start is killed while it moves the old log into the archive (by the
    // file size limit, at a chosen byte of the archive); the next start must
    // leave every line of the old log in the archive exactly once.
    const std::string archive = OldLog(300);
    const std::string old = OldLog(20000); // far more than one stream buffer
    struct Case {
        const char* name;
        std::uintmax_t limit; // bytes the archive may reach
    };
    const Case pripady[] = {
        {"at the first byte", archive.size()},
        {"after one line", archive.size() + 40},
        {"halfway", archive.size() + old.size() / 2},
        {"at the last byte", archive.size() + old.size() - 1},
        {"not killed", RLIM_INFINITY},
    };
    for (const Case& c : pripady) {
        SCOPED_TRACE(c.name);
        const fs::path start = NextStart(archive, old);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit limit{c.limit, c.limit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            { const TJeLog killed(start); }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (c.limit != RLIM_INFINITY) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
        }

        const TJeLog next(start);

        EXPECT_EQ(Read(start / "MASTER.LO$"), archive + old);
        EXPECT_EQ(Read(start / "MASTER.LOG"), "");
        EXPECT_EQ(Names(start), (std::vector<std::string>{"MASTER.ERR", "MASTER.LO$", "MASTER.LOG"}));
    }
}

TEST_F(TJeLogFiles, AMergeLeftUnfinishedIsFinishedOnceAtTheNextStart)
{
    // What a start killed during archiving leaves: the old log under its
    // merging name, and none, part or all of it in the archive already.
    const std::string archive = "A1\r\nA2\r\n";
    const std::string old = "B1\r\nB2\r\nB3\r\n";
    const std::string merging = "MASTER.LOG." + std::to_string(archive.size());
    for (const std::size_t merged : {std::size_t{0}, std::size_t{5}, old.size()}) {
        SCOPED_TRACE(merged);
        const fs::path start = dir / std::to_string(merged);
        fs::create_directory(start);
        Write(start / "MASTER.LO$", archive + old.substr(0, merged));
        Write(start / merging, old);
        Write(start / "MASTER.LOG", "this start's predecessor\r\n");

        const TJeLog next(start);

        EXPECT_EQ(Read(start / "MASTER.LO$"), archive + old + "this start's predecessor\r\n");
        EXPECT_FALSE(fs::exists(start / merging));
        EXPECT_EQ(Read(start / "MASTER.LOG"), "");
    }
}

// A directory on a small file system of its own (a 64 KiB tmpfs), to fill up.
// Mounting needs root; elsewhere the test is skipped.
class FullDisk : public TJeLogFiles {
protected:
    void SetUp() override
    {
        TJeLogFiles::SetUp();
        disk = dir / "disk";
        fs::create_directory(disk);
        if (::mount("none", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "): the full-disk tests need root";
        }
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted) {
            ::umount(disk.c_str());
        }
        TJeLogFiles::TearDown();
    }

    // Fills the disk to the last byte with the file "filler".
    void Fill()
    {
        const int fd = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(1024, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, "x", 1) > 0) {
        }
        ::close(fd);
    }

    fs::path disk;
    bool mounted = false;
};

TEST_F(FullDisk, EachEntryIsWrittenWholeOrNotAtAllAndReportedOnce)
{
    std::vector<std::string> reports;
    TJeLog log(disk);
    log.SetFailureReport([&](const fs::path& file, const std::string& reason) {
        reports.push_back(file.string() + ": " + reason);
    });

    // Protocol lines until the disk is full: the log holds whole lines only.
    Write(disk / "other", std::string(8192, 'o'));
    const std::string line = "00:00:00,00  " + std::string(120, 'L');
    int written = 0;
    for (; written < 1000 && !log.WriteFailed(); ++written) {
        log.ZapisRadek(line);
    }
    ASSERT_TRUE(log.WriteFailed()) << "the disk never filled";
    const std::string whole = Read(disk / "MASTER.LOG");
    EXPECT_EQ(whole.size() % (line.size() + 2), 0u);
    EXPECT_EQ(whole.size() / (line.size() + 2), static_cast<std::size_t>(written - 1));

    // Entries larger than a page while the disk is full.
    const std::string big(6000, 'E');
    log.ZapisChybu("12.12.2026 18:54:49", big);
    log.ZapisRadek(std::string(9000, 'B'));
    EXPECT_EQ(Read(disk / "MASTER.ERR"), "");
    EXPECT_EQ(Read(disk / "MASTER.LOG"), whole);

    // Space again: the next entries start where the last whole one ended.
    fs::remove(disk / "other");
    log.ZapisChybu("12.12.2026 18:55:02", "Exception: x");
    log.ZapisRadek("00:00:01,00  after");
    EXPECT_EQ(Read(disk / "MASTER.ERR"), Entry("12.12.2026 18:55:02", "Exception: x"));
    EXPECT_EQ(Read(disk / "MASTER.LOG"), whole + "00:00:01,00  after\r\n");

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (disk / "MASTER.LOG").string() + ": No space left on device");
}

TEST_F(FullDisk, AnErrorEntryCutByAFullDiskIsNotGluedToTheNext)
{
    TJeLog log(disk);
    log.ZapisChybu("12.12.2026 18:54:10", "first");
    Fill();
    // Free one page: the next entry fits only in part.
    fs::resize_file(disk / "filler", fs::file_size(disk / "filler") - 4096);
    log.ZapisChybu("12.12.2026 18:54:20", std::string(10000, 'x'));
    fs::remove(disk / "filler");
    log.ZapisChybu("12.12.2026 18:54:49", "third");

    EXPECT_EQ(Read(disk / "MASTER.ERR"),
              Entry("12.12.2026 18:54:10", "first") + Entry("12.12.2026 18:54:49", "third"));
    EXPECT_TRUE(log.WriteFailed());
}

} // namespace
