// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/IncrementalPid.h"
#include "control/Regulator.h"
#include "plant/Real.h"

namespace jaderna {

// Incremental (velocity form) PID regulator of steam pressure. Of the base only
// the position, its limits, the step and the automatic flag are used.
class TRegulatorSO_P : public TRegulator {
public:
    // Sets the set-point (Pa), clears the PID memory, gain 1, Ti 10, Td 1/6.
    void InitPID(Real setPoint);
    // One PID pass on pressure x (Pa), whatever Auto says: an increment above
    // +5000 closes one step, below -5000 opens one step.
    void RegulatePID(Real x);

    Real SetPoint = 0;
    IncrementalPid Pid;

    bool operator==(const TRegulatorSO_P&) const = default;
    // Every member by name, for a visitor `v` (the situation files):
    // v(name, member) for a value, v.Object(name, object), v.List(name, list, ...).
    template <class Self, class V>
    static void Fields(Self& self, V& v)
    {
        TRegulator::Fields(self, v);
        v("SetPoint", self.SetPoint);
        v.Object("Pid", self.Pid);
    }
};

} // namespace jaderna
