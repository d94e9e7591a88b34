// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/Real.h"

namespace jaderna {

// The wall clock as a date-time value: days since 30 December 1899, local time,
// the fraction being the time of day.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const;

private:
    // The local offset from UTC, looked up again once a minute (the lookup
    // reads the time zone data, too slow for every model step).
    mutable double offsetSeconds_ = 0;
    mutable double offsetValidUntil_ = -1;
};

} // namespace jaderna
