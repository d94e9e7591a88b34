// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// Scenarios through the real run loop: an operator's click posts its event in
// the control step's message processing, stamped with the current simulated
// time, and the limit system, the turbine protections, the coordinator and the
// event calendar act on the full plant model in the same control step.

#include "ScenarTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace jaderna;
using namespace jaderna::test;

namespace {

constexpr int kKlik = 5;                // control step in which the operator acts
constexpr Real kPReTriHCC = 2.25e9L;    // W, what three main circulation pumps carry

class Scenar : public ScenarTest {
protected:
    std::string VypinacVypnut(int pricina) const { return s.LangStr(303) + s.LangStr(pricina); }

    std::array<std::int32_t, 5> Tyce() const
    {
        std::array<std::int32_t, 5> p{};
        for (int g = 1; g <= 5; ++g)
            p[g - 1] = s.RegulatorR.GroupPosition(g);
        return p;
    }
    static std::int32_t Soucet(const std::array<std::int32_t, 5>& p)
    {
        std::int32_t n = 0;
        for (std::int32_t x : p)
            n += x;
        return n;
    }

};

// What the hook sees at the start of a control step: the plant after the model
// steps and the control objects as the previous control step left them.
struct Snimek {
    Real t, PRe, PReZad, PReHCCDost, nTG, pSO, WElGen;
    std::uint8_t PocetHCCVykon;
    std::array<std::int32_t, 5> tyce;
    std::array<bool, 4> pusobi;
    bool RZVTG, GenVyp;
    std::size_t radku;
};

} // namespace

TEST_F(Scenar, TheLimitSystemAButtonActsInExactlyOneControlStep)
{
    std::vector<Snimek> z(1); // z[k]: at the hook of control step k
    outside.onControlStep = [&] {
        z.push_back({s.CasSimulace, s.PRe, s.PReZad, s.PReHCCDost, s.nTG, s.pSO, s.WElGen, s.PocetHCCVykon, Tyce(),
                     s.LimitSystem.Pusobi, s.RZVTG, s.GenVyp, outside.lines.size()});
        if (outside.controlSteps == kKlik)
            Klik(1070, kPrioritaLimitA);
    };
    outside.RunUntil(12);
    ASSERT_GE(z.size(), kKlik + 3u);

    // Level A acts in the step of the click and in no other.
    for (std::size_t k = 2; k < z.size(); ++k)
        EXPECT_EQ(z[k].pusobi, (std::array<bool, 4>{k == kKlik + 1, false, false, false})) << k;

    // In that step the limit system inserts the working group (5) by one move;
    // the coordinator holds the reactor in power mode with the demand 1 % below
    // the power, so the reactor regulator moves it in by one move as well, in
    // that step and in each of the next 10 s.
    const auto posun = [&](int k) { return Soucet(z[k].tyce) - Soucet(z[k + 1].tyce); };
    EXPECT_EQ(posun(kKlik), 2 * TRegulator_R::kKrok);
    EXPECT_EQ(posun(kKlik + 1), TRegulator_R::kKrok);
    EXPECT_EQ(posun(kKlik + 2), TRegulator_R::kKrok);
    for (std::size_t k = kKlik; k < z.size(); ++k)
        EXPECT_EQ((std::array<std::int32_t, 4>{z[k].tyce[0], z[k].tyce[1], z[k].tyce[2], z[k].tyce[3]}),
                  (std::array<std::int32_t, 4>{350, 350, 350, 350}));
    EXPECT_LT(z.back().PRe, z[kKlik].PRe);

    EXPECT_EQ(Udalosti(), std::vector<std::string>{LS('A', 6)});
    ASSERT_EQ(outside.messages.size(), 1u);
    EXPECT_EQ(outside.messages[0].text, s.LangStr(200) + " A: " + s.TextById(206));
    EXPECT_EQ(outside.messages[0].colour, kBarvaLimit);
    EXPECT_EQ(outside.messages[0].id, 206);
    EXPECT_EQ(s.LimitSystem.CasPusobeni, z[kKlik].t);
}

TEST_F(Scenar, TheLimitSystemDButtonEndsTheRunWithAllRodsIn)
{
    outside.onControlStep = [&] {
        if (outside.controlSteps == kKlik)
            Klik(1073, kPrioritaLimitD);
    };
    outside.RunUntil(30);

    EXPECT_EQ(s.LastRunEnd(), Simulator::RunEnd::LimitD);
    EXPECT_EQ(outside.controlSteps, kKlik); // the run ends after the pass of the click
    EXPECT_EQ(Tyce(), (std::array<std::int32_t, 5>{0, 0, 0, 0, 0}));

    // Level D also trips the turbine (protection cause 1), which closes the
    // quick-closing valve and opens the generator breaker.
    EXPECT_FALSE(s.RZVTG);
    EXPECT_FALSE(s.GenVyp);
    EXPECT_EQ(Udalosti(), (std::vector<std::string>{
                              LS('D', 8),
                              OTG(1),
                              "Byl vypnut generátorový vypínač - příčinou je ochrana turbíny",
                              s.LangStr(309),
                          }));
    std::vector<std::pair<int, std::uint16_t>> zpravy;
    for (const auto& m : outside.messages)
        zpravy.emplace_back(m.colour, m.id);
    EXPECT_EQ(zpravy, (std::vector<std::pair<int, std::uint16_t>>{
                          {kBarvaLimit, 208}, {kBarvaLimit, 251}, {kBarvaZprava, 303}, {kBarvaZprava, 305},
                          {kBarvaLimit, 309}}));
    EXPECT_EQ(outside.messages.back().text, "Zapůsobení limitačního systému D - běh simulace byl ukončen.");
}

// One of the four main circulation pumps trips. What the model does:
// - from the next control step three pumps run, the power is above the
//   2250 MW they carry and the reactor is still rated for four: cause 3
//   (level A) acts, inserting the working group one move per step, and the
//   coordinator lowers the demand with the power, so the reactor regulator
//   adds one move of its own;
// - the cause ends when the power has fallen below 2250 MW once: the model
//   then rates the reactor for three pumps for good;
// - causes 1 and 9 compare the power with what the running and running-down
//   pumps carry. The tripped pump runs down for 27 s and counts until then,
//   so the limits stay at 104 % and 102 % of 3000 MW, above the power. When
//   the run-down ends they fall to 104 % and 102 % of 2250 MW, but by then
//   the power is already well below them: neither cause acts.
TEST_F(Scenar, AMainCirculationPumpTripIsLimitedByCause3Only)
{
    std::vector<Snimek> z(1);
    std::vector<bool> pricina3(1);
    outside.onControlStep = [&] {
        z.push_back({s.CasSimulace, s.PRe, s.PReZad, s.PReHCCDost, s.nTG, s.pSO, s.WElGen, s.PocetHCCVykon, Tyce(),
                     s.LimitSystem.Pusobi, s.RZVTG, s.GenVyp, outside.lines.size()});
        pricina3.push_back(s.LimitSystem.Priciny[3].Aktivni); // as the previous step left it
        if (outside.controlSteps == kKlik)
            Klik(1021);
    };
    outside.RunUntil(60);
    ASSERT_GT(z.size(), 50u);
    EXPECT_EQ(s.CerpadlaHCC.PocetBezicich(), 3);

    // Active from the step after the trip, without a gap, then never again.
    std::size_t konec = kKlik + 1;
    while (konec + 1 < z.size() && pricina3[konec + 1])
        ++konec;
    EXPECT_FALSE(pricina3[kKlik + 1]);  // the step of the click: the pump stops after the evaluation
    EXPECT_TRUE(pricina3[kKlik + 2]);   // acts in the next step
    EXPECT_GE(konec, kKlik + 6u);       // and for a while
    for (std::size_t k = konec + 1; k < z.size(); ++k)
        EXPECT_FALSE(pricina3[k]) << k;

    for (std::size_t k = kKlik + 1; k < konec; ++k) {
        // While it acts the rods move in every step and the reactor is still
        // rated for four pumps.
        EXPECT_GE(Soucet(z[k].tyce) - Soucet(z[k + 1].tyce), 2 * TRegulator_R::kKrok) << k;
        EXPECT_EQ(z[k].PocetHCCVykon, 4) << k;
    }
    // It ends because the power fell below what three pumps carry.
    for (std::size_t k = konec + 1; k < z.size(); ++k)
        EXPECT_EQ(z[k].PocetHCCVykon, 3) << k;
    EXPECT_LT(z.back().PRe, kPReTriHCC);
    EXPECT_GT(z.back().PRe, 1e9L); // limited, not shut down
    EXPECT_LT(z.back().PReZad, kPReTriHCC);

    // The run-down ends 27 s after the trip; the power is then below 102 %
    // of what three pumps carry.
    std::size_t dobeh = kKlik + 1;
    while (dobeh < z.size() && z[dobeh].PReHCCDost == 3e9L)
        ++dobeh;
    ASSERT_LT(dobeh, z.size());
    EXPECT_EQ(z[dobeh].PReHCCDost, kPReTriHCC);
    EXPECT_GE(z[dobeh].t - z[kKlik].t, 27);
    EXPECT_LT(z[dobeh].t - z[kKlik].t, 28.5L);
    EXPECT_LT(z[dobeh].PRe, 1.02L * kPReTriHCC);

    // Exactly one line and one message, nothing of the turbine protections.
    EXPECT_EQ(Udalosti(), std::vector<std::string>{LS('A', 3)});
    ASSERT_EQ(outside.messages.size(), 1u);
    EXPECT_EQ(outside.messages[0].text,
              "Působení limitačního systému A: Výpadek jednoho hlavního cirkulačního čerpadla ze čtyř");
    EXPECT_EQ(outside.messages[0].colour, kBarvaLimit);
    EXPECT_EQ(outside.messages[0].id, 203);
    EXPECT_TRUE(s.RZVTG);
    EXPECT_TRUE(s.GenVyp);
}

// The operator presses the turbine protection button at full power.
TEST_F(Scenar, TheTurbineProtectionButtonTripsTheTurbineAndTheLimitSystemFollows)
{
    std::vector<Snimek> z(1);
    std::vector<std::array<bool, 4>> priciny18az21(1);
    outside.onControlStep = [&] {
        z.push_back({s.CasSimulace, s.PRe, s.PReZad, s.PReHCCDost, s.nTG, s.pSO, s.WElGen, s.PocetHCCVykon, Tyce(),
                     s.LimitSystem.Pusobi, s.RZVTG, s.GenVyp, outside.lines.size()});
        std::array<bool, 4> a{};
        for (int i = 0; i < 4; ++i)
            a[i] = s.LimitSystem.Priciny[18 + i].Aktivni;
        priciny18az21.push_back(a);
        if (outside.controlSteps == kKlik)
            Klik(2111);
    };
    outside.RunUntil(30);
    ASSERT_GT(z.size(), kKlik + 20u);

    // In the step of the click: the protection consumes the button, closes the
    // quick-closing valve and opens the breaker. In the next step the power is
    // still near 3 GW: causes 18 to 21 all act, 19 (level C) inserts the
    // working group, which brings the power below 1.2 GW in the step after.
    EXPECT_EQ(Udalosti(z[kKlik + 3].radku), (std::vector<std::string>{
                                                OTG(3),
                                                VypinacVypnut(305),
                                                LS('A', 18),
                                                LS('C', 19),
                                                LS('A', 20),
                                                LS('A', 21),
                                                // the power falls below 2700 MW: the
                                                // automatic switching stops a condensate pump
                                                s.LangStr(516),
                                            }));
    EXPECT_GT(z[kKlik + 1].PRe, kPReTriHCC);
    EXPECT_EQ(priciny18az21[kKlik + 2], (std::array<bool, 4>{true, true, true, true}));
    EXPECT_LT(z[kKlik + 2].PRe, 1.2e9L);
    EXPECT_EQ(priciny18az21[kKlik + 3], (std::array<bool, 4>{}));
    EXPECT_EQ(z[kKlik + 2].tyce[4], 0);

    // Later on: the protection stays silent with the valve closed, the breaker
    // is not reported again, and no level C or D acts again.
    std::size_t otg = 0, vypinac = 0, c = 0, d = 0;
    for (const std::string& u : Udalosti()) {
        otg += u.starts_with("OTG:");
        vypinac += u.starts_with(s.LangStr(303));
        c += u.starts_with("LS: C");
        d += u.starts_with("LS: D");
    }
    EXPECT_EQ(otg, 1u);
    EXPECT_EQ(vypinac, 1u);
    EXPECT_EQ(c, 1u);
    EXPECT_EQ(d, 0u);
    EXPECT_EQ(s.LastRunEnd(), Simulator::RunEnd::Stopped);

    ASSERT_GE(outside.messages.size(), 3u);
    EXPECT_EQ(outside.messages[0].text, "Ochrana turbíny:  Tlačítko ochrany turbogenerátoru");
    EXPECT_EQ(outside.messages[0].colour, kBarvaLimit);
    EXPECT_EQ(outside.messages[0].id, 253);
    EXPECT_EQ(outside.messages[1].id, 303);
    EXPECT_EQ(outside.messages[2].id, 305);
    EXPECT_EQ(outside.messages[2].text, s.LangStr(305));

    // The turbine is off the steam and off the grid from the next step on;
    // the demand stays within 1.17 GW, the turbine runs down, the steam
    // pressure rises and the power falls.
    for (std::size_t k = kKlik + 1; k < z.size(); ++k) {
        EXPECT_FALSE(z[k].RZVTG) << k;
        EXPECT_FALSE(z[k].GenVyp) << k;
        EXPECT_LE(z[k].PReZad, 1.17e9L) << k;
        EXPECT_EQ(z[k].WElGen, 0) << k;
    }
    EXPECT_LE(s.PReZad, 1.17e9L);
    EXPECT_LT(z.back().nTG, 3000);
    EXPECT_GT(z.back().pSO, z[kKlik].pSO);
    EXPECT_LT(z.back().PRe, 1.5e9L);
}

// The operator opens the breaker at full power and tries to close it again.
// The model holds the speed only while on the grid and recomputes it in every
// model step; the calendar runs after the message processing of the same
// control step, so a speed set in the hook is the one the breaker sees.
TEST_F(Scenar, TheBreakerClosesOnlyNearSynchronousSpeed)
{
    std::vector<Snimek> z(1);
    outside.onControlStep = [&] {
        z.push_back({s.CasSimulace, s.PRe, s.PReZad, s.PReHCCDost, s.nTG, s.pSO, s.WElGen, s.PocetHCCVykon, Tyce(),
                     s.LimitSystem.Pusobi, s.RZVTG, s.GenVyp, outside.lines.size()});
        if (outside.controlSteps == kKlik)
            Klik(2121);
        if (outside.controlSteps == kKlik + 2) {
            s.nTG = 2969;
            Klik(2120);
        }
        if (outside.controlSteps == kKlik + 3) {
            s.nTG = 2970;
            Klik(2120);
        }
        if (outside.controlSteps == kKlik + 5)
            s.Stop();
    };
    outside.RunUntil(100);
    ASSERT_EQ(z.size(), kKlik + 6u);

    // Off the grid at full steam the turbine speeds up at once, by about
    // 280/min in the first second (its speed equation: towards 25 500/min
    // with a time constant of 80 s), short of the 3320/min of the overspeed
    // protection.
    EXPECT_FALSE(z[kKlik + 1].GenVyp);
    EXPECT_GT(z[kKlik + 1].nTG, 3250);
    EXPECT_LT(z[kKlik + 1].nTG, 3320);
    EXPECT_EQ(z[kKlik + 1].WElGen, 0);
    // Refused at 2969/min, closed at 2970/min and then held at 3000/min.
    EXPECT_FALSE(z[kKlik + 3].GenVyp);
    EXPECT_TRUE(z[kKlik + 4].GenVyp);
    EXPECT_EQ(z[kKlik + 4].nTG, 3000);

    // Opened by hand: LS 20/21 and protection cause 2 act in the next step;
    // the protection closes the quick-closing valve before the speed reaches
    // the overspeed protection (cause 4), so LS 18/19 follow. The closing at 2969/min leaves
    // no line. With the valve closed the generator takes power from the grid:
    // the reverse-power protection opens the breaker again one step after it
    // closed.
    EXPECT_EQ(Udalosti(), (std::vector<std::string>{
                              "Byl vypnut generátorový vypínač - ručním zásahem",
                              LS('A', 20),
                              LS('A', 21),
                              OTG(2),
                              LS('A', 18),
                              LS('C', 19),
                              s.LangStr(301),
                              s.LangStr(516), // a condensate pump stopped below 2700 MW
                              VypinacVypnut(304),
                          }));
    EXPECT_FALSE(s.GenVyp);
    std::vector<std::uint16_t> vypinac;
    for (const auto& m : outside.messages) {
        if (301 <= m.id && m.id <= 306) {
            EXPECT_EQ(m.colour, kBarvaZprava);
            EXPECT_EQ(m.text, s.LangStr(m.id));
            vypinac.push_back(m.id);
        }
    }
    EXPECT_EQ(vypinac, (std::vector<std::uint16_t>{303, 306, 302, 301, 303, 304}));
}

TEST_F(Scenar, ReversePowerOpensTheBreakerAtZeroGeneratorPower)
{
    std::vector<Snimek> z(1);
    outside.onControlStep = [&] {
        z.push_back({s.CasSimulace, s.PRe, s.PReZad, s.PReHCCDost, s.nTG, s.pSO, s.WElGen, s.PocetHCCVykon, Tyce(),
                     s.LimitSystem.Pusobi, s.RZVTG, s.GenVyp, outside.lines.size()});
        if (outside.controlSteps == kKlik - 1)
            s.WElGen = 1; // 1 W to the grid: still forward power
        if (outside.controlSteps == kKlik)
            s.WElGen = 0; // the generator no longer delivers
    };
    outside.RunUntil(8);

    EXPECT_TRUE(z[kKlik].GenVyp);
    EXPECT_FALSE(z[kKlik + 1].GenVyp);
    EXPECT_GT(z[kKlik + 1].nTG, 3000); // off the grid with full steam: speeds up
    EXPECT_EQ(Udalosti(z[kKlik + 1].radku),
              std::vector<std::string>{"Byl vypnut generátorový vypínač - příčinou je zpětná watová ochrana"});
    ASSERT_GE(outside.messages.size(), 2u);
    EXPECT_EQ(outside.messages[0].id, 303);
    EXPECT_EQ(outside.messages[1].id, 304);
    EXPECT_EQ(outside.messages[1].colour, kBarvaZprava);
}
