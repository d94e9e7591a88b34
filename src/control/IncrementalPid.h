// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/Real.h"

namespace jaderna {

// Memory and parameters of a velocity-form (incremental) PID loop. The
// regulator that owns it decides what the increment moves and when.
struct IncrementalPid {
    // Clears the memory: no previous increment or errors; gain 1, Ti 10, Td 1/6.
    void Reset();

    // One pass for control error e (set-point minus measured value): returns
    //   Gain * (e / Ti + (e - E1) + Td * (e - 2 E1 + E2)) + DeltaPrev / 8
    // and shifts the memory (E2 := E1, E1 := e, DeltaPrev := the increment).
    Real Step(Real e);

    Real DeltaPrev = 0; // increment of the previous control step
    Real E1 = 0;        // control error of the previous step
    Real E2 = 0;        // control error of the last-but-one step
    Real Gain = 1.0L;   // proportional gain
    Real Ti = 10.0L;    // integral divisor
    Real Td = 1.0L / 6; // derivative factor

    bool operator==(const IncrementalPid&) const = default;
    // Every member by name, for a visitor `v` (the situation files):
    // v(name, member) for a value, v.Object(name, object), v.List(name, list, ...).
    template <class Self, class V>
    static void Fields(Self& self, V& v)
    {
        v("DeltaPrev", self.DeltaPrev);
        v("E1", self.E1);
        v("E2", self.E2);
        v("Gain", self.Gain);
        v("Ti", self.Ti);
        v("Td", self.Td);
    }
};

} // namespace jaderna
