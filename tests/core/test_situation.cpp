// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The unit's state as one value: a situation taken at any moment of a run and
// gone on from later (in memory, through a file, or by going back in the
// rewind ring) continues the run exactly; a damaged situation file is refused
// with one line naming the file and the line.

#include "FakeOutside.h"

#include "control/KodyUdalosti.h"
#include "core/ControlColumns.h"
#include "core/FormatSimTime.h"
#include "core/InputFile.h"
#include "core/SituationFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace jaderna;

namespace {

// One row of every CSV column, in hexadecimal so that the last bit shows.
std::string Row(const Blok& b)
{
    std::string row;
    char cell[64];
    std::snprintf(cell, sizeof cell, "%La", static_cast<long double>(b.CasSimulace));
    row += cell;
    for (const Column& c : AllColumns()) {
        std::snprintf(cell, sizeof cell, ",%La", c.Value(b));
        row += cell;
    }
    return row;
}

// A headless run that records what a CSV and the protocol would get: a row at
// every display step, every protocol line and run message, each with the
// simulated time it came at. Operator commands are posted at the first
// control step at or after their time, as jaderna-batch posts them; `hook`
// runs at every control step.
class Recorder : public test::FakeOutside {
public:
    struct Entry {
        Real time;
        std::string text;
        bool operator==(const Entry&) const = default;
        friend void PrintTo(const Entry& e, std::ostream* os)
        {
            *os << static_cast<double>(e.time) << " " << e.text.substr(0, 80);
        }
    };

    explicit Recorder(Simulator& s) : FakeOutside(s)
    {
        onControlStep = [this] {
            while (next_ < commands.size() && commands[next_].first <= this->sim.CasSimulace)
                this->sim.PostCommand(commands[next_++].second);
            if (hook)
                hook();
        };
    }

    void ZobrazeniStavu() override { rows.push_back({sim.CasSimulace, Row(sim)}); }
    void AddLine(const std::string& stamp, const std::string& text) override
    {
        protocol.push_back({sim.CasSimulace, stamp + text});
    }
    void ShowMessage(const std::string& text, int colour, std::uint16_t id) override
    {
        protocol.push_back({sim.CasSimulace, "message " + std::to_string(id) + "/" +
                                                 std::to_string(colour) + " " + text});
    }

    // What came after simulated time t.
    static std::vector<Entry> After(const std::vector<Entry>& entries, Real t)
    {
        std::vector<Entry> later;
        for (const Entry& e : entries)
            if (e.time > t)
                later.push_back(e);
        return later;
    }

    std::vector<std::pair<Real, std::uint16_t>> commands; // time, code
    std::function<void()> hook;
    std::vector<Entry> rows;
    std::vector<Entry> protocol;

private:
    std::size_t next_ = 0;
};

// The lines of a run's own start and end (their text has the date) and its
// separator are not the plant's: they are left out of the comparisons.
std::vector<Recorder::Entry> PlantLines(const std::vector<Recorder::Entry>& lines)
{
    std::vector<Recorder::Entry> plant;
    for (const Recorder::Entry& e : lines)
        if (e.text.find("12.12.2026 10:00:00") == std::string::npos && e.text != std::string(52, '='))
            plant.push_back(e);
    return plant;
}

constexpr Real kEnd = 150; // s, the end of every run compared here

// The run to compare with: from the start to kEnd, the turbine tripped at 30 s.
struct Reference {
    Reference()
    {
        outside.commands = {{30, kRZVTGZavri}};
        outside.RunUntil(kEnd);
    }
    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
    Recorder outside{*sim};
};

const Reference& Uninterrupted()
{
    static const Reference reference;
    return reference;
}

// The situation at the end of the same run stopped at `t`.
Situation TakenAt(Real t)
{
    auto sim = std::make_unique<Simulator>();
    Recorder outside(*sim);
    outside.commands = {{30, kRZVTGZavri}};
    outside.RunUntil(t);
    return sim->GetSituation();
}

// The run gone on from `s` to kEnd, in a fresh simulator.
std::unique_ptr<Recorder> GoOnFrom(const Situation& s, std::unique_ptr<Simulator>& sim)
{
    sim = std::make_unique<Simulator>();
    auto outside = std::make_unique<Recorder>(*sim);
    if (s.CasSimulace < 30)
        outside->commands = {{30, kRZVTGZavri}};
    outside->stopAt = kEnd;
    sim->StartFrom(s);
    return outside;
}

void ExpectSameContinuation(const Situation& s, const char* how)
{
    SCOPED_TRACE(std::string(how) + " at " + FormatSimTime(s.CasSimulace, true));
    const Reference& a = Uninterrupted();
    std::unique_ptr<Simulator> sim;
    const auto b = GoOnFrom(s, sim);
    ASSERT_FALSE(b->rows.empty());
    EXPECT_EQ(b->rows, Recorder::After(a.outside.rows, s.CasSimulace));
    EXPECT_EQ(PlantLines(b->protocol), PlantLines(Recorder::After(a.outside.protocol, s.CasSimulace)));
    EXPECT_TRUE(sim->GetSituation() == a.sim->GetSituation());
}

} // namespace

// At the start, in steady state, and 30 s after a turbine trip (limit-system
// timers running, pumps running down, events pending in the calendar).
TEST(Situation, GoingOnFromATakenSituationContinuesTheRunExactly)
{
    for (const Real t : {0.0L, 20.0L, 60.0L}) {
        const Situation s = t == 0 ? Uninterrupted().sim->Rewind().At(0) : TakenAt(t);
        ExpectSameContinuation(s, "in memory");
    }
}

TEST(Situation, ThroughAFileTooAndToTheLastBit)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "jaderna-test.situation";
    for (const Real t : {0.0L, 20.0L, 60.0L}) {
        const Situation s = t == 0 ? Uninterrupted().sim->Rewind().At(0) : TakenAt(t);
        WriteSituationFile(file, s, "12.12.2026 10:00:00");
        const Situation read = ReadSituationFile(file, Simulator().GetSituation());
        EXPECT_TRUE(read == s);
        // Written again, the text is the same byte for byte: every real read
        // back to its last bit.
        EXPECT_EQ(SituationFileText(read, "x"), SituationFileText(s, "x"));
        ExpectSameContinuation(read, "through a file");
    }
    std::filesystem::remove(file);
}

// Every member of the situation is in the file: a situation read into a
// base that differs everywhere it can (the start state) equals the original.
TEST(Situation, TheFileHoldsEveryMember)
{
    const Situation late = TakenAt(60);
    const Situation start = Uninterrupted().sim->Rewind().At(0);
    ASSERT_FALSE(late == start);
    const Situation read = ParseSituationFile(SituationFileText(late, "now"), "f", start);
    EXPECT_TRUE(read == late);
    // The situation 30 s after the trip has what the test means it to have.
    EXPECT_FALSE(late.RZVTG);
    EXPECT_LT(late.LimitSystem.CasPusobeni, 60);
    EXPECT_GT(late.LimitSystem.CasPusobeni, 30);
}

TEST(Situation, GoingBackInTheRingContinuesExactlyAsTheUninterruptedRun)
{
    auto sim = std::make_unique<Simulator>();
    Recorder outside(*sim);
    outside.commands = {{30, kRZVTGZavri}};
    std::optional<Real> back;
    outside.hook = [&] {
        if (!back && sim->CasSimulace >= 120)
            back = sim->RewindTo(95);
    };
    outside.RunUntil(kEnd);
    ASSERT_TRUE(back);
    // The newest kept situation at or before 95 s: the first pass at or
    // after 90 s.
    EXPECT_GE(*back, 90);
    EXPECT_LT(*back, 90.05L);
    // Once back at 90 s, the rows are the uninterrupted run's from 90 s on.
    std::vector<Recorder::Entry> afterBack;
    bool seenBack = false;
    for (std::size_t i = 0; i < outside.rows.size(); ++i) {
        if (i > 0 && outside.rows[i].time < outside.rows[i - 1].time)
            seenBack = true;
        if (seenBack)
            afterBack.push_back(outside.rows[i]);
    }
    EXPECT_EQ(afterBack, Recorder::After(Uninterrupted().outside.rows, *back));
    EXPECT_TRUE(sim->GetSituation() == Uninterrupted().sim->GetSituation());
    // The protocol says where the run went back to.
    const auto line = std::find_if(outside.protocol.begin(), outside.protocol.end(),
                                   [](const Recorder::Entry& e) { return e.text.find("vrácen") != std::string::npos; });
    ASSERT_NE(line, outside.protocol.end());
    EXPECT_EQ(line->text, "00:01:30,02  Běh vrácen zpět na 00:01:30");
}

TEST(Situation, TheRingKeepsEveryTenSecondsForHalfAnHourOfARun)
{
    auto sim = std::make_unique<Simulator>();
    test::FakeOutside outside(*sim);
    outside.RunUntil(2000);
    const RewindRing& ring = sim->Rewind();
    // One situation at the first pass of every 10 s for the last 30 minutes;
    // before them the first of every minute.
    constexpr std::size_t kOlder = 4; // 0, 60, 120 and 180 s
    ASSERT_EQ(ring.Size(), kOlder + 180);
    const auto mark = [&](std::size_t i, Real interval) {
        return std::floor(ring.At(i).CasSimulace / interval) * interval;
    };
    for (std::size_t i = 0; i < kOlder; ++i) {
        EXPECT_EQ(mark(i, 60), 60 * static_cast<Real>(i));
        EXPECT_LT(ring.At(i).CasSimulace - mark(i, 60), 0.05L);
        EXPECT_EQ(ring.TierOf(i), 1u);
    }
    // The newest at the last mark the run passed (2000 s), the oldest of the
    // dense ones 30 minutes before it.
    EXPECT_EQ(mark(ring.Size() - 1, 10), 2000);
    EXPECT_EQ(mark(kOlder, 10), 2000 - 10 * 179);
    EXPECT_LT(ring.At(kOlder).CasSimulace - mark(kOlder, 10), 0.05L);
    for (std::size_t i = kOlder + 1; i < ring.Size(); ++i) {
        EXPECT_EQ(std::floor(ring.At(i).CasSimulace / 10), std::floor(ring.At(i - 1).CasSimulace / 10) + 1);
        EXPECT_EQ(ring.TierOf(i), 0u);
    }
    EXPECT_EQ(ring.NewestAtOrBefore(200), kOlder - 1);
    EXPECT_EQ(ring.NewestAtOrBefore(1000.5L), kOlder + 79);
    // The kept situations are the run's own: going on from the oldest is
    // going on from the start.
    EXPECT_TRUE(ring.At(0) == Uninterrupted().sim->Rewind().At(0));
}

// ---------------------------------------------------------------- bad files

namespace {

// The text with its checksum made right again, so that a change inside it
// is what the reader finds.
std::string Resigned(std::string text)
{
    const std::size_t last = text.rfind("checksum ");
    text.resize(last);
    // The checksum of a file with the same body is the writer's.
    const std::string signedText = text + "checksum ";
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : text) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", crc ^ 0xFFFFFFFFu);
    return signedText + hex + "\n";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The line number of the first line of `text` that begins with `start`.
int LineOf(const std::string& text, const std::string& start)
{
    const std::size_t at = text.find("\n" + start);
    return 2 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

} // namespace

TEST(SituationFile, ADamagedFileIsRefusedWithOneLineNamingItsFileAndLine)
{
    const Situation s = TakenAt(60);
    ASSERT_GE(s.EventCalendar.Size(), 0u);
    const std::string good = SituationFileText(s, "12.12.2026 10:00:00");
    const int lines = static_cast<int>(std::count(good.begin(), good.end(), '\n'));
    const int pRe = LineOf(good, "PRe ");
    const int count = LineOf(good, "RegulatorR.Group.Count ");
    struct Case {
        const char* what;
        std::string text;
        std::string expected; // the whole message
    };
    const std::vector<Case> cases{
        {"empty", "", "f.sit: the file is empty"},
        {"another file", "hello\n", "f.sit:1: not a situation file (it does not begin with \"jaderna situation\")"},
        {"a later version", Replaced(good, "jaderna situation 2", "jaderna situation 3"),
         "f.sit:1: version '3' of the situation format; this program reads version 2"},
        {"an earlier version", Replaced(good, "jaderna situation 2", "jaderna situation 1"),
         "f.sit:1: version 1 of the situation format, from an earlier program, can no longer be "
         "continued; this program reads version 2"},
        {"no version", Replaced(good, "jaderna situation 2", "jaderna situation x1"),
         "f.sit:1: version 'x1' of the situation format; this program reads version 2"},
        {"cut short", good.substr(0, good.size() / 2),
         "f.sit:" + std::to_string(std::count(good.begin(), good.begin() + static_cast<long>(good.size() / 2), '\n') + 1) +
             ": the file is cut short (its last line is not the checksum)"},
        {"damaged", Replaced(good, "\nPRe ", "\nPRe 1"),
         "f.sit:" + std::to_string(lines) + ": wrong checksum: the file is damaged"},
        {"missing", Resigned(Replaced(good, "\nPRe ", "\nXPRe ")),
         "f.sit:" + std::to_string(lines) + ": 'PRe' is missing"},
        {"unknown", Resigned(Replaced(good, "\nCRe ", "\nFoo 1\nCRe ")),
         "f.sit:" + std::to_string(pRe + 1) + ": unknown name 'Foo'"},
        {"repeated", Resigned(Replaced(good, "\nCRe ", "\nPRe ")),
         "f.sit:" + std::to_string(pRe + 1) + ": 'PRe' is repeated (first at line " + std::to_string(pRe) + ")"},
        {"unreadable", Resigned(Replaced(good, "\nTAtm 15\n", "\nTAtm x15\n")),
         "f.sit:" + std::to_string(LineOf(good, "TAtm ")) + ": cannot read the value of 'TAtm': 'x15'"},
        {"not finite", Resigned(Replaced(good, "\nTAtm 15\n", "\nTAtm inf\n")),
         "f.sit:" + std::to_string(LineOf(good, "TAtm ")) + ": 'TAtm' is not a finite number: 'inf'"},
        {"count", Resigned(Replaced(good, "\nRegulatorR.Group.Count 5\n", "\nRegulatorR.Group.Count 99\n")),
         "f.sit:" + std::to_string(count) + ": the count 'RegulatorR.Group.Count' is 99, not 0 to 16"},
        {"no value", Resigned(Replaced(good, "\nTAtm 15\n", "\nTAtm\n")),
         "f.sit:" + std::to_string(LineOf(good, "TAtm ")) + ": not a line 'name value': 'TAtm'"},
        {"control bytes", Resigned(Replaced(good, "\nTAtm 15\n", std::string("\nTAtm 1\x01") + std::string(70, 'y') + "\n")),
         "f.sit:" + std::to_string(LineOf(good, "TAtm ")) + ": cannot read the value of 'TAtm': '1\\x01" +
             std::string(58, 'y') + "...'"},
    };
    const Situation base = Simulator().GetSituation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            (void)ParseSituationFile(c.text, "f.sit", base);
            ADD_FAILURE() << "read";
        } catch (const SituationFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
        }
    }
}

TEST(SituationFile, OnlyRegularFilesOfSensibleSizeAreRead)
{
    const Situation base = Simulator().GetSituation();
    EXPECT_THROW((void)ReadSituationFile("/nonexistent/x.situation", base), SituationFileError);
    EXPECT_THROW((void)ReadSituationFile(std::filesystem::temp_directory_path(), base), SituationFileError);
    EXPECT_THROW((void)ReadSituationFile("/dev/zero", base), SituationFileError);
    const std::filesystem::path big = std::filesystem::temp_directory_path() / "jaderna-big.situation";
    {
        std::ofstream out(big, std::ios::binary);
        out << std::string(kMaxInputFile + 1, 'x');
    }
    try {
        (void)ReadSituationFile(big, base);
        ADD_FAILURE() << "read";
    } catch (const SituationFileError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 1 MiB"), std::string::npos) << e.what();
    }
    std::filesystem::remove(big);
}

TEST(SituationFile, AFileThatCannotBeWrittenLeavesTheOldOneWhole)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "jaderna-atomic";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "a.situation";
    WriteSituationFile(file, Simulator().GetSituation(), "now");
    const auto text = [&] {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = text();
    EXPECT_EQ(before.rfind("jaderna situation 2\ntime 00:00:00,00\nsaved now\n", 0), 0u);
    // The temporary file cannot be made (a folder stands in its way): the
    // situation file is left as it was.
    std::filesystem::create_directory(dir / "a.situation.part");
    try {
        WriteSituationFile(file, TakenAt(5), "later");
        ADD_FAILURE() << "written";
    } catch (const SituationFileError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(file.string() + ": ", 0), 0u) << e.what();
    }
    EXPECT_EQ(text(), before);
    std::filesystem::remove_all(dir);
}
