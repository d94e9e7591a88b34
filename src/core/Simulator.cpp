// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/Simulator.h"

#include "core/DataPaths.h"
#include "core/FormatSimTime.h"
#include "core/IniCykl.h"
#include "core/jestring.h"

namespace jaderna {

namespace {
constexpr int kBublinaX = 246; // screen position of the message bubble
constexpr int kBublinaY = 144;
} // namespace

Simulator::Simulator()
{
    SetOutlets(*this, *this);
    lastControlTick_ = host_->TickCount();
}

void Simulator::SetHost(Host& host)
{
    host_ = &host;
    // The pacing measures from the previous control step, or from program
    // start: the host attached at start-up gives that start.
    lastControlTick_ = host_->TickCount();
}

Simulator::RunState Simulator::GetRunState() const
{
    if (!inRun_)
        return RunState::Stopped;
    if (KonecSimulace)
        return RunState::Stopping;
    return Pauza ? RunState::Paused : RunState::Running;
}

void Simulator::Start()
{
    StartRun(nullptr);
}

void Simulator::StartFrom(const Situation& s)
{
    StartRun(&s);
}

void Simulator::StartRun(const Situation* from)
{
    if (inRun_)
        return; // a run is going (or still ending): nothing more
    KonecSimulace = false;
    host_->RunStateChanged();
    if (!driver_ && !from) {
        SimulacniCyklus();
        return;
    }
    StartOfRun(from);
    if (driver_)
        driver_->Wake();
    else
        RunToEnd();
}

void Simulator::Stop()
{
    KonecSimulace = true;
    host_->RunStateChanged();
    if (driver_ && inRun_)
        driver_->Wake(); // a paused run ends at once
}

void Simulator::SetPause(bool on)
{
    Pauza = on;
    host_->RunStateChanged();
    link_->SendCommMessage(on ? kZpravaPauza : kZpravaPokracovani, 0);
    if (driver_ && inRun_ && !on)
        driver_->Wake();
}

std::optional<Real> Simulator::RewindTo(Real t)
{
    if (!inRun_ || KonecSimulace)
        return std::nullopt;
    const std::optional<std::size_t> i = rewind_.NewestAtOrBefore(t);
    if (!i)
        return std::nullopt;
    SetSituation(rewind_.At(*i));
    rewind_.KeepUpTo(*i);
    // Commands given for the time left behind are not carried over.
    queued_.clear();
    graphs_->CutBack(CasSimulace);
    display_->GraphStartWindows();
    PridejRadek(FillPlaceholder(LangStr(kTextRewind), FormatSimTime(CasSimulace, false)));
    // The kept situation lies between two passes: the run goes on with the
    // next pass, or waits first if it is paused.
    phase_ = Pauza ? Phase::PauseWait : Phase::PassStart;
    if (driver_)
        driver_->Wake();
    return CasSimulace;
}

void Simulator::EnterSimulator()
{
    link_->SendCommMessage(kZpravaStartObrazovky, 0);
    link_->SendCommMessage(kZpravaParametr, static_cast<std::uint16_t>(kParametrJazyk + Jazyk));
}

void Simulator::End()
{
    Stop();
    link_->SendCommMessage(kZpravaKonecObrazovky, 0);
}

void Simulator::ShowStartState()
{
    if (inRun_)
        return;
    IniCyklPO(*this);
    IniCyklSO(*this);
    IniCyklRizeni(*this);
    display_->ZobrazeniStavu();
}

void Simulator::PostCommand(std::uint16_t code, std::uint8_t priority)
{
    if (inRun_) {
        queued_.push_back({code, priority});
        return;
    }
    EventCalendar.Add(code, priority, CasSimulace);
}

void Simulator::PostQueuedCommands()
{
    for (const QueuedCommand& c : queued_) {
        EventCalendar.Add(c.code, c.priority, CasSimulace);
        if (recorder_)
            recorder_->CommandPosted(CasSimulace, c.code, c.priority);
    }
    queued_.clear();
}

std::string Simulator::LangStr(int id) const
{
    return ::jaderna::LangStr(Jazyk, id);
}

std::string Simulator::TextById(int fullId) const
{
    return ::jaderna::TextById(fullId);
}

void Simulator::Zprava(const std::string& text, int colour, std::uint16_t id)
{
    messageView_->ShowMessage(text, colour, id);
    // The bubble and the spoken message only while sound is on (the start
    // screen turns it on for a language whose recordings are there).
    const bool bubble = !text.empty() && ZvukZapnut;
    if (bubble)
        messageView_->ShowBubble(text, colour, kBublinaX, kBublinaY);
    if (id != 0 && ZvukZapnut)
        messageView_->Speak(Jazyk, id);
    if (bubble)
        messageView_->HideBubble();
}

std::filesystem::path Simulator::SoundDirectory() const
{
    return soundDirectory_.empty() ? NajdiDataProgramu("WAV") : std::filesystem::path(soundDirectory_);
}

void Simulator::SmazZpravu()
{
    Zprava("", kBarvaZprava, 0);
}

void Simulator::PridejRadek(const std::string& text)
{
    const std::string stamp = FormatSimTime(CasSimulace, true) + "  ";
    protocolView_->AddLine(stamp, text);
    if (files_)
        files_->ZapisRadek(stamp + text);
}

void Simulator::ZapisChybu(const std::string& text)
{
    if (files_)
        files_->ZapisChybu(host_->DateTimeText(), text);
}

void Simulator::Oddelovac()
{
    const std::string line(52, '=');
    protocolView_->Separator(line);
    if (files_)
        files_->ZapisRadek(line);
}

void Simulator::ShowProtocol()
{
    protocolView_->Show();
}

void Simulator::RestartInactivityTimer()
{
    messageView_->RestartInactivityTimer();
}

} // namespace jaderna
