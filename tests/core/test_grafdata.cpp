// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "FakeOutside.h"

#include "core/GrafData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace jaderna;
using jaderna::test::FakeOutside;

namespace {

// A full-power state as the scales see it.
PlantState NominalState()
{
    // A full-power baseline; each test copies it and changes only the members it checks.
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
    // Rows grow downward: 0 % of PRe sits at row 367 and each percent is 3 rows, so 1.5e9 (50 %)
    // gives 367 - 150 = 217. nTG is 10 rpm a row, so 300 rpm is 30 rows up at 337, and 5 rpm lands
    // on 366.5.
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
        // A fresh copy per case keeps one case's write from leaking into the next.
        PlantState t = s;
        t.*c.member = c.value;
        EXPECT_EQ(RadekGrafu(c.id, t), c.row) << "id " << c.id << " value " << static_cast<double>(c.value);
    }
}

TEST(GrafData, ValuesOutsideTheScaleStayOnThePlotAndNaNHasNoRow)
{
    PlantState s = NominalState();
    // Finite values beyond either end are clamped to the top or bottom row rather than dropped;
    // infinity clamps too, while NaN yields no sample.
    s.PRe = 4.5e9L; // 150 %, above the plot
    EXPECT_EQ(RadekGrafu(1, s), kRadekNahore);
    s.PRe = -1e9L;
    EXPECT_EQ(RadekGrafu(1, s), kRadekDole);
    s.PRe = std::numeric_limits<Real>::infinity();
    EXPECT_EQ(RadekGrafu(1, s), kRadekNahore);
    s.PRe = std::numeric_limits<Real>::quiet_NaN();
    EXPECT_EQ(RadekGrafu(1, s), TGrafData::kBezVzorku);
    // With both the flow and its nominal at zero, series 8's ratio has no defined value, so it
    // also has no row.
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
    // Series 4's labels step by 0.4 from 4.4 and series 9's by 0.01 from -0.05; the text uses the
    // given separator and drops trailing zeros, so 8.0 prints as 8.
    const Case cases[] = {
        {4, 0, 4.4, "4,4"},   {4, 1, 4.8, "4,8"},     {4, 9, 8.0, "8"},
        {9, 0, -0.05, "-0,05"}, {9, 5, 0.0, "0"},    {9, 9, 0.04, "0,04"},
        {12, 2, 0.3, "0,3"},  {3, 9, 16.5, "16,5"},   {19, 9, 3000, "3000"},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(HodnotaPopisku(c.id, c.k), c.value) << c.id << "/" << c.k;
        EXPECT_EQ(TextPopisku(HodnotaPopisku(c.id, c.k), ','), c.text) << c.id << "/" << c.k;
    }
    // Negative zero prints without its sign.
    EXPECT_EQ(TextPopisku(-0.0, '.'), "0");
}

TEST(GrafData, SamplesGoToThePositionOfTheGraphTime)
{
    TGrafData store;
    PlantState s = NominalState();
    EXPECT_EQ(store.IndexGrafu(), 0);
    // Both times are equal here; the scroll test below shows that Cas returns the simulation time.
    s.CasGraf = 0.99L;
    s.CasSimulace = 0.99L;
    store.VzorekGrafu(s);
    s.CasGraf = 2.6L; // a late display step skips position 2
    s.CasSimulace = 2.6L;
    store.VzorekGrafu(s);
    // Time 0.99 lands at position 1 and 2.6 at position 3, so the index follows the graph time and
    // position 2 stays empty.
    EXPECT_EQ(store.IndexGrafu(), 3);
    EXPECT_EQ(store.Vzorek(1, 1), 67);
    EXPECT_EQ(store.Vzorek(1, 2), TGrafData::kBezVzorku);
    EXPECT_EQ(store.Vzorek(1, 3), 67);
    EXPECT_EQ(static_cast<double>(store.Hodnota(1, 3)), 3e9);
    EXPECT_EQ(static_cast<double>(store.Cas(3)), static_cast<double>(2.6L));
    EXPECT_TRUE(std::isnan(store.Hodnota(1, 2)));
    // Out-of-range questions have no sample.
    EXPECT_EQ(store.Vzorek(0, 1), TGrafData::kBezVzorku);
    // Series 0 and 22 and position 421 all return kBezVzorku.
    EXPECT_EQ(store.Vzorek(22, 1), TGrafData::kBezVzorku);
    EXPECT_EQ(store.Vzorek(1, 421), TGrafData::kBezVzorku);

    store.ResetGrafu(1); // one series only
    EXPECT_EQ(store.Vzorek(1, 3), TGrafData::kBezVzorku);
    EXPECT_EQ(store.Vzorek(2, 3), 67);
    // Id 9999 clears every series and returns the index to 0.
    store.ResetGrafu(9999);
    EXPECT_EQ(store.Vzorek(2, 3), TGrafData::kBezVzorku);
    EXPECT_EQ(store.IndexGrafu(), 0);
}

TEST(GrafData, AFullStoreKeepsItsNewestMinuteAndGoesOnAt61)
{
    TGrafData store;
    int scrolls = 0;
    int indexAtScroll = -1;
    // The callback records the index it sees, showing that the shift happens before the new sample
    // is stored.
    store.PriPosunu = [&] {
        ++scrolls;
        indexAtScroll = store.IndexGrafu();
    };
    PlantState s = NominalState();
    for (int t = 1; t <= 420; ++t) {
        s.CasGraf = t;
        s.CasSimulace = t + 1000;
        // nTG is 0 up to t = 300, then rises 10 rpm a second, one row a second, so position t
        // holds row 667 - t; t = 420 gives 247.
        s.nTG = t > 300 ? 10 * (t - 300) : 0; // row 667 - t from t = 300 on
        store.VzorekGrafu(s);
    }
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(store.Vzorek(19, 420), 247);

    // Graph time 421.2 passes the last position, 420, so this sample triggers a single scroll.
    s.CasGraf = 421.2L;
    s.nTG = 100;
    store.VzorekGrafu(s);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(indexAtScroll, 61); // the windows redraw before the new sample is in
    // VzorekGrafu writes the shifted graph time back into the state it is given.
    EXPECT_EQ(static_cast<double>(s.CasGraf), 61.0);
    EXPECT_EQ(store.IndexGrafu(), 61);
    // Positions 361 to 420 move to 1 to 60 along with their simulation times, 1000 + 360 + t.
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
    FakeOutside outside(*sim);
    // About five simulated seconds at one sample per second leave at least five positions, each
    // one filled.
    outside.RunUntil(5);
    const int last = sim->GrafData.IndexGrafu();
    EXPECT_GE(last, 5);
    for (int t = 1; t <= last; ++t)
        EXPECT_NE(sim->GrafData.Vzorek(3, t), TGrafData::kBezVzorku) << t;

    // The next run clears what the last one left.
    bool checked = false;
    // The check runs only once, at the first control step of the next run, and by then the old
    // last position must already be empty.
    outside.onControlStep = [&] {
        if (!checked) {
            checked = true;
            EXPECT_EQ(sim->GrafData.Vzorek(3, last), TGrafData::kBezVzorku);
        }
    };
    outside.RunUntil(2);
    EXPECT_TRUE(checked);
    EXPECT_EQ(outside.graphStarts, 2);
}
