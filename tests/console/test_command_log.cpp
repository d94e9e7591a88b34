// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The console's command log: it reads back through the events parser to the
// same times, bits and all; a disk that fills or a folder that disappears is
// reported once and leaves what was written whole. The speeds' table.

#include "console/CommandLog.h"
#include "control/KodyUdalosti.h"
#include "core/ScriptedEvents.h"
#include "core/Speed.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace jaderna;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::tm Moment()
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 13;
    t.tm_hour = 0;
    t.tm_min = 5;
    t.tm_sec = 9;
    return t;
}

class CommandLogFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("jaderna-cmdlog-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.SetFailureReport([this](const std::string& reason) { reports.push_back(reason); });
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    CommandLog log;
    std::vector<std::string> reports;
};

} // namespace

TEST_F(CommandLogFiles, ReadsBackAsEventsToTheLastBit)
{
    // Times of control steps: sums of 0.98 that no short decimal holds.
    Real t = 0;
    std::vector<Real> times;
    for (int i = 0; i < 50; ++i) {
        t += 0.98L;
        times.push_back(t);
    }
    times.push_back(1234.567891234567891234L);
    times.push_back(0.0L);

    ASSERT_TRUE(log.Begin(dir, Moment(), "de", nullptr, "13.12.2026 00:05:09"));
    EXPECT_EQ(log.Path(), dir / "run-20261213-000509.events");
    for (std::size_t i = 0; i < times.size(); ++i) {
        log.Record(times[i], static_cast<std::uint16_t>(1000 + i), i % 2 ? 64 : 128);
        if (i == 3) // the protocol window: the console's own, not the plant's
            log.Record(times[i], kZobrazProtokol, 128);
    }
    log.End(times[10], "stopped");
    EXPECT_FALSE(log.IsOpen());

    const std::string text = Read(log.Path());
    EXPECT_EQ(text.rfind("# jaderna command log\n# version ", 0), 0u);
    EXPECT_NE(text.find("\n# language de\n# start start state\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.rfind("# end ")), "# end " + ExactReal(times[10]) + " stopped\n");

    const std::vector<ScriptedEvent> back = ReadScriptedEvents(log.Path().string(), "--events");
    ASSERT_EQ(back.size(), times.size());
    // The events come back sorted by time; every time is one of ours exactly.
    for (const ScriptedEvent& e : back) {
        const std::size_t i = e.code - 1000u;
        ASSERT_LT(i, times.size());
        EXPECT_EQ(e.time, times[i]) << ExactReal(times[i]);
        EXPECT_EQ(e.priority, i % 2 ? 64 : 128);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(CommandLogFiles, ALogFromASituationHasItBesideUnderTheSameName)
{
    Situation s;
    s.CasSimulace = 600.25L;
    ASSERT_TRUE(log.Begin(dir, Moment(), "cs", &s, "13.12.2026 00:05:09"));
    // A second log begun in the same second takes the next free name, with
    // its own situation.
    CommandLog second;
    ASSERT_TRUE(second.Begin(dir, Moment(), "cs", &s, "13.12.2026 00:05:09"));
    EXPECT_EQ(second.Path(), dir / "run-20261213-000509-2.events");
    for (const CommandLog* l : {&log, &second}) {
        const fs::path situation = l->Base().string() + ".situation";
        EXPECT_TRUE(fs::is_regular_file(situation));
        EXPECT_NE(Read(l->Path()).find("# start " + situation.filename().string() + "\n"), std::string::npos);
    }
}

TEST_F(CommandLogFiles, AFolderThatDisappearsIsReportedOnce)
{
    ASSERT_TRUE(log.Begin(dir, Moment(), "en", nullptr, ""));
    log.Record(9.8L, 1051, 128);
    fs::remove_all(dir);
    log.Record(10.78L, 1052, 128);
    log.Record(11.76L, 1052, 128);
    log.End(11.76L, "stopped");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(log.Path().string()), std::string::npos) << reports[0];
    EXPECT_FALSE(fs::exists(dir)); // nothing made again behind the user's back
}

TEST_F(CommandLogFiles, AFullDiskLeavesTheLinesWrittenWhole)
{
    const fs::path disk = dir / "disk";
    fs::create_directory(disk);
    if (::mount("none", disk.c_str(), "tmpfs", 0, "size=8k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << ")";
    ASSERT_TRUE(log.Begin(disk, Moment(), "en", nullptr, ""));
    std::string whole;
    int lines = 0;
    for (; lines < 10000 && reports.empty(); ++lines) {
        whole = Read(log.Path());
        log.Record(0.98L * lines, 1051, 128);
    }
    const std::string after = Read(log.Path());
    log.End(1.0L, "stopped");
    const std::string atEnd = Read(log.Path());
    ::umount(disk.c_str());
    ASSERT_EQ(reports.size(), 1u) << "the disk never filled";
    EXPECT_GT(lines, 10);
    // The line that did not fit is gone again; the end line did not get in
    // either, and everything before is as it was.
    EXPECT_EQ(after, whole);
    EXPECT_EQ(atEnd, whole);
    EXPECT_EQ(whole.back(), '\n');
}

TEST(Speeds, NamesAndSteps)
{
    struct Case {
        const char* name;
        std::optional<Speed> speed;
    };
    const Case names[] = {{"0.5", Speed::Half}, {"1", Speed::X1}, {"2", Speed::X2}, {"4", Speed::X4},
                          {"8", Speed::X8},     {"16", Speed::X16}, {"32", Speed::X32}, {"64", Speed::X64},
                          {"max", Speed::Max}, {"128", std::nullopt}, {"0,5", std::nullopt}, {"", std::nullopt},
                          {"MAX", std::nullopt}};
    for (const Case& c : names)
        EXPECT_EQ(SpeedByName(c.name), c.speed) << c.name;

    struct Step {
        Speed from;
        int direction;
        bool fasterThan8;
        Speed to;
    };
    const Step steps[] = {
        {Speed::X8, +1, true, Speed::X16},  {Speed::X16, +1, true, Speed::X32}, {Speed::X32, +1, true, Speed::X64},
        {Speed::X64, +1, true, Speed::Max}, {Speed::X8, +1, false, Speed::X8},  {Speed::Max, +1, true, Speed::Max},
        {Speed::Max, -1, true, Speed::X64}, {Speed::X16, -1, true, Speed::X8},  {Speed::X16, -1, false, Speed::X8},
        {Speed::Half, -1, true, Speed::Half}, {Speed::X1, -1, false, Speed::Half},
        {Speed::X2, +1, false, Speed::X4},  {Speed::X4, -1, false, Speed::X2},
    };
    for (const Step& s : steps)
        EXPECT_EQ(StepSpeed(s.from, s.direction, s.fasterThan8), s.to)
            << static_cast<int>(s.from) << " " << s.direction << " " << s.fasterThan8;
}
