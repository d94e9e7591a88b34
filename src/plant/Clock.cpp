// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "plant/Clock.h"

#include <chrono>
#include <ctime>

namespace jaderna {

DateTime Clock::Now() const
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const double unixSeconds =
        static_cast<double>(duration_cast<microseconds>(now.time_since_epoch()).count()) / 1e6;
    if (unixSeconds >= offsetValidUntil_ || unixSeconds < offsetValidUntil_ - 60) {
        const std::time_t t = system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&t, &local);
        // Seconds east of UTC, so that the day fraction is the local time of day.
        offsetSeconds_ = static_cast<double>(local.tm_gmtoff);
        offsetValidUntil_ = unixSeconds + 60;
    }
    constexpr double kUnixEpochDays = 25569.0; // 1970-01-01 as a date-time value
    return kUnixEpochDays + (unixSeconds + offsetSeconds_) / 86400.0;
}

} // namespace jaderna
