// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "FakeOutside.h"

#include "core/FormatSimTime.h"
#include "core/Promenne.h"
#include "plant/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace jaderna;
using jaderna::test::FakeOutside;

namespace {

double d(Real x) { return static_cast<double>(x); }

class Cyklus : public ::testing::Test {
protected:
    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
    FakeOutside outside{*sim};
};

} // namespace

TEST_F(Cyklus, ControlAndDisplayStepsComeEveryIntervalOfSimulatedTime)
{
    outside.RunUntil(20);
    ASSERT_GE(outside.controlSteps, 19);
    EXPECT_EQ(outside.displaySteps, outside.controlSteps);
    EXPECT_EQ(outside.snapshots, outside.controlSteps);
    EXPECT_GT(outside.controlTimes[0], 0.98L);
    EXPECT_LT(outside.controlTimes[0], 1.1L);
    for (std::size_t i = 1; i < outside.controlTimes.size(); ++i) {
        const Real interval = outside.controlTimes[i] - outside.controlTimes[i - 1];
        EXPECT_GT(interval, 0.98L);
        EXPECT_LT(interval, 1.03L);
    }
    EXPECT_EQ(sim->LastRunEnd(), Simulator::RunEnd::Stopped);
}

TEST_F(Cyklus, RunStartAndEndLeaveTheirTraces)
{
    sim->Jazyk = 1;
    outside.RunUntil(3);
    ASSERT_FALSE(outside.linkMessages.empty());
    EXPECT_EQ(outside.linkMessages.front(), std::make_pair(5, std::uint16_t{202}));
    EXPECT_EQ(outside.linkMessages.back(), std::make_pair(4, std::uint16_t{0}));
    // The graph windows are started once, and redrawn at every display step.
    EXPECT_EQ(outside.graphStarts, 1);
    EXPECT_EQ(outside.graphRedraws, outside.displaySteps);
    ASSERT_GE(outside.lines.size(), 3u);
    EXPECT_EQ(outside.lines.front(), "00:00:00,00  12.12.2026 10:00:00 Start of simulation");
    EXPECT_EQ(outside.lines[outside.lines.size() - 2].substr(11),
              "  12.12.2026 10:00:00 End of simulation");
    EXPECT_EQ(outside.lines.back(), std::string(52, '='));
}

TEST_F(Cyklus, AFailingSubStepIsReportedByNameAndEndsTheRunAfterThePass)
{
    int stepsAfterFault = -1;
    outside.onControlStep = [&] {
        if (outside.controlSteps == 3)
            sim->CRe = 0; // the kinetics cannot take a step from here
        if (outside.controlSteps > 3)
            stepsAfterFault = outside.controlSteps;
    };
    outside.RunUntil(100);
    EXPECT_EQ(sim->LastRunEnd(), Simulator::RunEnd::Failure);
    EXPECT_EQ(stepsAfterFault, -1); // no further control step
    ASSERT_EQ(outside.warnings.size(), 1u);
    EXPECT_NE(outside.warnings[0].find("(Exception: Invalid floating point operation\r\nVykonTauRungeKutt)"),
              std::string::npos);
    EXPECT_EQ(outside.lines.back(), std::string(52, '='));
    EXPECT_EQ(outside.linkMessages.back(), std::make_pair(4, std::uint16_t{0}));
}

TEST_F(Cyklus, PauseSendsSixThenSevenOnce)
{
    outside.onControlStep = [&] {
        if (outside.controlSteps == 2)
            sim->Pauza = true;
    };
    outside.onPauseWait = [&] {
        if (outside.pauseWaits == 3)
            sim->Pauza = false;
    };
    outside.RunUntil(5);
    int six = 0, seven = 0;
    for (auto [type, parameter] : outside.linkMessages) {
        six += type == 6;
        seven += type == 7;
    }
    EXPECT_EQ(six, 1);
    EXPECT_EQ(seven, 1);
    EXPECT_EQ(outside.pauseWaits, 3);
}

TEST_F(Cyklus, ARunPausedWhenTheApplicationClosesLeavesTheWaitAndEndsNormally)
{
    outside.onControlStep = [&] {
        if (outside.controlSteps == 2)
            sim->Pauza = true;
    };
    outside.onPauseWait = [&] { outside.terminating = true; };
    outside.RunUntil(100);
    EXPECT_EQ(outside.pauseWaits, 1);
    EXPECT_EQ(outside.controlSteps, 2); // no pass after the pause
    EXPECT_TRUE(sim->Pauza);            // the pause was not released, the application ended
    EXPECT_TRUE(sim->KonecSimulace);    // no run is active any more
    ASSERT_GE(outside.linkMessages.size(), 3u);
    const auto n = outside.linkMessages.size();
    EXPECT_EQ(outside.linkMessages[n - 3], std::make_pair(6, std::uint16_t{0}));
    EXPECT_EQ(outside.linkMessages[n - 2], std::make_pair(7, std::uint16_t{0}));
    EXPECT_EQ(outside.linkMessages[n - 1], std::make_pair(4, std::uint16_t{0}));
    EXPECT_EQ(outside.lines.back(), std::string(52, '='));
    EXPECT_EQ(sim->LastRunEnd(), Simulator::RunEnd::Stopped);
}

TEST_F(Cyklus, PacingSleepsTheRestOfTheIntervalAndNeverANegativeTime)
{
    // The host was attached at tick 1000 (program start for the loop).
    int step = 0;
    const std::uint32_t elapsed[] = {0, 40, 125, 300, 124};
    outside.onControlStep = [&] {
        outside.tick += elapsed[std::min(step, 4)];
        ++step;
    };
    outside.RunUntil(5);
    ASSERT_GE(step, 5);
    // 125 - 0, 125 - 40, (125 - 125 = 0: no sleep), (negative: no sleep), 125 - 124;
    // each interval counts from the end of the previous step's sleep.
    ASSERT_GE(outside.sleeps.size(), 3u);
    EXPECT_EQ(outside.sleeps[0], 125u);
    EXPECT_EQ(outside.sleeps[1], 85u);
    EXPECT_EQ(outside.sleeps[2], 1u);
}

// Each speed gives a control interval (0.98 s of simulated time) its share
// of wall time: 8x the loop's own 125 ms, the others by simulated time (1x is
// real time), the fastest none at all.
TEST_F(Cyklus, EachSpeedPacesTheControlIntervalByItsShare)
{
    struct Case {
        Speed speed;
        std::uint32_t sleep; // ms, the control step itself taking no wall time
    };
    const Case cases[] = {{Speed::Half, 1960}, {Speed::X1, 980}, {Speed::X2, 490}, {Speed::X4, 245},
                          {Speed::X8, 125},    {Speed::X16, 61}, {Speed::X32, 31}, {Speed::X64, 15},
                          {Speed::Max, 0}};
    for (const Case& c : cases) {
        outside.sleeps.clear();
        sim->SetSpeed(c.speed);
        outside.RunUntil(10);
        if (c.sleep == 0) {
            EXPECT_TRUE(outside.sleeps.empty()) << SpeedOf(c.speed).name;
            continue;
        }
        ASSERT_GE(outside.sleeps.size(), 9u) << SpeedOf(c.speed).name;
        for (const std::uint32_t ms : outside.sleeps)
            EXPECT_EQ(ms, c.sleep) << SpeedOf(c.speed).name;
    }
}

TEST_F(Cyklus, ASecondRunStartsFromExactlyTheSameState)
{
    outside.RunUntil(30);
    std::vector<long double> first;
    for (const Promenna& p : PromenneStavu())
        first.push_back(p.Value(*sim));
    outside.RunUntil(30);
    std::size_t i = 0;
    for (const Promenna& p : PromenneStavu())
        EXPECT_EQ(p.Value(*sim), first[i++]) << p.name;
}

namespace {

// A wall clock that moves one second on at every reading.
class TickingClock : public Clock {
public:
    DateTime Now() const override
    {
        ++readings;
        return 46000 + readings / 86400.0;
    }
    mutable int readings = 0;
};

// Records the real time of the run as the snapshot to the slave and the panel
// see it, with the clock readings so far.
class RealTimeReaders : public FakeOutside {
public:
    RealTimeReaders(Simulator& s, const TickingClock& c) : FakeOutside(s), clock(c) {}
    void SendCommData() override
    {
        FakeOutside::SendCommData();
        sent.push_back({sim.CasRealny * 86400, clock.readings});
    }
    void ZobrazeniStavu() override
    {
        FakeOutside::ZobrazeniStavu();
        shown.push_back({sim.CasRealny * 86400, clock.readings});
    }
    struct Seen {
        double seconds;
        int readings;
    };
    const TickingClock& clock;
    std::vector<Seen> sent, shown;
};

} // namespace

// The model step reads no clock: the real time is renewed from one reading at
// the start of every display step, before the snapshot and the panel use it.
TEST(CyklusRealnyCas, RenewedFromOneClockReadingAtTheStartOfEveryDisplayStep)
{
    auto sim = std::make_unique<Simulator>();
    TickingClock clock;
    sim->SetClock(clock);
    RealTimeReaders outside(*sim, clock);
    outside.RunUntil(10);
    ASSERT_GE(outside.shown.size(), 9u);
    ASSERT_EQ(outside.sent.size(), outside.shown.size());
    for (std::size_t i = 0; i < outside.shown.size(); ++i) {
        const int step = static_cast<int>(i) + 1;
        // one reading at the start of the run, one per display step
        EXPECT_EQ(outside.shown[i].readings, step + 1) << "display step " << step;
        EXPECT_NEAR(outside.shown[i].seconds, step, 1e-6) << "display step " << step;
        EXPECT_EQ(outside.sent[i].readings, outside.shown[i].readings);
        EXPECT_EQ(outside.sent[i].seconds, outside.shown[i].seconds);
    }
}

TEST(PeriodaReaktoru, UnchangedPowerGivesTheLongestPeriod)
{
    EXPECT_EQ(PeriodaReaktoru(3e9L, 3e9L, 1.0L), 99999);
    EXPECT_NEAR(d(PeriodaReaktoru(2e9L, 1e9L, 0.98L)), 0.98 / std::log(2.0), 1e-12);
    EXPECT_NEAR(d(PeriodaReaktoru(1e9L, 2e9L, 1.0L)), -1 / std::log(2.0), 1e-12);
}

TEST(FormatSimTime, FieldsOfTwoCharacters)
{
    EXPECT_EQ(FormatSimTime(3725.5L, false), "01:02:05");
    EXPECT_EQ(FormatSimTime(3725.5L, true), "01:02:05,50");
    EXPECT_EQ(FormatSimTime(0, true), "00:00:00,00");
    EXPECT_EQ(FormatSimTime(59.999L, true), "00:00:59,99");
}
