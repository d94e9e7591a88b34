// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/Real.h"

namespace jaderna {

// How a valve regulator starts: its direction, mode, input band, position
// and step. Positions are per cent of the valve's travel.
struct RegulatorSettings {
    bool direct = true;    // opens as the input rises (false: closes)
    bool autoMode = false; // automatic (false: manual)
    Real input = 0;        // the input it starts from
    Real inputHigh = 0;    // the input at which the target is the top of the range
    Real inputLow = 0;     // the input at which the target is the bottom of the range
    Real position = 0;     // %, the opening it starts at
    Real positionMax = 100;
    Real positionMin = 0;
    Real step = 1;         // %, one move
    Real deadBand = 0;     // %, no move while the target is this close
};

// Proportional stepping regulator of one valve. Positions are per cent; the
// plant model reads the relative opening Position / Range().
class TRegulator {
public:
    void Init(const RegulatorSettings& s);

    // Stores x as the input and, in automatic, moves at most one step toward
    // the proportional target. The target is not clamped to the position range.
    // An empty input range (InputHigh == InputLow, e.g. the turbine power
    // regulator initialised at zero turbine power) has no target: the input is
    // stored and no step is taken.
    void Regulate(Real x);

    void StepUp();   // manual step, ignored in automatic
    void StepDown(); // manual step, ignored in automatic

    void SetAuto() { Auto = true; }
    void SetManual() { Auto = false; }
    bool IsAuto() const { return Auto; }
    Real GetPosition() const { return Position; }
    void SetPosition(Real p) { Position = p; }
    Real Range() const { return PositionMax - PositionMin; }
    void SetStepDeadBand(Real step, Real deadBand);

    Real Input = 0;
    Real InputHigh = 0;
    Real InputLow = 0;
    Real Position = 0;
    Real PositionMax = 100;
    Real PositionMin = 0;
    Real Step = 1;
    bool Auto = false;
    Real DeadBand = 0;
    bool Direct = true;

    bool operator==(const TRegulator&) const = default;
    // Every member by name, for a visitor `v` (the situation files):
    // v(name, member) for a value, v.Object(name, object), v.List(name, list, ...).
    template <class Self, class V>
    static void Fields(Self& self, V& v)
    {
        v("Input", self.Input);
        v("InputHigh", self.InputHigh);
        v("InputLow", self.InputLow);
        v("Position", self.Position);
        v("PositionMax", self.PositionMax);
        v("PositionMin", self.PositionMin);
        v("Step", self.Step);
        v("Auto", self.Auto);
        v("DeadBand", self.DeadBand);
        v("Direct", self.Direct);
    }

protected:
    // One step up or down; a step that would pass a limit is not taken.
    void MoveUp();
    void MoveDown();
};

} // namespace jaderna
