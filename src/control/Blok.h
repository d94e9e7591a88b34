// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/Cerpadla.h"
#include "control/EventCalendar.h"
#include "control/Koordinator.h"
#include "control/LimitSystem.h"
#include "control/OchranyTG.h"
#include "control/RegulatorDrive.h"
#include "control/Regulator.h"
#include "control/RegulatorBloku.h"
#include "control/RegulatorSO_P.h"
#include "control/Regulator_R.h"
#include "control/RunOutput.h"
#include "control/StepControl.h"
#include "plant/Clock.h"
#include "plant/FaultSink.h"
#include "plant/PlantState.h"

#include <array>

namespace jaderna {

// The unit: the plant state together with every control object, under their
// own names, and the two outlets through which they report. One simulator
// owns one Blok; tests make as many as they like.
struct Blok : PlantState {
    Blok() = default;
    Blok(const Blok&) = delete;
    Blok& operator=(const Blok&) = delete;

    TRegulatorBloku RegulatorBloku;
    TRegulator_R RegulatorR;

    std::array<TRegulator, 16> Regulator;
    TRegulator& RegDoplnPO = Regulator[0];   // primary make-up (hKO)
    TRegulator& RegOdpustPO = Regulator[1];  // primary let-down (hKO)
    TRegulator& RegQNN = Regulator[2];       // feedwater valve (hPG)
    TRegulator& RegQKond = Regulator[3];     // condensate valve (hNN)
    TRegulator& RegDoplnSO = Regulator[4];   // secondary make-up (hKond)
    TRegulator& RegOdpustSO = Regulator[5];  // secondary let-down (hKond)
    TRegulator& RegCB0 = Regulator[6];       // clean-condensate make-up, manual only
    TRegulator& RegCB15 = Regulator[7];      // boric-acid make-up, manual only
    TRegulator& RegVykonTG = Regulator[11];  // turbine valve in turbine power mode (WTG)
    TRegulator& RegNTO = Regulator[12];      // steam to the LP heater, manual only
    TRegulator& RegVTO = Regulator[13];      // steam to the HP heater, manual only
    TRegulator& RegTUV = Regulator[14];      // steam to the feedwater tank, manual only
    TRegulator& RegPSA = Regulator[15];      // steam dump to atmosphere (pSO)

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

    RunOutput& Out() const { return *out_; }
    FaultSink& Faults() const { return *faults_; }
    const Clock& GetClock() const { return *clock_; }
    void SetOutlets(RunOutput& out, FaultSink& faults)
    {
        out_ = &out;
        faults_ = &faults;
        // The cause texts of the protections come from the outlet's string
        // table, read once when it is attached (at program start).
        LimitSystem.NactiTexty(out);
        OchranyTG.NactiTexty(out);
    }
    void SetClock(const Clock& clock) { clock_ = &clock; }

private:
    RunOutput silentOut_;
    IgnoreFaults ignoreFaults_;
    Clock systemClock_;
    RunOutput* out_ = &silentOut_;
    FaultSink* faults_ = &ignoreFaults_;
    const Clock* clock_ = &systemClock_;
};

} // namespace jaderna
