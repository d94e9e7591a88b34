// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/StepControl.h"

namespace jaderna {

// Sets the stages and their bounds and always switches back to automatic, whatever mode the switch
// was in before.
void TStepControl::Init(std::uint16_t position, std::uint16_t positionMax, std::uint16_t positionMin)
{
    Position = position;
    PositionMax = positionMax;
    PositionMin = positionMin;
    Auto = true;
}

// Only moves while below PositionMax. For spray stages 1..3, a switch at stage 3 stays at 3.
void TStepControl::Up()
{
    if (Position < PositionMax)
        ++Position;
}

void TStepControl::Down()
{
    if (Position > PositionMin)
        --Position;
}

// Moves only in manual, through the same bounded Up.
void TStepControl::StepUp()
{
    if (!Auto)
        Up();
}

void TStepControl::StepDown()
{
    if (!Auto)
        Down();
}

} // namespace jaderna
