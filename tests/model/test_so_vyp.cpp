// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "model/So_vyp.h"

#include "control/Blok.h"
#include "core/IniCykl.h"
#include "plant/ParaVoda.h"
#include "plant/VodaPara.h"

#include "support/FaultRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace jaderna;
using jaderna::test::FaultRecorder;

namespace {

double D(Real x) { return static_cast<double>(x); }

void Ventil(TRegulator& r, Real position)
{
    r.PositionMin = 0;
    r.PositionMax = 100;
    r.Position = position;
}

// The secondary circuit at its start state with the valves and pumps of the
// start of a run: turbine valve 50 %, condensate valve 80 %, feedwater valve
// 50 %, heater and feedwater-tank steam 100 %, everything else closed.
void StartSO(Blok& b, RunOutput& out, FaultSink& chyby)
{
    b.SetOutlets(out, chyby);
    b.PRe = 3e9L;
    b.dtAccepted = 0.05L;
    IniCyklSO(b);
    for (TRegulator& r : b.Regulator)
        Ventil(r, 0);
    Ventil(b.RegPSK, 0);
    Ventil(b.RegTlakTG, 50);
    Ventil(b.RegQKond, 80);
    Ventil(b.RegQNN, 50);
    Ventil(b.RegNTO, 100);
    Ventil(b.RegVTO, 100);
    Ventil(b.RegTUV, 100);
    b.CerpadlaHCC.Init(4, 4, 4, 27);
    b.CerpadlaNC.Init(2, 2, 3, 27);
    b.CerpadlaKC.Init(3, 3, 4, 27);
    b.CerpadlaCHC.Init(2, 2, 2, 27);
}

class SoVyp : public ::testing::Test {
protected:
    SoVyp() { StartSO(b, out, chyby); }

    // The primary water temperature at which the full tube area passes exactly
    // the heat that the start flows take from the steam generator.
    Real TPGPrimRovnovazna() const
    {
        return b.TPG + (b.QPG * b.rPG + b.QNv * b.cNV * (b.TPG - b.TNV)) / (24460 * 4700);
    }

    void Kroky(int n)
    {
        for (int i = 0; i < n; ++i)
            SekundarniKrok(b);
    }

    RunOutput out;
    FaultRecorder chyby;
    Blok b;
};

TEST_F(SoVyp, StartStateBalancesTheSteamAndWaterFlows)
{
    EXPECT_TRUE(b.GenVyp);
    EXPECT_TRUE(b.RZVTG);
    EXPECT_EQ(b.nTG, 3000);
    EXPECT_EQ(b.QPG, 1636);
    EXPECT_EQ(b.QVt, 1426);
    EXPECT_EQ(b.QNt, 1126);
    EXPECT_EQ(b.QKond, 1126);
    EXPECT_EQ(b.QKondNN, 1426);
    EXPECT_EQ(b.QNC, 1486);
    EXPECT_EQ(b.QNv, 1636);
    EXPECT_EQ(b.kQKond, 1407.5L);
    EXPECT_EQ(b.kQNN, 2972);
    EXPECT_EQ(b.TPGPrim, 305);
    EXPECT_EQ(b.TKond1, 47);
    EXPECT_NEAR(D(b.pSO), 6355000.0, 1e-6);          // PSyt(279.5)
    EXPECT_NEAR(D(b.pKond), 10620.0, 1e-9);          // PSyt(47)
    EXPECT_NEAR(D(b.TCv2), 8040e6 / 214.08e6, 1e-12); // from TKond 47 and TCv1 20
    EXPECT_EQ(b.cCv, C1Syt(b.TCvStr, chyby));
    EXPECT_EQ(b.pVtVyst, PSyt(b.TVtVyst, chyby));
    EXPECT_GT(b.WTG, 0);
    EXPECT_EQ(b.WElGen, 0);
    EXPECT_EQ(b.WVlSpotr, 0);
    EXPECT_NEAR(D(b.hPG), 2.5, 1e-15);
    EXPECT_NEAR(D(b.mPG / b.roPG / 14.75 / 14.6), 2.5, 1e-15);
    EXPECT_NEAR(D(b.mNN / b.roNN / 44 / 3.1), 2.5, 1e-15);
    EXPECT_NEAR(D(b.mKond / b.roKond / 17.5 / 17.5), 0.8, 1e-15);
    EXPECT_TRUE(chyby.hlaseni.empty());
}

TEST_F(SoVyp, FirstStepReproducesTheStartFlows)
{
    const Real mPG = b.mPG, mNN = b.mNN, mKond = b.mKond;
    SekundarniKrok(b);
    EXPECT_NEAR(D(b.QVt), 1426.0, 1e-9);
    EXPECT_NEAR(D(b.QVTO), 150.0, 1e-9);
    EXPECT_NEAR(D(b.QTuv), 60.0, 1e-9);
    EXPECT_NEAR(D(b.QPG), 1636.0, 1e-9);
    EXPECT_NEAR(D(b.QNv), 1636.0, 1e-9);
    EXPECT_NEAR(D(b.QNTO), 300.0, 1e-9);
    EXPECT_NEAR(D(b.QKond), D(b.QNt), 1e-9);
    EXPECT_NEAR(D(b.QKond), 1126.0, 1e-9);
    EXPECT_EQ(b.QPSK, 0);
    EXPECT_EQ(b.QPSA, 0);
    EXPECT_EQ(b.QCv, 34400);
    // no water moves between the vessels
    EXPECT_NEAR(D(b.mPG - mPG), 0.0, 1e-6);
    EXPECT_NEAR(D(b.mNN - mNN), 0.0, 1e-6);
    EXPECT_NEAR(D(b.mKond - mKond), 0.0, 1e-6);
    // the cooling tower water of 15 C ambient replaces the start guess
    EXPECT_NEAR(D(b.TCv1), 27.5, 1e-12);
    EXPECT_EQ(b.WVlSpotr, 60e6);
    EXPECT_TRUE(chyby.hlaseni.empty());
}

TEST_F(SoVyp, PressuresAndPropertiesOfAStepComeFromThePreviousTemperatures)
{
    b.TPG = 270;
    b.TKond = 40;
    b.TNV = 210;
    b.TNN = 180;
    SekundarniKrok(b);
    EXPECT_EQ(b.pSO, PSyt(270, chyby));
    EXPECT_EQ(b.pKond, PSyt(40, chyby));
    EXPECT_EQ(b.pVTO, PSyt(210, chyby));
    EXPECT_EQ(b.pNN, PSyt(180, chyby));
    EXPECT_EQ(b.rPG, RSyt(270, chyby));
    EXPECT_EQ(b.cNV, C1Syt(210, chyby));
    EXPECT_EQ(b.h2PG, H2Syt(270, chyby));
    // the temperatures themselves moved on
    EXPECT_NE(b.TPG, 270);
    EXPECT_NE(b.TKond, 40);
    // the levels use the densities of the new temperatures
    EXPECT_EQ(b.roPG, RO1Syt(b.TPG, chyby));
    EXPECT_EQ(b.roKond, RO1Syt(b.TKond, chyby));
}

TEST_F(SoVyp, TurbineTripStopsTurbineAndHeatingSteamInTheSameStep)
{
    b.RZVTG = false;
    Ventil(b.RegTlakTG, 100);
    Ventil(b.RegVTO, 100);
    Ventil(b.RegTUV, 100);
    Ventil(b.RegNTO, 100);
    const Real mPG = b.mPG;
    SekundarniKrok(b);
    EXPECT_EQ(b.QVt, 0);
    EXPECT_EQ(b.QVTO, 0);
    EXPECT_EQ(b.QTuv, 0);
    EXPECT_EQ(b.QNTO, 0); // positive extraction capped at half of no turbine steam
    EXPECT_EQ(b.QNt, 0);
    // dumps closed too: nothing leaves the steam generator, the feedwater fills it
    EXPECT_EQ(b.QPG, 0);
    EXPECT_NEAR(D(b.mPG - mPG), D(b.dtAccepted * b.QNv), 1e-9);
}

TEST_F(SoVyp, HeatingSteamNeverFlowsBackIntoTheHeader)
{
    const Real pSO = b.pSO;
    const struct {
        Real dpVTO, dpNN;
    } pripady[] = {{1e5L, -1e6L}, {-1e6L, 1e5L}, {1e5L, 1e5L}, {1, 1}};
    for (const auto& p : pripady) {
        b.pSO = pSO;
        b.pVTO = pSO + p.dpVTO;
        b.pNN = pSO + p.dpNN;
        SekundarniKrok(b);
        EXPECT_GT(b.QVt, 1000);
        if (p.dpVTO > 0)
            EXPECT_EQ(b.QVTO, 0);
        else
            EXPECT_NEAR(D(b.QVTO), D(b.kVTO * -p.dpVTO), 1e-9);
        if (p.dpNN > 0)
            EXPECT_EQ(b.QTuv, 0);
        else
            EXPECT_NEAR(D(b.QTuv), D(b.kTuv * -p.dpNN), 1e-9);
    }
}

TEST_F(SoVyp, ExtractionIsCappedAtHalfTheTurbineSteamButHasNoLowerClamp)
{
    b.pVtVyst = 5e6L;
    SekundarniKrok(b);
    EXPECT_EQ(b.QNTO, b.QVt / 2);
    EXPECT_EQ(b.QNt, b.QVt / 2);

    b.pVtVyst = b.pNTO - 1e5L;
    const Real ocekavany = b.kNTO * (b.pVtVyst - b.pNTO);
    SekundarniKrok(b);
    EXPECT_LT(b.QNTO, 0);
    EXPECT_EQ(b.QNTO, ocekavany);
    EXPECT_GT(b.QNt, b.QVt);
}

TEST_F(SoVyp, FullyOpenDumpStationsTakeExactly1000KgPerSecondAtAnyPressure)
{
    Ventil(b.RegPSK, 100);
    Ventil(b.RegPSA, 100);
    for (Real p : {1e5L, 6.355e6L, 9e6L, 0.0L}) {
        b.pSO = p;
        SekundarniKrok(b);
        EXPECT_EQ(b.QPSK, 1000) << D(p);
        EXPECT_EQ(b.QPSA, 1000) << D(p);
        EXPECT_NEAR(D(b.QPG), D(b.QVt + b.QVTO + b.QTuv + 2000), 1e-9);
    }
    Ventil(b.RegPSK, 25);
    SekundarniKrok(b);
    EXPECT_EQ(b.QPSK, 250);
}

TEST_F(SoVyp, EffectiveTubeAreaFollowsTheWorkingMainCirculationPumps)
{
    const struct {
        std::uint8_t running;
        double SPGEf;
    } pripady[] = {{4, 24460}, {3, 18345}, {1, 6115}, {0, 0}};
    for (const auto& p : pripady) {
        b.CerpadlaHCC.Init(p.running, 4, 4, 27);
        b.SPGEf = 999;
        SekundarniKrok(b);
        EXPECT_EQ(D(b.SPGEf), p.SPGEf);
    }
}

TEST_F(SoVyp, WithoutMainCirculationPumpsNoHeatEntersTheSteamGenerator)
{
    b.TPGPrim = TPGPrimRovnovazna();
    Blok ref;
    StartSO(ref, out, chyby);
    ref.TPGPrim = b.TPGPrim;

    b.CerpadlaHCC.Init(0, 4, 4, 27);
    SekundarniKrok(b);
    SekundarniKrok(ref);
    EXPECT_EQ(b.SPGEf, 0);
    // the balanced reference hardly moves; without the heat the water cools at
    // about 3 GW / (mPG cNV)
    EXPECT_NEAR(D(ref.TPG), 279.5, 1e-6);
    const Real ocekavanyPokles = b.dtAccepted * 2996014800.0L / (b.mPG * b.cNV);
    EXPECT_NEAR(D(ref.TPG - b.TPG), D(ocekavanyPokles), 1e-6);
}

TEST_F(SoVyp, WithTheCoolingPumpsStoppedTheCondenserLosesNoHeat)
{
    b.CerpadlaCHC.Init(0, 2, 2, 27);
    SekundarniKrok(b);
    EXPECT_EQ(b.QCv, 0);
    EXPECT_NEAR(D(b.TCv2), D(2 * b.TKond - b.TCv1), 1e-12);
    EXPECT_NEAR(D(b.TCvStr), D(b.TKond), 1e-12);
    // In the next step the condenser sees only the steam: its temperature rises
    // by the exhaust heat over its heat capacity.
    const Real TKond = b.TKond;
    SekundarniKrok(b);
    const Real ohrev = ((b.hNtVyst - b.h1Kond) * b.QNt) * b.dtAccepted / (b.mKond * b.cKond1);
    EXPECT_NEAR(D(b.TKond - TKond), D(ohrev), 1e-12);
}

TEST_F(SoVyp, OnTheGridTheSpeedIsSynchronousAndNetPowerIsGrossLessOwnConsumption)
{
    for (Real otevreni : {50.0L, 20.0L, 80.0L}) {
        Ventil(b.RegTlakTG, otevreni);
        SekundarniKrok(b);
        EXPECT_EQ(b.nTG, 3000);
        EXPECT_NEAR(D(b.WElGen), D(0.88L * b.WTG - 60e6L), 1e-3);
    }
    b.RZVTG = false;
    SekundarniKrok(b);
    EXPECT_EQ(b.nTG, 3000);
    EXPECT_EQ(b.WTG, 0);
    EXPECT_EQ(b.WElGen, -60e6L);
}

TEST_F(SoVyp, OffTheGridWithoutSteamTheSpeedDecaysWithAn80SecondTimeConstant)
{
    b.GenVyp = false;
    b.RZVTG = false;
    Ventil(b.RegNTO, 0);
    Kroky(1600); // 80 s
    EXPECT_EQ(b.WElGen, 0);
    EXPECT_EQ(b.QVt + b.QNt, 0);
    EXPECT_NEAR(D(b.nTG), 3000 * std::exp(-1.0), 3000 * std::exp(-1.0) * 1e-3);
    Kroky(1600);
    EXPECT_NEAR(D(b.nTG), 3000 * std::exp(-2.0), 3000 * std::exp(-2.0) * 1e-3);
}

TEST_F(SoVyp, OffTheGridWithTheStartFlowsTheSpeedRisesTowards25500)
{
    b.TPGPrim = TPGPrimRovnovazna();
    b.GenVyp = false;
    Real nPrev = b.nTG;
    for (int i = 0; i < 8000; ++i) { // 400 s, five time constants
        SekundarniKrok(b);
        ASSERT_GT(b.nTG, nPrev) << "step " << i;
        nPrev = b.nTG;
    }
    const Real cil = 10 * (b.QVt + b.QNt);
    EXPECT_NEAR(D(cil), 25520.0, 255.0);
    EXPECT_NEAR(D(b.nTG), D(cil - (cil - 3000) * std::exp(-5.0L)), 100.0);
    EXPECT_EQ(b.WElGen, 0);
}

TEST_F(SoVyp, CondensateInletTemperatureKeepsItsStartValue)
{
    b.TPGPrim = TPGPrimRovnovazna();
    Ventil(b.RegPSK, 40); // 400 kg/s of fresh steam heats the condenser
    const Real cKond1 = b.cKond1;
    Kroky(2000);
    EXPECT_GT(b.TKond, 49);
    EXPECT_EQ(b.TKond1, 47);
    EXPECT_EQ(b.cKond1, cKond1);
    EXPECT_EQ(b.cKond1, C1Syt(47, chyby));
}

TEST_F(SoVyp, SecondaryMakeUpAndLetDownAct)
{
    b.CerpadlaKC.Init(0, 3, 4, 27);
    Ventil(b.RegOdpustSO, 25);
    Ventil(b.RegDoplnSO, 50);
    const Real mKond = b.mKond;
    SekundarniKrok(b);
    EXPECT_EQ(b.QKond, 0);
    EXPECT_EQ(b.QOdpustSO, 40);
    EXPECT_EQ(b.QKondNTO, -40); // the let-down still draws from the line
    EXPECT_EQ(b.QDoplnSO, 80);
    EXPECT_NEAR(D(b.mKond - mKond), D(b.dtAccepted * (b.QNt + 80)), 1e-9);
}

// Ten minutes of the secondary circuit alone, with the primary side held at
// the temperature that balances the start heat flow. Prints how far the
// start state drifts; the bounds catch a broken balance, not the small offsets
// with which the start values settle.
TEST_F(SoVyp, SteadyStateDriftOverTenMinutes)
{
    const Real TPGPrim = TPGPrimRovnovazna();
    b.TPGPrim = TPGPrim;
    struct Velicina {
        const char* jmeno;
        Real PlantState::*pole;
        Real start;
    };
    std::vector<Velicina> sledovane = {
        {"pSO", &PlantState::pSO, 0},     {"TPG", &PlantState::TPG, 0},
        {"hPG", &PlantState::hPG, 0},     {"hNN", &PlantState::hNN, 0},
        {"hKond", &PlantState::hKond, 0}, {"TNN", &PlantState::TNN, 0},
        {"TNV", &PlantState::TNV, 0},     {"TKond", &PlantState::TKond, 0},
        {"TKond2", &PlantState::TKond2, 0}, {"pVtVyst", &PlantState::pVtVyst, 0},
        {"QVt", &PlantState::QVt, 0},     {"QNTO", &PlantState::QNTO, 0},
        {"WElGen", &PlantState::WElGen, 0},
    };
    SekundarniKrok(b);
    for (auto& v : sledovane)
        v.start = b.*v.pole;
    Kroky(12000 - 1);
    std::printf("balanced TPGPrim %.4Lf C (start state sets %.4Lf)\n", TPGPrim, Real(305));
    for (const auto& v : sledovane)
        std::printf("%-8s after step 1 %16.6Lf  after 600 s %16.6Lf  drift %+14.6Lf\n", v.jmeno,
                    v.start, b.*v.pole, b.*v.pole - v.start);
    EXPECT_TRUE(chyby.hlaseni.empty());
    EXPECT_NEAR(D(b.pSO), 6355000.0, 5000.0);
    EXPECT_NEAR(D(b.hPG), 2.5, 0.01);
    EXPECT_NEAR(D(b.hNN), 2.5, 0.03);
    EXPECT_NEAR(D(b.hKond), 0.8, 0.03);
    EXPECT_NEAR(D(b.TKond), 47.0, 0.5);
    EXPECT_NEAR(D(b.TKond2), 155.0, 0.5);
    EXPECT_NEAR(D(b.TNN), 175.0, 0.5);
    EXPECT_NEAR(D(b.TNV), 217.5, 0.5);
}

} // namespace
