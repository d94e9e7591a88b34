// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "model/Kompenzator.h"

#include "control/Blok.h"
#include "plant/VodaPara.h"

#include "support/FaultRecorder.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

using namespace jaderna;
using jaderna::test::FaultRecorder;

namespace {

double D(Real x) { return static_cast<double>(x); }

// A pressurizer at its start state above a primary circuit held at the full
// power mean temperature; all valves closed, heaters and spray off.
class KompenzatorKrok : public ::testing::Test {
protected:
    KompenzatorKrok()
    {
        b.SetOutlets(out, chyby);
        b.dtAccepted = 0.05L;
        b.TCRe = 305.596L;
        b.RoCRe = RO1Syt(b.TCRe, chyby);
        b.TCRe1 = 290.5L;
        IniKompenzator(b);
        for (TRegulator* r : {&b.RegDoplnPO, &b.RegOdpustPO, &b.RegCB0, &b.RegCB15})
            Ventil(*r, 0);
        b.StepEOKO.PositionMin = 1;
        b.StepEOKO.PositionMax = 5;
        b.StepEOKO.Position = 1;
        b.StepSprch.PositionMin = 1;
        b.StepSprch.PositionMax = 3;
        b.StepSprch.Position = 1;
    }

    static void Ventil(TRegulator& r, Real position)
    {
        r.PositionMin = 0;
        r.PositionMax = 100;
        r.Position = position;
    }

    RunOutput out;
    FaultRecorder chyby;
    Blok b;
};

TEST_F(KompenzatorKrok, StartStateIsSaturatedAt346WithTheLevelOf62CubicMetres)
{
    EXPECT_EQ(b.TKO, 346);
    EXPECT_EQ(b.pPO, PSyt(346, chyby));
    EXPECT_NEAR(D(b.pPO), 15740000.0, 1e-6);
    EXPECT_NEAR(D(b.hKO), 62 * 4 / std::numbers::pi / 9, 1e-12);
    EXPECT_NEAR(D(b.hKO), 8.7712, 1e-4);
    EXPECT_NEAR(D(b.RO1KO), 588.4, 1e-9);
    EXPECT_NEAR(D(b.RO2KO), 105.28, 1e-9);
    EXPECT_NEAR(D(b.MKO), 62 * 588.4 + 17 * 105.28, 1e-8);
    EXPECT_NEAR(D(b.MPO - b.RoCRe * 220 - b.MKO), 0.0, 1e-9);
    EXPECT_EQ(b.VKOVoda + b.VKOPara, 79);
    for (Real v : {b.QTepKO, b.PEOKO, b.QSprch, b.QDopln, b.QOdpust, b.QKondKO})
        EXPECT_EQ(v, 0);
    EXPECT_NEAR(D(b.C1KO), 9160.0, 1e-9);
    EXPECT_NEAR(D(b.RKO), 947200.0, 1e-6);
    EXPECT_TRUE(chyby.hlaseni.empty());
}

TEST_F(KompenzatorKrok, WithTheValvesClosedTheCoolantLeaksAt0_8KgPerSecondAndTheLevelFalls)
{
    Real hPrev = b.hKO;
    for (int i = 0; i < 400; ++i) {
        const Real MPOPrev = b.MPO;
        Kompenzator(b);
        ASSERT_NEAR(D(MPOPrev - b.MPO), 0.8 * 0.05, 1e-9) << "step " << i;
        ASSERT_LT(b.hKO, hPrev) << "step " << i;
        hPrev = b.hKO;
    }
    EXPECT_EQ(b.QDopln, 0);
    EXPECT_EQ(b.QOdpust, 0);
    // 16 kg lost in 20 s would lower the water by 16 / 588.4 m3; the water
    // that flashes into the growing steam space lowers it a little more.
    const Real nejmensi = 16 / 588.4L / (std::numbers::pi_v<Real> * 9 / 4);
    const Real pokles = 62 * 4 / std::numbers::pi_v<Real> / 9 - b.hKO;
    EXPECT_GT(pokles, nejmensi);
    EXPECT_LT(pokles, 1.5L * nejmensi);
    // The outflow flashes water into the growing steam space: the pressurizer cools.
    EXPECT_LT(b.QKondKO, 0);
    EXPECT_LT(b.TKO, 346);
    EXPECT_TRUE(chyby.hlaseni.empty());
}

struct DoplnPripad {
    Real cb0, cb15, dopln, odpust;
    double QDopln, QOdpust;
};

TEST_F(KompenzatorKrok, MakeUpIsLimitedByTheOpeningOfItsTwoSources)
{
    const DoplnPripad pripady[] = {
        {99, 31, 100, 0, 15.0, 0.0},   // sources open wider than the make-up valve
        {99, 31, 50, 0, 7.5, 0.0},
        {0, 31, 100, 0, 4.65, 0.0},    // clean condensate closed: boric acid alone
        {99, 0, 100, 0, 14.85, 0.0},   // boric acid closed
        {0, 0, 100, 0, 0.0, 0.0},      // both sources closed
        {10, 5, 100, 40, 2.25, 6.0},
        {99, 31, 0, 100, 0.0, 15.0},
    };
    for (const auto& p : pripady) {
        Ventil(b.RegCB0, p.cb0);
        Ventil(b.RegCB15, p.cb15);
        Ventil(b.RegDoplnPO, p.dopln);
        Ventil(b.RegOdpustPO, p.odpust);
        const Real MPOPrev = b.MPO;
        Kompenzator(b);
        EXPECT_NEAR(D(b.QDopln), p.QDopln, 1e-12) << p.cb0 << " " << p.cb15 << " " << p.dopln;
        EXPECT_NEAR(D(b.QOdpust), p.QOdpust, 1e-12);
        EXPECT_NEAR(D(b.MPO - MPOPrev), (p.QDopln - p.QOdpust - 0.8) * 0.05, 1e-9);
    }
}

TEST_F(KompenzatorKrok, MakeUpFlowScalesWithTheValveRange)
{
    b.RegDoplnPO.PositionMax = 200;
    b.RegDoplnPO.Position = 100;
    Ventil(b.RegCB0, 99);
    Ventil(b.RegCB15, 31);
    Kompenzator(b);
    EXPECT_NEAR(D(b.QDopln), 7.5, 1e-12);
}

TEST_F(KompenzatorKrok, HeaterAndSprayStagesGiveTheirTableValues)
{
    struct Stupen {
        std::uint16_t position;
        double PEOKO;
    };
    // Positions outside 1..5 read the nearest end of the table.
    const Stupen ohrev[] = {{1, 0}, {2, 270000}, {3, 540000}, {4, 1260000}, {5, 2520000},
                            {0, 0}, {6, 2520000}, {65535, 2520000}};
    for (const auto& s : ohrev) {
        b.StepEOKO.Position = s.position;
        Kompenzator(b);
        EXPECT_EQ(D(b.PEOKO), s.PEOKO) << s.position;
    }
    b.StepEOKO.Position = 1;
    const Stupen sprcha[] = {{1, 0}, {2, 141}, {3, 156}, {0, 0}, {4, 156}};
    for (const auto& s : sprcha) {
        b.StepSprch.Position = s.position;
        Kompenzator(b);
        EXPECT_EQ(D(b.QSprch), s.PEOKO) << s.position;
    }
}

TEST_F(KompenzatorKrok, FullHeatersRaiseTemperatureAndPressureOverTheFollowingPasses)
{
    b.StepEOKO.Position = 5;
    Real TPrev = b.TKO;
    Real pPrev = b.pPO;
    for (int i = 0; i < 400; ++i) {
        Kompenzator(b);
        ASSERT_EQ(b.PEOKO, 2520000);
        ASSERT_GT(b.TKO, TPrev) << "step " << i;
        ASSERT_GT(b.pPO, pPrev) << "step " << i;
        TPrev = b.TKO;
        pPrev = b.pPO;
    }
    // 2.52 MW into about 36 t of water at 8.76 kJ/(kg K), less the flashing of
    // the outflow: a few hundredths of a kelvin per second.
    EXPECT_GT(b.TKO, 346.1);
    EXPECT_LT(b.TKO, 346.2);
    EXPECT_TRUE(chyby.hlaseni.empty());
}

TEST_F(KompenzatorKrok, SprayFromTheColderLegLowersTemperatureAndPressure)
{
    ASSERT_LT(b.TCRe1, b.TKO);
    b.StepSprch.Position = 3;
    Real TPrev = b.TKO;
    Real pPrev = b.pPO;
    for (int i = 0; i < 100; ++i) {
        Kompenzator(b);
        ASSERT_EQ(b.QSprch, 156);
        ASSERT_LT(b.TKO, TPrev) << "step " << i;
        ASSERT_LE(b.pPO, pPrev) << "step " << i;
        TPrev = b.TKO;
        pPrev = b.pPO;
    }
    EXPECT_LT(b.pPO, 15740000 - 100000);
}

TEST_F(KompenzatorKrok, HeatingTheCircuitPushesCoolantIntoThePressurizer)
{
    Blok ref;
    ref.dtAccepted = b.dtAccepted;
    ref.TCRe1 = b.TCRe1;
    ref.RoCRe = b.RoCRe;
    IniKompenzator(ref);

    b.RoCRe -= 1; // the circuit's coolant expands by 220 kg worth of volume
    Kompenzator(b);
    Kompenzator(ref);
    EXPECT_NEAR(D(b.MPO - ref.MPO), 0.0, 1e-9);
    EXPECT_NEAR(D(b.MKO - ref.MKO), 220.0, 1e-9);
    EXPECT_GT(b.hKO, ref.hKO + 0.02);
    EXPECT_GT(b.QKondKO, 0); // the in-surge compresses the steam, which condenses
    EXPECT_GT(b.TKO, ref.TKO);
}

} // namespace
