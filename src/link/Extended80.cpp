// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "link/Extended80.h"

#include <cmath>
#include <limits>

namespace jaderna {

namespace {

constexpr int kExponentBias = 16383;
constexpr int kExponentAllOnes = 0x7FFF;
constexpr int kFractionBits = 63;   // below the explicit integer bit
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << kFractionBits;

} // namespace

long double DecodeExtended80(std::span<const std::uint8_t, kExtended80Size> bytes)
{
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = (significand << 8) | bytes[static_cast<std::size_t>(i)];
    const unsigned signAndExponent = static_cast<unsigned>(bytes[8]) | (static_cast<unsigned>(bytes[9]) << 8);
    const bool negative = (signAndExponent & 0x8000u) != 0;
    const int exponent = static_cast<int>(signAndExponent & 0x7FFFu);

    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    long double magnitude;
    if (exponent == kExponentAllOnes) {
        // Integer bit set and an empty fraction: infinity. Any other
        // significand is a NaN or an encoding the x87 refuses.
        if (significand != kIntegerBit)
            return nan;
        magnitude = std::numeric_limits<long double>::infinity();
    } else if (exponent == 0) {
        // Denormals (and the pseudo-denormals with the integer bit set) have
        // the exponent of the smallest normal: value = significand * 2^(1 - bias - 63).
        magnitude = std::ldexp(static_cast<long double>(significand), 1 - kExponentBias - kFractionBits);
    } else {
        // A normal number has its integer bit set; without it (an unnormal)
        // the x87 raises an invalid operation.
        if ((significand & kIntegerBit) == 0)
            return nan;
        magnitude = std::ldexp(static_cast<long double>(significand), exponent - kExponentBias - kFractionBits);
    }
    return negative ? -magnitude : magnitude;
}

} // namespace jaderna
