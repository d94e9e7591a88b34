// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/Cerpadla.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace jaderna;

TEST(Cerpadla, FractionCountsRunningPumpsAgainstTheNominalNumber)
{
    // Init takes the running count, the nominal count, the pump total and the 27 s run time.
    // Prutok is the running count over the nominal one: 3 / 2 = 1.5 and 1 / 2 = 0.5.
    TCerpadla nc;
    nc.Init(3, 2, 3, 27);
    EXPECT_DOUBLE_EQ(static_cast<double>(nc.Prutok(0)), 1.5);
    nc.Init(1, 2, 3, 27);
    EXPECT_DOUBLE_EQ(static_cast<double>(nc.Prutok(0)), 0.5);
}

TEST(Cerpadla, StartUpFollowsTheSquareRootCurve)
{
    TCerpadla g;
    g.Init(0, 1, 2, 27);
    // Flow during start-up is sqrt(elapsed / 27): halfway, at 13.5 s, it is sqrt(0.5).
    g.Zapni(100);
    EXPECT_EQ(g.PocetBezicich(), 1); // counted at the command
    EXPECT_NEAR(static_cast<double>(g.Prutok(113.5)), std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(static_cast<double>(g.Prutok(127)), 1.0, 1e-15);
    // At exactly 27 s the flow has reached 1, but the pump is still counted as starting. Only a
    // later query moves it to running.
    EXPECT_EQ(g.Pump(0).Stav, TCerpadla::Nabiha);
    EXPECT_NEAR(static_cast<double>(g.Prutok(127.01)), 1.0, 1e-15);
    EXPECT_EQ(g.Pump(0).Stav, TCerpadla::Bezi);
}

TEST(Cerpadla, RunDownOfARunningPumpLastsTheFullTime)
{
    TCerpadla g;
    g.Init(1, 1, 1, 27);
    // Run-down flow is 1 - sqrt(elapsed / 27): after a quarter of the time, 6.75 s, it is 1 - 0.5
    // = 0.5.
    g.Vypni(false, 50);
    EXPECT_EQ(g.PocetBezicich(), 0);
    EXPECT_NEAR(static_cast<double>(g.Prutok(50 + 6.75)), 0.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(g.Prutok(77)), 0.0, 1e-15);
    // Past the run-down time the flow is exactly zero, and that query sets the pump to standing.
    EXPECT_EQ(g.Prutok(77.1), 0);
    EXPECT_EQ(g.Pump(0).Stav, TCerpadla::Stoji);
}

TEST(Cerpadla, InterruptedStartUpRunsDownForTheTimeItRan)
{
    TCerpadla g;
    g.Init(0, 1, 1, 27);
    g.Zapni(0);
    // After 9 s of start-up the flow is sqrt(9 / 27).
    EXPECT_NEAR(static_cast<double>(g.Prutok(9)), std::sqrt(9.0 / 27), 1e-15);
    g.Vypni(false, 9);
    // the curve jumps down to 1 - sqrt(18/27) and ends 9 s later
    EXPECT_NEAR(static_cast<double>(g.Prutok(9)), 1 - std::sqrt(18.0 / 27), 1e-15);
    EXPECT_NEAR(static_cast<double>(g.Prutok(18)), 0.0, 1e-15);
    // The state moves to standing only when Prutok is called, so this query is needed before the
    // check.
    g.Prutok(18.05);
    EXPECT_EQ(g.Pump(0).Stav, TCerpadla::Stoji);
}

TEST(Cerpadla, StartAndStopPickTheLowestNumberedPump)
{
    TCerpadla g;
    g.Init(2, 3, 4, 27);
    // A stop takes the lowest-numbered running pump: pump 1 of pumps 1 and 2.
    g.Vypni(false, 0);
    EXPECT_EQ(g.Pump(0).Stav, TCerpadla::Dobiha);
    EXPECT_EQ(g.Pump(1).Stav, TCerpadla::Bezi);
    g.Zapni(0); // pump 1 is running down: the first standing pump is 3
    EXPECT_EQ(g.Pump(0).Stav, TCerpadla::Dobiha);
    EXPECT_EQ(g.Pump(2).Stav, TCerpadla::Nabiha);
    EXPECT_EQ(g.PocetBezicichADobihajicich(), 2); // pumps 1 and 2
    // With true, one call takes off both pump 2 and the starting pump 3, leaving none counted as
    // running.
    g.Vypni(true, 1);
    EXPECT_EQ(g.PocetBezicich(), 0);
    g.Vypni(true, 2); // nothing on: ignored
    g.Zapni(3);
    // The second start finds no standing pump, because pumps 1 to 3 are still running down.
    g.Zapni(3);
    EXPECT_EQ(g.PocetBezicich(), 1); // only pump 4 was standing
}
