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

void Simulator::ZobrazProtokol()
{
    protocolView_->Show();
}

void Simulator::RestartInactivityTimer()
{
    messageView_->RestartInactivityTimer();
}

} // namespace jaderna
