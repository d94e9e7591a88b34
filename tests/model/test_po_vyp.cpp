// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/Blok.h"
#include "core/IniCykl.h"
#include "model/Po_vyp.h"
#include "plant/Guard.h"
#include "plant/VodaPara.h"

#include "support/FaultRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace jaderna;
using jaderna::test::FaultRecorder;

namespace {

double d(Real x) { return static_cast<double>(x); }

class Primar : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reactor and primary circuit start state on their own, against the
        // steam generator's start saturation temperature.
        b.SetOutlets(out, faults);
        IniCyklPO(b);
        b.CerpadlaHCC.Init(4, 4, 4, 27);
        b.dt = 0.1L;
    }
    Blok b;
    RunOutput out;
    FaultRecorder faults;
};

} // namespace

TEST(TyceReaktivita, WorthOfAllGroupsWithdrawnAndAtTheStartPositions)
{
    Blok b;
    b.RegulatorR.CreateGroups(5);
    for (int g = 1; g <= 5; ++g)
        b.RegulatorR.SetGroupPosition(g, 350);
    EXPECT_NEAR(d(TyceReaktivita(b)), 0.065835, 1e-15);
    b.RegulatorR.SetGroupPosition(5, 250);
    EXPECT_NEAR(d(TyceReaktivita(b)), 0.0640795, 5e-8);
}

TEST(TyceReaktivita, TheLastTenStepsAddNothing)
{
    Blok b;
    b.RegulatorR.CreateGroups(5);
    const Real full = 0.005346L * 3.5L;
    for (int pos : {340, 345, 350}) {
        b.RegulatorR.SetGroupPosition(5, pos);
        EXPECT_NEAR(d(TyceReaktivita(b)), d(full), 1e-15) << pos;
    }
    b.RegulatorR.SetGroupPosition(5, 339);
    EXPECT_NEAR(d(TyceReaktivita(b)), d(full), 1e-5);
    EXPECT_LT(TyceReaktivita(b), full);
    b.RegulatorR.SetGroupPosition(5, 0);
    EXPECT_EQ(TyceReaktivita(b), 0);
}

TEST_F(Primar, StartStateIsCritical)
{
    EXPECT_EQ(d(b.pPO), 15740000.0);
    EXPECT_NEAR(d(TyceReaktivita(b)), 0.0640795, 5e-8);
    EXPECT_NEAR(d(b.CB), 3.56004, 5e-6);
    EXPECT_EQ(b.RegCB15.Position, 31);
    EXPECT_EQ(b.RegCB0.Position, 99);
    EXPECT_NEAR(d(b.TPal - b.TCRe), 3e9 / 3366000.0, 1e-9);

    // No step has been taken: the first pass's boric acid balance moves
    // nothing, and the reactivity is zero.
    EXPECT_EQ(b.dtAccepted, 0);
    const Real MBor = b.MBor;
    Reaktivita(b);
    EXPECT_EQ(b.MBor, MBor);
    EXPECT_NEAR(d(b.RoCelk), 0, 1e-15);
    EXPECT_NEAR(d(b.CBDopln), 15.0 * 31 / 130, 1e-15); // 3.577 g/kg, above CB by truncation
    EXPECT_GT(b.CBDopln, b.CB);
}

TEST_F(Primar, TheFirstPassIsAcceptedAtTheStartStep)
{
    // With the reactivity zero the first step of 0.1 s moves the power by no
    // more than rounding: it is accepted whole and the next try is 0.05 s.
    const Real P = b.PRe;
    Reaktivita(b);
    VykonTauRungeKutt(b);
    EXPECT_EQ(b.CasSimulace, 0.1L);
    EXPECT_EQ(b.dtAccepted, 0.1L);
    EXPECT_EQ(b.dt, 0.05L);
    EXPECT_NEAR(d(b.PRe / P), 1, 1e-12);
}

TEST_F(Primar, FirstStepIsAcceptedAtTheStartStepAndDtSettles)
{
    EXPECT_EQ(b.dt, 0.1L);
    const Real P = b.PRe, C = b.CRe;
    b.RoCelk = 0;
    VykonTauRungeKutt(b);
    EXPECT_EQ(b.CasSimulace, 0.1L);
    EXPECT_EQ(b.dt, 0.05L);
    for (int i = 0; i < 100; ++i) {
        b.RoCelk = 0;
        VykonTauRungeKutt(b);
    }
    EXPECT_EQ(b.dt, 0.05L);
    EXPECT_NEAR(d(b.PRe / P), 1, 1e-15);
    EXPECT_NEAR(d(b.CRe / C), 1, 1e-15);
    EXPECT_NEAR(d(b.CasSimulace), 5.1, 1e-12);
    EXPECT_EQ(b.CasRegul, b.CasSimulace);
    EXPECT_EQ(b.CasZobraz, b.CasSimulace);
    EXPECT_EQ(b.CasGraf, b.CasSimulace);
}

TEST_F(Primar, AHalvedStepIsWhatTheClocksAdvanceByAndTheDoubledOneOnlyTheNextTry)
{
    // 2.7e-8 of reactivity is enough for the explicit Runge-Kutta step on the
    // stiff prompt-neutron equation (a dt of -19.7 at 0.1 s) to move the
    // power by 2 %: the step is halved once, accepted at 0.05 s, and smooth
    // enough there to propose 0.1 s, which the cap makes 0.05 s.
    b.RoCelk = 2.7e-8L;
    VykonTauRungeKutt(b);
    EXPECT_EQ(b.CasSimulace, 0.05L);
    EXPECT_EQ(b.dtAccepted, 0.05L);
    EXPECT_EQ(b.dt, 0.05L);
    EXPECT_NEAR(d(b.PRe / 3e9L), 1, 0.0025);

    // A reactivity that moves the power too much in 0.05 s and little in a
    // shorter step: accepted after halving, the kinetics proposes twice the
    // accepted step for its next try. The clocks and the rest of the pass go
    // on by the accepted step.
    const Real t = b.CasSimulace;
    const Real regul = b.CasRegul;
    b.RoCelk = 2e-7L;
    VykonTauRungeKutt(b);
    ASSERT_LT(b.dtAccepted, 0.05L);
    EXPECT_EQ(b.CasSimulace, t + b.dtAccepted);
    EXPECT_EQ(b.CasRegul, regul + b.dtAccepted);
    EXPECT_EQ(b.dt, 2 * b.dtAccepted);

    PrutokPO(b);
    const Real TPal = b.TPal;
    const Real ohrev = (b.PRe - (b.TPal - b.TCRe) * 3366000) * b.dtAccepted / 300 / 83600;
    TeplotniCyklus(b);
    EXPECT_NEAR(d(b.TPal - TPal), d(ohrev), 1e-12);
}

TEST_F(Primar, TheBoricAcidBalanceRunsOverThePreviousPassWithItsFlows)
{
    // The previous pass took 0.025 s with 15 kg/s of make-up at 3.577 g/kg
    // and 2 kg/s of let-down besides the permanent 0.8 kg/s, at the coolant's
    // concentration. Meanwhile the operator has shut the boric acid source:
    // that concentration holds from this pass on.
    b.dtAccepted = 0.025L;
    b.QDopln = 15;
    b.QOdpust = 2;
    b.CBDopln = 15.0L * 31 / 130;
    const Real CB = b.CB;
    const Real MBor = b.MBor;
    b.RegCB15.Position = 0;
    Reaktivita(b);
    const Real tok = 15 * (15.0L * 31 / 130) - (2 + 0.8L) * CB; // g/s
    EXPECT_NEAR(d(b.MBor - MBor), d(tok * 0.025L), 1e-12);
    EXPECT_EQ(b.CBDopln, 0);
    EXPECT_EQ(b.CB, b.MBor / b.MPO);
}

TEST_F(Primar, AReactivityJumpHalvesTheStepUntilThePowerMovesAtMostAQuarterPercent)
{
    b.dt = 0.05L;
    const Real P0 = b.PRe;
    b.RoCelk = 3 * kBeta; // prompt supercritical
    VykonTauRungeKutt(b);
    EXPECT_LT(b.dt, 0.05L / 64);
    const Real rP = b.PRe / P0;
    EXPECT_LE(rP, 1.0025L);
    EXPECT_GT(rP, 1);
    EXPECT_EQ(b.TolKrok, 0.0025L);
    EXPECT_EQ(b.TolZdvoj, 0.00125L);
}

TEST_F(Primar, ToleranceDependsOnRelativePower)
{
    struct Case { Real power; Real krok; Real zdvoj; };
    for (const Case& c : {Case{3.1e8L, 0.0025L, 0.00125L}, Case{3e8L, 0.005L, 0.0025L},
                          Case{3.1e7L, 0.005L, 0.0025L}, Case{3e7L, 0.0125L, 0.00625L}}) {
        b.PRe = c.power;
        b.CRe = c.power * kBeta / kLambdaGen / kLambda;
        b.RoCelk = 0;
        VykonTauRungeKutt(b);
        EXPECT_EQ(b.TolKrok, c.krok) << d(c.power);
        EXPECT_EQ(b.TolZdvoj, c.zdvoj) << d(c.power);
    }
}

TEST_F(Primar, NonFiniteOrZeroKineticsStateFailsInsteadOfHalvingForEver)
{
    // The pass goes on after the failure, but no time has passed in it: the
    // clocks stand, and the sub-steps after the kinetics move nothing.
    b.dtAccepted = 0.05L;
    b.CRe = 0;
    const Real t = b.CasSimulace;
    const Real TPal = b.TPal;
    const Real MPO = b.MPO;
    const Real TKO = b.TKO;
    PrimarniKrok(b);
    ASSERT_EQ(faults.hlaseni.size(), 1u);
    EXPECT_EQ(faults.hlaseni[0].misto, "VykonTauRungeKutt");
    EXPECT_EQ(faults.hlaseni[0].zprava, "Invalid floating point operation");
    EXPECT_EQ(b.dtAccepted, 0);
    EXPECT_EQ(b.CasSimulace, t);
    EXPECT_EQ(b.TPal, TPal);
    EXPECT_EQ(b.MPO, MPO);
    EXPECT_EQ(b.TKO, TKO);
    EXPECT_EQ(b.QKondKO, 0);
}

TEST_F(Primar, AFaultOfTheLastSubStepIsReportedOnceUnderItsOwnName)
{
    // A let-down valve without a range: 0 / 0 in the let-down flow raises the
    // invalid-operation flag inside the pressurizer step. The loop's guard
    // around the whole primary step must not report it a second time.
    b.RegOdpustPO.PositionMin = 0;
    b.RegOdpustPO.PositionMax = 0;
    b.RegOdpustPO.Position = 0;
    Guarded(faults, "PO_Vypocet", [&] { PrimarniKrok(b); });
    std::map<std::string, int> pocet;
    for (const auto& report : faults.hlaseni)
        ++pocet[report.misto];
    EXPECT_EQ(pocet["Kompenzator"], 1);
    EXPECT_EQ(pocet.count("PO_Vypocet"), 0u);
}

TEST_F(Primar, ClosedMakeUpSourcesGiveClearWater)
{
    b.RegCB0.Position = 0;
    b.RegCB15.Position = 0;
    Reaktivita(b);
    EXPECT_EQ(b.CBDopln, 0);
    EXPECT_TRUE(faults.hlaseni.empty());
}

TEST_F(Primar, HigherPressureAddsReactivity)
{
    b.dtAccepted = 0; // no boric acid lost between the two evaluations
    Reaktivita(b);
    const Real ro = b.RoCelk;
    b.pPO += 1e6L;
    Reaktivita(b);
    EXPECT_NEAR(d(b.RoCelk - ro), 3e-5, 1e-12);
}

TEST_F(Primar, FullPowerWithFourPumpsIsASteadyState)
{
    // With the reactivity held at zero and the secondary side at its start
    // temperature, an hour of steps moves nothing beyond rounding.
    const PlantState start = b;
    for (int i = 0; i < 72000; ++i) {
        b.RoCelk = 0;
        VykonTauRungeKutt(b);
        PrutokPO(b);
        TeplotniCyklus(b);
    }
    EXPECT_NEAR(d(b.CasSimulace), 3600, 0.06);
    const std::pair<const char*, Real PlantState::*> vars[] = {
        {"PRe", &PlantState::PRe},     {"CRe", &PlantState::CRe},   {"TPal", &PlantState::TPal},
        {"TCRe", &PlantState::TCRe},   {"TCRe1", &PlantState::TCRe1}, {"TCRe2", &PlantState::TCRe2},
        {"TPG1", &PlantState::TPG1},   {"TPG2", &PlantState::TPG2}, {"TPGPrim", &PlantState::TPGPrim},
        {"QPO", &PlantState::QPO},     {"SPGEf", &PlantState::SPGEf}};
    for (const auto& [name, m] : vars)
        EXPECT_NEAR(d(b.*m / start.*m), 1, 1e-12) << name;
    EXPECT_NEAR(d(b.PRet), 3e9, 1e-3);
    EXPECT_EQ(b.PocetHCC, 4);
    EXPECT_TRUE(faults.hlaseni.empty());
}

TEST_F(Primar, OnePumpTrippedKeepsThePowerRatingUntilThePowerFalls)
{
    b.CerpadlaHCC.Vypni(false, b.CasSimulace);
    PrutokPO(b);
    EXPECT_EQ(b.PocetHCC, 3);
    EXPECT_EQ(b.PocetHCCVykon, 4);
    EXPECT_EQ(b.PReHCC, 2.25e9L);
    EXPECT_EQ(b.PReHCCDost, 3e9L); // the tripped pump still runs down
    b.PRe = 2.2500001e9L;
    PrutokPO(b);
    EXPECT_EQ(b.PocetHCCVykon, 4);
    b.PRe = 2.2499999e9L;
    PrutokPO(b);
    EXPECT_EQ(b.PocetHCCVykon, 3);
    b.CasSimulace = 28; // the tripped pump has run down and stands
    PrutokPO(b);
    b.CerpadlaHCC.Zapni(b.CasSimulace);
    PrutokPO(b);
    EXPECT_EQ(b.PocetHCCVykon, 4); // rises at once
}

TEST_F(Primar, TrippedPumpCoastsDownOverItsRunDownTime)
{
    const Real q0 = b.QPO;
    b.CerpadlaHCC.Vypni(false, 0);
    b.CasSimulace = 6.75L; // a quarter of 27 s: 1 - sqrt(1/4) of its share
    PrutokPO(b);
    EXPECT_NEAR(d(b.QPO / q0), 0.75 + 0.25 * 0.5, 1e-12);
    b.CasSimulace = 27.01L;
    PrutokPO(b);
    EXPECT_NEAR(d(b.QPO / q0), 0.75, 1e-12);
    EXPECT_EQ(b.PReHCCDost, 2.25e9L);
}

TEST_F(Primar, NaturalCirculationAddsToTheCoastDownWhenNoPumpRuns)
{
    b.CerpadlaHCC.Vypni(true, 0);
    b.CasSimulace = 30;
    PrutokPO(b);
    IgnoreFaults none;
    const Real natural =
        std::sqrt((RO1Syt(b.TCRe1, none) - RO1Syt(b.TCRe2, none)) * 34.8255L / 600000) * b.QPONom;
    EXPECT_EQ(b.PocetHCC, 0);
    EXPECT_EQ(b.QPO, natural); // the run-down is over after 27 s
    EXPECT_GT(b.QPO, 0.01L * b.QPONom);
    EXPECT_LT(b.QPO, 0.1L * b.QPONom);
    // A cold leg hotter than the hot leg has no natural circulation: a fault.
    std::swap(b.TCRe1, b.TCRe2);
    PrimarniKrok(b);
    ASSERT_FALSE(faults.hlaseni.empty());
    EXPECT_EQ(faults.hlaseni[0].misto, "PrutokPO");
}
