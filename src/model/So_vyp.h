// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/Real.h"

namespace jaderna {

struct Blok;

// C, the steam generator's saturation temperature at the start of a run (the
// primary start state reads it too).
inline constexpr Real kTPGStart = 279.5L;

// Secondary start state: flows, temperatures, properties, valve coefficients,
// masses and levels of the secondary circuit at the start power PRe (set by
// the primary start state before). Sets WTG, which the regulator start reads.
// Regulator positions and pump groups are left to the control start. The run
// start calls it as IniCyklSO (core/IniCykl.h).
void IniSekundarniOkruh(Blok& b);

// The secondary circuit step: steam generator, main steam header, turbine and
// generator, condenser, heaters and feedwater tank, one explicit Euler step
// over dtAccepted, the step by which the primary step's kinetics has just
// advanced the clocks. Reads the valve positions and pump groups; the caller
// guards it.
void SekundarniKrok(Blok& b);

} // namespace jaderna
