// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The number format of the scheme's value fields.

#include "console/FormatHodnot.h"

#include <gtest/gtest.h>

using namespace jaderna;

namespace {

struct Pripad {
    Real hodnota;
    int platnych;
    int desetinnych;
    const char* oddelovac;
    const char* jednotka;
    const char* ocekavano;
};

class FormatHodnotTest : public ::testing::TestWithParam<Pripad> {};

TEST_P(FormatHodnotTest, WritesTheValueAsTheFieldShowsIt)
{
    const Pripad& p = GetParam();
    EXPECT_EQ(FormatHodnoty(p.hodnota, p.platnych, p.desetinnych, p.oddelovac, p.jednotka), p.ocekavano);
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, FormatHodnotTest,
    ::testing::Values(
        // the primary pressure with a Czech and an English separator
        Pripad{15.7L, 6, 2, ",", " MPa", "15,70 MPa"},
        Pripad{15.7L, 6, 2, ".", " MPa", "15.70 MPa"},
        // reactor power 3000 MW at 4/0, and 0 decimals never show a separator
        Pripad{3000.0L, 4, 0, ",", " MW", "3000 MW"},
        Pripad{2999.5L, 4, 0, ",", " MW", "3000 MW"},
        // a value whose integer part needs more digits than allowed
        Pripad{12345.0L, 4, 0, ",", " MW", "1,235E4 MW"},
        Pripad{100000.0L, 4, 0, ",", " kg/s", "1E5 kg/s"},
        Pripad{-12345.0L, 4, 0, ",", " kg/s", "-1,235E4 kg/s"},
        // rounding up into one more integer digit than allowed
        Pripad{9999.6L, 4, 0, ",", " MW", "1E4 MW"},
        Pripad{99.96L, 3, 1, ",", "%", "100,0%"},
        Pripad{999.96L, 3, 1, ",", "%", "1E3%"},
        // negative values
        Pripad{-3.25L, 6, 1, ",", " °C", "-3,3 °C"},
        Pripad{-0.5L, 3, 0, ",", "%", "-1%"},
        Pripad{-0.004L, 6, 2, ",", " m", "0,00 m"},
        // rounding half away from zero to the given decimals
        Pripad{2.5L, 3, 0, ",", "%", "3%"},
        Pripad{0.125L, 5, 2, ",", "", "0,13"},
        Pripad{0.124L, 5, 2, ",", "", "0,12"},
        Pripad{285.04L, 6, 1, ",", " °C", "285,0 °C"},
        Pripad{0.0L, 4, 2, ",", " m", "0,00 m"},
        // a multi-byte separator is written as it is
        Pripad{1.5L, 4, 1, "\u066B", "", "1\u066B5"}));

TEST(FormatHodnot, NonFiniteValuesAreNamed)
{
    EXPECT_EQ(FormatHodnoty(std::numeric_limits<Real>::quiet_NaN(), 4, 0, ",", " MW"), "NAN MW");
    EXPECT_EQ(FormatHodnoty(-std::numeric_limits<Real>::infinity(), 4, 0, ",", ""), "-INF");
}

} // namespace
