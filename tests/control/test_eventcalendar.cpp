// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "support/OutputRecorder.h"

#include "control/Blok.h"
#include "control/EventCalendar.h"

#include <gtest/gtest.h>

#include <limits>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace jaderna;
using jaderna::test::OutputRecorder;

namespace {

// Events stamped at kT are due in a step at kT.
constexpr Real kT = 100; // s, the simulated time of the control step under test

// A unit with recording outlets, every valve regulator and stage switch in
// manual at a middle position, rods as at run start, both turbine switches on.
struct FullPowerUnit {
    FullPowerUnit()
    {
        b.SetOutlets(out, faults);
        b.CasSimulace = kT;
        for (TRegulator& r : b.Regulator)
            r.Init({.direct = true, .autoMode = false, .input = 0, .inputHigh = 1, .inputLow = 0,
                    .position = 50, .step = 5, .deadBand = 0});
        b.RegPSK.Init({.direct = true, .autoMode = false, .input = 0, .inputHigh = 1, .inputLow = 0,
                       .position = 50, .step = 1, .deadBand = 0});
        b.RegTlakTG.Init({.direct = true, .autoMode = false, .input = 0, .inputHigh = 1, .inputLow = 0,
                          .position = 50, .step = 1, .deadBand = 0});
        // Both stage switches are put in manual so their step codes act instead of being ignored
        // as in automatic.
        b.StepSprch.Init(2, 3, 1);
        b.StepSprch.SetManual();
        b.StepEOKO.Init(2, 5, 1);
        b.StepEOKO.SetManual();
        b.RegulatorR.CreateGroups(5);
        for (int g = 1; g <= 4; ++g)
            b.RegulatorR.SetGroupPosition(g, 350);
        // Group 5, the working group, sits at 250 below the other four groups at 350, so rod codes
        // that move only it can be told apart.
        b.RegulatorR.SetGroupPosition(5, 250);
        b.RegulatorR.SetWorkingGroup(5);
        b.RZVTG = true;
        b.GenVyp = true;
    }

    // Posts one operator event stamped now and carries out the calendar.
    void Proved(std::uint16_t kod, std::uint8_t priorita = kPrioritaOperator)
    {
        // The event is stamped with the current simulated time, so Process finds it due at once.
        b.EventCalendar.Add(kod, priorita, b.CasSimulace);
        b.EventCalendar.Process(b);
    }

    std::vector<std::int32_t> Tyce() const
    {
        std::vector<std::int32_t> p;
        for (int g = 1; g <= 5; ++g)
            p.push_back(b.RegulatorR.GroupPosition(g));
        return p;
    }

    Blok b;
    OutputRecorder out;
    IgnoreFaults faults;
};

// Automatic flag and position of every regulator and stage switch:
// Regulator[0..15], then RegPSK (16), RegTlakTG (17), StepSprch (18), StepEOKO (19).
struct StavOvladace {
    bool automat;
    Real poloha;
    bool operator==(const StavOvladace&) const = default;
};

// Each object has a fixed index, so one comparison of the whole vector shows which object moved.
std::vector<StavOvladace> Ovladace(const Blok& b)
{
    std::vector<StavOvladace> s;
    for (const TRegulator& r : b.Regulator)
        s.push_back({r.IsAuto(), r.GetPosition()});
    s.push_back({b.RegPSK.IsAuto(), b.RegPSK.GetPosition()});
    s.push_back({b.RegTlakTG.IsAuto(), b.RegTlakTG.GetPosition()});
    s.push_back({b.StepSprch.IsAuto(), static_cast<Real>(b.StepSprch.GetPosition())});
    s.push_back({b.StepEOKO.IsAuto(), static_cast<Real>(b.StepEOKO.GetPosition())});
    return s;
}

} // namespace

// --- the list --------------------------------------------------------------------------

TEST(EventCalendar, KeepsEventsByTimeThenPriority)
{
    TEventCalendar k;
    // Add takes the code, the priority and the time. At time 3, code 4 (96) comes before code 2
    // (128); then code 5 (time 4); at time 5, code 3 (32) comes before code 1. That gives 4, 2, 5,
    // 3, 1: a lower priority number goes first at equal time.
    k.Add(1, 128, 5);
    k.Add(2, 128, 3);
    k.Add(3, 32, 5);
    k.Add(4, 96, 3);
    k.Add(5, 64, 4);
    ASSERT_EQ(k.Size(), 5u);
    const std::uint16_t poradi[] = {4, 2, 5, 3, 1};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(k.Udalost(i).EventCode, poradi[i]) << i;
    k.Clear();
    EXPECT_EQ(k.Size(), 0u);
}

TEST(EventCalendar, ALimitSystemDEventPostedAfterAnOperatorCommandIsCarriedOutFirst)
{
    FullPowerUnit j;
    j.b.RegulatorBloku.RezimR = TRegulatorBloku::RucniR;
    // The operator move is added first, but the limit-system D event still runs first at the same
    // time.
    j.b.EventCalendar.Add(1005, kPrioritaOperator, kT); // rods one move out
    j.b.EventCalendar.Add(1008, kPrioritaLimitD, kT);   // all rods in
    j.b.EventCalendar.Process(j.b);
    // All in first, then group 1 one move out; the other order would leave all at 0.
    EXPECT_EQ(j.Tyce(), (std::vector<std::int32_t>{2, 0, 0, 0, 0}));
    EXPECT_EQ(j.b.EventCalendar.Size(), 0u);
}

TEST(EventCalendar, EventsStampedLaterAreDroppedAndDueOnesCarriedOut)
{
    FullPowerUnit j;
    j.b.TAtm = 20;
    // An event even 0.01 s in the future is discarded by this step, not kept.
    j.b.EventCalendar.Add(3010, kPrioritaOperator, kT + 0.01L); // later: dropped
    // The unknown code 4242 is discarded for its time before its code is looked at, so no error is
    // logged.
    j.b.EventCalendar.Add(4242, kPrioritaOperator, kT + 1);     // later: dropped, not even reported
    j.b.EventCalendar.Add(3011, kPrioritaOperator, kT);         // exactly now: carried out
    j.b.EventCalendar.Process(j.b);
    EXPECT_EQ(j.b.TAtm, 19);
    EXPECT_EQ(j.b.EventCalendar.Size(), 0u);
    EXPECT_TRUE(j.out.chyby.empty());
    // Only the one event carried out counts in restarty.
    EXPECT_EQ(j.out.restarty, 1);

    // Nothing is kept for a later step.
    j.b.CasSimulace = kT + 5;
    j.b.EventCalendar.Process(j.b);
    EXPECT_EQ(j.b.TAtm, 19);
}

TEST(EventCalendar, AnEventWithoutATimeIsNeverCarriedOut)
{
    // A garbled slave frame can carry a NaN time; it must neither act nor
    // disturb the order of the others.
    FullPowerUnit j;
    j.b.TAtm = 20;
    j.b.EventCalendar.Add(3010, kPrioritaOperator, std::numeric_limits<Real>::quiet_NaN());
    j.b.EventCalendar.Add(3011, kPrioritaOperator, kT);
    // An event stamped minus infinity is earlier than now, so it is due. Together with the 3011 at
    // kT it lowers TAtm twice, from 20 to 18. The NaN event never runs.
    j.b.EventCalendar.Add(3011, kPrioritaOperator, -std::numeric_limits<Real>::infinity());
    j.b.EventCalendar.Process(j.b);
    EXPECT_EQ(j.b.TAtm, 18);
    EXPECT_EQ(j.b.EventCalendar.Size(), 0u);
}

TEST(EventCalendar, ConsumeCountsAndZeroesTheEventsOfOneCode)
{
    FullPowerUnit j;
    TEventCalendar& k = j.b.EventCalendar;
    k.Add(1070, kPrioritaLimitA, kT);
    k.Add(1072, kPrioritaLimitC, kT);
    k.Add(1070, kPrioritaLimitA, kT);
    // Consume returns how many events carry the code and sets those codes to zero, so a second
    // call finds none.
    EXPECT_EQ(k.Consume(1070), 2);
    EXPECT_EQ(k.Consume(1070), 0);
    EXPECT_EQ(k.Consume(1073), 0);
    EXPECT_EQ(k.Size(), 3u); // consumed events stay until Process
    k.Process(j.b);
    EXPECT_EQ(k.Size(), 0u);
    // Only the unconsumed 1072 was carried out (and does nothing by itself).
    EXPECT_EQ(j.out.restarty, 1);
    EXPECT_TRUE(j.out.chyby.empty());
}

TEST(EventCalendar, AConsumedProtectionButtonIsNotAnUnknownCode)
{
    FullPowerUnit j;
    j.b.EventCalendar.Add(2111, kPrioritaOperator, kT);
    // After Consume the event carries code 0, which Process passes over without an error, without
    // counting it and without touching RZVTG.
    EXPECT_EQ(j.b.EventCalendar.Consume(2111), 1);
    j.b.EventCalendar.Process(j.b);
    EXPECT_TRUE(j.out.chyby.empty());
    EXPECT_EQ(j.out.restarty, 0); // code 0 does not count as operator activity
    EXPECT_TRUE(j.b.RZVTG);
}

TEST(EventCalendar, AnUnknownCodeGoesToTheErrorProtocol)
{
    FullPowerUnit j;
    j.Proved(4242);
    // An unknown code still counts in restarty but produces no protocol line and no message.
    EXPECT_EQ(j.out.chyby, std::vector<std::string>{"Unknown EventCode: 4242"});
    EXPECT_EQ(j.out.restarty, 1);
    EXPECT_TRUE(j.out.radky.empty());
    EXPECT_TRUE(j.out.zpravy.empty());

    // 1001 is not used either.
    j.out.Smaz();
    j.Proved(1001);
    EXPECT_EQ(j.out.chyby, std::vector<std::string>{"Unknown EventCode: 1001"});
}

// --- the code table --------------------------------------------------------------------

TEST(EventCalendar, RegulatorCodesReachTheirObjectOnly)
{
    struct Radek {
        std::uint16_t kodAuto; // auto, then manual = kodAuto + 1; 0: the object has no switch
        std::uint16_t kodKrok; // +step, then -step = kodKrok + 1
        std::size_t objekt;    // index in Ovladace()
        Real krok;
    };
    // For each row: step up, step down, back to the start; then automatic, an ignored step, and
    // manual again.
    const Radek radky[] = {
        {1030, 1032, 18, 1}, // StepSprch
        {1040, 1042, 19, 1}, // StepEOKO
        {1050, 1052, 0, 5},  // RegDoplnPO
        {0, 1054, 7, 5},     // RegCB15
        {0, 1056, 6, 5},     // RegCB0
        {1060, 1062, 1, 5},  // RegOdpustPO
        {2020, 2022, 2, 5},  // RegQNN
        {2030, 2032, 3, 5},  // RegQKond
        {2040, 2042, 5, 5},  // RegOdpustSO
        {2050, 2052, 4, 5},  // RegDoplnSO
        {2060, 2062, 16, 1}, // RegPSK
        {0, 2080, 12, 5},    // RegNTO
        {0, 2090, 13, 5},    // RegVTO
        {0, 2100, 14, 5},    // RegTUV
        {2130, 2132, 15, 5}, // RegPSA
    };
    for (const Radek& r : radky) {
        SCOPED_TRACE(r.kodKrok);
        // A fresh unit for each row, so one row's leftover state cannot pass or fail another.
        FullPowerUnit j;
        const std::vector<StavOvladace> puvodni = Ovladace(j.b);

        std::vector<StavOvladace> ocekavany = puvodni;
        ocekavany[r.objekt].poloha += r.krok;
        j.Proved(r.kodKrok);
        // Comparing all twenty objects also proves that no other regulator or switch moved.
        EXPECT_EQ(Ovladace(j.b), ocekavany);
        j.Proved(r.kodKrok + 1);
        EXPECT_EQ(Ovladace(j.b), puvodni);

        if (r.kodAuto != 0) {
            ocekavany = puvodni;
            ocekavany[r.objekt].automat = true;
            j.Proved(r.kodAuto);
            EXPECT_EQ(Ovladace(j.b), ocekavany);
            j.Proved(r.kodKrok); // a step in automatic is ignored
            EXPECT_EQ(Ovladace(j.b), ocekavany);
            j.Proved(r.kodAuto + 1);
            EXPECT_EQ(Ovladace(j.b), puvodni);
        }
        EXPECT_TRUE(j.out.chyby.empty());
    }
}

TEST(EventCalendar, TheTurbineValveArrowsStepBothTurbineRegulatorsOnly)
{
    FullPowerUnit j;
    const std::vector<StavOvladace> puvodni = Ovladace(j.b);
    std::vector<StavOvladace> ocekavany = puvodni;
    ocekavany[17].poloha += 1; // RegTlakTG, step 1
    ocekavany[11].poloha += 5; // RegVykonTG, step 5
    // 2070 moves RegTlakTG by its step of 1 and RegVykonTG by its step of 5 together; 2071 undoes
    // both.
    j.Proved(2070);
    EXPECT_EQ(Ovladace(j.b), ocekavany);
    j.Proved(2071);
    EXPECT_EQ(Ovladace(j.b), puvodni);
}

TEST(EventCalendar, PumpCodesStartAndStopOnePumpOfTheirGroup)
{
    struct Radek {
        std::uint16_t kodStart; // stop = kodStart + 1
        std::size_t skupina;    // HCC, NC, KC, CHC
    };
    const Radek radky[] = {{1020, 0}, {2000, 1}, {2010, 2}, {3000, 3}};
    for (const Radek& r : radky) {
        SCOPED_TRACE(r.kodStart);
        FullPowerUnit j;
        const std::array<TCerpadla*, 4> skupiny{&j.b.CerpadlaHCC, &j.b.CerpadlaNC, &j.b.CerpadlaKC,
                                                &j.b.CerpadlaCHC};
        for (TCerpadla* s : skupiny)
            s->Init(2, 2, 4, 27);
        auto pocty = [&] {
            std::array<int, 4> p{};
            for (std::size_t i = 0; i < 4; ++i)
                p[i] = skupiny[i]->PocetBezicich();
            return p;
        };
        std::array<int, 4> ocekavane{2, 2, 2, 2};
        j.Proved(r.kodStart);
        ocekavane[r.skupina] = 3;
        EXPECT_EQ(pocty(), ocekavane);
        // Each stop code takes off one pump, so two stops go from 3 to 1 while the other groups
        // stay at 2.
        j.Proved(r.kodStart + 1);
        j.Proved(r.kodStart + 1);
        ocekavane[r.skupina] = 1;
        EXPECT_EQ(pocty(), ocekavane);
    }
}

TEST(EventCalendar, ModeCodesSelectTheReactorAndTurbineModes)
{
    struct Radek {
        std::uint16_t kod;
        std::uint8_t rezimR;
        std::uint8_t rezimTG;
    };
    const Radek radky[] = {
        {1000, 0, 0}, {1002, 1, 0}, {1003, 2, 0}, {1004, 3, 0},
        {1010, 0, 0}, {1011, 0, 1}, {1012, 0, 2},
    };
    for (const Radek& r : radky) {
        SCOPED_TRACE(r.kod);
        FullPowerUnit j;
        j.b.RegulatorBloku.RezimR = TRegulatorBloku::RucniR;
        j.b.RegulatorBloku.RezimTG = TRegulatorBloku::RucniTG;
        j.Proved(r.kod);
        EXPECT_EQ(j.b.RegulatorBloku.GetRezimR(), r.rezimR);
        EXPECT_EQ(j.b.RegulatorBloku.GetRezimTG(), r.rezimTG);
    }
}

TEST(EventCalendar, RodCodes)
{
    FullPowerUnit j;
    j.b.RegulatorBloku.RezimR = TRegulatorBloku::VykonR;
    // In power mode the operator rod arrows are ignored, so the positions stay as set.
    j.Proved(1006); // operator arrows act only in manual mode
    j.Proved(1005);
    EXPECT_EQ(j.Tyce(), (std::vector<std::int32_t>{350, 350, 350, 350, 250}));

    j.b.RegulatorBloku.RezimR = TRegulatorBloku::RucniR;
    // In manual, one move of the working group is 2 positions: 250 to 248 and back.
    j.Proved(1006);
    EXPECT_EQ(j.Tyce(), (std::vector<std::int32_t>{350, 350, 350, 350, 248}));
    j.Proved(1005);
    EXPECT_EQ(j.Tyce(), (std::vector<std::int32_t>{350, 350, 350, 350, 250}));

    // The limit system's actions do not depend on the mode.
    j.b.RegulatorBloku.RezimR = TRegulatorBloku::VykonR;
    // 1009 moves group 5 in by one move even in power mode. 1007 then drives group 5 to 0, and
    // 1008 drives every group to 0.
    j.Proved(1009, kPrioritaLimitA);
    EXPECT_EQ(j.Tyce(), (std::vector<std::int32_t>{350, 350, 350, 350, 248}));
    j.Proved(1007, kPrioritaLimitC);
    EXPECT_EQ(j.Tyce(), (std::vector<std::int32_t>{350, 350, 350, 350, 0}));
    j.Proved(1008, kPrioritaLimitD);
    EXPECT_EQ(j.Tyce(), (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
}

TEST(EventCalendar, QuickClosingValveProtocolAndButtons)
{
    FullPowerUnit j;
    // 2112 at turbine-protection priority opens the quick-closing valve (RZVTG false); 2110 closes
    // it again.
    j.Proved(2112, kPrioritaOchranaTG);
    EXPECT_FALSE(j.b.RZVTG);
    j.Proved(2110);
    EXPECT_TRUE(j.b.RZVTG);
    // 2111 and the limit codes below do nothing unless consumed first.
    j.Proved(2111); // not consumed: nothing
    j.Proved(1070);
    j.Proved(1072);
    j.Proved(1073);
    EXPECT_TRUE(j.b.RZVTG);
    EXPECT_TRUE(j.out.chyby.empty());
    EXPECT_EQ(j.out.protokol, 0);
    j.Proved(10000);
    EXPECT_EQ(j.out.protokol, 1);
    // All seven events carried out are counted, whatever their priority.
    EXPECT_EQ(j.out.restarty, 7);
}

TEST(EventCalendar, AmbientTemperatureStaysWithinItsRange)
{
    struct Pripad {
        Real tAtm;
        std::uint16_t kod;
        Real ocekavana;
    };
    // 3010 adds 1 up to 30 and 3011 subtracts 1 down to -20. A step that would cross the limit
    // stops at it: 29 goes to 30, and 28.5 goes to 29.5.
    const Pripad pripady[] = {
        {30, 3010, 30}, {29, 3010, 30}, {28.5L, 3010, 29.5L},
        {-20, 3011, -20}, {-19, 3011, -20}, {-18.5L, 3011, -19.5L},
    };
    for (const Pripad& p : pripady) {
        FullPowerUnit j;
        j.b.TAtm = p.tAtm;
        j.Proved(p.kod);
        EXPECT_EQ(j.b.TAtm, p.ocekavana) << static_cast<double>(p.tAtm) << " " << p.kod;
    }
}

// --- the generator breaker -------------------------------------------------------------

TEST(EventCalendar, TheBreakerClosesOnlyBetween2970And3030PerMinute)
{
    using Z = OutputRecorder::Zprava_;
    struct Pripad {
        Real nTG;
        bool zapnuto;
    };
    // Both ends are inclusive: 2970 and 3030 close the breaker, while 2969 and 3030.5 are refused.
    const Pripad pripady[] = {{2969, false}, {2970, true}, {3000, true}, {3030, true}, {3030.5L, false}};
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(static_cast<double>(p.nTG));
        FullPowerUnit j;
        j.b.GenVyp = false;
        j.b.nTG = p.nTG;
        // A close sends message 301 and logs a line. A refused close sends message 302 and logs
        // nothing.
        j.Proved(2120);
        EXPECT_EQ(j.b.GenVyp, p.zapnuto);
        if (p.zapnuto) {
            EXPECT_EQ(j.out.zpravy, (std::vector<Z>{Z{"L301", kBarvaZprava, 301}}));
            EXPECT_EQ(j.out.radky, std::vector<std::string>{"L301"});
        } else {
            EXPECT_EQ(j.out.zpravy, (std::vector<Z>{Z{"L302", kBarvaZprava, 302}}));
            EXPECT_TRUE(j.out.radky.empty());
        }
    }

    // Closing a closed breaker does nothing.
    FullPowerUnit j;
    // The breaker is already closed, so even 2000 per minute gives no message and no refusal.
    j.b.nTG = 2000;
    j.Proved(2120);
    EXPECT_TRUE(j.b.GenVyp);
    EXPECT_TRUE(j.out.zpravy.empty());
}

TEST(EventCalendar, TheOpenedBreakerNamesItsCauseByThePriority)
{
    using Z = OutputRecorder::Zprava_;
    struct Pripad {
        std::uint8_t priorita;
        int pricina; // 0: no cause known
    };
    // Priority 96 names cause 305, 112 names 304 and 128 names 306. Priority 64 names no cause.
    const Pripad pripady[] = {{96, 305}, {112, 304}, {128, 306}, {64, 0}};
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.priorita);
        FullPowerUnit j;
        j.Proved(2121, p.priorita);
        EXPECT_FALSE(j.b.GenVyp);
        std::vector<Z> zpravy{Z{"L303", kBarvaZprava, 303}};
        std::string radek = "L303";
        if (p.pricina != 0) {
            const std::string pricina = j.out.LangStr(p.pricina);
            zpravy.push_back(Z{pricina, kBarvaZprava, static_cast<std::uint16_t>(p.pricina)});
            // The cause text is added to the same line as message 303, not logged on a line of its
            // own.
            radek += pricina;
        }
        EXPECT_EQ(j.out.zpravy, zpravy);
        EXPECT_EQ(j.out.radky, std::vector<std::string>{radek});

        // Opening it again shows nothing.
        j.out.Smaz();
        // The breaker is already open, so a second open shows no message and logs no line.
        j.Proved(2121, p.priorita);
        EXPECT_TRUE(j.out.zpravy.empty());
        EXPECT_TRUE(j.out.radky.empty());
    }
}
