// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/fjelog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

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

    fs::path dir;
    fs::path readOnly;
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
    const Case cases[] = {
        {"lines in order", "B1\r\nB2\r\nB3\r\n", "B1\r\nB2\r\nB3\r\n"},
        {"empty line kept", "B1\r\n\r\nB3\r\n", "B1\r\n\r\nB3\r\n"},
        {"last line without end", "B1\r\nB2", "B1\r\nB2\r\n"},
        {"bare LF becomes CR LF", "B1\nB2\n", "B1\r\nB2\r\n"},
        {"UTF-8 bytes unchanged", "Konec běhu simulace – Ř\r\n", "Konec běhu simulace – Ř\r\n"},
        {"empty old log", "", ""},
    };
    const std::string archive = "A1\r\n" + std::string(52, '=') + "\r\n";

    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path start = dir / std::to_string(++n);
        fs::create_directory(start);
        Write(start / "MASTER.LO$", archive);
        Write(start / "MASTER.LOG", c.oldLog);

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

} // namespace
