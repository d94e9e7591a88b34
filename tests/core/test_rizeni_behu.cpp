// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "FakeOutside.h"

#include "control/KodyUdalosti.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace jaderna;
using jaderna::test::FakeOutside;

namespace {

using Link = std::pair<std::int32_t, std::uint16_t>;
using RunState = FakeOutside::RunState;

class RizeniBehu : public ::testing::Test {
protected:
    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
    FakeOutside outside{*sim};
};

} // namespace

TEST_F(RizeniBehu, StartRunsOneWholeRunAndReportsItsStates)
{
    outside.RunUntil(2);
    EXPECT_FALSE(sim->RunActive());
    EXPECT_GE(outside.controlSteps, 2);
    // running, stopped at 2 s, and the end of the run
    const std::vector<RunState> expected{{false, false}, {true, false}, {true, false}};
    EXPECT_EQ(outside.runStates, expected);
}

TEST_F(RizeniBehu, StartDuringARunChangesNothing)
{
    int starts = 0;
    outside.onControlStep = [&] {
        if (starts++ == 0) {
            const auto states = outside.runStates.size();
            sim->Start(); // returns at once: no second run inside this one
            EXPECT_TRUE(sim->RunActive());
            EXPECT_EQ(outside.runStates.size(), states);
        }
    };
    outside.RunUntil(3);
    EXPECT_EQ(outside.graphStarts, 1);
    EXPECT_EQ(std::count(outside.lines.begin(), outside.lines.end(), std::string(52, '=')), 1);
}

TEST_F(RizeniBehu, PauseWhileStoppedIsKeptByTheNextStart)
{
    sim->SetPause(true);
    EXPECT_TRUE(sim->Pauza);
    EXPECT_EQ(outside.linkMessages, std::vector<Link>{Link(6, 0)});
    // The run starts paused; its pause wait releases the pause after a while.
    int waits = 0;
    outside.onPauseWait = [&] {
        if (++waits == 3)
            sim->SetPause(false);
    };
    outside.RunUntil(2);
    ASSERT_GE(outside.runStates.size(), 3u);
    EXPECT_EQ(outside.runStates[1], (RunState{false, true})); // running, paused: no animation
    EXPECT_EQ(outside.runStates[2], (RunState{false, false}));
    EXPECT_EQ(waits, 3);
}

TEST_F(RizeniBehu, PauseAndResumeTellTheSlave)
{
    sim->SetPause(true);
    sim->SetPause(false);
    EXPECT_EQ(outside.linkMessages, (std::vector<Link>{Link(6, 0), Link(7, 0)}));
}

TEST_F(RizeniBehu, EnteringTheSimulatorTellsTheSlaveTheLanguage)
{
    sim->Jazyk = 2;
    sim->EnterSimulator();
    EXPECT_EQ(outside.linkMessages, (std::vector<Link>{Link(0, 0), Link(5, 203)}));
    EXPECT_FALSE(sim->RunActive());
}

TEST_F(RizeniBehu, EndDuringARunStopsItThenTheRunEnds)
{
    int steps = 0;
    outside.onControlStep = [&] {
        if (++steps == 2)
            sim->End();
    };
    outside.RunUntil(100);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(sim->RunActive());
    ASSERT_GE(outside.linkMessages.size(), 3u);
    // ... 1 from End, then the end of the run
    EXPECT_EQ(outside.linkMessages[outside.linkMessages.size() - 2], Link(1, 0));
    EXPECT_EQ(outside.linkMessages.back(), Link(4, 0));
    EXPECT_EQ(outside.lines.back(), std::string(52, '='));
}

TEST_F(RizeniBehu, EndWhileStoppedOnlyTellsTheSlave)
{
    sim->End();
    EXPECT_EQ(outside.linkMessages, std::vector<Link>{Link(1, 0)});
    EXPECT_TRUE(outside.lines.empty());
}

// Hears what goes into the calendar from the operator's queue.
struct CommandTape : CommandRecorder {
    struct Entry {
        Real time;
        std::uint16_t code;
        std::uint8_t priority;
    };
    std::vector<Entry> entries;
    void CommandPosted(Real time, std::uint16_t code, std::uint8_t priority) override
    {
        entries.push_back({time, code, priority});
    }
};

TEST_F(RizeniBehu, PostedCommandsAreStampedWithTheSimulatedTime)
{
    // While no run goes a command goes into the calendar at once.
    sim->PostCommand(kDoplnPONahoru);
    ASSERT_EQ(sim->EventCalendar.Size(), 1u);
    EXPECT_EQ(sim->EventCalendar.Udalost(0).EventCode, 1052);
    EXPECT_EQ(sim->EventCalendar.Udalost(0).Priority, 128);

    // While a run goes it waits for the control step, which stamps it.
    CommandTape tape;
    sim->SetCommandRecorder(&tape);
    int steps = 0;
    Real postedAt = -1;
    outside.onControlStep = [&] {
        if (++steps == 3) {
            postedAt = sim->CasSimulace;
            sim->PostCommand(kTlacitkoLSd, kPrioritaLimitD);
            EXPECT_EQ(sim->EventCalendar.Size(), 0u); // not yet: queued
        }
    };
    outside.RunUntil(100);
    EXPECT_EQ(sim->LastRunEnd(), Simulator::RunEnd::LimitD); // carried out at the same step
    EXPECT_EQ(steps, 3);
    ASSERT_EQ(tape.entries.size(), 1u);
    EXPECT_EQ(tape.entries[0].time, postedAt);
    EXPECT_EQ(tape.entries[0].code, kTlacitkoLSd);
    EXPECT_EQ(tape.entries[0].priority, kPrioritaLimitD);
}

// A command given after a control step (in the display step, during the
// pacing) is carried out at the next control step and carries that step's
// time, exactly as a scripted event of that time would be.
TEST_F(RizeniBehu, ACommandBetweenControlStepsActsAtTheNextOne)
{
    struct Outside : FakeOutside {
        using FakeOutside::FakeOutside;
        std::function<void()> onDisplay;
        void ZobrazeniStavu() override
        {
            FakeOutside::ZobrazeniStavu();
            if (onDisplay)
                onDisplay();
        }
    };
    auto sim2 = std::make_unique<Simulator>();
    Outside out(*sim2);
    CommandTape tape;
    sim2->SetCommandRecorder(&tape);
    out.onDisplay = [&] {
        if (out.displaySteps == 2)
            sim2->PostCommand(kTlacitkoLSd, kPrioritaLimitD);
    };
    out.RunUntil(100);
    ASSERT_EQ(tape.entries.size(), 1u);
    ASSERT_GE(out.controlTimes.size(), 3u);
    // displayed after control step 2; stamped and carried out at step 3
    EXPECT_EQ(tape.entries[0].time, out.controlTimes[2]);
    EXPECT_EQ(sim2->LastRunEnd(), Simulator::RunEnd::LimitD);
    EXPECT_EQ(out.controlTimes.size(), 3u);
}
