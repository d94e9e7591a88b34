// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once
// The 80-bit extended real of the x87 floating-point unit, as the slave's
// frames carry it: 10 bytes, little-endian, a 64-bit significand with an
// explicit integer bit (bytes 0-7), then a 15-bit exponent biased by 16383
// and the sign in the top bit (bytes 8-9).

#include <cstdint>
#include <span>

namespace jaderna {

inline constexpr std::size_t kExtended80Size = 10;

// The value of the 10 bytes as a long double, computed from the fields, so it
// does not matter how (or whether) the host's long double is laid out in
// memory. Zeros and infinities keep their sign; NaNs, and the encodings the
// x87 itself refuses as invalid operands (unnormals, pseudo-infinities and
// pseudo-NaNs), give a quiet NaN. Where long double is narrower than 80 bits
// the value is rounded to it (overflowing to infinity, underflowing to zero).
long double DecodeExtended80(std::span<const std::uint8_t, kExtended80Size> bytes);

} // namespace jaderna
