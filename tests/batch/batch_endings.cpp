// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// How jaderna-batch ends when it is told to or its slave goes: SIGTERM and
// SIGINT end the run with its end lines, the CSV with a whole last row, and
// the status 128 + the signal; a slave that hangs up is reported once.

#include "link/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Waits until `done` holds, polling; false when a minute passed first (the
// program is then stuck, which is the failure under test).
bool WaitUntil(const std::function<bool()>& done)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// jaderna-batch with `args`, its standard output and error into files of
// the test's folder.
class Batch : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("jaderna-batch-endings-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void Start(std::vector<std::string> args)
    {
        args.insert(args.begin(), JADERNA_BATCH);
        args.insert(args.end(), {"--log-dir", dir.string()});
        pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int out = ::open((dir / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open((dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    // The exit status, or 1000 + the signal that killed it.
    int Wait()
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    std::size_t CsvRows() { return Count(Read(dir / "run.csv"), "\n"); }

    static inline int counter = 0;
    fs::path dir;
    pid_t pid = -1;
};

TEST_F(Batch, ASignalEndsTheRunWithItsEndLinesAndAWholeCsv)
{
    for (const auto& [signal, status] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
        SCOPED_TRACE(signal);
        Start({"--seconds", "360000", "--csv", (dir / "run.csv").string()});
        // More than 50 rows below the header line.
        ASSERT_TRUE(WaitUntil([&] { return CsvRows() > 51; })) << "the run never got going";
        ::kill(pid, signal);
        ASSERT_EQ(Wait(), status);

        const std::string out = Read(dir / "stdout");
        EXPECT_EQ(Count(out, "Start běhu simulace"), 1u);
        EXPECT_EQ(Count(out, "Konec běhu simulace"), 1u);
        EXPECT_NE(out.find(std::string(52, '=') + "\nsimulated "), std::string::npos) << out;
        EXPECT_EQ(Read(dir / "stderr"), "");
        const std::string log = Read(dir / "MASTER.LOG");
        EXPECT_EQ(Count(log, "Konec běhu simulace"), 1u);
        EXPECT_EQ(log.substr(log.size() - 54), std::string(52, '=') + "\r\n");

        // Every row as long as the header, the last one too.
        const std::string csv = Read(dir / "run.csv");
        ASSERT_FALSE(csv.empty());
        EXPECT_EQ(csv.back(), '\n');
        std::istringstream rows(csv);
        std::string row;
        std::getline(rows, row);
        const std::size_t columns = Count(row, ",");
        std::size_t n = 0;
        while (std::getline(rows, row)) {
            ++n;
            ASSERT_EQ(Count(row, ","), columns) << "row " << n;
        }
        EXPECT_GT(n, 50u);
        for (const char* file : {"run.csv", "MASTER.LO$", "MASTER.LOG"})
            fs::remove(dir / file);
    }
}

TEST_F(Batch, ASlaveThatHangsUpIsReportedOnceAndTheRunGoesOn)
{
    jaderna::test::PseudoTerminal slave;
    Start({"--seconds", "360000", "--realtime", "--port", slave.SlavePath(), "--csv",
           (dir / "run.csv").string()});
    ASSERT_TRUE(WaitUntil([&] { return CsvRows() > 2; })) << "the run never got going";
    slave.CloseMaster();
    ASSERT_TRUE(WaitUntil([&] { return Read(dir / "stderr").find("hung up") != std::string::npos; }))
        << "the hang-up was never reported";
    // The run goes on for a while without the slave.
    const std::size_t rows = CsvRows();
    ASSERT_TRUE(WaitUntil([&] { return CsvRows() > rows + 16; }));
    ::kill(pid, SIGTERM);
    EXPECT_EQ(Wait(), 143);

    EXPECT_EQ(Read(dir / "stderr"), "jaderna-batch: the slave's line '" + slave.SlavePath() +
                                        "' hung up; the run goes on without the slave\n");
}

} // namespace
