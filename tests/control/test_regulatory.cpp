// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/Blok.h"
#include "control/RegulatorDrive.h"
#include "plant/Guard.h"

#include "support/OutputRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace jaderna;
using jaderna::test::OutputRecorder;

namespace {

// Tests the valve, step and rod regulators and the unit mode logic. Each test sets a Blok's
// measured values and regulator state, runs a regulation pass (RegulacePO for the primary side,
// RegulaceSO for the secondary side) or calls a single regulator, and then checks positions, PID
// memory and operator messages. The Regulatory fixture wires a fresh Blok to an OutputRecorder and
// IgnoreFaults, so every message the mode logic emits lands in out.zpravy for inspection. Rod
// tests call StartovniTyce to lay out the five groups, and Polohy reads all five positions back.
// Case tables reuse one Blok, so each iteration sets up again the state it checks.
class Regulatory : public ::testing::Test {
protected:
    // RezimText(b, 0) yields the 908 entry and mode 3 yields the 911 entry, so mode m reads id 908
    // + m. The L907 refusal texts checked below are built from the same entries.
    Regulatory()
    {
        // the names of the modes 0..3
        out.texty = {{908, "ruční"}, {909, "výkon"}, {910, "tlak v HPK"}, {911, "střední teplota v PO"}};
        // Messages reach out.zpravy only through these outlets, so this call must come before any
        // test that expects or counts messages.
        b.SetOutlets(out, faults);
    }

    // Rod groups as at run start: 1..4 fully out, 5 at 250, group 5 working.
    void StartovniTyce()
    {
        // CreateGroups leaves every group at 0, as GroupOneStaysWorkingGroupWhenFullyIn shows, so
        // groups 1..4 are then raised to 350, the highest position reached in these tests.
        b.RegulatorR.CreateGroups(5);
        for (int g = 1; g <= 4; ++g)
            b.RegulatorR.SetGroupPosition(g, 350);
        b.RegulatorR.SetGroupPosition(5, 250);
        // MoveIn, MoveOut and the PID paths act on the working group first, so the rod
        // expectations read as 250 plus or minus 2 on group 5.
        b.RegulatorR.SetWorkingGroup(5);
    }

    // Element 0 is group 1, matching the order of the vector literals the rod tests compare
    // against.
    std::vector<std::int32_t> Polohy() const
    {
        std::vector<std::int32_t> p;
        for (int g = 1; g <= 5; ++g)
            p.push_back(b.RegulatorR.GroupPosition(g));
        return p;
    }

    // Reused across the iterations of a case table, so each loop re-initialises what it checks
    // instead of relying on construction.
    Blok b;
    OutputRecorder out;
    IgnoreFaults faults;
};

// Both sides of an exact comparison go through D, so a Real result and a Real expectation are
// rounded the same way before EXPECT_EQ compares them and prints a readable value.
double D(Real x) { return static_cast<double>(x); }

} // namespace

// --- proportional valve regulator -------------------------------------------------

TEST(Regulator, AStepThatWouldPassALimitIsNotTaken)
{
    // poloha is the start position, vstup the input passed to Regulate, and ocekavana the position
    // expected after one call with step 5 and limits 0..100.
    struct Pripad {
        Real poloha;
        Real vstup; // direct regulator over input 0..1: 2 is far above, -1 far below
        Real ocekavana;
    };
    // A move goes one step at most and only if it stays within 0..100. For example, from 90 a step
    // of 5 lands at 95 even though the target is far beyond, and from 5 a step of 5 lands exactly
    // on 0, which is allowed.
    const Pripad pripady[] = {
        {98, 2, 98},  // 98 + 5 > 100
        {95, 2, 100}, // exactly reaches the limit
        {90, 2, 95},  // target 200 lies outside the range: still one step toward it
        {2, -1, 2},   // 2 - 5 < 0
        {5, -1, 0},
    };
    // A fresh regulator per case keeps the input and position of one case out of the next.
    for (const auto& p : pripady) {
        TRegulator r;
        r.Init({.direct = true, .autoMode = true, .input = 0, .inputHigh = 1, .inputLow = 0,
                .position = p.poloha, .step = 5, .deadBand = 5});
        r.Regulate(p.vstup);
        EXPECT_EQ(D(r.GetPosition()), D(p.ocekavana)) << "from " << D(p.poloha);
    }

    // In manual the arrow keys keep the same rule: 98 + 5 and 2 - 5 would both leave 0..100, so
    // neither press moves the valve.
    TRegulator rucni;
    rucni.Init({.direct = true, .autoMode = false, .input = 0, .inputHigh = 0, .inputLow = 0,
                .position = 98, .step = 5, .deadBand = 5});
    rucni.StepUp();
    EXPECT_EQ(D(rucni.GetPosition()), 98);
    rucni.SetPosition(2);
    rucni.StepDown();
    EXPECT_EQ(D(rucni.GetPosition()), 2);
}

// The valve rises 5 per pass from 0. At 45 the distance to the 50 % target is exactly 5, equal to
// the dead band, and that counts as within it, so the valve holds there.
TEST_F(Regulatory, MakeUpOpensFivePerCentPerControlStepUntilWithinTheDeadBand)
{
    // target at 8.67 m is 50 %; the valve stops within 5 % of it
    b.RegDoplnPO.Init({.direct = false, .autoMode = true, .input = 8.67L, .inputHigh = 8.77L,
                       .inputLow = 8.57L, .position = 0, .step = 5, .deadBand = 5});
    // RegulacePO feeds hKO to the make-up regulator as its input; here it sits at the midpoint of
    // 8.57..8.77.
    b.hKO = 8.67L;
    std::vector<double> polohy;
    // Nine passes reach 45, and the last three show that the position then stays put.
    for (int i = 0; i < 12; ++i) {
        RegulacePO(b);
        polohy.push_back(D(b.RegDoplnPO.GetPosition()));
    }
    const std::vector<double> ocekavane{5, 10, 15, 20, 25, 30, 35, 40, 45, 45, 45, 45};
    EXPECT_EQ(polohy, ocekavane);
}

TEST_F(Regulatory, LetDownOpensWithRisingLevelAndMakeUpCloses)
{
    b.RegDoplnPO.Init({.direct = false, .autoMode = true, .input = 8.67L, .inputHigh = 8.77L,
                       .inputLow = 8.57L, .position = 50, .step = 5, .deadBand = 5});
    b.RegOdpustPO.Init({.direct = true, .autoMode = true, .input = 8.87L, .inputHigh = 8.97L,
                        .inputLow = 8.77L, .position = 50, .step = 5, .deadBand = 5});
    // 9.5 m is above both input ranges. The inverse make-up regulator therefore closes one step
    // (50 to 45), and the direct let-down regulator opens one step (50 to 55), both in the same
    // pass.
    b.hKO = 9.5L;
    RegulacePO(b);
    EXPECT_EQ(D(b.RegDoplnPO.GetPosition()), 45);
    EXPECT_EQ(D(b.RegOdpustPO.GetPosition()), 55);
}

TEST(Regulator, ManualArrowsInAutomaticDoNothing)
{
    // In automatic, StepUp and StepDown are ignored. Only after SetManual do they move the valve,
    // by the step of 5.
    TRegulator r;
    r.Init({.direct = true, .autoMode = true, .input = 0, .inputHigh = 1, .inputLow = 0, .position = 50,
            .step = 5, .deadBand = 5});
    r.StepUp();
    r.StepDown();
    r.StepUp();
    EXPECT_EQ(D(r.GetPosition()), 50);

    r.SetManual();
    r.StepUp();
    EXPECT_EQ(D(r.GetPosition()), 55);
    r.Regulate(0); // manual: the input is kept, the valve stays
    EXPECT_EQ(D(r.Input), 0);
    EXPECT_EQ(D(r.GetPosition()), 55);

    // Init(2, 3, 1) takes the position, the upper limit and the lower limit. The arrows do nothing
    // in automatic, and in manual they stop at 3 and at 1, however often they are pressed.
    TStepControl s;
    s.Init(2, 3, 1);
    EXPECT_TRUE(s.IsAuto());
    s.StepUp();
    s.StepDown();
    s.StepDown();
    EXPECT_EQ(s.GetPosition(), 2);
    s.SetManual();
    s.StepUp();
    s.StepUp();
    EXPECT_EQ(s.GetPosition(), 3);
    s.StepDown();
    s.StepDown();
    s.StepDown();
    EXPECT_EQ(s.GetPosition(), 1);
}

TEST(Regulator, EmptyInputRangeStoresTheInputAndTakesNoStep)
{
    TRegulator r; // turbine power regulator initialised at zero turbine power
    // inputHigh and inputLow are both 0, the ±2.5 % band that SetRezimTG builds around zero
    // turbine power (compare the 1.025 and 0.975 factors checked for RegVykonTG below).
    r.Init({.direct = false, .autoMode = true, .input = 0, .inputHigh = 1.025L * 0,
            .inputLow = 0.975L * 0, .position = 80, .step = 1, .deadBand = 0.5L});
    // Clearing the flags first means only the two Regulate calls can account for a raised flag.
    // Neither call may raise one over the zero-width range.
    ClearArithmeticFlags();
    r.Regulate(5e8L);
    r.Regulate(0);
    EXPECT_EQ(RaisedArithmeticFault(), "");
    EXPECT_EQ(D(r.Input), 0);
    EXPECT_EQ(D(r.GetPosition()), 80);
}

// --- incremental PID of steam pressure --------------------------------------------

TEST(RegulatorSO_P, IncrementExactlyAtTheThresholdMovesNothing)
{
    // e = 6.3e6 - x; with E1 = E2 = e the increment is e / 10 + DeltaPrev / 8 exactly
    struct Pripad {
        // e is the pressure error, deltaPrev the stored previous increment, and zmena the expected
        // position change with step 1.
        Real e;
        Real deltaPrev;
        Real zmena;
    };
    // The move threshold is 5000 and inclusive: e = 50000 gives exactly 5000 and no move, while
    // adding deltaPrev / 8 = 1 gives 5001 and one step. A positive increment closes the valve, and
    // a negative one opens it.
    const Pripad pripady[] = {
        {50000, 0, 0},   // +5000
        {50000, 8, -1},  // +5001: pressure low, close
        {-50000, 0, 0},  // -5000
        {-50000, -8, 1}, // -5001: pressure high, open
    };
    for (const auto& p : pripady) {
        TRegulatorSO_P r;
        r.Init({.direct = true, .autoMode = false, .input = 0, .inputHigh = 0, .inputLow = 0,
                .position = 50, .step = 1, .deadBand = 0}); // manual: the PID still runs
        // InitPID sets the pressure set-point. RegulatePID below is given set-point minus e, so
        // the error it computes is e.
        r.InitPID(6.3e6L);
        r.Pid.E1 = r.Pid.E2 = p.e;
        r.Pid.DeltaPrev = p.deltaPrev;
        r.RegulatePID(6.3e6L - p.e);
        EXPECT_EQ(D(r.GetPosition()), D(50 + p.zmena)) << "e " << D(p.e) << " prev " << D(p.deltaPrev);
        // DeltaPrev keeps the increment even when it was too small to move the valve, so small
        // errors add up over later passes through the DeltaPrev / 8 term.
        EXPECT_EQ(D(r.Pid.DeltaPrev), D(p.e / 10 + p.deltaPrev / 8));
    }
}

TEST(RegulatorSO_P, IncrementAndMemoryShift)
{
    TRegulatorSO_P r;
    r.Init({.direct = true, .autoMode = true, .input = 0, .inputHigh = 0, .inputLow = 0, .position = 50,
            .step = 1, .deadBand = 0});
    r.InitPID(6.6e6L);
    r.Pid.E1 = 1000;
    r.Pid.E2 = 3000;
    r.Pid.DeltaPrev = 800;
    r.RegulatePID(6.6e6L - 40000); // e = 40000
    // The trace is 4000 from e / 10, plus 39000 from e - E1, plus 41000 / 6 ≈ 6833.3 from e - 2·E1
    // + E2, plus 100 from DeltaPrev / 8, which gives about 49933. That is above 5000, so the valve
    // takes one step down.
    const Real ocekavana = 40000.0L / 10 + (40000 - 1000) + (40000 - 2000 + 3000) / 6.0L + 100;
    EXPECT_NEAR(D(r.Pid.DeltaPrev), D(ocekavana), 1e-6);
    // After the increment the error memory shifts: E2 takes the old E1 and E1 takes the new e.
    EXPECT_EQ(D(r.Pid.E1), 40000);
    EXPECT_EQ(D(r.Pid.E2), 1000);
    EXPECT_EQ(D(r.GetPosition()), 49);
}

// --- rods -----------------------------------------------------------------------

TEST_F(Regulatory, ReactorPressureIncrementExactlyAtTheThresholdMovesNothing)
{
    // The rod version uses a threshold of 20000 and moves group 5 by 2: e = 200000 gives exactly
    // 20000 and no move, and 20001 withdraws.
    struct Pripad {
        Real e;
        Real deltaPrev;
        int zmenaSkupiny5;
    };
    const Pripad pripady[] = {
        {200000, 0, 0},   // +20000
        {200000, 8, 2},   // +20001: steam pressure low, withdraw
        {-200000, 0, 0},  // -20000
        {-200000, -8, -2} // -20001: insert
    };
    for (const auto& p : pripady) {
        StartovniTyce();
        // The rod pressure PID runs inside RegulacePO only in TlakR mode. InitSetPoints takes the
        // power, steam pressure, temperature and temperature band set-points, and 6.3e6 Pa is the
        // pressure one.
        b.RegulatorBloku.RezimR = TRegulatorBloku::TlakR;
        b.RegulatorR.InitSetPoints(3e9L, 6.3e6L, 280, 0.5L);
        b.RegulatorR.Pid.E1 = b.RegulatorR.Pid.E2 = p.e;
        b.RegulatorR.Pid.DeltaPrev = p.deltaPrev;
        // pSO is the measured steam pressure; set here it makes the error e.
        b.pSO = 6.3e6L - p.e;
        RegulacePO(b);
        EXPECT_EQ(b.RegulatorR.GroupPosition(5), 250 + p.zmenaSkupiny5) << "e " << D(p.e);
        EXPECT_EQ(D(b.RegulatorR.Pid.DeltaPrev), D(p.e / 10 + p.deltaPrev / 8));
        EXPECT_EQ(D(b.RegulatorR.Pid.E1), D(p.e));
    }

    // outside pressure mode the PID neither moves nor remembers
    StartovniTyce();
    // The last case left E1 at -200000. The expected 0 therefore means the re-initialisation
    // clears the PID memory, and RegulatePressure outside TlakR does not write it again.
    b.RegulatorBloku.RezimR = TRegulatorBloku::RucniR;
    b.RegulatorR.InitSetPoints(3e9L, 6.3e6L, 280, 0.5L);
    b.RegulatorR.RegulatePressure(b, 5e6L);
    EXPECT_EQ(b.RegulatorR.GroupPosition(5), 250);
    EXPECT_EQ(D(b.RegulatorR.Pid.E1), 0);
}

TEST_F(Regulatory, WithdrawalMovesTheFirstGroupThatCanGoOut)
{
    // With no working group set, MoveOut scans from group 1 for the first group that can rise 2
    // without passing 350. Groups 1..4 are already at 350, so group 5 moves to 252 and becomes the
    // working group.
    StartovniTyce();
    b.RegulatorR.SetWorkingGroup(0);
    b.RegulatorR.MoveOut(b);
    EXPECT_EQ(Polohy(), (std::vector<std::int32_t>{350, 350, 350, 350, 252}));
    EXPECT_EQ(b.RegulatorR.GetWorkingGroup(), 5);

    // Group 3 at 348 can reach 350 and is scanned before group 5, so it moves and takes over as
    // working group while group 5 stays at 252.
    b.RegulatorR.SetGroupPosition(3, 348); // 348 <= 350 - 2: group 3 before group 5
    b.RegulatorR.MoveOut(b);
    EXPECT_EQ(Polohy(), (std::vector<std::int32_t>{350, 350, 350, 350, 252}));
    EXPECT_EQ(b.RegulatorR.GetWorkingGroup(), 3);

    // At 349 group 5 would reach 351, and every other group is at 350, so MoveOut changes nothing.
    b.RegulatorR.SetGroupPosition(5, 349); // no group can go 2 further out
    b.RegulatorR.MoveOut(b);
    EXPECT_EQ(Polohy(), (std::vector<std::int32_t>{350, 350, 350, 350, 349}));
}

TEST_F(Regulatory, InsertionTakesGroupFiveToZeroThenGroupFour)
{
    StartovniTyce();
    // Each MoveIn takes 2 off group 5: 124 presses from 250 leave it at 2.
    for (int i = 0; i < 124; ++i)
        b.RegulatorR.MoveIn();
    EXPECT_EQ(b.RegulatorR.GroupPosition(5), 2);
    EXPECT_EQ(b.RegulatorR.GetWorkingGroup(), 5);

    // As soon as group 5 reaches 0 the working group passes to group 4, so the next press moves
    // group 4 from 350 to 348.
    b.RegulatorR.MoveIn();
    EXPECT_EQ(Polohy(), (std::vector<std::int32_t>{350, 350, 350, 350, 0}));
    EXPECT_EQ(b.RegulatorR.GetWorkingGroup(), 4);

    b.RegulatorR.MoveIn();
    EXPECT_EQ(Polohy(), (std::vector<std::int32_t>{350, 350, 350, 348, 0}));
    EXPECT_EQ(b.RegulatorR.GetWorkingGroup(), 4);
}

TEST_F(Regulatory, GroupOneStaysWorkingGroupWhenFullyIn)
{
    // All groups start at 0 here, with only group 1 raised to 2. Group 1 has no lower group to
    // hand over to, so it stays the working group at 0.
    b.RegulatorR.CreateGroups(5);
    b.RegulatorR.SetGroupPosition(1, 2);
    b.RegulatorR.MoveIn();
    EXPECT_EQ(b.RegulatorR.GroupPosition(1), 0);
    EXPECT_EQ(b.RegulatorR.GetWorkingGroup(), 1);
    b.RegulatorR.MoveIn(); // nothing can move
    EXPECT_EQ(Polohy(), (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(b.RegulatorR.GetWorkingGroup(), 1);
}

TEST_F(Regulatory, WithdrawalIsBlockedForTenSecondsAfterALimitSystemAction)
{
    struct Pripad {
        Real casSimulace;
        std::int32_t poloha5;
    };
    // Withdrawal stays blocked while CasSimulace is less than CasPusobeni + 10: 109.99 is still
    // blocked, and 110 is the first time a 2-step withdrawal is allowed.
    const Pripad pripady[] = {{100, 250}, {109.99L, 250}, {110, 252}, {200, 252}};
    for (const auto& p : pripady) {
        StartovniTyce();
        b.LimitSystem.CasPusobeni = 100;
        b.CasSimulace = p.casSimulace;
        b.RegulatorR.MoveOut(b);
        EXPECT_EQ(b.RegulatorR.GroupPosition(5), p.poloha5) << "t " << D(p.casSimulace);
    }

    StartovniTyce();
    b.LimitSystem.Reset(); // -999 s: rods may go out at once
    // 0 is well past -999 + 10, so the first MoveOut is allowed.
    b.CasSimulace = 0;
    b.RegulatorR.MoveOut(b);
    EXPECT_EQ(b.RegulatorR.GroupPosition(5), 252);
}

TEST_F(Regulatory, InsertWorkingGroupAndInsertAll)
{
    StartovniTyce();
    // InsertWorkingGroup drives the working group to 0 and hands working status to the next lower
    // group, one group per call.
    b.RegulatorR.InsertWorkingGroup();
    EXPECT_EQ(Polohy(), (std::vector<std::int32_t>{350, 350, 350, 350, 0}));
    EXPECT_EQ(b.RegulatorR.GetWorkingGroup(), 4);

    b.RegulatorR.InsertWorkingGroup();
    EXPECT_EQ(Polohy(), (std::vector<std::int32_t>{350, 350, 350, 0, 0}));
    EXPECT_EQ(b.RegulatorR.GetWorkingGroup(), 3);

    // a working group below groups still out takes those in first
    b.RegulatorR.SetGroupPosition(5, 100);
    b.RegulatorR.SetWorkingGroup(2);
    b.RegulatorR.InsertWorkingGroup();
    EXPECT_EQ(Polohy(), (std::vector<std::int32_t>{350, 0, 0, 0, 0}));
    EXPECT_EQ(b.RegulatorR.GetWorkingGroup(), 1);

    StartovniTyce();
    // InsertAll ends with every group at 0 and group 1 as the working group.
    b.RegulatorR.InsertAll();
    EXPECT_EQ(Polohy(), (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(b.RegulatorR.GetWorkingGroup(), 1);
}

TEST_F(Regulatory, InsertionEndsWhenTheWorkingGroupCannotReachZero)
{
    // odd positions can never reach 0 in steps of 2
    StartovniTyce();
    // From 251, steps of 2 end at 1 on group 5. The expected result shows groups 4..1 then taken
    // to 0 while group 5 stays at 1, and the call still returns.
    b.RegulatorR.SetGroupPosition(5, 251);
    b.RegulatorR.InsertWorkingGroup();
    EXPECT_EQ(Polohy(), (std::vector<std::int32_t>{0, 0, 0, 0, 1}));

    StartovniTyce();
    // Group 1 at 3 ends at 1, because from 1 a further step of 2 would go below 0.
    b.RegulatorR.SetGroupPosition(1, 3);
    b.RegulatorR.InsertAll();
    EXPECT_EQ(Polohy(), (std::vector<std::int32_t>{1, 0, 0, 0, 0}));

    // nothing to insert at all: one attempt, no move
    b.RegulatorR.CreateGroups(5);
    b.RegulatorR.SetWorkingGroup(5);
    b.RegulatorR.InsertAll();
    EXPECT_EQ(Polohy(), (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
}

TEST_F(Regulatory, ManualRodArrowsOnlyInReactorManualMode)
{
    StartovniTyce();
    // ManualOut and ManualIn depend on RezimR alone. In power mode three presses change nothing;
    // in RucniR, two in and one out give 250 - 4 + 2 = 248.
    b.RegulatorBloku.RezimR = TRegulatorBloku::VykonR;
    b.RegulatorR.ManualOut(b);
    b.RegulatorR.ManualIn(b);
    b.RegulatorR.ManualIn(b);
    EXPECT_EQ(b.RegulatorR.GroupPosition(5), 250);

    b.RegulatorBloku.RezimR = TRegulatorBloku::RucniR;
    b.RegulatorR.ManualIn(b);
    b.RegulatorR.ManualIn(b);
    b.RegulatorR.ManualOut(b);
    EXPECT_EQ(b.RegulatorR.GroupPosition(5), 248);
}

TEST_F(Regulatory, PowerAndTemperatureModes)
{
    // rezim is the raw reactor mode number (0 manual, 1 power, 3 temperature, as the mode names
    // above give). zmena is the expected change of group 5.
    struct Pripad {
        const char* nazev;
        std::uint8_t rezim;
        Real PRe;
        Real PReHCC;
        Real TCRe;
        Real dTCRe;
        int zmena;
    };
    // power set-point 2e9 W, temperature set-point 280 C +- 0.5 C
    const Pripad pripady[] = {
        {"power above 1.01 x set-point", 1, 2.03e9L, 3e9L, 280, 0, -2},
        {"power within the band", 1, 2.019e9L, 3e9L, 280, 0, 0},
        {"power below 0.99 x set-point", 1, 1.97e9L, 3e9L, 280, 0, 2},
        {"power low but pumps carry no more", 1, 1.97e9L, 1.97e9L, 280, 0, 0},
        {"power low, wrong mode", 0, 1.97e9L, 3e9L, 280, 0, 0},
        {"hot and rising", 3, 2e9L, 3e9L, 280.6L, 0.01L, -2},
        {"hot but falling", 3, 2e9L, 3e9L, 280.6L, -0.01L, 0},
        {"hot at the band edge", 3, 2e9L, 3e9L, 280.5L, 0.01L, 0},
        {"cold and falling", 3, 2e9L, 3e9L, 279.4L, -0.01L, 2},
        {"cold and falling at nominal power", 3, 3e9L, 3e9L, 279.4L, -0.01L, 0},
        {"cold but rising", 3, 2e9L, 3e9L, 279.4L, 0.01L, 0},
        {"hot and rising, power mode", 1, 2e9L, 3e9L, 290, 0.01L, 0},
    };
    for (const auto& p : pripady) {
        StartovniTyce();
        b.RegulatorR.InitSetPoints(2e9L, 6.3e6L, 280, 0.5L);
        b.RegulatorBloku.RezimR = p.rezim;
        b.PRe = p.PRe;
        b.PReHCC = p.PReHCC;
        b.TCRe = p.TCRe;
        b.dTCRe = p.dTCRe;
        // Steam pressure sits on its set-point, so only the power or temperature rule can move the
        // rods.
        b.pSO = 6.3e6L;
        RegulacePO(b);
        EXPECT_EQ(b.RegulatorR.GroupPosition(5), 250 + p.zmena) << p.nazev;
    }
}

// --- unit regulation modes ----------------------------------------------------------

TEST_F(Regulatory, ReactorManualModeIsRefusedSilentlyWhileTheLimitSystemActs)
{
    // Each of the four limit system levels on its own blocks the switch to RucniR. The refusal
    // returns false, adds no message and leaves PReZad untouched, unlike the power-mode refusal in
    // the next test.
    for (int uroven = 0; uroven < 4; ++uroven) {
        b.RegulatorBloku.RezimR = TRegulatorBloku::VykonR;
        b.RegulatorBloku.RezimTG = TRegulatorBloku::TlakTG;
        b.LimitSystem.Reset();
        b.LimitSystem.Pusobi[uroven] = true;
        b.PRe = 2e9L;
        b.PReZad = b.PReZadRamp = 1e9L;
        EXPECT_FALSE(b.RegulatorBloku.SetRezimR(b, TRegulatorBloku::RucniR)) << uroven;
        EXPECT_EQ(b.RegulatorBloku.GetRezimR(), TRegulatorBloku::VykonR);
        EXPECT_EQ(D(b.PReZad), 1e9) << "the refusal stops before the demand is recorded";
    }
    EXPECT_TRUE(out.zpravy.empty());

    // Once no level acts, the same request is accepted.
    b.LimitSystem.Reset();
    EXPECT_TRUE(b.RegulatorBloku.SetRezimR(b, TRegulatorBloku::RucniR));
    EXPECT_EQ(b.RegulatorBloku.GetRezimR(), TRegulatorBloku::RucniR);
}

TEST_F(Regulatory, PowerModeRecordsTheDemandOnEveryRequest)
{
    b.PRe = 2e9L;
    EXPECT_TRUE(b.RegulatorBloku.SetRezimR(b, TRegulatorBloku::VykonR));
    // Each power-mode request sets both PReZad and PReZadRamp to 0.99 of the current power, here
    // 1.98e9 W.
    EXPECT_EQ(D(b.PReZad), D(0.99L * 2e9L));
    EXPECT_EQ(D(b.PReZadRamp), D(0.99L * 2e9L));
    b.PRe = 1e9L;
    b.RegulatorBloku.SetRezimR(b, TRegulatorBloku::VykonR);
    EXPECT_EQ(D(b.PReZad), D(0.99L * 1e9L));

    // a refused request while in power mode records it as well
    b.RegulatorBloku.RezimTG = TRegulatorBloku::TlakTG;
    b.PRe = 1.5e9L;
    // TlakR is refused because the turbine is in TlakTG mode. PReZadRamp still becomes 0.99 ×
    // 1.5e9, and the message names the refused reactor mode and then the turbine mode.
    EXPECT_FALSE(b.RegulatorBloku.SetRezimR(b, TRegulatorBloku::TlakR));
    EXPECT_EQ(b.RegulatorBloku.GetRezimR(), TRegulatorBloku::VykonR);
    EXPECT_EQ(D(b.PReZadRamp), D(0.99L * 1.5e9L));
    ASSERT_EQ(out.zpravy.size(), 1u);
    EXPECT_EQ(out.zpravy[0].text, "L907 (tlak v HPK / tlak v HPK)");

    // other modes leave the demand alone
    b.RegulatorBloku.RezimTG = TRegulatorBloku::VykonTG;
    b.PRe = 0.5e9L;
    // Switching to TeplotaR is accepted while the turbine is in VykonTG, and PReZad keeps the
    // 1.485e9 W recorded before.
    EXPECT_TRUE(b.RegulatorBloku.SetRezimR(b, TRegulatorBloku::TeplotaR));
    EXPECT_EQ(D(b.PReZad), D(0.99L * 1.5e9L));
}

TEST_F(Regulatory, TurbinePressureModeRefusedAgainstReactorTemperatureMode)
{
    b.RegulatorBloku.RezimR = TRegulatorBloku::TeplotaR;
    b.RegulatorBloku.RezimTG = TRegulatorBloku::RucniTG;
    b.RegTlakTG.SetAuto();
    b.RegVykonTG.SetAuto();

    // Turbine pressure mode conflicts with reactor temperature mode. The request is refused with
    // one L907 message, and the current RucniTG mode is applied again, which leaves both turbine
    // regulators in manual.
    EXPECT_FALSE(b.RegulatorBloku.SetRezimTG(b, TRegulatorBloku::TlakTG));
    EXPECT_EQ(b.RegulatorBloku.GetRezimTG(), TRegulatorBloku::RucniTG);
    ASSERT_EQ(out.zpravy.size(), 1u);
    EXPECT_EQ(out.zpravy[0].text, "L907 (střední teplota v PO / tlak v HPK)");
    EXPECT_EQ(out.zpravy[0].barva, kBarvaZprava);
    EXPECT_EQ(out.zpravy[0].id, 907);
    // the current turbine mode (manual) is applied again
    EXPECT_FALSE(b.RegTlakTG.IsAuto());
    EXPECT_FALSE(b.RegVykonTG.IsAuto());

    // refused from turbine power mode: the power mode is taken up again at the current power
    b.RegulatorBloku.RezimTG = TRegulatorBloku::VykonTG;
    b.WTG = 8e8L;
    b.RegVykonTG.Init({.direct = false, .autoMode = false, .input = 0, .inputHigh = 0, .inputLow = 0,
                       .position = 42, .step = 0.5L, .deadBand = 0.5L});
    // Re-applying VykonTG sets WTGZad to the current WTG and re-initialises RegVykonTG in
    // automatic and inverse, with a ±2.5 % band (8.2e8 and 7.8e8 W). The position 42 and the dead
    // band are kept, but Step is set to 1.
    EXPECT_FALSE(b.RegulatorBloku.SetRezimTG(b, TRegulatorBloku::TlakTG));
    EXPECT_EQ(b.RegulatorBloku.GetRezimTG(), TRegulatorBloku::VykonTG);
    EXPECT_EQ(D(b.WTGZad), 8e8);
    EXPECT_TRUE(b.RegVykonTG.IsAuto());
    EXPECT_FALSE(b.RegVykonTG.Direct);
    EXPECT_EQ(D(b.RegVykonTG.InputHigh), D(1.025L * 8e8L));
    EXPECT_EQ(D(b.RegVykonTG.InputLow), D(0.975L * 8e8L));
    EXPECT_EQ(D(b.RegVykonTG.GetPosition()), 42);
    EXPECT_EQ(D(b.RegVykonTG.Step), 1.0);
    EXPECT_EQ(D(b.RegVykonTG.DeadBand), 0.5);

    // reactor pressure mode is refused the same way; reactor power mode is allowed
    b.RegulatorBloku.RezimR = TRegulatorBloku::TlakR;
    // This third refusal brings the message count to 3. The accepted switch afterwards adds none,
    // as the final count shows.
    EXPECT_FALSE(b.RegulatorBloku.SetRezimTG(b, TRegulatorBloku::TlakTG));
    EXPECT_EQ(out.zpravy.back().text, "L907 (tlak v HPK / tlak v HPK)");
    b.RegulatorBloku.RezimR = TRegulatorBloku::VykonR;
    b.RegTlakTG.SetManual();
    EXPECT_TRUE(b.RegulatorBloku.SetRezimTG(b, TRegulatorBloku::TlakTG));
    EXPECT_EQ(b.RegulatorBloku.GetRezimTG(), TRegulatorBloku::TlakTG);
    EXPECT_TRUE(b.RegTlakTG.IsAuto());
    EXPECT_EQ(out.zpravy.size(), 3u);
}

TEST_F(Regulatory, ReactorModeRefusedAgainstTurbinePressureMode)
{
    b.RegulatorBloku.RezimR = TRegulatorBloku::RucniR;
    b.RegulatorBloku.RezimTG = TRegulatorBloku::TlakTG;
    // The check also works the other way: a reactor mode request is refused while the turbine is
    // in pressure mode, with the same L907 text form.
    EXPECT_FALSE(b.RegulatorBloku.SetRezimR(b, TRegulatorBloku::TeplotaR));
    EXPECT_EQ(b.RegulatorBloku.GetRezimR(), TRegulatorBloku::RucniR);
    ASSERT_EQ(out.zpravy.size(), 1u);
    EXPECT_EQ(out.zpravy[0].text, "L907 (střední teplota v PO / tlak v HPK)");
    EXPECT_EQ(out.zpravy[0].barva, 8);
    EXPECT_EQ(out.zpravy[0].id, 907);
}

TEST_F(Regulatory, RunStartModesAndModeNames)
{
    b.RegTlakTG.SetManual();
    // SetRezimy sets both modes at run start without any message and puts RegTlakTG in automatic,
    // as a TlakTG switch does.
    b.RegulatorBloku.SetRezimy(b, TRegulatorBloku::VykonR, TRegulatorBloku::TlakTG);
    EXPECT_EQ(b.RegulatorBloku.GetRezimR(), TRegulatorBloku::VykonR);
    EXPECT_EQ(b.RegulatorBloku.GetRezimTG(), TRegulatorBloku::TlakTG);
    EXPECT_TRUE(b.RegTlakTG.IsAuto());
    EXPECT_TRUE(out.zpravy.empty());

    EXPECT_EQ(TRegulatorBloku::RezimText(b, 0), "ruční");
    EXPECT_EQ(TRegulatorBloku::RezimText(b, 3), "střední teplota v PO");
}

// --- secondary drive ----------------------------------------------------------------

TEST_F(Regulatory, SecondaryDriveFeedsEachValveItsMeasuredValue)
{
    // Manual keeps the valves still, so the checks below only see which measured value each
    // regulator received.
    for (TRegulator* r : {&b.RegQNN, &b.RegQKond, &b.RegDoplnSO, &b.RegOdpustSO, &b.RegPSA})
        r->SetManual(); // the input is stored in manual as well
    b.hPG = 2.5L;
    b.hNN = 2.6L;
    b.hKond = 0.75L;
    b.pSO = 6.4e6L;
    // RegQNN is fed hPG and RegQKond is fed hNN. Both secondary make-up and let-down regulators
    // share hKond, and RegPSA takes pSO.
    RegulaceSO(b);
    EXPECT_EQ(D(b.RegQNN.Input), D(2.5L));
    EXPECT_EQ(D(b.RegQKond.Input), D(2.6L));
    EXPECT_EQ(D(b.RegDoplnSO.Input), D(0.75L));
    EXPECT_EQ(D(b.RegOdpustSO.Input), D(0.75L));
    EXPECT_EQ(D(b.RegPSA.Input), D(6.4e6L));
}

TEST_F(Regulatory, CondenserDumpRunsItsPidOnlyInAutomatic)
{
    b.RegPSK.Init({.direct = true, .autoMode = false, .input = 0, .inputHigh = 0, .inputLow = 0,
                   .position = 50, .step = 1, .deadBand = 0});
    // With pSO 1e6 Pa above the set-point the error is -1e6. In manual the PID does not run at
    // all: the position stays 50 and E1 stays 0.
    b.RegPSK.InitPID(6.6e6L);
    b.pSO = 7.6e6L; // far above the set-point
    RegulaceSO(b);
    EXPECT_EQ(D(b.RegPSK.GetPosition()), 50);
    EXPECT_EQ(D(b.RegPSK.Pid.E1), 0);

    // In automatic the same error gives a large negative increment, which opens the valve one
    // step, from 50 to 51.
    b.RegPSK.SetAuto();
    RegulaceSO(b);
    EXPECT_EQ(D(b.RegPSK.GetPosition()), 51);
}

TEST_F(Regulatory, TurbinePowerModeActsOnlyNearThePressureSetPoint)
{
    struct Pripad {
        // odchylka is the deviation of pSO from pSOZad, and poloha the position expected for both
        // turbine regulators.
        Real odchylka; // pSO - pSOZad, Pa
        Real poloha;
    };
    // The power regulator acts at ±0.2 MPa deviation but not at ±0.25 MPa, where both valves stay
    // at 50.
    const Pripad pripady[] = {
        {-0.25e6L, 50}, {-0.2e6L, 49}, {0, 49}, {0.2e6L, 49}, {0.25e6L, 50},
    };
    for (const auto& p : pripady) {
        b.RegulatorBloku.RezimR = TRegulatorBloku::VykonR;
        b.RegulatorBloku.RezimTG = TRegulatorBloku::RucniTG;
        b.RegVykonTG.SetPosition(50);
        b.RegTlakTG.Init({.direct = true, .autoMode = true, .input = 0, .inputHigh = 0, .inputLow = 0,
                          .position = 50, .step = 1, .deadBand = 0});
        b.RegTlakTG.InitPID(6.3e6L);
        b.WTG = 1e9L;
        // This switch fixes WTGZad at 1e9 W. Raising WTG to 1.1e9 then puts the input above the
        // 1.025e9 band edge, so the inverse regulator closes one step, from 50 to 49.
        ASSERT_TRUE(b.RegulatorBloku.SetRezimTG(b, TRegulatorBloku::VykonTG));
        b.WTG = 1.1e9L; // above the set-point: the inverse regulator closes
        b.pSOZad = 6.3e6L;
        b.pSO = b.pSOZad + p.odchylka;
        RegulaceSO(b);
        EXPECT_EQ(D(b.RegVykonTG.GetPosition()), D(p.poloha)) << D(p.odchylka);
        // RegTlakTG is expected to match RegVykonTG's position in every case, including the cases
        // where RegVykonTG does not move.
        EXPECT_EQ(D(b.RegTlakTG.GetPosition()), D(p.poloha)) << D(p.odchylka);
    }
}

TEST_F(Regulatory, TurbinePressureModeDrivesBothTurbineValveRegulators)
{
    b.RegulatorBloku.RezimTG = TRegulatorBloku::TlakTG;
    b.RegTlakTG.Init({.direct = true, .autoMode = true, .input = 0, .inputHigh = 0, .inputLow = 0,
                      .position = 50, .step = 1, .deadBand = 0});
    b.RegTlakTG.InitPID(6.3e6L);
    b.RegVykonTG.SetPosition(80);
    // The error of -0.7e6 Pa makes the PID open RegTlakTG to 51, and RegVykonTG is set to the same
    // 51 from 80.
    b.pSO = 7.0e6L; // pressure high: the turbine valve opens
    RegulaceSO(b);
    EXPECT_EQ(D(b.RegTlakTG.GetPosition()), 51);
    EXPECT_EQ(D(b.RegVykonTG.GetPosition()), 51);

    // In turbine manual mode the same error no longer moves RegTlakTG.
    b.RegulatorBloku.RezimTG = TRegulatorBloku::RucniTG;
    RegulaceSO(b);
    EXPECT_EQ(D(b.RegTlakTG.GetPosition()), 51);
}

// --- pressurizer heaters and spray ------------------------------------------------

TEST_F(Regulatory, HeaterStages)
{
    // stupen is the starting heater stage, and ocekavany the stage expected after one RegulacePO
    // pass with stages limited to 1..5.
    struct Pripad {
        std::uint16_t stupen;
        Real hKO;
        Real pPO;
        bool automat;
        std::uint16_t ocekavany;
    };
    // Each stage has its own on and off pressure, and the boundary pairs show that both
    // comparisons are strict. For example, stage 2 rises at 15.39e6 Pa but not at 15.40e6 Pa, and
    // falls at 15.81e6 Pa but not at 15.80e6 Pa. A stage rises only while hKO is above 4.77 m and
    // is forced down below it.
    const Pripad pripady[] = {
        {1, 5.0L, 15.53e6L, true, 2},  // below the on pressure of stage 1
        {1, 5.0L, 15.54e6L, true, 1},  // at it: not below
        {2, 5.0L, 15.39e6L, true, 3},
        {2, 5.0L, 15.40e6L, true, 2},
        {2, 5.0L, 15.81e6L, true, 1},  // above the off pressure of stage 2
        {2, 5.0L, 15.80e6L, true, 2},
        {3, 5.0L, 15.61e6L, true, 2},
        {4, 5.0L, 15.19e6L, true, 5},
        {4, 5.0L, 15.20e6L, true, 4},
        {4, 5.0L, 15.51e6L, true, 3},
        {5, 5.0L, 15.0e6L, true, 5},   // highest stage
        {5, 5.0L, 15.51e6L, true, 4},
        {5, 5.0L, 15.50e6L, true, 5},
        {1, 4.77L, 15.0e6L, true, 1},  // level not above 4.77 m: no switching on
        {3, 4.77L, 15.0e6L, true, 3},  // level not below 4.77 m either: stays
        {3, 4.76L, 15.0e6L, true, 2},  // low level steps down
        {1, 4.0L, 15.0e6L, true, 1},   // nothing below stage 1
        {3, 4.0L, 15.0e6L, false, 3},  // manual
    };
    for (const auto& p : pripady) {
        // Init(stage, 5, 1) resets the step control to automatic each iteration, so only the
        // manual case needs SetManual.
        b.StepEOKO.Init(p.stupen, 5, 1);
        if (!p.automat)
            b.StepEOKO.SetManual();
        b.hKO = p.hKO;
        b.pPO = p.pPO;
        RegulacePO(b);
        EXPECT_EQ(b.StepEOKO.GetPosition(), p.ocekavany)
            << "stage " << p.stupen << " hKO " << D(p.hKO) << " pPO " << D(p.pPO);
    }
}

TEST_F(Regulatory, SprayStages)
{
    struct Pripad {
        std::uint16_t stupen;
        Real pPO;
        bool automat;
        std::uint16_t ocekavany;
    };
    // The spray stages run from 1 to 3, with strict thresholds per stage: stage 1 rises above
    // 16.1e6 Pa, stage 2 rises above 16.3e6 Pa and falls below 16.0e6 Pa, and stage 3 falls below
    // 16.2e6 Pa.
    const Pripad pripady[] = {
        {1, 16.1e6L, true, 1},  {1, 16.11e6L, true, 2}, {1, 15.0e6L, true, 1},
        {2, 16.3e6L, true, 2},  {2, 16.31e6L, true, 3}, {2, 16.0e6L, true, 2},
        {2, 15.99e6L, true, 1}, {3, 17.0e6L, true, 3},  {3, 16.2e6L, true, 3},
        {3, 16.19e6L, true, 2}, {2, 17.0e6L, false, 2},
    };
    for (const auto& p : pripady) {
        b.StepSprch.Init(p.stupen, 3, 1);
        if (!p.automat)
            b.StepSprch.SetManual();
        // RegulacePO also reads the level in the same pass, so it is held at the 8.67 m used for
        // the make-up target above.
        b.hKO = 8.67L;
        b.pPO = p.pPO;
        RegulacePO(b);
        EXPECT_EQ(b.StepSprch.GetPosition(), p.ocekavany)
            << "stage " << p.stupen << " pPO " << D(p.pPO);
    }
}
