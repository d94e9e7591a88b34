// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/FormatSimTime.h"

#include <cmath>
#include <cstdio>

namespace jaderna {

std::string FormatSimTime(Real seconds, bool hundredths)
{
    // Each field is truncated, not rounded: 3725.5 s gives h 1, rest 125.5, m 2, rest 5.5, s 5 and
    // c 50, written "01:02:05,50". A negative time yields negative fields.
    const long long h = static_cast<long long>(seconds / 3600);
    Real rest = seconds - h * 3600;
    const long long m = static_cast<long long>(rest / 60);
    rest -= m * 60;
    const long long s = static_cast<long long>(rest);
    const long long c = static_cast<long long>((rest - s) * 100);

    char text[48];
    if (hundredths)
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%02lld", h, m, s, c);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
    return text;
}

std::string FormatRealTime(DateTime days)
{
    constexpr long long kMsZaDen = 86400000;
    // Whole days are dropped by the modulo; a negative value's remainder is shifted into the day,
    // so 0.5 gives 43200000 ms and "12:00:00".
    long long ms = std::llround(days * kMsZaDen) % kMsZaDen;
    if (ms < 0)
        ms += kMsZaDen;
    const long long s = ms / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

} // namespace jaderna
