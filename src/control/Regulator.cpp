// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/Regulator.h"

#include <cmath>

namespace jaderna {

void TRegulator::Init(bool direct, bool autoMode, Real input, Real inputHigh, Real inputLow,
                      Real position, Real positionMax, Real positionMin, Real step, Real deadBand)
{
    Direct = direct;
    Auto = autoMode;
    Input = input;
    InputHigh = inputHigh;
    InputLow = inputLow;
    Position = position;
    PositionMax = positionMax;
    PositionMin = positionMin;
    Step = step;
    DeadBand = deadBand;
}

void TRegulator::Regulate(Real x)
{
    Input = x;
    if (!Auto)
        return;
    if (InputHigh == InputLow)
        return; // no proportional band, no target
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
    if (Position + Step <= PositionMax)
        Position += Step;
}

void TRegulator::MoveDown()
{
    if (Position - Step >= PositionMin)
        Position -= Step;
}

} // namespace jaderna
