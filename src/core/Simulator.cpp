// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/Simulator.h"

#include "core/DataPaths.h"
#include "core/FormatSimTime.h"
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
    GrafData.PriPosunu = [this] { display_->GraphStartWindows(); };
}

void Simulator::SetHost(Host& host)
{
    host_ = &host;
    // The pacing measures from the previous control step, or from program
    // start: the host attached at start-up gives that start.
    lastControlTick_ = host_->TickCount();
}

void Simulator::Start()
{
    if (!KonecSimulace)
        return; // a run is going: nothing more
    KonecSimulace = false;
    host_->RunStateChanged();
    SimulacniCyklus();
}

void Simulator::Stop()
{
    KonecSimulace = true;
    host_->RunStateChanged();
}

void Simulator::SetPause(bool on)
{
    Pauza = on;
    host_->RunStateChanged();
    link_->SendCommMessage(on ? kZpravaPauza : kZpravaPokracovani, 0);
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

void Simulator::PostCommand(std::uint16_t code, std::uint8_t priority)
{
    EventCalendar.Add(code, priority, CasSimulace);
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
    if (bubble) {
        messageView_->ShowBubble(text, colour, kBublinaX, kBublinaY);
        host_->ProcessMessages(); // so that it is painted before the sounds hold the loop
    }
    if (id != 0 && ZvukZapnut) {
        const std::filesystem::path dir = SoundDirectory();
        messageView_->PlaySound((dir / kZvukJingle).string());
        messageView_->PlaySound((dir / SoundFileOfMessage(Jazyk, id)).string());
    }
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
