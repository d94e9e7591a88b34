// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// Transients after one operator action at full power, followed through the
// real run loop for minutes of simulated time: what the plant does, which
// limit-system and protection lines appear, and that nothing fails.

#include "ScenarTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace jaderna;
using namespace jaderna::test;

namespace {

constexpr int kKlik = 5;             // control step in which the operator acts
constexpr Real kNabeh = 27;          // s, run-down time of a pump

// The plant as the hook sees it at the start of a control step.
struct Snimek {
    Real t, PRe, PReZad, PRet;
    Real QPO, RoCRe, TCRe1, TCRe2, pPO;
    int PocetHCC;
    Real pSO, QVt, QVTO, QTuv, QPSK, QPSA, rPSK;
    std::uint16_t eoko, sprch;
    bool eokoAuto, sprchAuto, RZVTG, GenVyp;
    std::size_t radku;
    Real skupina5; // position of rod group 5
};

class Prechody : public ScenarTest {
protected:
    // Runs until `konec` s; `obsluha(k)` acts in control step k (the
    // operator's clicks). z[k] is the snapshot of control step k.
    void Behni(Real konec, std::function<void(int)> obsluha)
    {
        z.resize(1);
        outside.onControlStep = [this, obsluha] {
            z.push_back({s.CasSimulace, s.PRe, s.PReZad, s.PRet, s.QPO, s.RoCRe, s.TCRe1, s.TCRe2, s.pPO,
                         s.PocetHCC, s.pSO, s.QVt, s.QVTO, s.QTuv, s.QPSK, s.QPSA, s.RegPSK.Position,
                         s.StepEOKO.GetPosition(), s.StepSprch.GetPosition(), s.StepEOKO.IsAuto(),
                         s.StepSprch.IsAuto(), s.RZVTG, s.GenVyp, outside.lines.size(),
                         Real(s.RegulatorR.GroupPosition(5))});
            obsluha(outside.controlSteps);
        };
        outside.RunUntil(konec);
    }


    // Spread (max - min) of a value over the snapshots of the last `sekund` s.
    Real Rozptyl(Real sekund, Real Snimek::*v) const
    {
        Real lo = z.back().*v, hi = lo;
        for (const Snimek& x : z)
            if (x.t >= z.back().t - sekund) {
                lo = std::min(lo, x.*v);
                hi = std::max(hi, x.*v);
            }
        return hi - lo;
    }
    Real Prumer(Real sekund, Real Snimek::*v) const
    {
        Real suma = 0;
        int n = 0;
        for (const Snimek& x : z)
            if (x.t >= z.back().t - sekund) {
                suma += x.*v;
                ++n;
            }
        return suma / n;
    }

    void ZadnaChyba() const
    {
        EXPECT_NE(s.LastRunEnd(), Simulator::RunEnd::Failure);
        EXPECT_TRUE(outside.warnings.empty());
    }

    std::vector<Snimek> z;
};

} // namespace

// One of the four main circulation pumps trips (1021). The running count drops
// at once; the flow follows the tripped pump's run-down, 1 - sqrt(e/27) of its
// quarter, to three quarters. The limit system (cause 3) brings the power
// below the 2250 MW that three pumps carry, and the unit settles there. The
// demand it settles to is 1 % below the power of the control step 10 s after
// the limit system's last action; where it lies between what two positions
// of the working group give, farther than the power regulator's dead band of
// 1 % from either, the regulator hunts by one move (2 steps, some 3.5 % of
// power here) about it, as it does in this run: the rods stand otherwise.
TEST_F(Prechody, AMainCirculationPumpTripCoastsTheFlowDownToThreeQuartersAndTheUnitSettlesLower)
{
    Behni(400, [this](int k) {
        if (k == kKlik)
            Klik(1021);
    });
    ASSERT_GT(z.size(), 380u);
    const Snimek& pred = z[kKlik];
    const Real tVypadku = pred.t;

    EXPECT_EQ(pred.PocetHCC, 4);
    for (std::size_t k = kKlik + 1; k < z.size(); ++k)
        EXPECT_EQ(z[k].PocetHCC, 3) << k;

    // The pumps' delivery is the flow divided by the coolant density; before
    // the trip it is that of four pumps.
    const Real q0 = pred.QPO / pred.RoCRe;
    std::size_t bodu = 0;
    for (std::size_t k = kKlik + 1; k < z.size(); ++k) {
        const Real e = z[k].t - tVypadku;
        const Real podil = z[k].QPO / z[k].RoCRe / q0;
        if (e <= kNabeh) {
            ++bodu;
            EXPECT_NEAR(podil, 0.75L + (1 - std::sqrt(e / kNabeh)) / 4, 1e-3L) << k;
        } else {
            EXPECT_NEAR(podil, 0.75L, 1e-3L) << k;
        }
    }
    EXPECT_GE(bodu, 25u);
    EXPECT_NEAR(z.back().QPO / pred.QPO, 0.75L, 0.015L);

    // Settled over the last minute, at a lower power.
    constexpr Real kMinuta = 60;
    EXPECT_LE(Rozptyl(kMinuta, &Snimek::skupina5), 2);
    EXPECT_LT(Rozptyl(kMinuta, &Snimek::PRe), 0.04L * Prumer(kMinuta, &Snimek::PRe));
    EXPECT_LT(Rozptyl(kMinuta, &Snimek::TCRe1), 0.6L);
    EXPECT_LT(Rozptyl(kMinuta, &Snimek::TCRe2), 0.6L);
    EXPECT_LT(Rozptyl(kMinuta, &Snimek::pPO), 30e3L);
    const Real PRe = Prumer(kMinuta, &Snimek::PRe);
    EXPECT_LT(PRe, 2.25e9L);
    EXPECT_GT(PRe, 0.6L * pred.PRe);
    // The coolant carries away what the core makes, with a smaller flow.
    EXPECT_NEAR(Prumer(kMinuta, &Snimek::PRet) / PRe, 1, 0.01L);
    EXPECT_LT(Prumer(kMinuta, &Snimek::TCRe2), pred.TCRe2 - 2);
    EXPECT_LT(Prumer(kMinuta, &Snimek::TCRe1), pred.TCRe1);
    EXPECT_NEAR(Prumer(kMinuta, &Snimek::pPO), pred.pPO, 0.1e6L);

    EXPECT_EQ(Udalosti(), std::vector<std::string>{LS('A', 3)});
    ASSERT_EQ(outside.messages.size(), 1u);
    EXPECT_EQ(outside.messages[0].id, 203);
    EXPECT_TRUE(s.RZVTG);
    EXPECT_TRUE(s.GenVyp);
    ZadnaChyba();
}

// The operator closes the turbine's quick-closing valve with the protection
// button (2111). From the next model step no steam goes to the turbine, the
// high-pressure heater or the feedwater tank; the steam pressure rises, the
// dump to the condenser opens (its derivative action opens it while the
// pressure is still below its 6.6 MPa set-point but rising fast), the dump to
// the atmosphere helps above 6.9 MPa, and after a few minutes the pressure is
// held near 6.6 MPa by the condenser dump alone.
//
// The limit system: level C (19) takes the power below 1.2 GW at once. The
// recovering power rises fast enough for the low-period warning (10); the
// pressure, rising by about 0.1 MPa/s while the dumps open step by step each
// control step, passes 7.1 MPa (24); the power, recovering as the fuel cools,
// passes 1.2 GW again some 10 s after the trip, so 18 and 20 report a second
// time; the pressure peaks at about 7.3 MPa, just above it in this run (25).
// (Where the trip comes, after a few seconds or minutes at full power, moves
// the peak by some 0.05 MPa either way: it decides whether 25 acts.)
TEST_F(Prechody, TheTurbineTripRaisesTheSteamPressureUntilTheDumpsHoldIt)
{
    Behni(300, [this](int k) {
        if (k == kKlik)
            Klik(2111);
    });
    ASSERT_GT(z.size(), 280u);
    const Snimek& pred = z[kKlik];
    EXPECT_GT(pred.QVt, 1000);
    EXPECT_GT(pred.QVTO, 100);
    EXPECT_GT(pred.QTuv, 50);

    for (std::size_t k = kKlik + 1; k < z.size(); ++k) {
        EXPECT_EQ(z[k].QVt, 0) << k;
        EXPECT_EQ(z[k].QVTO, 0) << k;
        EXPECT_EQ(z[k].QTuv, 0) << k;
        EXPECT_FALSE(z[k].RZVTG) << k;
        EXPECT_FALSE(z[k].GenVyp) << k;
        EXPECT_LE(z[k].PReZad, 1.17e9L) << k;
    }

    // The pressure rises step by step to its peak.
    std::size_t vrchol = kKlik;
    for (std::size_t k = kKlik; k < z.size(); ++k)
        if (z[k].pSO > z[vrchol].pSO)
            vrchol = k;
    for (std::size_t k = kKlik + 1; k <= vrchol; ++k)
        EXPECT_GT(z[k].pSO, z[k - 1].pSO) << k;
    EXPECT_GT(z[vrchol].pSO, 7.3e6L);
    EXPECT_LT(z[vrchol].pSO, 7.4e6L);

    // The condenser dump opens in the step after the trip, while the pressure
    // rises, and stays open.
    EXPECT_EQ(pred.rPSK, 0);
    EXPECT_EQ(z[kKlik + 1].rPSK, 0);
    EXPECT_GT(z[kKlik + 2].rPSK, 0);
    EXPECT_LT(z[kKlik + 1].pSO, 6.6e6L); // what its step saw
    EXPECT_GT(z[kKlik + 1].pSO, pred.pSO);
    for (std::size_t k = kKlik + 2; k < z.size(); ++k) {
        EXPECT_GT(z[k].rPSK, 0) << k;
        EXPECT_GT(z[k].QPSK, 0) << k;
    }
    // The atmospheric dump takes the peak and has closed again.
    EXPECT_GT(z[vrchol].QPSA, 0);
    EXPECT_EQ(z.back().QPSA, 0);

    // Held by the condenser dump near 6.6 MPa over the last minute.
    for (const Snimek& x : z)
        if (x.t >= z.back().t - 60) {
            EXPECT_NEAR(x.pSO, 6.6e6L, 0.1e6L) << x.t;
            EXPECT_GT(x.QPSK, 300) << x.t;
            EXPECT_EQ(x.QPSA, 0) << x.t;
        }

    // The power: below 1.2 GW one step after level C, later settled below
    // the 1.17 GW the demand is held to without the turbine.
    EXPECT_LT(z[kKlik + 2].PRe, 1.2e9L);
    EXPECT_LT(Prumer(60, &Snimek::PRe), 1.17e9L);
    EXPECT_LT(Rozptyl(60, &Snimek::PRe), 20e6L);

    EXPECT_EQ(Udalosti(), (std::vector<std::string>{
                              OTG(3),
                              "Byl vypnut generátorový vypínač - příčinou je ochrana turbíny",
                              LS('A', 18),
                              LS('C', 19),
                              LS('A', 20),
                              LS('A', 21),
                              s.LangStr(516), // below 2700 MW a condensate pump stops
                              LS('B', 10),
                              LS('B', 24),    // pSO > 7.1 MPa
                              LS('A', 18),    // the power back above 1.2 GW
                              LS('A', 20),
                              LS('A', 25),    // pSO > 7.3 MPa
                          }));
    ZadnaChyba();
}

// Pressurizer heaters to manual (1041) and up to stage 5 (1042 four times,
// one per control step). The pressure stops its slow fall and rises by about
// 1.3 kPa/s (2.5 MW into some 40 t of saturated water and steam). It never
// gets near 16.7 MPa, where the automatic switching would put the heaters
// back to automatic: at 16.1 MPa, some five minutes on, the spray, still in
// automatic, steps up and brings it back below 16.0 MPa, so the heaters stay
// in manual at stage 5. The spray acts in the first step above 16.1 MPa, so
// the high-pressure cause 16 (2 s above 16.1 MPa) never acts either.
TEST_F(Prechody, HeatersAtStage5RaiseThePressureUntilTheAutomaticSprayCapsIt)
{
    Behni(360, [this](int k) {
        if (k == kKlik)
            Klik(1041);
        if (k > kKlik && k <= kKlik + 4)
            Klik(1042);
    });
    ASSERT_GT(z.size(), 350u);
    const Snimek& pred = z[kKlik];
    EXPECT_EQ(pred.eoko, 1);
    EXPECT_TRUE(pred.eokoAuto);
    for (int j = 1; j <= 5; ++j)
        EXPECT_EQ(z[kKlik + j].eoko, j) << j;
    for (std::size_t k = kKlik + 1; k < z.size(); ++k) {
        EXPECT_FALSE(z[k].eokoAuto) << k;
        EXPECT_LT(z[k].pPO, 16.7e6L) << k;
    }
    EXPECT_EQ(z.back().eoko, 5);

    // The first step in which the spray has stepped up.
    std::size_t sprcha = kKlik;
    while (sprcha < z.size() && z[sprcha].sprch == 1)
        ++sprcha;
    ASSERT_LT(sprcha, z.size());
    EXPECT_GT(z[sprcha - 1].pPO, 16.1e6L);
    EXPECT_LE(z[sprcha - 2].pPO, 16.1e6L);
    // Up to there the pressure has risen in every step since the heaters had
    // been at stage 5 for 15 s, by about 1.3 kPa/s on the whole.
    std::size_t od = kKlik + 20;
    for (std::size_t k = od + 1; k < sprcha; ++k)
        EXPECT_GT(z[k].pPO, z[k - 1].pPO) << k;
    const Real rychlost = (z[sprcha - 1].pPO - z[od].pPO) / (z[sprcha - 1].t - z[od].t);
    EXPECT_GT(rychlost, 1.1e3L);
    EXPECT_LT(rychlost, 1.5e3L);
    // Afterwards the spray keeps it below 16.11 MPa.
    for (std::size_t k = sprcha; k < z.size(); ++k) {
        EXPECT_LT(z[k].pPO, 16.11e6L) << k;
        EXPECT_GT(z[k].pPO, 15.9e6L) << k;
        EXPECT_TRUE(z[k].sprchAuto) << k;
    }

    EXPECT_EQ(Udalosti(), std::vector<std::string>{});
    EXPECT_TRUE(outside.messages.empty());
    ZadnaChyba();
}

// Pressurizer spray to manual (1031) and up to stage 3 (1032 twice, one per
// control step). The pressure falls by about 40 kPa/s; the heaters, still in
// automatic, step up against it. When it falls below 14.7 MPa the automatic
// switching puts the spray back to automatic (message 503), the spray
// automatic steps it down to stage 1 and the pressure recovers, by some
// 3 kPa/s with the heaters at stage 5.
TEST_F(Prechody, SprayAtStage3LowersThePressureUntilTheAutomaticSwitchingTakesItBack)
{
    Behni(60, [this](int k) {
        if (k == kKlik)
            Klik(1031);
        if (k > kKlik && k <= kKlik + 2)
            Klik(1032);
    });
    ASSERT_GT(z.size(), 58u);
    const Snimek& pred = z[kKlik];
    EXPECT_EQ(pred.sprch, 1);
    EXPECT_TRUE(pred.sprchAuto);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(z[kKlik + j].sprch, j) << j;
        EXPECT_FALSE(z[kKlik + j].sprchAuto) << j;
    }

    // The step in which the automatic switching took the spray back.
    std::size_t zpet = kKlik + 1;
    while (zpet < z.size() && !z[zpet].sprchAuto)
        ++zpet;
    ASSERT_LT(zpet, z.size());
    const std::size_t prepnuto = zpet - 1;
    EXPECT_LT(z[prepnuto].pPO, 14.7e6L);
    EXPECT_GE(z[prepnuto - 1].pPO, 14.7e6L);
    for (std::size_t k = kKlik + 1; k <= prepnuto; ++k)
        EXPECT_LT(z[k].pPO, z[k - 1].pPO) << k;
    EXPECT_LT(z[prepnuto].pPO, pred.pPO - 0.9e6L);
    // The heaters follow the falling pressure up to stage 5.
    EXPECT_EQ(pred.eoko, 1);
    EXPECT_EQ(z[prepnuto].eoko, 5);
    EXPECT_TRUE(z[prepnuto].eokoAuto);

    // Back in automatic the spray steps down, one stage per step.
    EXPECT_EQ(z[prepnuto].sprch, 3);
    EXPECT_EQ(z[prepnuto + 1].sprch, 2);
    EXPECT_EQ(z[prepnuto + 2].sprch, 1);
    for (std::size_t k = prepnuto + 2; k < z.size(); ++k)
        EXPECT_EQ(z[k].sprch, 1) << k;
    // The pressure turns and recovers.
    Real minimum = z[prepnuto].pPO;
    for (std::size_t k = prepnuto; k < z.size(); ++k)
        minimum = std::min(minimum, z[k].pPO);
    EXPECT_GT(minimum, 14.5e6L);
    EXPECT_GT(z.back().pPO, minimum + 50e3L);

    const std::string text = "Tlak v primárním okruhu < 14.7 MPa - sprcha KO do AUT.";
    EXPECT_EQ(Udalosti(), std::vector<std::string>{text});
    EXPECT_EQ(Udalosti(z[prepnuto + 1].radku), std::vector<std::string>{text});
    ASSERT_EQ(outside.messages.size(), 1u);
    EXPECT_EQ(outside.messages[0].text, text);
    EXPECT_EQ(outside.messages[0].colour, kBarvaZprava);
    EXPECT_EQ(outside.messages[0].id, 503);
    ZadnaChyba();
}
