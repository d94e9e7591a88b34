// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "FullPowerUnit.h"

#include "control/Blok.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

using namespace jaderna;
using jaderna::test::FullPowerUnit;
using jaderna::test::OutputRecorder;

namespace {

using Z = OutputRecorder::Zprava_;

} // namespace

// Rezimy only queues the breaker event in EventCalendar. The table shows it is posted when WElGen
// is zero or negative while GenVyp is set. It is not posted at 1 W, or when GenVyp is already
// false.
TEST(Koordinator, ReversePowerOpensTheBreakerAtZeroGeneratorPower)
{
    struct Pripad {
        Real WElGen;
        bool GenVyp;
        bool otevre;
    };
    const Pripad pripady[] = {{0, true, true}, {-1e6L, true, true}, {1, true, false}, {0, false, false}};
    for (const Pripad& p : pripady) {
        FullPowerUnit j;
        j.b.WElGen = p.WElGen;
        j.b.GenVyp = p.GenVyp;
        j.b.Koordinator.Rezimy(j.b);
        ASSERT_EQ(j.b.EventCalendar.Size(), p.otevre ? 1u : 0u);
        if (!p.otevre)
            continue;
        EXPECT_EQ(j.b.EventCalendar.Udalost(0).EventCode, 2121);
        EXPECT_EQ(j.b.EventCalendar.Udalost(0).Priority, 112);
        // Process runs the queued event against the block: GenVyp drops, and the messages L303 and
        // L304 are written in that order.
        j.b.EventCalendar.Process(j.b);
        EXPECT_FALSE(j.b.GenVyp);
        EXPECT_EQ(j.out.zpravy, (std::vector<Z>{Z{"L303", kBarvaZprava, 303}, Z{"L304", kBarvaZprava, 304}}));
    }
}

// CasPusobeni lies odstup seconds before CasSimulace. At 0 and 9.99 s the power mode is held, but
// at exactly 10 s it is not, so the hold lasts while odstup < 10.
TEST(Koordinator, PowerModeIsHeldForTenSecondsAfterTheLimitSystemActed)
{
    for (Real odstup : {0.0L, 9.99L, 10.0L}) {
        FullPowerUnit j;
        // The starting modes are the ones the hold replaces, so an unchanged mode shows that the
        // hold did not act.
        j.b.RegulatorBloku.RezimR = TRegulatorBloku::TeplotaR;
        j.b.RegulatorBloku.RezimTG = TRegulatorBloku::VykonTG;
        j.b.LimitSystem.CasPusobeni = j.b.CasSimulace - odstup;
        j.b.Koordinator.Rezimy(j.b);
        const bool drzi = odstup < 10;
        EXPECT_EQ(j.b.RegulatorBloku.GetRezimR(), drzi ? TRegulatorBloku::VykonR : TRegulatorBloku::TeplotaR);
        EXPECT_EQ(j.b.RegulatorBloku.GetRezimTG(), drzi ? TRegulatorBloku::TlakTG : TRegulatorBloku::VykonTG);
        // While held, PReZad is set to 0.99 × 3e9 = 2.97e9 W; otherwise it is expected to stay 0.
        EXPECT_EQ(j.b.PReZad, drzi ? 0.99L * 3e9L : 0);
    }
}

// With RZVTG cleared, Rezimy puts the turbine into RucniTG and drives five regulators to position
// 0, while RegPSA keeps its 60.
TEST(Koordinator, AClosedQuickClosingValveTakesTheTurbineOutOfRegulation)
{
    FullPowerUnit j;
    j.b.RZVTG = false;
    j.b.RegulatorBloku.RezimR = TRegulatorBloku::VykonR;
    j.b.RegulatorBloku.RezimTG = TRegulatorBloku::TlakTG;
    for (TRegulator* r : {static_cast<TRegulator*>(&j.b.RegTlakTG), &j.b.RegVykonTG, &j.b.RegNTO, &j.b.RegVTO,
                          &j.b.RegTUV, &j.b.RegPSA})
        r->SetPosition(60);
    // All four events are queued at time 100 with priority 128 before Rezimy runs, so that it
    // finds them.
    for (std::uint16_t kod : {1011, 1012, 2070, 1052})
        j.b.EventCalendar.Add(kod, 128, 100);
    j.b.Koordinator.Rezimy(j.b);
    EXPECT_EQ(j.b.RegulatorBloku.GetRezimTG(), TRegulatorBloku::RucniTG);
    EXPECT_EQ(j.b.RegTlakTG.GetPosition(), 0);
    EXPECT_EQ(j.b.RegVykonTG.GetPosition(), 0);
    EXPECT_EQ(j.b.RegNTO.GetPosition(), 0);
    EXPECT_EQ(j.b.RegVTO.GetPosition(), 0);
    EXPECT_EQ(j.b.RegTUV.GetPosition(), 0);
    EXPECT_EQ(j.b.RegPSA.GetPosition(), 60);
    // The turbine commands are consumed; the make-up arrow is left alone.
    ASSERT_EQ(j.b.EventCalendar.Size(), 4u);
    // Consumed events stay in the calendar with code 0 rather than being removed, which is why the
    // size is still 4. A multiset compares the codes without depending on their order.
    std::multiset<int> kody;
    for (std::size_t i = 0; i < 4; ++i)
        kody.insert(j.b.EventCalendar.Udalost(i).EventCode);
    EXPECT_EQ(kody, (std::multiset<int>{0, 0, 0, 1052}));
}

// Rampa moves PReZadR by 250 kW towards PReZad, never past it, when PRe lies outside ±1 % of
// PReZad. The result also goes to PReZadRamp and RegulatorR.PowerSetPoint.
TEST(Koordinator, TheRampMovesTheSetPointBy250kWPerStepOutsideTheBand)
{
    struct Pripad {
        Real PRe, PReZad, PReZadRamp;
        bool RZVTG;
        Real ocekavanaZad, ocekavanaR;
    };
    const Real r = 2.5e9L; // ramp value before the step
    // PRe 3e9 against a 2e9 demand is above the band, so 2.5e9 falls to 2.49975e9. PRe 2.01e9 is
    // 0.5 % above, inside the band, so PReZadR keeps its 7e8. With RZVTG false, the 3e9 demand is
    // cut to 1.17e9 while the ramp still steps up from 1e9.
    const Pripad pripady[] = {
        {3e9L, 2e9L, r, true, 2e9L, r - 250e3L},            // power above the band: down
        {1e9L, 2e9L, 1.5e9L, true, 2e9L, 1.5e9L + 250e3L},  // power below the band: up
        {1e9L, 2e9L, 2e9L - 100e3L, true, 2e9L, 2e9L},      // up, but not past the demand
        {3e9L, 2e9L, 2e9L + 100e3L, true, 2e9L, 2e9L},      // down, but not past the demand
        {2.01e9L, 2e9L, r, true, 2e9L, 7e8L},               // inside +-1 %: unchanged
        {1e9L, 3e9L, 1e9L, false, 1.17e9L, 1e9L + 250e3L},  // valve closed: demand clamped
        {1e9L, 3e9L, 1e9L, true, 3e9L, 1e9L + 250e3L},      // valve open: not clamped
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(static_cast<double>(p.PRe));
        FullPowerUnit j;
        j.b.PRe = p.PRe;
        j.b.PReZad = p.PReZad;
        j.b.PReZadRamp = p.PReZadRamp;
        // 7e8 marks an untouched PReZadR; only the in-band case expects to find it there.
        j.b.PReZadR = 7e8L;
        j.b.RZVTG = p.RZVTG;
        j.b.Koordinator.Rampa(j.b);
        EXPECT_EQ(j.b.PReZad, p.ocekavanaZad);
        EXPECT_EQ(j.b.PReZadR, p.ocekavanaR);
        EXPECT_EQ(j.b.RegulatorR.PowerSetPoint, p.ocekavanaR);
        // In the in-band case PReZadRamp is not compared, since only PReZadR carries the marker.
        if (p.ocekavanaR != 7e8L) {
            EXPECT_EQ(j.b.PReZadRamp, p.ocekavanaR);
        }
    }
}

// Starting at 2e9 with RZVTG false, each Rampa call cuts PReZad to 1.17e9. PRe 2e9 stays above
// that band, so PReZadR falls 250 kW per call, reaching 1.995e9 after 20 calls.
TEST(Koordinator, WithTheValveClosedTheDemandNeverExceeds117GW)
{
    FullPowerUnit j;
    j.b.RZVTG = false;
    j.b.PRe = 2e9L;
    j.b.PReZad = j.b.PReZadRamp = j.b.PReZadR = 2e9L;
    Real predchozi = j.b.PReZadR;
    for (int krok = 0; krok < 20; ++krok) {
        j.b.Koordinator.Rampa(j.b);
        EXPECT_LE(j.b.PReZad, 1.17e9L);
        EXPECT_EQ(predchozi - j.b.PReZadR, 250e3L); // one ramp step down per control step
        predchozi = j.b.PReZadR;
    }
}
