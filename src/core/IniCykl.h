// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

namespace jaderna {

struct Blok;

// The start state of every run: the run loop calls these three steps in this
// order, each using what the ones before have set.

// Reactor, primary circuit and pressurizer at the start power PReStart.
void IniCyklPO(Blok& b);
// Secondary circuit in balance with that power (flows, temperatures, valve coefficients, WTG).
void IniCyklSO(Blok& b);
// Times, set-points, regulators, pumps, event calendar and protections.
void IniCyklRizeni(Blok& b);

} // namespace jaderna
