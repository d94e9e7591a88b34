// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "plant/Guard.h"
#include "plant/ParaVoda.h"
#include "plant/VodaPara.h"

#include "support/FaultRecorder.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace jaderna;
using jaderna::test::FaultRecorder;

namespace {

constexpr int kFaultFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kInf = std::numeric_limits<Real>::infinity();

// |actual - expected| within `ulps` units in the last place of `expected`.
::testing::AssertionResult NearUlps(Real actual, Real expected, int ulps)
{
    // The unit in the last place is the gap from |expected| to the next representable value above
    // it, so the tolerance scales with the size of the expected value; for an expected 0 it is the
    // smallest positive step, which amounts to an exact match.
    const Real ulp = std::nextafter(std::fabs(expected), kInf) - std::fabs(expected);
    if (std::fabs(actual - expected) <= ulps * ulp)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << static_cast<double>(actual) << " is " << static_cast<double>((actual - expected) / ulp)
           << " ulps from " << static_cast<double>(expected);
}

::testing::AssertionResult NearRel(Real actual, Real expected, Real rel = 1e-15L)
{
    // A relative bound: it passes when the error is at most rel times |expected|, so an expected 0
    // passes only on an exact 0.
    if (std::fabs(actual - expected) <= rel * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << static_cast<double>(actual) << " vs expected "
                                         << static_cast<double>(expected);
}

using SytFunkce = Real (*)(Real, FaultSink&);

// Each saturation function with its name and its SI values at 0 and 370 °C.
struct Syt {
    const char* jmeno;
    SytFunkce f;
    Real pri0;
    Real pri370;
};
// The 0 and 370 °C values serve two tests: the end-of-table check compares against both, and the
// NaN test expects each function to give its 0 °C value.
const Syt kVsechny[] = {
    {"RO1Syt", RO1Syt, 1000, 450},
    {"RO2Syt", RO2Syt, 0.0048L, 203},
    {"PSyt", PSyt, 600, 21100000},
    {"C1Syt", C1Syt, 4200, 40300},
    {"C2Syt", C2Syt, 1900, 97100},
    {"RSyt", RSyt, 2501000, 438000},
    {"S2Syt", S2Syt, 9154.4L, 4795.1L},
    {"H2Syt", H2Syt, 2501000, 2331000},
    {"H1Syt", H1Syt, 0, 1893000},
};

} // namespace

TEST(VodaPara, GridTemperaturesGiveTheTableValues)
{
    FaultRecorder sink;
    // Temperatures on the 10 °C grid must return the table entry exactly, so the check uses
    // EXPECT_EQ rather than a tolerance.
    EXPECT_EQ(RO1Syt(300, sink), 713);
    EXPECT_EQ(RSyt(100, sink), 2257000);
    EXPECT_EQ(C1Syt(360, sink), 14000);
    EXPECT_EQ(H2Syt(230, sink), 2803000);
    // (14.6 + 0.6 * 1.9) MPa; a table literal rounded to double instead of
    // Real would be off by about a thousand ulps here.
    EXPECT_TRUE(NearUlps(PSyt(346, sink), 15740000, 4));
    EXPECT_TRUE(sink.hlaseni.empty());
}

TEST(VodaPara, SpecificHeatOfWaterIsFlatUpTo120AndSteepNearTheCriticalPoint)
{
    FaultRecorder sink;
    // 2.5 is exact in binary, so T takes the values 0, 2.5, …, 120 with no drift and ends exactly
    // on 120; 4200 is expected within one ulp at every step.
    for (Real T = 0; T <= 120; T += 2.5L)
        EXPECT_TRUE(NearUlps(C1Syt(T, sink), 4200, 1)) << "T = " << static_cast<double>(T);
    // At 125 °C the value lies halfway into the 120–130 segment, so it must already exceed the
    // flat 4200.
    EXPECT_GT(C1Syt(125, sink), 4200);
    EXPECT_TRUE(NearRel(C1Syt(345, sink), 9000));
    EXPECT_EQ(C1Syt(360, sink), 14000);
}

TEST(VodaPara, ValuesBetweenRowsAreInterpolatedLinearly)
{
    FaultRecorder sink;
    struct Pripad {
        SytFunkce f;
        Real T;
        Real ocekavano;
    };
    // Each temperature lies off the grid, so the result comes from the straight line between the
    // two neighbouring rows; for example, RSyt at 95 lies halfway between the 90 and 100 °C rows.
    const Pripad pripady[] = {
        {RO1Syt, 305, 702},
        {RO2Syt, 365, 173.5L},
        {PSyt, 5, 900},
        {C2Syt, 345, 14850},
        {RSyt, 95, 2269500},
        {S2Syt, 15, 8782.95L},
        {H1Syt, 101, 423200},
        {H2Syt, 235, 2803000},
    };
    for (const Pripad& c : pripady)
        EXPECT_TRUE(NearRel(c.f(c.T, sink), c.ocekavano)) << "T = " << static_cast<double>(c.T);
    EXPECT_TRUE(sink.hlaseni.empty());
}

TEST(VodaPara, EndsOfTheTableExtendTheEndSegments)
{
    FaultRecorder sink;
    std::feclearexcept(FE_ALL_EXCEPT);
    // Both end rows must come back within the default relative tolerance of 1e-15.
    for (const Syt& s : kVsechny) {
        EXPECT_TRUE(NearRel(s.f(370, sink), s.pri370)) << s.jmeno;
        EXPECT_TRUE(NearRel(s.f(0, sink), s.pri0)) << s.jmeno;
    }
    // Above 370 the 360–370 segment is extended: x = 38 lies 2 units past its start at 36, so 528
    // + 2 · (450 − 528) = 372.
    EXPECT_TRUE(NearRel(RO1Syt(380, sink), 372));        // 528 + 2 * (450 - 528)
    EXPECT_TRUE(NearRel(PSyt(375, sink), 22300000));     // 18.7 + 1.5 * 2.4 MPa
    // Below 0 the 0–10 segment is extended backwards: x = −1 gives 1000 − 1 · (999 − 1000) = 1001.
    EXPECT_TRUE(NearRel(RO1Syt(-10, sink), 1001));       // 1000 - (999 - 1000)
    EXPECT_TRUE(NearRel(RSyt(-5, sink), 2513000));       // 2501 + 0.5 * 24
    // Even at 1e6 °C the extension stays finite: x = 100000, so 528 − 99964 · 78. The flag check
    // after the loop confirms that no fault flag is raised.
    EXPECT_TRUE(NearRel(RO1Syt(1e6L, sink), 528 - (100000 - 36) * 78.0L));
    EXPECT_TRUE(sink.hlaseni.empty());
    EXPECT_EQ(std::fetestexcept(kFaultFlags), 0);
}

TEST(VodaPara, OrdinaryArgumentsRaiseNoFaultFlag)
{
    FaultRecorder sink;
    std::feclearexcept(FE_ALL_EXCEPT);
    // The 0.7 step does not land on the grid, and it runs past both table ends, giving about 715
    // arguments for each function.
    for (const Syt& s : kVsechny)
        for (Real T = -50; T <= 450; T += 0.7L)
            EXPECT_TRUE(std::isfinite(s.f(T, sink)));
    EXPECT_EQ(std::fetestexcept(kFaultFlags), 0);
    EXPECT_TRUE(sink.hlaseni.empty());
}

TEST(VodaPara, NaNArgumentIsReportedOnceUnderTheFunctionsNameAndLeavesNoFlag)
{
    for (const Syt& s : kVsechny) {
        FaultRecorder sink;
        std::feclearexcept(FE_ALL_EXCEPT);
        const Real r = s.f(kNaN, sink);
        // The function must clear any flag its own NaN handling raised, while still filing exactly
        // one report.
        EXPECT_EQ(std::fetestexcept(kFaultFlags), 0) << s.jmeno;
        ASSERT_EQ(sink.hlaseni.size(), 1u) << s.jmeno;
        EXPECT_EQ(sink.hlaseni[0].misto, s.jmeno);
        EXPECT_EQ(sink.hlaseni[0].zprava, kInvalidOpText);
        // With a NaN argument the result equals the 0 °C row value.
        EXPECT_TRUE(NearRel(r, s.pri0)) << s.jmeno; // the 0 °C row
    }
}

// After the call the fault flags must equal exactly the one the caller raised. The function
// neither clears that flag nor adds the invalid flag from its own NaN handling.
TEST(VodaPara, FlagsRaisedByTheCallerBeforeTheFaultSurvive)
{
    for (const int flag : {FE_DIVBYZERO, FE_INVALID, FE_OVERFLOW}) {
        FaultRecorder sink;
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(flag);
        RSyt(kNaN, sink);
        EXPECT_EQ(std::fetestexcept(kFaultFlags), flag);
        EXPECT_EQ(sink.hlaseni.size(), 1u);
    }
}

TEST(VodaPara, FlagsRaisedWhileReportingAreNotLeftBehind)
{
    FaultRecorder sink;
    // This sink raises FE_DIVBYZERO inside ObsluhaVyjimky. The flag must not survive the call, so
    // clearing has to happen after the report is filed.
    sink.raiseWhileReporting = true;
    std::feclearexcept(FE_ALL_EXCEPT);
    H1Syt(kNaN, sink);
    EXPECT_EQ(std::fetestexcept(kFaultFlags), 0);
    EXPECT_EQ(sink.hlaseni.size(), 1u);
}

TEST(VodaPara, InfiniteAndHugeArgumentsFallBackToTheNearestEndRow)
{
    struct Pripad {
        Real T;
        const char* zprava;
        Real ocekavano;
    };
    // Infinite arguments are reported with the invalid-operation text and huge finite ones with
    // the overflow text. Both fall back to the nearer end row of PSyt: 21.1 MPa at 370 °C or 600
    // Pa at 0 °C.
    const Pripad pripady[] = {
        {kInf, kInvalidOpText, 21100000},
        {-kInf, kInvalidOpText, 600},
        {1e4500L, kOverflowText, 21100000},
        {-1e4500L, kOverflowText, 600},
    };
    for (const Pripad& c : pripady) {
        FaultRecorder sink;
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_TRUE(NearRel(PSyt(c.T, sink), c.ocekavano));
        EXPECT_EQ(std::fetestexcept(kFaultFlags), 0);
        ASSERT_EQ(sink.hlaseni.size(), 1u);
        EXPECT_EQ(sink.hlaseni[0].zprava, c.zprava);
        EXPECT_EQ(sink.hlaseni[0].misto, "PSyt");
    }
}

// The 0.1 MPa row: entropy kJ/(kg·K) and enthalpy kJ/kg of water at 80 °C and
// of steam at 100 and 120 °C.
constexpr Real kS80 = 1074.8L, kH80 = 334900;
constexpr Real kS100 = 7361, kH100 = 2676000;
constexpr Real kS120 = 7465, kH120 = 2717000;

TEST(HExpanze, SuperheatedSteamIsInterpolatedBetweenTheSteamColumns)
{
    FaultRecorder sink;
    Real Tvyst = 0;
    const Real h = HExpanze(Tvyst, 95, 100000, sink);
    const Real s = 7416.7L; // S2Syt(95), between the 100 and 120 °C steam columns
    // 7416.7 lies between 7361 and 7465, so podil = 55.7 / 104 ≈ 0.5356. That gives Tvyst ≈ 100 +
    // 20 · 0.5356 ≈ 110.7 °C and h ≈ 2676000 + 41000 · 0.5356 ≈ 2697959 J/kg.
    const Real podil = (s - kS100) / (kS120 - kS100);
    EXPECT_GT(Tvyst, 100);
    EXPECT_LT(Tvyst, 120);
    EXPECT_TRUE(NearRel(Tvyst, 100 + 20 * podil, 1e-12L));
    EXPECT_TRUE(NearRel(h, kH100 + (kH120 - kH100) * podil, 1e-12L));
    EXPECT_TRUE(sink.hlaseni.empty());
}

TEST(HExpanze, EntropyBelowTheFirstSteamColumnGivesWetSteam)
{
    FaultRecorder sink;
    Real Tvyst = 0;
    const Real h = HExpanze(Tvyst, 100, 100000, sink);
    const Real s = 7354.7L; // S2Syt(100), just below the 100 °C steam column
    // Below the 100 °C steam column the interpolation runs from 80 °C water instead: (7354.7 −
    // 1074.8) / (7361 − 1074.8) ≈ 0.999. This puts Tvyst just under 100 and h below the 100 °C
    // steam enthalpy.
    const Real podil = (s - kS80) / (kS100 - kS80);
    EXPECT_GT(Tvyst, 80);
    EXPECT_LT(Tvyst, 100);
    EXPECT_TRUE(NearRel(h, kH80 + (kH100 - kH80) * podil, 1e-12L));
    EXPECT_LT(h, kH100);
}

TEST(HExpanze, LowPressureRowIsChosenAtOrBelowThePressure)
{
    FaultRecorder sink;
    // 0.01 MPa row: water at 40 °C, steam at 50 °C.
    const Real s = 5857.3L; // S2Syt(280)
    // podil = 5285.8 / 7598.5 ≈ 0.696, so Tvyst ≈ 46.96 °C for both pressures. 11999 Pa still uses
    // the 0.01 MPa row, because the row chosen is the one at or below p.
    const Real podil = (s - 571.5L) / (8170 - 571.5L);
    for (const Real p : {10000.0L, 11999.0L}) {
        Real Tvyst = 0;
        const Real h = HExpanze(Tvyst, 280, p, sink);
        EXPECT_TRUE(NearRel(Tvyst, 40 + 10 * podil, 1e-12L)) << static_cast<double>(p);
        EXPECT_TRUE(NearRel(h, 167500 + (2592000 - 167500) * podil, 1e-12L));
    }
}

TEST(HExpanze, PressureOf90000PaExactlyUsesTheLowPressureTable)
{
    FaultRecorder sink;
    const Real s = 6838.3L; // S2Syt(150)
    Real Tvyst = 0;
    // Last low-pressure row, 0.09 MPa: water at 90 °C, steam at 100 °C.
    Real h = HExpanze(Tvyst, 150, 90000, sink);
    // At 90000 Pa the 0.09 MPa row is used, between 90 °C water and 100 °C steam.
    Real podil = (s - 1193) / (7413 - 1193);
    EXPECT_TRUE(NearRel(Tvyst, 90 + 10 * podil, 1e-12L));
    EXPECT_TRUE(NearRel(h, 377000 + (2677000 - 377000) * podil, 1e-12L));
    // Just above: the first high-pressure row, 0.1 MPa, though p lies below it.
    h = HExpanze(Tvyst, 150, 90001, sink);
    // From 90001 Pa on, the first high-pressure row, 0.1 MPa, is used, so the answer jumps to the
    // 80–100 °C cells.
    podil = (s - kS80) / (kS100 - kS80);
    EXPECT_TRUE(NearRel(Tvyst, 80 + 20 * podil, 1e-12L));
    EXPECT_TRUE(NearRel(h, kH80 + (kH100 - kH80) * podil, 1e-12L));
}

TEST(HExpanze, PressureAboveTheLastRowUsesThe1MPaRow)
{
    FaultRecorder sink;
    auto expanze = [&](Real p) {
        Real Tvyst = 0;
        const Real h = HExpanze(Tvyst, 170, p, sink);
        return std::pair{Tvyst, h};
    };
    // Every pressure above 1 MPa gives the same result as 1 MPa. 950000 Pa matches 900000 Pa
    // because the row at or below p is chosen, and the 0.9 and 1 MPa rows differ.
    EXPECT_EQ(expanze(5000000), expanze(1000000));
    EXPECT_EQ(expanze(950000), expanze(900000));
    EXPECT_NE(expanze(1000000), expanze(900000));
    const auto [Tvyst, h] = expanze(5000000);
    EXPECT_GT(Tvyst, 180);
    EXPECT_LT(Tvyst, 200);
}

TEST(HExpanze, EntropyBeyondTheLastColumnExtendsTheLastSegment)
{
    FaultRecorder sink;
    std::feclearexcept(FE_ALL_EXCEPT);
    // At 1 MPa saturated steam from 170 °C ends between the 180 and 200 °C
    // columns; from 100 and 50 °C its entropy is beyond the 200 °C column.
    Real T1 = 0, T2 = 0, T3 = 0;
    const Real h1 = HExpanze(T1, 170, 1000000, sink);
    const Real h2 = HExpanze(T2, 100, 1000000, sink);
    const Real h3 = HExpanze(T3, 50, 1000000, sink);
    EXPECT_LT(T1, 200);
    EXPECT_GT(T2, 200);
    EXPECT_GT(T3, T2);
    // All three lie on the line through the last two cells.
    EXPECT_TRUE(NearRel((h2 - h1) / (T2 - T1), (h3 - h1) / (T3 - T1), 1e-12L));
    EXPECT_EQ(std::fetestexcept(kFaultFlags), 0);
    EXPECT_TRUE(sink.hlaseni.empty());
}

TEST(HExpanze, FaultsReachTheCallersGuard)
{
    FaultRecorder sink;
    Real Tvyst = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    // A NaN pressure is not reported here: the NaN reaches both outputs and FE_INVALID stays
    // raised, so a caller's Guarded step can report it.
    EXPECT_TRUE(std::isnan(HExpanze(Tvyst, 150, kNaN, sink)));
    EXPECT_TRUE(std::isnan(Tvyst));
    EXPECT_TRUE(std::fetestexcept(FE_INVALID));
    EXPECT_TRUE(sink.hlaseni.empty());

    // A NaN temperature is a fault of the entropy lookup, reported by it.
    std::feclearexcept(FE_ALL_EXCEPT);
    // A NaN temperature, by contrast, is caught and reported by S2Syt, which clears its flag.
    // HExpanze then works on S2Syt's finite fallback, so no flag remains.
    EXPECT_TRUE(std::isfinite(HExpanze(Tvyst, kNaN, 100000, sink)));
    ASSERT_EQ(sink.hlaseni.size(), 1u);
    EXPECT_EQ(sink.hlaseni[0].misto, "S2Syt");
    EXPECT_EQ(std::fetestexcept(kFaultFlags), 0);
}

TEST(TChlazeni, FollowsTheCoolingTowerTable)
{
    struct Pripad {
        Real okoli;
        Real voda;
    };
    // Pairs of ambient temperature and cooling-water temperature. Both 35 and 50 give 40, and
    // −22.5, 32.5 and −15 fall between grid points.
    const Pripad pripady[] = {
        {15, 27.5L}, {50, 40}, {-30, 0}, {35, 40}, {-25, 5},
        {-22.5L, 7.5L}, {0, 20}, {32.5L, 37.5L}, {-15, 12.5L},
    };
    for (const Pripad& c : pripady)
        EXPECT_TRUE(NearRel(TChlazeni(c.okoli), c.voda)) << static_cast<double>(c.okoli);
}

TEST(TChlazeni, NaNRaisesTheInvalidFlag)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    // TChlazeni takes no sink, so a NaN is not reported; it comes back as NaN with FE_INVALID left
    // raised.
    EXPECT_TRUE(std::isnan(TChlazeni(kNaN)));
    EXPECT_TRUE(std::fetestexcept(FE_INVALID));
}

// Just below a row the segment below it is used, up to the last bit (the
// segment index is T / 10 truncated, never rounded up to the row).
TEST(VodaPara, JustBelowARowTheSegmentBelowIsUsed)
{
    FaultRecorder sink;
    for (int n = 1; n <= 36; ++n) {
        // T is the largest Real below the row at 10n; the assertion confirms that T / 10 stays
        // below n, so the expected value uses the segment that starts at row n − 1.
        const Real T = std::nextafter(Real(10 * n), Real(0));
        const Real x = T / 10;
        ASSERT_LT(x, n);
        const Real below = RO1Syt(10 * (n - 1), sink);
        const Real row = RO1Syt(10 * n, sink);
        // The expected value is built from the two neighbouring grid results by the same linear
        // formula. EXPECT_EQ therefore demands the lower segment down to the last bit, for rows 10
        // to 360.
        EXPECT_EQ(RO1Syt(T, sink), below + (x - (n - 1)) * (row - below)) << "row " << n;
    }
    EXPECT_TRUE(sink.hlaseni.empty());
}
