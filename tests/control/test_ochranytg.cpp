// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "FullPowerUnit.h"

#include "control/Blok.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace jaderna;
using jaderna::test::FullPowerUnit;
using jaderna::test::OutputRecorder;

namespace {

using Z = OutputRecorder::Zprava_;

} // namespace

// Priciny holds 8 entries whose texts are based on id 250. The third-language text of entry 7 is
// checked explicitly, and a Blok without outlets again has no texts.
TEST(OchranyTG, TextsAreReadInAllThreeLanguagesWhenTheOutletsAreAttached)
{
    FullPowerUnit j;
    ASSERT_EQ(j.b.OchranyTG.Priciny.size(), 8u);
    jaderna::test::OcekavejTextyPricin(j.b.OchranyTG.Priciny, 250, j.out);
    EXPECT_EQ(j.b.OchranyTG.Priciny[7].Text[2], "T20257");

    Blok holy; // no outlets attached: no texts
    EXPECT_EQ(holy.OchranyTG.Priciny[1].Text[0], "");
}

TEST(OchranyTG, CauseConditions)
{
    struct Pripad {
        const char* nazev;
        std::function<void(Blok&)> porucha;
        std::set<int> hned;
        std::set<int> pozde;
    };
    // The table fixes these boundaries. An open breaker trips above 1.2 GW but not at 1.2 GW. nTG
    // 3320 is quiet and 3321 trips. hKond exactly at kHladinaKondenzatoru is quiet. The steam
    // generator level and steam pressure causes act only at the second evaluation. Both button
    // events act only in the first.
    const Pripad pripady[] = {
        {"limit system D", [](Blok& b) { b.EventCalendar.Add(1073, 32, 100); }, {1}, {}},
        {"breaker open above 1.2 GW", [](Blok& b) { b.GenVyp = false; b.PRe = 1.3e9L; }, {2}, {2}},
        {"breaker open at 1.2 GW", [](Blok& b) { b.GenVyp = false; b.PRe = 1.2e9L; }, {}, {}},
        {"protection button", [](Blok& b) { b.EventCalendar.Add(2111, 128, 100); }, {3}, {}},
        {"speed 3320", [](Blok& b) { b.nTG = 3320; }, {}, {}},
        {"speed 3321", [](Blok& b) { b.nTG = 3321; }, {4}, {4}},
        {"condenser at the protection's limit", [](Blok& b) { b.hKond = TOchranyTG::kHladinaKondenzatoru; }, {}, {}},
        {"condenser above the protection's limit", [](Blok& b) { b.hKond = 1.51L; }, {5}, {5}},
        {"steam generator 2.86 m", [](Blok& b) { b.hPG = 2.86L; }, {}, {6}},
        {"steam 5.0 MPa", [](Blok& b) { b.pSO = 5.0e6L; }, {}, {7}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        FullPowerUnit j;
        p.porucha(j.b);
        j.Krok(100);
        EXPECT_EQ(j.AktivniOTG(), p.hned);
        // Pusobi is set exactly when at least one cause is active in the latest evaluation.
        EXPECT_EQ(j.b.OchranyTG.Pusobi, !p.hned.empty());
        j.Krok(110);
        EXPECT_EQ(j.AktivniOTG(), p.pozde);
        EXPECT_EQ(j.b.OchranyTG.Pusobi, !p.pozde.empty());
    }
}

TEST(OchranyTG, ATripIsReportedWhileTheValveIsOpenThenActsSilently)
{
    FullPowerUnit j;
    j.b.nTG = 3400;
    j.Krok(100);
    j.b.LimitSystem.Zasah(j.b);
    j.b.OchranyTG.Zasah(j.b);
    // While RZVTG is still set, the overspeed cause is reported as one OTG line and one message
    // with id 254.
    EXPECT_EQ(j.out.radky, std::vector<std::string>{"OTG:  4 T254"});
    EXPECT_EQ(j.out.zpravy, (std::vector<Z>{Z{"Ochrana turbíny:  T254", kBarvaLimit, 254}}));
    ASSERT_EQ(j.b.EventCalendar.Size(), 2u);
    std::multiset<std::pair<int, int>> udalosti;
    for (std::size_t i = 0; i < 2; ++i)
        udalosti.insert({j.b.EventCalendar.Udalost(i).EventCode, j.b.EventCalendar.Udalost(i).Priority});
    // Two events of priority 96 are posted, 2112 and 2121; once processed, they clear both RZVTG
    // and GenVyp.
    EXPECT_EQ(udalosti, (std::multiset<std::pair<int, int>>{{2112, 96}, {2121, 96}}));
    j.b.EventCalendar.Process(j.b);
    EXPECT_FALSE(j.b.RZVTG);
    EXPECT_FALSE(j.b.GenVyp);

    // Still over speed, valve closed: active, silent, nothing more to post
    // (the limit system reports its own causes of the closed valve).
    j.out.Smaz();
    j.b.PRe = 1e9L;
    j.Krok(101);
    j.b.OchranyTG.Zasah(j.b);
    EXPECT_TRUE(j.b.OchranyTG.Pusobi);
    EXPECT_TRUE(j.out.radky.empty());
    EXPECT_EQ(j.b.EventCalendar.Size(), 0u);

    // Breaker closed again: only the breaker is opened again.
    j.b.GenVyp = true;
    j.Krok(102);
    j.b.OchranyTG.Zasah(j.b);
    ASSERT_EQ(j.b.EventCalendar.Size(), 1u);
    // The only new event is 2121. With RZVTG already cleared, 2112 is not posted again and nothing
    // is reported.
    EXPECT_EQ(j.b.EventCalendar.Udalost(0).EventCode, 2121);
    EXPECT_TRUE(j.out.radky.empty());
}

// Unlike an undelayed limit-system cause, an acting protection cause is reported in every step
// while RZVTG stays set: two steps give two identical lines.
TEST(OchranyTG, WhileTheValveStaysOpenAnActingCauseIsReportedAgain)
{
    FullPowerUnit j;
    j.b.nTG = 3400;
    j.Krok(100);
    j.Krok(101);
    EXPECT_EQ(j.out.radky, std::vector<std::string>(2, "OTG:  4 T254"));
}

TEST(OchranyTG, ResetClearsEveryCause)
{
    FullPowerUnit j;
    j.b.nTG = 3400;
    j.Krok(100);
    ASSERT_TRUE(j.b.OchranyTG.Pusobi);
    // Reset drops Pusobi and every active cause even though nTG is still 3400; no step runs after
    // it.
    j.b.OchranyTG.Reset();
    EXPECT_FALSE(j.b.OchranyTG.Pusobi);
    EXPECT_TRUE(j.AktivniOTG().empty());
}

