// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/FaultSink.h"
#include "plant/Real.h"

namespace jaderna {

// Saturated steam and water from the saturation table of plant/VodaPara.h,
// with the same interpolation, the same extension of the end segments beyond
// 0..370 °C and the same guard (reported as "S2Syt", "H2Syt", "H1Syt"; after a
// fault the value of the nearest end row). T in °C.
Real S2Syt(Real T, FaultSink& sink); // specific entropy of saturated steam, J/(kg·K)
Real H2Syt(Real T, FaultSink& sink); // specific enthalpy of saturated steam, J/kg
Real H1Syt(Real T, FaultSink& sink); // specific enthalpy of saturated water, J/kg

// Isentropic expansion of saturated steam at temperature T (°C) down to the
// pressure p (Pa). Returns the specific enthalpy (J/kg) after the expansion and
// sets Tvyst to the temperature (°C) reached.
//
// The entropy S2Syt(T) is looked up in one pressure row of a grid of water and
// steam states: the low-pressure part (0.001..0.09 MPa) for p <= 90000 Pa, the
// high-pressure part (0.1..1.0 MPa) above. The row is the last one whose
// pressure is at most p (the first row when p lies below it, the 1.0 MPa row
// for any p above); rows are not interpolated. Within the row, Tvyst and the
// enthalpy are interpolated linearly in entropy between the two neighbouring
// temperature columns; between the last water and the first steam column this
// is the wet-steam mix. An entropy beyond the row's last column (steam hotter
// than 200 °C at that pressure) extends the last two columns linearly, one
// below the first column extends the first two; no cell outside the grid is
// ever read.
//
// No guard of its own: a fault of S2Syt is reported by S2Syt, and a
// non-finite p raises the invalid-operation flag and gives NaN (also in
// Tvyst), for the guard of the calling step to report.
Real HExpanze(Real& Tvyst, Real T, Real p, FaultSink& sink);

// Cooling-water temperature (°C) of the cooling tower at the ambient
// temperature TOkoli (°C), interpolated linearly in an 8-point table from
// -25 to 35 °C. Below -25 °C the first segment goes on with its slope of 1;
// from 35 °C up the result is 40 °C. No guard of its own: a non-finite TOkoli
// raises the invalid-operation flag and gives NaN.
Real TChlazeni(Real TOkoli);

} // namespace jaderna
