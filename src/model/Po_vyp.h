// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/Konstanty.h"
#include "plant/Real.h"

namespace jaderna {

struct Blok;

// Kinetics constants of the point reactor with one group of delayed neutrons.
inline constexpr Real kBeta = 0.0065L;         // delayed-neutron fraction
inline constexpr Real kLambdaGen = 3.3e-5L;    // s, prompt-neutron generation time
inline constexpr Real kLambda = 0.078L;        // 1/s, precursor decay constant

// Reactivity feedback coefficients and references.
inline constexpr Real kAlfaPal = -3e-5L;       // per C of fuel temperature
inline constexpr Real kAlfaCRe = -1e-4L;       // per C of coolant temperature
inline constexpr Real kAlfaBor = -0.018L;      // per g/kg of boric acid
inline constexpr Real kAlfaTlak = 3e-11L;      // per Pa of primary pressure
inline constexpr Real kTlakRef = 15700000;     // Pa
inline constexpr Real kOdtokPO = 0.8L;         // kg/s, permanent coolant outflow

// Primary circuit constants.
inline constexpr Real kPrutokHCC = 23.5L;      // m3/s, all main circulation pumps
// W/K, fuel-to-coolant conductance; the start state divides by it as its two
// factors, in their order.
inline constexpr Real kGPal1 = 660;
inline constexpr Real kGPal2 = 5100;
inline constexpr Real kGPal = kGPal1 * kGPal2; // 3366000
inline constexpr Real kCBRoztok = 15;          // g/kg, the boric acid solution of the make-up

// Control-rod reactivity, absolute.
Real TyceReaktivita(const Blok& b);

// The first four sub-steps of the primary-circuit step, in their order: boric
// acid and reactivity; power and precursors (the step that chooses the step:
// it advances the clocks by the step it accepts, dtAccepted, and proposes dt
// for its next try); coolant flow; fuel and coolant temperatures. The fifth
// and last is the pressurizer, Kompenzator (model/Kompenzator.h). The
// sub-steps after the kinetics integrate over dtAccepted; the boric acid
// balance, which comes before it, over the previous pass's dtAccepted.
void Reaktivita(Blok& b);
void VykonTauRungeKutt(Blok& b);
void PrutokPO(Blok& b);
void TeplotniCyklus(Blok& b);

// The primary-circuit step: the five sub-steps (the four above, then
// Kompenzator), each under its own guard, so that a failure in one does not
// skip the following ones.
void PrimarniKrok(Blok& b);

} // namespace jaderna
