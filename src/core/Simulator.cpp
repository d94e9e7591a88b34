#include "core/Simulator.h"

#include "core/FormatSimTime.h"
#include "core/jestring.h"

namespace jaderna {

Simulator::Simulator()
{
    SetOutlets(*this, *this);
    TickPosledni_ = host_->TickCount();
}

void Simulator::SetHost(Host& host)
{
    host_ = &host;
    // The pacing measures from the previous control step, or from program
    // start: the host attached at start-up gives that start.
    TickPosledni_ = host_->TickCount();
}

void Simulator::Stop()
{
    KonecSimulace = true;
    host_->RunStopped();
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
    messageView_->Zprava(text, colour, id);
}

void Simulator::PridejRadek(const std::string& text)
{
    protocolView_->AddLine(FormatSimTime(CasSimulace, true) + "  ", text);
}

void Simulator::ZapisChybu(const std::string& text)
{
    (void)text;
}

void Simulator::Oddelovac()
{
    protocolView_->Separator(std::string(52, '='));
}

void Simulator::ZobrazProtokol()
{
    protocolView_->Show();
}

void Simulator::RestartInactivityTimer()
{
    messageView_->RestartInactivityTimer();
}

} // namespace jaderna
