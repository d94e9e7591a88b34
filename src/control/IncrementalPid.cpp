// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/IncrementalPid.h"

namespace jaderna {

void IncrementalPid::Reset()
{
    DeltaPrev = 0;
    E1 = 0;
    E2 = 0;
    Gain = 1.0L;
    Ti = 10.0L;
    Td = 1.0L / 6;
}

Real IncrementalPid::Step(Real e)
{
    const Real delta = Gain * (e / Ti + (e - E1) + Td * (e - 2 * E1 + E2)) + DeltaPrev / 8;
    E2 = E1;
    E1 = e;
    DeltaPrev = delta;
    return delta;
}

} // namespace jaderna
