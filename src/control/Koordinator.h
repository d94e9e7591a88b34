// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

namespace jaderna {

struct Blok;

// Ties the regulation modes to the limit system and the turbine protections,
// guards the generator against reverse power, and ramps the reactor power
// set-point toward the demand.
class TKoordinator {
public:
    // Before the calendar runs: power mode while the limit system acts,
    // reverse-power protection, and the turbine with its quick-closing valve
    // closed.
    void Rezimy(Blok& b);
    // After the calendar runs: moves the set-point handed to the reactor
    // regulator toward PReZad by at most 250 kW per control step.
    void Rampa(Blok& b);

    bool operator==(const TKoordinator&) const = default;
};

} // namespace jaderna
