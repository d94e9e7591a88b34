// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/Real.h"

#include <string>

namespace jaderna {

// Simulated time as hh:mm:ss, with ",cc" (hundredths) when asked. Each field
// has two characters, so times past 99 hours do not fit.
std::string FormatSimTime(Real seconds, bool hundredths);

// A date-time value (days) as the time of day hh:mm:ss, rounded to the
// millisecond and then truncated to the second (the real time of a run).
std::string FormatRealTime(DateTime days);

} // namespace jaderna
