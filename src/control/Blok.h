// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/RegulatorDrive.h"
#include "control/RunOutput.h"
#include "control/Situation.h"
#include "plant/Clock.h"
#include "plant/FaultSink.h"

namespace jaderna {

// The unit: its situation (the plant state and every control object, under
// their own names), the run's wall clock, and the outlets through which the
// objects report. One simulator owns one Blok; tests make as many as they like.
struct Blok : Situation {
    Blok() = default;
    Blok(const Blok&) = delete;
    Blok& operator=(const Blok&) = delete;

    // The unit's situation, to keep or to go on from. Restoring it replaces
    // the plant state and every control object; the clock and the outlets
    // stay.
    const Situation& GetSituation() const { return *this; }
    void SetSituation(const Situation& s) { static_cast<Situation&>(*this) = s; }

    // The valve regulators by their names.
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

    // The run's wall clock: it measures how long the run has taken and
    // decides nothing in it.
    DateTime CasRealny = 0;   // days, wall-clock time since the start of the run, renewed
                              // at every accepted kinetics step
    DateTime RealnyStart = 0; // days, wall-clock date-time (Clock::Now) at the start of the run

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
