// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/Regulator.h"

#include <cmath>

namespace jaderna {

// Positions start at 0 and may reach 100 unless `s` sets other limits; all ten fields are
// overwritten, so no earlier setting survives.
void TRegulator::Init(const RegulatorSettings& s)
{
    Direct = s.direct;
    Auto = s.autoMode;
    Input = s.input;
    InputHigh = s.inputHigh;
    InputLow = s.inputLow;
    Position = s.position;
    PositionMax = s.positionMax;
    PositionMin = s.positionMin;
    Step = s.step;
    DeadBand = s.deadBand;
}

void TRegulator::Regulate(Real x)
{
    Input = x;
    if (!Auto)
        return;
    if (InputHigh == InputLow)
        return; // no proportional band, no target
    // The target is the input's share of the band times the position span: with span 0..100,
    // InputLow 10, InputHigh 20 and x 12, d is 20, so a direct regulator aims at 20 and a reverse
    // one at 80; x 25 gives 150 and it just steps up until MoveUp stops.
    const Real d = (PositionMax - PositionMin) * (x - InputLow) / (InputHigh - InputLow);
    const Real target = Direct ? PositionMin + d : PositionMax - d;
    if (std::abs(target - Position) > DeadBand) {
        if (Position >= target)
            MoveDown();
        else
            MoveUp();
    }
}

void TRegulator::StepUp()
{
    if (!Auto)
        MoveUp();
}

void TRegulator::StepDown()
{
    if (!Auto)
        MoveDown();
}

void TRegulator::SetStepDeadBand(Real step, Real deadBand)
{
    Step = step;
    DeadBand = deadBand;
}

void TRegulator::MoveUp()
{
    // From 99.5 with Step 1 no step is taken, so the valve rests short of 100.
    if (Position + Step <= PositionMax)
        Position += Step;
}

void TRegulator::MoveDown()
{
    if (Position - Step >= PositionMin)
        Position -= Step;
}

} // namespace jaderna
