// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "link/Extended80.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

using namespace jaderna;

namespace {

using Bytes = std::array<std::uint8_t, kExtended80Size>;

// The host keeps long double in the x87 format itself (x86 Linux): then
// results can be compared with the host's own reading of the bytes.
constexpr bool kHostIsX87 = std::numeric_limits<long double>::digits == 64 &&
                            std::numeric_limits<long double>::max_exponent == 16384;

long double Decode(const Bytes& b) { return DecodeExtended80(b); }

struct Case {
    const char* what;
    Bytes bytes;   // significand bytes 0-7 (little-endian), then sign+exponent
    long double expected;
};

// Hand-encoded values: significand with its explicit integer bit, exponent
// biased by 16383.
const Case kCases[] = {
    {"1", {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, 1.0L},
    {"-2.5", {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}, -2.5L},
    {"3600.5 s", {0, 0, 0, 0, 0, 0, 0x08, 0xE1, 0x0A, 0x40}, 3600.5L},
    {"0.1 (all 64 bits)", {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}, 0xC.CCCCCCCCCCCCCCDp-7L},
    {"pi", {0x35, 0xC2, 0x68, 0x21, 0xA2, 0xDA, 0x0F, 0xC9, 0x00, 0x40}, 0xC90FDAA22168C235p-62L},
    {"-1e6", {0, 0, 0, 0, 0, 0, 0x24, 0xF4, 0x12, 0xC0}, -1e6L},
};

} // namespace

TEST(Extended80, DecodesHandEncodedValues)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Decode(c.bytes), c.expected);
    }
}

TEST(Extended80, ZerosKeepTheirSign)
{
    const long double plus = Decode({0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00});
    const long double minus = Decode({0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80});
    EXPECT_EQ(plus, 0.0L);
    EXPECT_FALSE(std::signbit(plus));
    EXPECT_EQ(minus, 0.0L);
    EXPECT_TRUE(std::signbit(minus));
}

TEST(Extended80, InfinitiesAndNaNs)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(Decode({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}), inf);
    EXPECT_EQ(Decode({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}), -inf);
    // quiet NaN, the x87's "indefinite", a signalling NaN
    EXPECT_TRUE(std::isnan(Decode({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F})));
    EXPECT_TRUE(std::isnan(Decode({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF})));
    EXPECT_TRUE(std::isnan(Decode({1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})));
}

TEST(Extended80, EncodingsTheX87RefusesAreNaN)
{
    // pseudo-infinity and pseudo-NaN: all-ones exponent, integer bit clear
    EXPECT_TRUE(std::isnan(Decode({0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x7F})));
    EXPECT_TRUE(std::isnan(Decode({0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x7F})));
    // unnormal: what would be 1.0 without its integer bit
    EXPECT_TRUE(std::isnan(Decode({0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x3F})));
    EXPECT_TRUE(std::isnan(Decode({1, 0, 0, 0, 0, 0, 0, 0x40, 0x00, 0x40})));
}

TEST(Extended80, RangeLimitsAndDenormals)
{
    const long double largest = Decode({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F});
    const long double smallestNormal = Decode({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00});
    const long double smallestDenormal = Decode({1, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00});
    const long double largestDenormal = Decode({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x80});
    // A pseudo-denormal (integer bit set, exponent 0) has the smallest normal's value.
    const long double pseudoDenormal = Decode({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x00});
    if constexpr (kHostIsX87) {
        EXPECT_EQ(largest, std::numeric_limits<long double>::max());
        EXPECT_EQ(smallestNormal, std::numeric_limits<long double>::min());
        EXPECT_EQ(smallestDenormal, std::numeric_limits<long double>::denorm_min());
        EXPECT_EQ(largestDenormal, -(std::numeric_limits<long double>::min() -
                                     std::numeric_limits<long double>::denorm_min()));
        EXPECT_EQ(pseudoDenormal, std::numeric_limits<long double>::min());
    } else {
        // A narrower long double: out of its range, to infinity and zero.
        EXPECT_EQ(largest, std::numeric_limits<long double>::infinity());
        EXPECT_EQ(smallestDenormal, 0.0L);
    }
}

// Where the host itself stores x87 extended reals, its reading of random
// canonical encodings (normals, denormals, zeros, infinities) must agree.
TEST(Extended80, AgreesWithTheHostsOwnX87Format)
{
    if constexpr (!kHostIsX87) {
        GTEST_SKIP() << "long double is not the x87 extended format here";
    } else {
        std::mt19937_64 random(20240601);
        for (int i = 0; i < 20000; ++i) {
            Bytes b{};
            std::uint64_t significand = random();
            unsigned exponent = static_cast<unsigned>(random() % 0x8000u);
            if (i % 7 == 0)
                exponent = 0;                             // denormals and zeros
            if (exponent == 0)
                significand &= ~(std::uint64_t{1} << 63); // canonical denormal
            else if (exponent == 0x7FFF)
                significand = std::uint64_t{1} << 63;     // infinity
            else
                significand |= std::uint64_t{1} << 63;    // normal
            const unsigned sign = static_cast<unsigned>(random() & 1u);
            for (int k = 0; k < 8; ++k)
                b[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(significand >> (8 * k));
            b[8] = static_cast<std::uint8_t>(exponent & 0xFFu);
            b[9] = static_cast<std::uint8_t>((exponent >> 8) | (sign << 7));

            long double host = 0;
            std::memcpy(&host, b.data(), b.size());
            const long double ours = Decode(b);
            ASSERT_EQ(ours, host) << "exponent " << exponent << " significand " << significand;
            ASSERT_EQ(std::signbit(ours), std::signbit(host));
        }
    }
}
