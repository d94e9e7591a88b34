// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/FakeOutside.h"

#include "console/GrafData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

using namespace jaderna;
using jaderna::test::FakeOutside;

namespace {

// A full-power state as the scales see it.
PlantState NominalState()
{
    PlantState s;
    s.PRe = 3e9L;
    s.PRet = 3e9L;
    s.pPO = 15.74e6L;
    s.pSO = 6.3e6L;
    s.TCRe2 = 297;
    s.TCRe1 = 268;
    s.hKO = 8.8L;
    s.QPO = 17600;
    s.QPONom = 17600;
    s.RoCelk = 0;
    s.hPG = 2.55L;
    s.hNN = 2.5L;
    s.hKond = 0.8L;
    s.QPG = s.QNv = s.QKond = 1636;
    s.QVt = 1426;
    s.QNt = 1150;
    s.QPSK = 0;
    s.nTG = 3000;
    s.WTG = 1.05e9L;
    s.WElGen = 1e9L;
    return s;
}

} // namespace

TEST(GrafData, ScaledValuesBecomeRowsHalfToEven)
{
    PlantState s = NominalState();
    struct Case {
        int id;
        Real PlantState::*member;
        Real value;
        int row;
    };
    const Case cases[] = {
        {1, &PlantState::PRe, 3e9L, 67},              // 100 % at 367 - 300
        {1, &PlantState::PRe, 1.5e9L, 217},           // 50 %
        {3, &PlantState::pPO, 15.74e6L, 113},         // (15.74 - 11.5) * 60 = 254.4
        {4, &PlantState::pSO, 4.4e6L, 337},           // the first label's row
        {5, &PlantState::TCRe2, 285, 337},
        {6, &PlantState::TCRe1, 255, 337},
        {7, &PlantState::hKO, 5.5L, 337},
        {9, &PlantState::RoCelk, -0.0005L, 337},      // -0.05 % is the first label
        {10, &PlantState::hPG, 1.5L, 337},
        {12, &PlantState::hKond, 0.1L, 337},
        {13, &PlantState::QPG, 200, 337},
        {19, &PlantState::nTG, 300, 337},
        {20, &PlantState::WTG, 100e6L, 337},
        {21, &PlantState::WElGen, 100e6L, 337},
        {19, &PlantState::nTG, 5, 366},               // 366.5 -> 366 (half to even)
        {19, &PlantState::nTG, 15, 366},              // 365.5 -> 366 (half to even)
    };
    for (const Case& c : cases) {
        PlantState t = s;
        t.*c.member = c.value;
        EXPECT_EQ(RadekGrafu(c.id, t), c.row) << "id " << c.id << " value " << static_cast<double>(c.value);
    }
}

TEST(GrafData, ValuesOutsideTheScaleStayOnThePlotAndNaNHasNoRow)
{
    PlantState s = NominalState();
    s.PRe = 4.5e9L; // 150 %, above the plot
    EXPECT_EQ(RadekGrafu(1, s), kRadekNahore);
    s.PRe = -1e9L;
    EXPECT_EQ(RadekGrafu(1, s), kRadekDole);
    s.PRe = std::numeric_limits<Real>::infinity();
    EXPECT_EQ(RadekGrafu(1, s), kRadekNahore);
    s.PRe = std::numeric_limits<Real>::quiet_NaN();
    EXPECT_EQ(RadekGrafu(1, s), TGrafData::kBezVzorku);
    s.QPONom = 0; // a flow ratio without a nominal flow
    s.QPO = 0;
    EXPECT_EQ(RadekGrafu(8, s), TGrafData::kBezVzorku);
}

TEST(GrafData, ScaleLabelsAreRoundedToThousandths)
{
    struct Case {
        int id;
        int k;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {4, 0, 4.4, "4,4"},   {4, 1, 4.8, "4,8"},     {4, 9, 8.0, "8"},
        {9, 0, -0.05, "-0,05"}, {9, 5, 0.0, "0"},    {9, 9, 0.04, "0,04"},
        {12, 2, 0.3, "0,3"},  {3, 9, 16.5, "16,5"},   {19, 9, 3000, "3000"},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(HodnotaPopisku(c.id, c.k), c.value) << c.id << "/" << c.k;
        EXPECT_EQ(TextPopisku(HodnotaPopisku(c.id, c.k), ','), c.text) << c.id << "/" << c.k;
    }
    EXPECT_EQ(TextPopisku(-0.0, '.'), "0");
}

TEST(GrafData, SamplesGoToThePositionOfTheGraphTime)
{
    TGrafData store;
    PlantState s = NominalState();
    EXPECT_EQ(store.IndexGrafu(), 0);
    s.CasGraf = 0.99L;
    s.CasSimulace = 0.99L;
    store.VzorekGrafu(s);
    s.CasGraf = 2.6L; // a late display step skips position 2
    s.CasSimulace = 2.6L;
    store.VzorekGrafu(s);
    EXPECT_EQ(store.IndexGrafu(), 3);
    EXPECT_EQ(store.Vzorek(1, 1), 67);
    EXPECT_EQ(store.Vzorek(1, 2), TGrafData::kBezVzorku);
    EXPECT_EQ(store.Vzorek(1, 3), 67);
    EXPECT_EQ(static_cast<double>(store.Hodnota(1, 3)), 3e9);
    EXPECT_EQ(static_cast<double>(store.Cas(3)), static_cast<double>(2.6L));
    EXPECT_TRUE(std::isnan(store.Hodnota(1, 2)));
    // Out-of-range questions have no sample.
    EXPECT_EQ(store.Vzorek(0, 1), TGrafData::kBezVzorku);
    EXPECT_EQ(store.Vzorek(22, 1), TGrafData::kBezVzorku);
    EXPECT_EQ(store.Vzorek(1, 421), TGrafData::kBezVzorku);

    store.ResetGrafu(1); // one series only
    EXPECT_EQ(store.Vzorek(1, 3), TGrafData::kBezVzorku);
    EXPECT_EQ(store.Vzorek(2, 3), 67);
    store.ResetGrafu(9999);
    EXPECT_EQ(store.Vzorek(2, 3), TGrafData::kBezVzorku);
    EXPECT_EQ(store.IndexGrafu(), 0);
}

TEST(GrafData, AFullStoreKeepsItsNewestMinuteAndGoesOnAt61)
{
    TGrafData store;
    PlantState s = NominalState();
    for (int t = 1; t <= 420; ++t) {
        s.CasGraf = t;
        s.CasSimulace = t + 1000;
        s.nTG = t > 300 ? 10 * (t - 300) : 0; // row 667 - t from t = 300 on
        EXPECT_FALSE(TakeGraphSample(s, store)) << t;
    }
    EXPECT_EQ(store.Vzorek(19, 420), 247);

    s.CasGraf = 421.2L;
    s.nTG = 100;
    EXPECT_TRUE(TakeGraphSample(s, store)); // the windows draw themselves again
    EXPECT_EQ(static_cast<double>(s.CasGraf), 61.0);
    EXPECT_EQ(store.IndexGrafu(), 61);
    for (int t = 1; t <= 60; ++t) {
        EXPECT_EQ(store.Vzorek(19, t), 307 - t) << t; // was position 360 + t
        EXPECT_EQ(static_cast<double>(store.Cas(t)), 1360.0 + t) << t;
    }
    EXPECT_EQ(store.Vzorek(19, 61), 357);
    for (int t = 62; t <= 420; ++t)
        EXPECT_EQ(store.Vzorek(19, t), TGrafData::kBezVzorku) << t;
}

TEST(GrafData, EveryRunStartsWithAnEmptyStoreSampledOncePerSecond)
{
    auto sim = std::make_unique<Simulator>();
    TGrafData store;
    sim->SetGraphStore(store);
    FakeOutside outside(*sim);
    outside.RunUntil(5);
    const int last = store.IndexGrafu();
    EXPECT_GE(last, 5);
    for (int t = 1; t <= last; ++t)
        EXPECT_NE(store.Vzorek(3, t), TGrafData::kBezVzorku) << t;

    // The next run clears what the last one left.
    bool checked = false;
    outside.onControlStep = [&] {
        if (!checked) {
            checked = true;
            EXPECT_EQ(store.Vzorek(3, last), TGrafData::kBezVzorku);
        }
    };
    outside.RunUntil(2);
    EXPECT_TRUE(checked);
    EXPECT_EQ(outside.graphStarts, 2);
}

namespace {

// Samples once per simulated second from 1 to `seconds`, as the display
// steps take them: CasGraf goes on with the store (it scrolls at 421), the
// value of nTG (variable 19) is the second, so every sample can be told apart.
void SampleSeconds(TGrafData& store, PlantState& s, int from, int to)
{
    for (int t = from; t <= to; ++t) {
        s.CasGraf += 1;
        s.CasSimulace = t;
        s.nTG = t;
        TakeGraphSample(s, store);
    }
}

} // namespace

TEST(GrafData, TheWholeRunIsKeptBesideThe420Positions)
{
    TGrafData store;
    PlantState s = NominalState();
    s.CasGraf = 0;
    SampleSeconds(store, s, 1, 1000); // scrolls at 421 and at 781
    ASSERT_EQ(store.PocetVzorkuBehu(), 1000u);
    for (std::size_t i : {0u, 419u, 420u, 999u}) {
        EXPECT_EQ(store.CasVzorku(i), static_cast<double>(i + 1));
        EXPECT_EQ(store.HodnotaVzorku(i, 19), static_cast<double>(i + 1)); // SI units: rpm as stored
    }
    // The 420 positions are the design's: the period began at 720 s, 61..280
    // hold 781..1000.
    EXPECT_EQ(store.IndexGrafu(), 280);
    EXPECT_EQ(static_cast<double>(store.Cas(1)), 721.0);
    EXPECT_EQ(static_cast<double>(store.Cas(280)), 1000.0);
    EXPECT_EQ(store.PocatekPeriody(), 720.0);
    EXPECT_EQ(store.VzorkyPeriody().size(), 280u);
    EXPECT_EQ(store.VzorkyPeriody().front(), 720u);
    EXPECT_EQ(store.PrvniOd(499.5), 499u);
    EXPECT_EQ(store.PrvniOd(1000.5), 1000u);
    // The memory of a whole day's run, a display step every 0.98 s.
    std::printf("whole-run store: %zu bytes per sample, %.1f MB for 24 simulated hours\n",
                store.Pamet() / store.PocetVzorkuBehu(),
                static_cast<double>(store.Pamet()) / store.PocetVzorkuBehu() * (86400 / 0.98) / 1e6);

    // A series cleared (the window's slot changed) is gone from the whole run too.
    store.ResetGrafu(19);
    EXPECT_TRUE(std::isnan(store.HodnotaVzorku(10, 19)));
    EXPECT_EQ(store.RadekVzorku(10, 19), TGrafData::kBezVzorku);
    EXPECT_EQ(store.HodnotaVzorku(10, 1), 3e9);
    // A new run forgets the old one.
    store.ResetGrafu(9999);
    EXPECT_EQ(store.PocetVzorkuBehu(), 0u);
    EXPECT_EQ(store.Vzorek(1, 1), TGrafData::kBezVzorku);
}

TEST(GrafData, TwentyFourSimulatedHoursAreKeptAndNoMore)
{
    TGrafData store;
    PlantState s = NominalState();
    for (int h = 0; h <= 26; ++h) {
        s.CasGraf = 1;
        s.CasSimulace = h * 3600.0L;
        store.VzorekGrafu(s);
    }
    ASSERT_EQ(store.PocetVzorkuBehu(), 25u); // 2 h .. 26 h
    EXPECT_EQ(store.CasVzorku(0), 2 * 3600.0);
    EXPECT_EQ(store.CasVzorku(24), 26 * 3600.0);
}

TEST(GrafData, ARowOffTheScaleIsKeptUnclampedAndClampedOnThePlot)
{
    TGrafData store;
    PlantState s = NominalState();
    s.CasGraf = 1;
    s.CasSimulace = 1;
    s.PRe = 4.5e9L; // 150 %: row -83, far above the plot
    s.nTG = -300;   // below its scale
    store.VzorekGrafu(s);
    EXPECT_LT(store.SurovyVzorek(1, 1), kRadekNahore);
    EXPECT_EQ(store.Vzorek(1, 1), kRadekNahore);
    EXPECT_GT(store.SurovyVzorek(19, 1), kRadekDole);
    EXPECT_EQ(store.Vzorek(19, 1), kRadekDole);
    EXPECT_EQ(store.RadekVzorku(0, 1), store.SurovyVzorek(1, 1));
}

// The run went back: the whole run loses what came after, and the 420
// positions show the period of the newest sample kept, its minute carried
// over from the period before at 1..60, ready for the next sample.
TEST(GrafData, CuttingBackRestoresThePositionsOfThatTime)
{
    struct Case {
        int cutAt;
        int index;        // IndexGrafu after the cut
        double firstTime; // simulated time at position 1
    };
    const Case cases[] = {
        {300, 300, 1},   // still in the first period
        {700, 340, 361}, // in the second: 1..60 hold 361..420
        {421, 61, 361},  // its first sample
        {1000, 280, 721},
    };
    for (const Case& c : cases) {
        TGrafData store;
        PlantState s = NominalState();
        s.CasGraf = 0;
        SampleSeconds(store, s, 1, 1000);
        store.CutBack(c.cutAt + 0.5L);
        EXPECT_EQ(store.PocetVzorkuBehu(), static_cast<std::size_t>(c.cutAt)) << c.cutAt;
        EXPECT_EQ(store.IndexGrafu(), c.index) << c.cutAt;
        EXPECT_EQ(static_cast<double>(store.Cas(1)), c.firstTime) << c.cutAt;
        EXPECT_EQ(static_cast<double>(store.Cas(c.index)), c.cutAt) << c.cutAt;
        EXPECT_EQ(store.Vzorek(19, c.index + 1), TGrafData::kBezVzorku) << c.cutAt;
        for (int t = 1; t <= c.index; ++t)
            ASSERT_EQ(static_cast<double>(store.Hodnota(19, t)), static_cast<double>(store.Cas(t))) << c.cutAt << " " << t;

        // The run goes on from there (CasGraf comes back with the situation).
        s.CasGraf = c.index;
        SampleSeconds(store, s, c.cutAt + 1, c.cutAt + 200);
        EXPECT_EQ(store.PocetVzorkuBehu(), static_cast<std::size_t>(c.cutAt + 200)) << c.cutAt;
        EXPECT_EQ(static_cast<double>(store.Cas(store.IndexGrafu())), c.cutAt + 200.0) << c.cutAt;
        for (std::size_t i = 1; i < store.PocetVzorkuBehu(); ++i)
            ASSERT_EQ(store.CasVzorku(i), store.CasVzorku(i - 1) + 1) << c.cutAt << " " << i;
    }
}

TEST(GrafData, TimeLabelsShowTheRunsSimulatedTime)
{
    struct Case {
        double seconds;
        bool hours;
        const char* text;
    };
    const Case cases[] = {
        {0, false, "0:00"},      {420, false, "7:00"},      {59.6, false, "1:00"},
        {3599, false, "59:59"},  {3725, true, "1:02:05"},   {86400, true, "24:00:00"},
        {-0.4, false, "0:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextCasuGrafu(c.seconds, c.hours), c.text) << c.seconds;

    // One column a second: a label every 60 px is a minute; the whole day
    // in 420 columns: every 3 hours (about 206 s a column).
    EXPECT_EQ(KrokPopiskuCasu(1.0, 60), 60);
    EXPECT_EQ(KrokPopiskuCasu(0.5, 60), 30);
    EXPECT_EQ(KrokPopiskuCasu(86400.0 / 420, 60), 21600);
    EXPECT_EQ(KrokPopiskuCasu(1e6, 60), 43200); // never more than 12 h
}
