// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "FullPowerUnit.h"

#include "control/Blok.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace jaderna;
using jaderna::test::FullPowerUnit;
using jaderna::test::OutputRecorder;

namespace {

using Z = OutputRecorder::Zprava_;

// Level letter of limit-system causes 1..33.
const std::string kUrovne = "AAAADACDBBABABABAACAAAABAAACDADAD";

// Protocol line and run message of limit-system cause i.
std::string RadekLS(int i) { return "LS: " + kUrovne.substr(i - 1, 1) + " " + std::to_string(i) + " T" + std::to_string(200 + i); }
// RadekLS and ZpravaLS build the expected protocol line and message of cause i from its letter
// kUrovne[i - 1] and the text T(200 + i). The message id is 200 + i and its colour is kBarvaLimit.
Z ZpravaLS(int i)
{
    return Z{"L200 " + kUrovne.substr(i - 1, 1) + ": T" + std::to_string(200 + i), kBarvaLimit,
             static_cast<std::uint16_t>(200 + i)};
}

// The limit system's own lines and messages (the protections report as well).
std::vector<std::string> RadkyLS(const OutputRecorder& out)
{
    // Only lines starting with "LS: " are kept, so the lines the turbine protections write in the
    // same steps do not disturb the comparison.
    std::vector<std::string> r;
    for (const std::string& radek : out.radky)
        if (radek.starts_with("LS: "))
            r.push_back(radek);
    return r;
}

std::vector<Z> ZpravyLS(const OutputRecorder& out)
{
    // Ids 200 to 233 inclusive cover the messages of causes 1 to 33; every other id is dropped.
    std::vector<Z> r;
    for (const Z& z : out.zpravy)
        if (200 <= z.id && z.id <= 233)
            r.push_back(z);
    return r;
}

} // namespace

TEST(LimitSystem, TextsAreReadInAllThreeLanguagesWhenTheOutletsAreAttached)
{
    FullPowerUnit j;
    // Priciny holds 34 entries; the loop below checks indices 1 to 33, matching the 33 letters of
    // kUrovne.
    ASSERT_EQ(j.b.LimitSystem.Priciny.size(), 34u);
    jaderna::test::OcekavejTextyPricin(j.b.LimitSystem.Priciny, 200, j.out);
    // Pismeno turns a cause's Uroven back into its letter, so that it can be compared with the
    // table.
    for (int i = 1; i < 34; ++i)
        EXPECT_EQ(TLimitSystem::Pismeno(j.b.LimitSystem.Priciny[i].Uroven), kUrovne[i - 1]) << i;

    Blok holy; // no outlets attached: no texts
    EXPECT_EQ(holy.LimitSystem.Priciny[1].Text[0], "");
}

// Two evaluations, at 100 s and at 110 s, leave both cause sets and all recorded output empty; the
// case table below starts from this baseline.
TEST(LimitSystem, AQuietPlantRaisesNothing)
{
    FullPowerUnit j;
    j.Krok(100);
    j.Krok(110);
    EXPECT_TRUE(j.AktivniLS().empty());
    EXPECT_TRUE(j.AktivniOTG().empty());
    EXPECT_TRUE(j.out.radky.empty());
    EXPECT_TRUE(j.out.zpravy.empty());
}

// Each row disturbs the quiet plant; the causes that act are checked at once
// (t = 100 s) and after the longest delay (t = 110 s), each reported once.
TEST(LimitSystem, CauseConditionsAndTheirDelays)
{
    struct Pripad {
        const char* nazev;
        std::function<void(Blok&)> porucha;
        std::set<int> hned;  // active at the first evaluation
        std::set<int> pozde; // active 10 s later (delayed causes included)
    };
    // The table fixes these boundaries. pPO of exactly 11.9 MPa counts as low, but 1 Pa more does
    // not. A pressurizer 14 C above the hot leg raises cause 12, 12.5 C raises 12 and 13, and 15 C
    // raises nothing. hKond 1.35 m is quiet, while 1.36 m acts. Losing a feedwater pump at 1.5 GW
    // raises nothing. Button events act only in the first evaluation. Causes listed only in pozde
    // act after their delay.
    const Pripad pripady[] = {
        {"power at 104 % of the pumps", [](Blok& b) { b.PReHCCDost = 2.5e9L; b.PRe = 1.04L * 2.5e9L; }, {1, 9}, {1, 9}},
        {"power at 102 % of the pumps", [](Blok& b) { b.PReHCCDost = 2.5e9L; b.PRe = 1.02L * 2.5e9L; }, {9}, {9}},
        {"primary pressure 11.9 MPa", [](Blok& b) { b.pPO = 11.9e6L; }, {}, {2}},
        {"primary pressure just above 11.9 MPa", [](Blok& b) { b.pPO = 11.9e6L + 1; }, {}, {}},
        {"one pump lost",
         [](Blok& b) { b.CerpadlaHCC.Vypni(false, 90); b.PReHCC = 2.25e9L; }, {3}, {3}},
        {"one pump lost, power already below",
         [](Blok& b) { b.CerpadlaHCC.Vypni(false, 90); b.PReHCC = 2.25e9L; b.PRe = 2.2e9L; }, {}, {}},
        {"one pump lost, rating already lowered",
         [](Blok& b) { b.CerpadlaHCC.Vypni(false, 90); b.PReHCC = 2.25e9L; b.PocetHCCVykon = 3; }, {}, {}},
        {"two pumps lost",
         [](Blok& b) { b.CerpadlaHCC.Vypni(false, 90); b.CerpadlaHCC.Vypni(false, 90); b.PReHCC = 1.5e9L; }, {4}, {4}},
        {"one pump left",
         [](Blok& b) { for (int i = 0; i < 3; ++i) b.CerpadlaHCC.Vypni(false, 90); b.PReHCC = 0.75e9L; }, {5}, {5}},
        {"LS-A button", [](Blok& b) { b.EventCalendar.Add(1070, 64, 100); }, {6}, {}},
        {"LS-C button", [](Blok& b) { b.EventCalendar.Add(1072, 48, 100); }, {7}, {}},
        {"LS-D button", [](Blok& b) { b.EventCalendar.Add(1073, 32, 100); }, {8}, {}},
        {"period 40 s", [](Blok& b) { b.PeriodaRe = 40; }, {}, {10}},
        {"period 20 s", [](Blok& b) { b.PeriodaRe = 20; }, {}, {10, 11}},
        {"period 0 s", [](Blok& b) { b.PeriodaRe = 0; }, {}, {10, 11}},
        {"negative period", [](Blok& b) { b.PeriodaRe = -5; }, {}, {}},
        {"short period at 3 MW", [](Blok& b) { b.PeriodaRe = 10; b.PRe = 3e6L; }, {}, {}},
        {"pressurizer 14 C above the hot leg", [](Blok& b) { b.TKO = b.TCRe2 + 14; }, {12}, {12}},
        {"pressurizer 12.5 C above the hot leg", [](Blok& b) { b.TKO = b.TCRe2 + 12.5L; }, {12, 13}, {12, 13}},
        {"pressurizer 15 C above the hot leg", [](Blok& b) { b.TKO = b.TCRe2 + 15; }, {}, {}},
        {"hot leg 323.2 C", [](Blok& b) { b.TCRe2 = 323.2L; b.TKO = 400; }, {}, {}},
        {"hot leg 323.3 C", [](Blok& b) { b.TCRe2 = 323.3L; b.TKO = 400; }, {14}, {14}},
        {"hot leg 324.7 C", [](Blok& b) { b.TCRe2 = 324.7L; b.TKO = 400; }, {14, 15}, {14, 15}},
        {"primary pressure 16.2 MPa", [](Blok& b) { b.pPO = 16.2e6L; }, {}, {16}},
        {"primary pressure 16.8 MPa", [](Blok& b) { b.pPO = 16.8e6L; }, {17}, {16, 17}},
        {"quick-closing valve closed at 3 GW", [](Blok& b) { b.RZVTG = false; }, {18, 19}, {18, 19}},
        {"quick-closing valve closed at 2 GW", [](Blok& b) { b.RZVTG = false; b.PRe = 2e9L; }, {18}, {18}},
        {"quick-closing valve closed at 1.2 GW", [](Blok& b) { b.RZVTG = false; b.PRe = 1.2e9L; }, {}, {}},
        {"breaker open at 3 GW", [](Blok& b) { b.GenVyp = false; }, {20, 21}, {20, 21}},
        {"breaker open at 2 GW", [](Blok& b) { b.GenVyp = false; b.PRe = 2e9L; }, {20}, {20}},
        {"condenser 1.35 m", [](Blok& b) { b.hKond = 1.35L; }, {}, {}},
        {"condenser 1.36 m", [](Blok& b) { b.hKond = 1.36L; }, {22}, {22}},
        {"feedwater tank 1.66 m", [](Blok& b) { b.hNN = 1.66L; }, {23}, {23}},
        {"steam 7.2 MPa", [](Blok& b) { b.pSO = 7.2e6L; }, {24}, {24}},
        {"steam 7.4 MPa", [](Blok& b) { b.pSO = 7.4e6L; }, {24, 25}, {24, 25}},
        {"steam generator 2.07 m", [](Blok& b) { b.hPG = 2.07L; }, {26}, {26}},
        {"one feedwater pump at 3 GW", [](Blok& b) { b.CerpadlaNC.Vypni(false, 90); }, {27, 28}, {27, 28}},
        {"one feedwater pump at 2 GW", [](Blok& b) { b.CerpadlaNC.Vypni(false, 90); b.PRe = 2e9L; }, {27}, {27}},
        {"one feedwater pump at 1.5 GW", [](Blok& b) { b.CerpadlaNC.Vypni(false, 90); b.PRe = 1.5e9L; }, {}, {}},
        {"no feedwater pump at 3 GW", [](Blok& b) { b.CerpadlaNC.Vypni(true, 90); }, {27, 28, 29}, {27, 28, 29}},
        {"no feedwater pump at 100 MW", [](Blok& b) { b.CerpadlaNC.Vypni(true, 90); b.PRe = 100e6L; }, {27}, {27}},
        {"one cooling pump, much water, 2 GW",
         [](Blok& b) { b.CerpadlaCHC.Vypni(false, 90); b.QCv = 12000; b.PRe = 2e9L; }, {30}, {30}},
        {"one cooling pump, less water, 2 GW",
         [](Blok& b) { b.CerpadlaCHC.Vypni(false, 90); b.QCv = 11000; b.PRe = 2e9L; }, {}, {}},
        {"no cooling pump at 1 GW", [](Blok& b) { b.CerpadlaCHC.Vypni(true, 90); b.PRe = 1e9L; }, {30}, {30}},
        {"no cooling pump at 2 GW", [](Blok& b) { b.CerpadlaCHC.Vypni(true, 90); b.PRe = 2e9L; }, {30, 31}, {30, 31}},
        {"little cooling water at 1 GW", [](Blok& b) { b.QCv = 4000; b.PRe = 1e9L; }, {30}, {30}},
        {"little cooling water at 2 GW", [](Blok& b) { b.QCv = 4000; b.PRe = 2e9L; }, {30, 31}, {30, 31}},
        {"two condensate pumps, much condensate",
         [](Blok& b) { b.CerpadlaKC.Vypni(false, 90); b.QKond = 800; }, {32}, {32}},
        {"two condensate pumps, less condensate",
         [](Blok& b) { b.CerpadlaKC.Vypni(false, 90); b.QKond = 700; }, {}, {}},
        {"one condensate pump at 2 GW",
         [](Blok& b) { b.CerpadlaKC.Vypni(false, 90); b.CerpadlaKC.Vypni(false, 90); b.QKond = 400; b.PRe = 2e9L; },
         {32}, {32}},
        {"no condensate pump at 2 GW", [](Blok& b) { b.CerpadlaKC.Vypni(true, 90); b.PRe = 2e9L; }, {32, 33}, {32, 33}},
        {"no condensate pump at 1 GW", [](Blok& b) { b.CerpadlaKC.Vypni(true, 90); b.PRe = 1e9L; }, {32}, {32}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        FullPowerUnit j;
        // The disturbance goes into a fresh unit before its first evaluation, so every row starts
        // from the quiet plant.
        p.porucha(j.b);
        // Krok(110) comes 10 s after Krok(100), which is long enough for the delayed causes of
        // pozde to act.
        j.Krok(100);
        EXPECT_EQ(j.AktivniLS(), p.hned);
        j.Krok(110);
        EXPECT_EQ(j.AktivniLS(), p.pozde);

        // Every cause that acted was reported exactly once, with its level.
        std::set<int> reportovane = p.hned;
        reportovane.insert(p.pozde.begin(), p.pozde.end());
        std::vector<std::string> radky;
        std::vector<Z> zpravy;
        // Expected order: the causes of hned in ascending order, then the causes that first act at
        // 110 s in ascending order. A cause active at both times is expected only once.
        for (int i : p.hned) {
            radky.push_back(RadekLS(i));
            zpravy.push_back(ZpravaLS(i));
        }
        for (int i : p.pozde) {
            if (p.hned.count(i) == 0) {
                radky.push_back(RadekLS(i));
                zpravy.push_back(ZpravaLS(i));
            }
        }
        EXPECT_EQ(RadkyLS(j.out), radky);
        EXPECT_EQ(ZpravyLS(j.out), zpravy);

        // The levels follow from the active causes.
        std::array<bool, 4> urovne{};
        // Pusobi reflects the latest evaluation, so it is built from pozde alone. The letter minus
        // 'A' gives the index, so A maps to 0 and D to 3.
        for (int i : p.pozde)
            urovne[kUrovne[i - 1] - 'A'] = true;
        EXPECT_EQ(j.b.LimitSystem.Pusobi, urovne);
    }
}

TEST(LimitSystem, ADelayedCauseIsReArmedEachTimeItActs)
{
    FullPowerUnit j;
    j.b.pPO = 11.9e6L; // exactly the limit: counts as low pressure
    std::vector<int> aktivni;
    // Stepping one second at a time from 100 s to 135 s records every second in which cause 2 is
    // active.
    for (int t = 100; t <= 135; ++t) {
        j.Krok(t);
        if (j.b.LimitSystem.Priciny[2].Aktivni)
            aktivni.push_back(t);
    }
    // 10 s after the pressure fell, then once more after every further 10 s
    // plus the control step in which it acted.
    EXPECT_EQ(aktivni, (std::vector<int>{110, 121, 132}));
    // Each re-armed activation is reported anew, so the same line and message appear three times.
    EXPECT_EQ(j.out.radky, std::vector<std::string>(3, "LS: A 2 T202"));
    EXPECT_EQ(j.out.zpravy, std::vector<Z>(3, Z{"L200 A: T202", kBarvaLimit, 202}));
}

TEST(LimitSystem, ACauseWithoutDelayIsReportedOnceWhileItStays)
{
    FullPowerUnit j;
    // jazyk 1 selects the recorder's second-language text, which appears as T10222 in both the
    // line and the message.
    j.out.jazyk = 1;
    // hKond 1.4 m raises cause 22, which has no delay and is active from the first step on.
    j.b.hKond = 1.4L;
    for (int t = 100; t < 105; ++t) {
        j.Krok(t);
        EXPECT_TRUE(j.b.LimitSystem.Priciny[22].Aktivni);
    }
    EXPECT_EQ(j.out.radky, std::vector<std::string>{"LS: A 22 T10222"});
    EXPECT_EQ(j.out.zpravy, (std::vector<Z>{Z{"L200 A: T10222", kBarvaLimit, 222}}));

    // Dropping to 0.8 m clears the cause in the next step, so rising again counts as a new
    // activation and is reported.
    j.b.hKond = 0.8L;
    j.Krok(105);
    EXPECT_FALSE(j.b.LimitSystem.Priciny[22].Aktivni);
    j.b.hKond = 1.4L;
    j.Krok(106);
    EXPECT_EQ(j.out.radky.size(), 2u); // back again: reported again
}

// Zasah posts one event at CasSimulace according to the acting levels. Any D gives 1008 at
// priority 32. C without D gives 1007 at 48. A without C or D gives 1009 at 64. B alone posts
// nothing.
TEST(LimitSystem, TheHighestActingLevelPostsItsRodAction)
{
    struct Pripad {
        std::array<bool, 4> pusobi; // A, B, C, D
        std::uint16_t kod;          // 0: no event
        std::uint8_t priorita;
        bool casPusobeni;
    };
    const Pripad pripady[] = {
        {{true, true, false, false}, 1009, 64, true},
        {{false, false, true, true}, 1008, 32, true},
        {{true, true, true, true}, 1008, 32, true},
        {{true, false, true, false}, 1007, 48, true},
        {{true, false, false, false}, 1009, 64, true},
        {{false, true, false, false}, 0, 0, true},
        {{false, false, false, false}, 0, 0, false},
    };
    for (const Pripad& p : pripady) {
        FullPowerUnit j;
        j.b.CasSimulace = 250;
        j.b.LimitSystem.Pusobi = p.pusobi;
        j.b.LimitSystem.Zasah(j.b);
        if (p.kod == 0) {
            EXPECT_EQ(j.b.EventCalendar.Size(), 0u);
        } else {
            ASSERT_EQ(j.b.EventCalendar.Size(), 1u);
            EXPECT_EQ(j.b.EventCalendar.Udalost(0).EventCode, p.kod);
            EXPECT_EQ(j.b.EventCalendar.Udalost(0).Priority, p.priorita);
            EXPECT_EQ(j.b.EventCalendar.Udalost(0).Time, 250);
        }
        // CasPusobeni takes CasSimulace whenever any level acts, B alone included, and kBezZasahu
        // when none does. The coordinator's ten-second hold is measured from this time.
        EXPECT_EQ(j.b.LimitSystem.CasPusobeni, p.casPusobeni ? 250 : TLimitSystem::kBezZasahu);
    }
}

TEST(LimitSystem, ResetClearsCausesLevelsAndTheTimeOfAction)
{
    FullPowerUnit j;
    // At 100 s the delayed pressure cause has not acted yet, but the undelayed condenser cause
    // already sets Pusobi for level A, as asserted below.
    j.b.pPO = 11.9e6L;
    j.b.hKond = 1.4L;
    j.Krok(100);
    j.b.LimitSystem.Zasah(j.b);
    ASSERT_TRUE(j.b.LimitSystem.Pusobi[TLimitSystem::A]);
    // No evaluation runs after Reset, so the values checked below come from Reset itself.
    j.b.LimitSystem.Reset();
    for (const auto& p : j.b.LimitSystem.Priciny) {
        EXPECT_FALSE(p.Aktivni);
        EXPECT_EQ(p.CasStart, 0);
    }
    EXPECT_EQ(j.b.LimitSystem.Pusobi, (std::array<bool, 4>{}));
    EXPECT_EQ(j.b.LimitSystem.CasPusobeni, -999);
}
