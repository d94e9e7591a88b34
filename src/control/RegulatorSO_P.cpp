// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/RegulatorSO_P.h"

namespace jaderna {

namespace {

// Increment threshold; a positive increment means the pressure is below its
// set-point.
constexpr Real kPrahPID_SO = 5000;

} // namespace

void TRegulatorSO_P::InitPID(Real setPoint)
{
    SetPoint = setPoint;
    Pid.Reset();
}

void TRegulatorSO_P::RegulatePID(Real x)
{
    const Real delta = Pid.Step(SetPoint - x);
    if (delta > kPrahPID_SO)
        MoveDown(); // pressure too low: close
    else if (delta < -kPrahPID_SO)
        MoveUp();   // pressure too high: open
}

} // namespace jaderna
