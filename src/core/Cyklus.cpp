// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/IniCykl.h"
#include "core/RealTime.h"
#include "core/Simulator.h"

#include "control/Prepinani.h"
#include "model/Po_vyp.h"
#include "model/So_vyp.h"
#include "plant/Guard.h"

#include <cmath>

namespace jaderna {

namespace {

constexpr Real kInterval = 0.98L;        // s of simulated time between control steps
constexpr std::int64_t kPerioda = 125;   // ms of wall time per control interval at least
constexpr Real kPeriodaBezZmeny = 99999; // s, reactor period while the power is unchanged

constexpr int kIdStart = 9;    // "Start běhu simulace"
constexpr int kIdKonec = 12;   // "Konec běhu simulace"

} // namespace

Real PeriodaReaktoru(Real PRe, Real PRePrev, Real casRegul)
{
    if (PRe != PRePrev)
        return casRegul / (std::log(PRe) - std::log(PRePrev));
    return kPeriodaBezZmeny;
}

void Simulator::SimulacniCyklus()
{
    StartOfRun();
    while (!KonecSimulace && !host_->Terminating())
        Pass();
    EndOfRun();
}

void Simulator::StartOfRun()
{
    runEnd_ = RunEnd::Running;
    modelSteps_ = 0;
    IniCyklPO(*this);
    IniCyklSO(*this);
    IniCyklRizeni(*this);

    GrafData.ResetGrafu(9999);
    display_->GraphStartWindows();
    link_->SendCommMessage(kZpravaParametr, static_cast<std::uint16_t>(kParametrJazyk + Jazyk));
    protocolView_->Clear();
    PridejRadek(host_->DateTimeText() + " " + LangStr(kIdStart));
    display_->RunStarted();
}

void Simulator::Pass()
{
    // 1., 2. the model step; a failure is reported and the pass goes on. The
    // primary step leaves the flags clear for the secondary one.
    Guarded(*this, "PO_Vypocet", [&] { PrimarniKrok(*this); });
    GuardedFromClear(*this, "SO_Vypocet", [&] { SekundarniKrok(*this); });
    ++modelSteps_;

    // 3. the control step
    if (CasRegul > kInterval) {
        PeriodaRe = PeriodaReaktoru(PRe, PRePrev, CasRegul);
        PRePrev = PRe;

        host_->ProcessMessages();
        ControlStep();
        CasRegul = 0;
        Pacing();
    }

    // 4. the display step
    if (CasZobraz > kInterval) {
        RenewRealTime(*this);
        link_->SendCommData();
        display_->ZobrazeniStavu();
        GrafData.VzorekGrafu(*this);
        display_->GraphRedrawWindows();
        CasZobraz = 0;
    }

    // 5. the pause wait
    if (Pauza) {
        link_->SendCommMessage(kZpravaPauza, 0);
        while (Pauza && !host_->Terminating())
            host_->WaitForMessages();
        link_->SendCommMessage(kZpravaPokracovani, 0);
    }

    // 6. limit system D ends the run
    if (LimitSystem.Pusobi[3]) {
        Zprava(LangStr(kTextKonecLimitD), kBarvaLimit, kTextKonecLimitD);
        PridejRadek(LangStr(kTextKonecLimitD));
        if (runEnd_ == RunEnd::Running)
            runEnd_ = RunEnd::LimitD;
        Stop();
    }
}

void Simulator::ControlStep()
{
    // The control and protection logic in its fixed order: the watchers post
    // their actions, the calendar carries out every due event, then the
    // set-point ramp and the regulator drive act on the result.
    LimitSystem.Vyhodnot(*this);
    LimitSystem.UrciUrovne();
    OchranyTG.Vyhodnot(*this);
    LimitSystem.Zasah(*this);
    OchranyTG.Zasah(*this);
    Koordinator.Rezimy(*this);
    EventCalendar.Process(*this);
    Koordinator.Rampa(*this);
    AutomatickePrepinani(*this);
    RegulacePO(*this);
    RegulaceSO(*this);
}

void Simulator::Pacing()
{
    const std::uint32_t TickNyni = host_->TickCount();
    const auto uplynulo =
        static_cast<std::int64_t>(static_cast<std::uint32_t>(TickNyni - lastControlTick_));
    // round half to even, as the default rounding mode does
    const auto Spanek =
        static_cast<std::int64_t>(std::nearbyint(static_cast<double>(kPerioda - uplynulo)));
    if (Spanek > 0) {
        host_->Sleep(static_cast<std::uint32_t>(Spanek));
        // The next interval is measured from the end of this sleep, so that
        // every control interval takes at least 125 ms (at most about eight
        // times real time). Measured from before the sleep, every other
        // interval would find its 125 ms already spent and run unpaced.
        lastControlTick_ = host_->TickCount();
    } else {
        lastControlTick_ = TickNyni;
    }
}

void Simulator::EndOfRun()
{
    if (runEnd_ == RunEnd::Running)
        runEnd_ = RunEnd::Stopped;
    KonecSimulace = true; // no run is active (also when the application ended it)
    host_->RunStateChanged();
    PridejRadek(host_->DateTimeText() + " " + LangStr(kIdKonec));
    Oddelovac();
    link_->SendCommMessage(kZpravaKonecBehu, 0);
    display_->RunEnded();
}

void Simulator::ObsluhaVyjimky(const std::string& zprava, const std::string& misto)
{
    ZapisChybu("Exception: " + zprava + "\r\n" + misto);
    host_->WarningBox(LangStr(307) + "\r\n" + LangStr(308) + "\r\n\r\n" + "(Exception: " + zprava +
                      "\r\n" + misto + ")");
    if (runEnd_ == RunEnd::Running)
        runEnd_ = RunEnd::Failure;
    Stop();
}

} // namespace jaderna
