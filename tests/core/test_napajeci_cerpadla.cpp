// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The operator stops the running feedwater pumps one by one at full power.
//
// Two of the three feedwater pumps run at the start (pumps 1 and 2), pump 3
// stands in reserve. Each click (event 2001) stops the lowest-numbered pump
// that is running or starting. In a control step the limit system looks at
// the pump count first; the calendar carries out the click after it; then the
// automatic switching may start a standing pump (at most one per step: with
// one pump on above 1200 MW, with none above 90 MW), and such a start counts at
// once. So the limit system sees a stop only in the next control step, and a
// start made in the same step hides the stop from it altogether.
//
// The causes of the feedwater pumps (NC on = pumps running or starting):
//   27 A  NC on < 2 and PRe > 1.5 GW, or NC on = 0 and PRe > 90 MW
//   28 C  NC on < 2 and PRe > 2.25 GW (inserts the working group)
//   29 D  NC on = 0 and PRe > 1.2 GW (all rods in, end of the run)

#include "ScenarTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace jaderna;
using namespace jaderna::test;

namespace {

constexpr int kKlik = 5;             // control step of the first click
constexpr Real kNabeh = 27;          // s, start-up and run-down time of a pump
constexpr Real kEps = 1e-6L;         // s, rounding of the simulated time
constexpr Real k1200MW = 1.2e9L;
constexpr Real k1500MW = 1.5e9L;
constexpr Real k2250MW = 2.25e9L;

// What the hook sees at the start of control step k: the plant after the
// model steps, the pumps as the previous control step left them. The limit
// system of step k evaluates exactly this state.
struct Snimek {
    Real t, PRe, QNv, QNC, rQNN, kQNN, hPG;
    int NC;
    std::int32_t skupina5;
    std::size_t radku;

    // Delivery of the feedwater pump group (1.0 with the two nominal pumps),
    // as the model pumped it in its last step.
    Real Dodavka() const { return QNC / (kQNN * rQNN); }
};

class NapajeciCerpadla : public ScenarTest {
protected:
    // Runs until `konec` s; from control step kKlik on the operator stops one
    // feedwater pump every `rozestup` control steps, three times. z[k] is the
    // snapshot of control step k (z[0] unused).
    void Behni(int rozestup, Real konec)
    {
        z.resize(1);
        outside.onControlStep = [this, rozestup] {
            const int k = outside.controlSteps;
            z.push_back({s.CasSimulace, s.PRe, s.QNv, s.QNC, s.RegQNN.Position / s.RegQNN.Range(), s.kQNN, s.hPG,
                         s.CerpadlaNC.PocetBezicich(), s.RegulatorR.GroupPosition(5), outside.lines.size()});
            if (k >= kKlik && k <= kKlik + 2 * rozestup && (k - kKlik) % rozestup == 0)
                s.EventCalendar.Add(2001, kPrioritaOperator, s.CasSimulace);
        };
        outside.RunUntil(konec);
    }


    std::vector<std::pair<int, std::uint16_t>> Zpravy() const
    {
        std::vector<std::pair<int, std::uint16_t>> m;
        for (const auto& zprava : outside.messages)
            m.emplace_back(zprava.colour, zprava.id);
        return m;
    }

    // First control step after `od` whose snapshot shows more pumps on than
    // the step before it: the step in which the automatic switching started one.
    std::size_t Rozbeh(std::size_t od) const
    {
        for (std::size_t k = od; k + 1 < z.size(); ++k)
            if (z[k + 1].NC > z[k].NC)
                return k;
        return z.size();
    }

    std::vector<Snimek> z;
};

} // namespace

// One click per control step, the fastest an operator can go.
//
// Step kKlik: pump 1 stops; the automatic switching sees one pump on at full
// power and starts the reserve pump 3 in the same step. Its start-up and the
// run-down of pump 1 follow the same square-root curve from the same moment,
// so the delivery stays exactly at the nominal flow and the limit system never
// learns of the first stop.
// Step kKlik+1: pump 2 stops; no pump stands (1 runs down, 3 starts), so no
// start.
// Step kKlik+2: the limit system sees one pump at full power: 27 (A) and 28
// (C, the working group goes in). Then the click stops pump 3, which had been
// starting for two steps: it runs down for as long as it had started up.
// Can 29 (D) act? It needs no pump on while the limit system evaluates, which
// first happens in step kKlik+3 - after level C has already taken the power
// below 1.2 GW - and lasts only until pump 3 has run down (about 2 s) and is
// started again by the rule for no pump on. The power recovers after the
// insertion (the fuel and the coolant cool down, with their time constants
// of several seconds), but stays below 1.2 GW for those steps: 29 does not
// act (in the run measured: 880, 930, 983 MW).
// Afterwards the power recovers to about 1.4 GW over some 15 s; on the way
// its period falls below 40 s twice (the low-period warning 10, twice), but
// it stays below 1.5 GW, so 27 does not act again. 27 s after the first click
// pump 1 has run down, stands, and is started by the rule for one pump on
// above 1200 MW.
// The window ends at 52 s, while pump 1 is still running up. Later on (at
// about 62 s) the turbine valve, which the pressure regulator has been closing
// step by step since the steam pressure fell, is shut and the reverse-power
// protection opens the breaker; that belongs to the turbine regulation, not to
// the pumps.
TEST_F(NapajeciCerpadla, StoppedOnePerControlStepTheLimitSystemInsertsTheWorkingGroupButLevelDNeverActs)
{
    Behni(1, 52);
    ASSERT_GT(z.size(), 45u);
    const Snimek& pred = z[kKlik];

    // Pump count as each step's limit system saw it.
    EXPECT_EQ(pred.NC, 2);
    EXPECT_EQ(z[kKlik + 1].NC, 2); // pump 1 stopped, reserve started
    EXPECT_EQ(z[kKlik + 2].NC, 1); // pump 2 stopped
    EXPECT_EQ(z[kKlik + 3].NC, 0); // the reserve stopped while starting
    const std::size_t r = Rozbeh(kKlik + 3); // pump 3 started again
    ASSERT_LT(r, z.size());
    const std::size_t p = Rozbeh(r + 1);     // pump 1 started again
    ASSERT_LT(p, z.size());
    for (std::size_t k = kKlik + 3; k <= r; ++k)
        EXPECT_EQ(z[k].NC, 0) << k;
    for (std::size_t k = r + 1; k <= p; ++k)
        EXPECT_EQ(z[k].NC, 1) << k;
    for (std::size_t k = p + 1; k < z.size(); ++k)
        EXPECT_EQ(z[k].NC, 2) << k;

    // Pump 3 had started up for e seconds when it was stopped; it stands again
    // e seconds later and is started in the first control step after that.
    const Real e = z[kKlik + 2].t - z[kKlik].t;
    EXPECT_GT(z[r].t, z[kKlik + 2].t + e - kEps);
    EXPECT_LE(z[r - 1].t, z[kKlik + 2].t + e + kEps);
    // Pump 1 stands 27 s after its stop and starts in the first step after.
    EXPECT_GT(z[p].t, z[kKlik].t + kNabeh - kEps);
    EXPECT_LE(z[p - 1].t, z[kKlik].t + kNabeh + kEps);
    EXPECT_GT(z[p].PRe, k1200MW); // the rule for one pump on

    // Why level D never acts: whenever no pump was on, the power was below 1.2 GW.
    std::size_t bezNC = 0;
    for (std::size_t k = 1; k < z.size(); ++k) {
        if (z[k].NC == 0) {
            ++bezNC;
            EXPECT_LT(z[k].PRe, k1200MW) << k;
        }
    }
    EXPECT_GE(bezNC, 2u);

    // Power: still full when the limit system sees the loss, the working group
    // fully in and the power below 1.2 GW one step later; it recovers
    // somewhat but stays about half.
    EXPECT_GT(z[kKlik + 2].PRe, k2250MW);
    EXPECT_EQ(z[kKlik + 2].skupina5, pred.skupina5);
    EXPECT_EQ(z[kKlik + 3].skupina5, 0);
    EXPECT_LT(z[kKlik + 3].PRe, k1200MW);
    for (std::size_t k = kKlik + 3; k < z.size(); ++k)
        EXPECT_LT(z[k].PRe, 1.6e9L) << k;
    EXPECT_LT(z.back().PRe, 0.5L * pred.PRe);

    // Pump delivery. Through the swap of pump 1 for the reserve it stays at
    // the nominal flow; the stop of pump 2 takes its share away along
    // 1 - sqrt(e/27).
    EXPECT_NEAR(pred.Dodavka(), 1, 1e-12L);
    EXPECT_NEAR(z[kKlik + 1].Dodavka(), 1, 1e-12L);
    const Real e2 = z[kKlik + 2].t - z[kKlik + 1].t;
    EXPECT_NEAR(z[kKlik + 2].Dodavka(), 1 - std::sqrt(e2 / kNabeh) / 2, 1e-12L);
    // Once pumps 1 and 2 have run down and pump 3 has run up, the delivery is
    // pump 3's half plus pump 1 running up along sqrt(e/27).
    std::size_t bodu = 0;
    for (std::size_t k = p + 1; k < z.size(); ++k) {
        if (z[k].t <= z[r].t + kNabeh + 0.1L || z[k].t <= z[kKlik + 1].t + kNabeh + 0.1L)
            continue;
        ++bodu;
        EXPECT_NEAR(z[k].Dodavka(), (1 + std::sqrt((z[k].t - z[p].t) / kNabeh)) / 2, 1e-12L) << k;
    }
    EXPECT_GE(bodu, 10u);
    EXPECT_GT(z.back().Dodavka(), 0.9L);

    // Feedwater flow into the steam generator: down to about 60 % while the
    // pumps run down, then up again as the started pumps run up, above its
    // value before the clicks (the feedwater valve has opened meanwhile).
    Real minQNv = pred.QNv;
    std::size_t kMin = kKlik;
    for (std::size_t k = kKlik; k < z.size(); ++k)
        if (z[k].QNv < minQNv) {
            minQNv = z[k].QNv;
            kMin = k;
        }
    EXPECT_LT(minQNv, 0.65L * pred.QNv);
    EXPECT_GT(kMin, r);
    EXPECT_LE(kMin, p + 1);
    for (std::size_t k = p + 1; k < z.size(); ++k)
        EXPECT_GT(z[k].QNv, z[k - 1].QNv) << k;
    EXPECT_GT(z.back().QNv, pred.QNv);

    // Steam-generator level: falls while the feedwater is short, the
    // feedwater valve opens against it, then it rises again (by some 10 mm/s
    // at the end of the window); it stays inside the limits of cause 26
    // (2.08 m) and of the turbine protection (2.85 m).
    Real minhPG = pred.hPG;
    for (const Snimek& x : z)
        if (x.t > 0)
            minhPG = std::min(minhPG, x.hPG);
    EXPECT_LT(minhPG, pred.hPG - 0.04L);
    EXPECT_GT(z.back().hPG, minhPG + 0.1L);
    EXPECT_GT(z.back().hPG - z[z.size() - 5].hPG, 0.015L);
    for (std::size_t k = 1; k < z.size(); ++k) {
        EXPECT_GT(z[k].hPG, 2.08L) << k;
        EXPECT_LT(z[k].hPG, 2.85L) << k;
    }
    Real maxrQNN = 0;
    for (const Snimek& x : z)
        maxrQNN = std::max(maxrQNN, x.rQNN);
    EXPECT_GT(maxrQNN, pred.rQNN + 0.15L);

    // Exactly these lines: the limit system in the step after the second
    // stop, the automatic switching's reports in between.
    EXPECT_EQ(Udalosti(z[kKlik + 1].radku), std::vector<std::string>{s.LangStr(517)});
    EXPECT_EQ(Udalosti(z[kKlik + 3].radku),
              (std::vector<std::string>{s.LangStr(517), LS('A', 27), LS('C', 28)}));
    EXPECT_EQ(Udalosti(), (std::vector<std::string>{
                              s.LangStr(517), // the reserve pump 3 (step kKlik)
                              LS('A', 27),
                              LS('C', 28),
                              s.LangStr(516), // below 1200 MW a condensate pump stops
                              s.LangStr(517), // pump 3 again, after its short run-down
                              LS('B', 10),    // the recovering power rises fast
                              LS('B', 10),    // and once more
                              s.LangStr(517), // pump 1, 27 s after its stop
                          }));
    EXPECT_EQ(Udalosti(z[r + 1].radku).back(), s.LangStr(517));
    EXPECT_EQ(Udalosti(z[p + 1].radku).back(), s.LangStr(517));
    EXPECT_EQ(Zpravy(), (std::vector<std::pair<int, std::uint16_t>>{
                            {kBarvaZprava, 517},
                            {kBarvaLimit, 227},
                            {kBarvaLimit, 228},
                            {kBarvaZprava, 516},
                            {kBarvaZprava, 517},
                            {kBarvaLimit, 210},
                            {kBarvaLimit, 210},
                            {kBarvaZprava, 517},
                        }));
    EXPECT_EQ(outside.messages[0].text, "Zapnutí napájecího čerpadla při dosažení meze výkonu reaktoru");

    EXPECT_TRUE(s.RZVTG);
    EXPECT_TRUE(s.GenVyp);
    EXPECT_EQ(s.LastRunEnd(), Simulator::RunEnd::Stopped);
    EXPECT_TRUE(outside.warnings.empty());
}

// Three control steps between the clicks. The reserve pump has been starting
// for about 6 s when it is stopped, so it runs down for about 6 s; meanwhile
// no pump is on and the power, recovering after level C, passes 1.2 GW:
// cause 29 acts, level D inserts all rods and ends the run. Stopping the pumps
// a little slower than one per step is thus what trips the reactor. (Two
// steps apart, the reserve runs down for about 4 s, and the power, which
// takes some 15 s to recover, is still below 1.2 GW when it is started again:
// no D.)
TEST_F(NapajeciCerpadla, StoppedThreeStepsApartTheReserveRunsDownTooLongAndLevelDEndsTheRun)
{
    constexpr int kRozestup = 3;
    Behni(kRozestup, 60);
    ASSERT_GT(z.size(), kKlik + 2 * kRozestup + 3u);

    EXPECT_EQ(z[kKlik + kRozestup].NC, 2);
    EXPECT_EQ(z[kKlik + kRozestup + 1].NC, 1);
    EXPECT_GT(z[kKlik + kRozestup + 1].PRe, k2250MW);
    EXPECT_EQ(z[kKlik + 2 * kRozestup + 1].NC, 0);

    // The step in which D acted is the last one of the run, while the
    // reserve, started at the first click, still runs down from the third.
    const Snimek& d = z.back();
    const Snimek& treti = z[kKlik + 2 * kRozestup];
    EXPECT_EQ(d.NC, 0);
    EXPECT_GT(d.PRe, k1200MW);
    EXPECT_LT(d.t - treti.t, treti.t - z[kKlik].t);
    for (std::size_t k = kKlik + kRozestup + 2; k + 1 < z.size(); ++k)
        EXPECT_LT(z[k].PRe, k1200MW) << k;

    EXPECT_EQ(s.LastRunEnd(), Simulator::RunEnd::LimitD);
    for (int g = 1; g <= 5; ++g)
        EXPECT_EQ(s.RegulatorR.GroupPosition(g), 0) << g;
    EXPECT_FALSE(s.RZVTG);
    EXPECT_FALSE(s.GenVyp);

    // Level D also trips the turbine (protection cause 1).
    EXPECT_EQ(Udalosti(), (std::vector<std::string>{
                              s.LangStr(517),
                              LS('A', 27),
                              LS('C', 28),
                              s.LangStr(516),
                              LS('A', 27), // no pump on: 27 again, by its second condition
                              LS('B', 10), // the recovering power rises fast
                              LS('D', 29),
                              OTG(1),
                              "Byl vypnut generátorový vypínač - příčinou je ochrana turbíny",
                              s.LangStr(309),
                          }));
    EXPECT_EQ(Udalosti(z[kKlik + 2 * kRozestup + 2].radku).back(), LS('A', 27));
    EXPECT_EQ(Zpravy(), (std::vector<std::pair<int, std::uint16_t>>{
                            {kBarvaZprava, 517},
                            {kBarvaLimit, 227},
                            {kBarvaLimit, 228},
                            {kBarvaZprava, 516},
                            {kBarvaLimit, 227},
                            {kBarvaLimit, 210},
                            {kBarvaLimit, 229},
                            {kBarvaLimit, 251},
                            {kBarvaZprava, 303},
                            {kBarvaZprava, 305},
                            {kBarvaLimit, 309},
                        }));
    EXPECT_TRUE(outside.warnings.empty());
}
