// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/Koordinator.h"

#include "control/Blok.h"
#include "control/EventCalendar.h"
#include "control/KodyUdalosti.h"

#include <algorithm>

namespace jaderna {

namespace {

constexpr Real kDrzeniRezimu = 10;        // s after the limit system's last action
constexpr Real kPReZadBezTurbiny = 1.17e9L; // W, highest demand with the quick-closing valve closed
constexpr Real kKrokRampy = 250e3L;         // W per control step

} // namespace

void TKoordinator::Rezimy(Blok& b)
{
    // 1. While the limit system acts (and 10 s after), the reactor stays in
    //    power mode; selecting it again records a demand 1 % below the power,
    //    so the demand follows the power down.
    if (b.CasSimulace < b.LimitSystem.CasPusobeni + kDrzeniRezimu) {
        b.RegulatorBloku.SetRezimR(b, TRegulatorBloku::VykonR);
        if (b.RZVTG && b.GenVyp)
            b.RegulatorBloku.SetRezimTG(b, TRegulatorBloku::TlakTG);
    }

    // 2. Reverse power: the generator would drive the turbine.
    if (b.WElGen <= 0 && b.GenVyp)
        b.EventCalendar.Add(kGenVypMinus, kPrioritaZpetnyVykon, b.CasSimulace);

    // 3. With the quick-closing valve closed the turbine is out of regulation:
    //    turbine modes and the turbine valve arrows are ignored, its valves and
    //    the heater steam valves are shut.
    if (!b.RZVTG) {
        b.EventCalendar.Consume(kRezimTG_N);
        b.EventCalendar.Consume(kRezimTG_P);
        b.EventCalendar.Consume(kRVTGNahoru);
        b.RegulatorBloku.SetRezimTG(b, TRegulatorBloku::RucniTG);
        for (TRegulator* r : {static_cast<TRegulator*>(&b.RegTlakTG), &b.RegVykonTG, &b.RegNTO, &b.RegVTO, &b.RegTUV})
            r->SetPosition(0);
    }
}

void TKoordinator::Rampa(Blok& b)
{
    if (!b.RZVTG && b.PReZad > kPReZadBezTurbiny)
        b.PReZad = kPReZadBezTurbiny;
    if (b.PRe > 1.01L * b.PReZad) {
        b.PReZadR = std::max(b.PReZad, b.PReZadRamp - kKrokRampy);
        b.PReZadRamp = b.PReZadR;
    } else if (b.PRe < 0.99L * b.PReZad) {
        b.PReZadR = std::min(b.PReZad, b.PReZadRamp + kKrokRampy);
        b.PReZadRamp = b.PReZadR;
    }
    b.RegulatorR.SetPowerSetPoint(b.PReZadR);
}

} // namespace jaderna
