// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/Cerpadla.h"
#include "control/EventCalendar.h"
#include "control/Koordinator.h"
#include "control/LimitSystem.h"
#include "control/OchranyTG.h"
#include "control/Regulator.h"
#include "control/RegulatorBloku.h"
#include "control/RegulatorSO_P.h"
#include "control/Regulator_R.h"
#include "control/StepControl.h"
#include "plant/PlantState.h"

#include <array>

namespace jaderna {

// The unit's state as one value: the plant state with the run's simulated
// clocks (CasSimulace; CasRegul and CasZobraz, the phase to the next control
// and display step; dt, the step the kinetics tries next, and dtAccepted, the
// last one it took, over which the next boric acid balance runs), and every
// control object
// with its memories, modes and timers, the calendar with its pending events
// among them. It holds everything that decides how a run goes on and nothing
// else (no language, windows, link or wall clock), so taking a copy and going
// on from it later continues the run exactly.
//
// Copied and compared member by member: a member added to any of these types
// takes part in both without further code.
struct Situation : PlantState {
    TRegulatorBloku RegulatorBloku;
    TRegulator_R RegulatorR;

    // The valve regulators by index (the unit's named references below).
    std::array<TRegulator, 16> Regulator;

    TRegulatorSO_P RegPSK;    // steam dump to the condenser (pSO)
    TRegulatorSO_P RegTlakTG; // turbine control valve in pressure mode (pSO)
    TStepControl StepSprch;   // pressurizer spray, stages 1..3
    TStepControl StepEOKO;    // pressurizer heaters, stages 1..5

    TCerpadla CerpadlaHCC; // main circulation pumps
    TCerpadla CerpadlaNC;  // feedwater pumps
    TCerpadla CerpadlaKC;  // condensate pumps
    TCerpadla CerpadlaCHC; // cooling pumps

    TLimitSystem LimitSystem;
    TEventCalendar EventCalendar;
    TOchranyTG OchranyTG;
    TKoordinator Koordinator;

    bool operator==(const Situation&) const = default;
};

} // namespace jaderna
