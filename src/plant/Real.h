// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

namespace jaderna {

// Every physical quantity of the plant is an 80-bit extended real, so that the
// small increments of a model step add up without loss over long runs.
using Real = long double;

// Wall-clock times (time of day, real time of a run) are date-time values in days.
using DateTime = double;

} // namespace jaderna
