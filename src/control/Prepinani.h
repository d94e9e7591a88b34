// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <cstdint>
#include <vector>

namespace jaderna {

struct Blok;

// Automatic supervision of one control step, run after the due events and
// before the regulator drive:
//  - regulators and stage switches left in manual go back to automatic when
//    their plant variable leaves its allowed band (once per switch to manual;
//    the heaters are reported in every step while the pressurizer is too low);
//  - the feedwater and turbine valves get their step and dead band;
//  - condensate, feedwater and cooling pumps are started and stopped by
//    reactor power, and stopped altogether when their tank runs dry;
//  - heater steam valves with nothing to heat close one step per control
//    step; below 6.1 MPa steam pressure the HP heater and feedwater tank
//    valves are shut at once.
// Everything is decided from the plant values and the objects' own fields;
// no state is kept here. Each action is told as a run message (colour 8) and a
// protocol line with the same text.
void AutomatickePrepinani(Blok& b);

// The ids of every run message the supervision can give, in the order of its
// rules (once each).
std::vector<std::uint16_t> IdyZpravPrepinani();

} // namespace jaderna
