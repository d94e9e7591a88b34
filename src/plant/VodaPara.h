// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/FaultSink.h"
#include "plant/Real.h"

namespace jaderna {

// Properties of water and steam on the saturation line, looked up in a table
// with one row every 10 °C from 0 to 370 °C and interpolated linearly between
// the rows. The argument is a temperature in °C, the result is in SI units:
//   RO1Syt, RO2Syt  density of saturated water, of saturated steam   kg/m³
//   PSyt            saturation pressure                               Pa
//   C1Syt, C2Syt    specific heat of saturated water, of steam       J/(kg·K)
//   RSyt            latent heat of evaporation                       J/kg
// (S2Syt, H2Syt and H1Syt, from the same table, are in plant/ParaVoda.h.)
//
// Outside 0..370 °C the nearest end segment of the table (0..10 °C or
// 360..370 °C) is extended linearly; the lookup never reads outside the table.
//
// Each function is guarded by itself. A non-finite argument, or one so large
// (|T| > 1e4000 °C) that the extended segment comes near the range limit of
// Real, is reported to `sink` under the function's own name ("RO1Syt", ...), with
// the invalid-operation text for a non-finite argument and the overflow text
// for a huge one. The function then returns the table value of the nearest
// end row: the 370 °C row for +inf and huge positive T, the 0 °C row for
// NaN, -inf and huge negative T. The floating-point status flags are left as
// they were at the call, so a guard around the caller's step sees no fault of
// the lookup itself but still sees every flag the caller raised before.
Real RO1Syt(Real T, FaultSink& sink);
Real RO2Syt(Real T, FaultSink& sink);
Real PSyt(Real T, FaultSink& sink);
Real C1Syt(Real T, FaultSink& sink);
Real C2Syt(Real T, FaultSink& sink);
Real RSyt(Real T, FaultSink& sink);

// The columns of the saturation table, one per property.
enum class SytVelicina { RO1, RO2, P, C1, C2, R, H1, H2, S2 };

// The lookup shared by all saturation functions (the behaviour described
// above, reported under the name of the function of that column).
Real SytHodnota(SytVelicina velicina, Real T, FaultSink& sink);

} // namespace jaderna
