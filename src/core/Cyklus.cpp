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

constexpr int kIdStart = 9;    // "Start běhu simulace"
constexpr int kIdKonec = 12;   // "Konec běhu simulace"
constexpr int kIdVyjimka = 307;  // "Došlo k neočekávané výjimce při výpočtu."
constexpr int kIdUkonceno = 308; // "Simulace byla ukončena."

} // namespace

Real PeriodaReaktoru(Real PRe, Real PRePrev, Real casRegul)
{
    if (PRe != PRePrev)
        return casRegul / (std::log(PRe) - std::log(PRePrev));
    return kPeriodaBezZmeny;
}

void Simulator::SimulacniCyklus()
{
    StartOfRun(nullptr);
    RunToEnd();
}

void Simulator::RunToEnd()
{
    for (RunWait wait = Advance(); wait != RunWait::Ended; wait = Advance())
        Serve(wait);
}

void Simulator::Serve(RunWait wait)
{
    switch (wait) {
    case RunWait::Messages: host_->ProcessMessages(); break;
    case RunWait::Pace: host_->Sleep(waitMs_); break;
    case RunWait::Acknowledgement: host_->WaitForLink(waitMs_); break;
    case RunWait::Pause: host_->WaitForMessages(); break;
    case RunWait::Ended: break;
    }
}

void Simulator::StartOfRun(const Situation* from)
{
    runEnd_ = RunEnd::Running;
    modelSteps_ = 0;
    fromSituation_ = from != nullptr;
    if (from) {
        SetSituation(*from);
        RealnyStart = GetClock().Now();
        CasRealny = 0;
    } else {
        IniCyklPO(*this);
        IniCyklSO(*this);
        IniCyklRizeni(*this);
    }

    graphs_->ResetGrafu(kVsechnyRady);
    display_->GraphStartWindows();
    link_->SendCommMessage(kZpravaParametr, static_cast<std::uint16_t>(kParametrJazyk + Jazyk));
    protocolView_->Clear();
    PridejRadek(host_->DateTimeText() + " " + LangStr(kIdStart));
    display_->RunStarted();

    inRun_ = true;
    queued_.clear();
    lastControlTime_ = CasSimulace;
    phase_ = Phase::PassStart;
    pauseAnnounced_ = false;
    rewind_.Clear();
}

// The loop of a run, one pass after another, stopping wherever the run waits
// for the outside. Each pass does, in this order: the model step; the control
// step and the pacing when one is due; the display step when one is due; the
// pause wait; the end of the run by limit system D. The loop's test comes
// before every pass.
Simulator::RunWait Simulator::Advance()
{
    for (;;) {
        switch (phase_) {
        case Phase::PassStart:
            if (KonecSimulace || host_->Terminating()) {
                EndOfRun();
                return RunWait::Ended;
            }
            rewind_.Offer(GetSituation());
            // 1., 2. the model step
            ModelStep();
            // 3. the control step: the reactor period, then the window
            // messages (operator input reaches the calendar there)
            if (CasRegul > kInterval) {
                PeriodaRe = PeriodaReaktoru(PRe, PRePrev, CasRegul);
                PRePrev = PRe;
                phase_ = Phase::Control;
                return RunWait::Messages;
            }
            phase_ = Phase::Display;
            break;

        case Phase::Control:
            // the operator's commands of this step's window messages
            PostQueuedCommands();
            lastControlTime_ = CasSimulace;
            ControlStep();
            CasRegul = 0;
            waitMs_ = PacingSleep();
            if (waitMs_ > 0) {
                phase_ = Phase::AfterPace;
                return RunWait::Pace;
            }
            phase_ = Phase::Display;
            break;

        case Phase::AfterPace:
            // The next interval is measured from the end of the sleep, so that
            // every control interval takes at least its share of wall time
            // (125 ms at 8x: at most about eight times real time). Measured from before the sleep, every
            // other interval would find its 125 ms already spent and run
            // unpaced.
            lastControlTick_ = host_->TickCount();
            phase_ = Phase::Display;
            break;

        case Phase::Display:
            // 4. the display step; its snapshot waits for the slave to
            // acknowledge the last one
            if (CasZobraz > kInterval) {
                waitMs_ = link_->AckWaitMs();
                if (waitMs_ > 0)
                    return RunWait::Acknowledgement;
                DisplayStep();
            }
            phase_ = Phase::PauseWait;
            break;

        case Phase::PauseWait:
            // 5. the pause wait, left when the pause is, or when the run is
            // told to stop or the application ends
            if (Pauza && !pauseAnnounced_) {
                link_->SendCommMessage(kZpravaPauza, 0);
                pauseAnnounced_ = true;
            }
            if (Pauza && !KonecSimulace && !host_->Terminating())
                return RunWait::Pause;
            if (pauseAnnounced_) {
                link_->SendCommMessage(kZpravaPokracovani, 0);
                pauseAnnounced_ = false;
            }
            // 6. limit system D ends the run
            if (LimitSystem.Pusobi[TLimitSystem::D]) {
                Zprava(LangStr(kTextKonecLimitD), kBarvaLimit, kTextKonecLimitD);
                PridejRadek(LangStr(kTextKonecLimitD));
                if (runEnd_ == RunEnd::Running)
                    runEnd_ = RunEnd::LimitD;
                Stop();
            }
            phase_ = Phase::PassStart;
            break;
        }
    }
}

void Simulator::ModelStep()
{
    // A failure is reported and the pass goes on. The primary step leaves
    // the flags clear for the secondary one.
    Guarded(*this, "PO_Vypocet", [&] { PrimarniKrok(*this); });
    GuardedFromClear(*this, "SO_Vypocet", [&] { SekundarniKrok(*this); });
    ++modelSteps_;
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

std::uint32_t Simulator::PacingSleep()
{
    const std::uint32_t TickNyni = host_->TickCount();
    const auto perioda = static_cast<std::int64_t>(SpeedOf(speed_).periodMs);
    if (perioda == 0) {
        lastControlTick_ = TickNyni; // not paced
        return 0;
    }
    const auto uplynulo =
        static_cast<std::int64_t>(static_cast<std::uint32_t>(TickNyni - lastControlTick_));
    // round half to even, as the default rounding mode does
    const auto Spanek =
        static_cast<std::int64_t>(std::nearbyint(static_cast<double>(perioda - uplynulo)));
    if (Spanek > 0)
        return static_cast<std::uint32_t>(Spanek);
    lastControlTick_ = TickNyni;
    return 0;
}

void Simulator::DisplayStep()
{
    RenewRealTime(*this);
    link_->SendCommData();
    display_->ZobrazeniStavu();
    if (TakeGraphSample(*this, *graphs_))
        display_->GraphStartWindows();
    display_->GraphRedrawWindows();
    CasZobraz = 0;
}

void Simulator::EndOfRun()
{
    if (runEnd_ == RunEnd::Running)
        runEnd_ = RunEnd::Stopped;
    KonecSimulace = true; // no run is active (also when the application ended it)
    inRun_ = false;
    host_->RunStateChanged();
    PridejRadek(host_->DateTimeText() + " " + LangStr(kIdKonec));
    Oddelovac();
    link_->SendCommMessage(kZpravaKonecBehu, 0);
    display_->RunEnded();
}

void Simulator::ObsluhaVyjimky(const std::string& zprava, const std::string& misto)
{
    ZapisChybu("Exception: " + zprava + "\r\n" + misto);
    host_->WarningBox(LangStr(kIdVyjimka) + "\r\n" + LangStr(kIdUkonceno) + "\r\n\r\n" + "(Exception: " + zprava +
                      "\r\n" + misto + ")");
    if (runEnd_ == RunEnd::Running)
        runEnd_ = RunEnd::Failure;
    Stop();
}

} // namespace jaderna
