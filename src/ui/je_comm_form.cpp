#include "ui/je_comm_form.h"

#include "core/Simulator.h"
#include "link/CallQueue.h"
#include "link/je_comm.h"
#include "ui/GuiHost.h"

#include <QElapsedTimer>
#include <QMetaObject>

namespace jaderna {

TFJE_comm::TFJE_comm(Simulator& sim, QWidget* parent)
    : QWidget(parent), calls_(std::make_unique<CallQueue>())
{
    // A port thread's notification wakes the UI thread, which runs it at its
    // next round of event processing (also inside a run).
    calls_->SetWakeUp([this] {
        QMetaObject::invokeMethod(this, [this] { calls_->Drain(); }, Qt::QueuedConnection);
    });
    comm_ = std::make_unique<TJeComm>(
        sim, *calls_, [](std::chrono::milliseconds remaining) { GuiHost::WaitForEvents(remaining); },
        [&sim] { return sim.host().TickCount(); });
    hide();
}

TFJE_comm::~TFJE_comm()
{
    comm_.reset(); // closes the port before the queue goes
}

LinkPort& TFJE_comm::Link()
{
    return *comm_;
}

bool TFJE_comm::ConnectSlave(const QString& device, QString* error)
{
    try {
        comm_->Open(device.toStdString());
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    }
}

void TFJE_comm::DisconnectSlave()
{
    comm_->Close();
}

} // namespace jaderna
