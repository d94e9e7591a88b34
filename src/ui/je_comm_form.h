#pragma once

#include <QWidget>

#include <memory>

namespace jaderna {

class CallQueue;
class LinkPort;
class Simulator;
class TJeComm;

// The link window: the serial link to the slave computer. It owns the
// master-slave link and its port; the port's notifications reach the UI
// thread through Qt's event queue. Hidden until asked for.
class TFJE_comm : public QWidget {
    Q_OBJECT
public:
    TFJE_comm(Simulator& sim, QWidget* parent);
    ~TFJE_comm() override;

    // The link as the run loop sends through it.
    LinkPort& Link();
    TJeComm& Comm() { return *comm_; }

    // "Connect Slave": opens the port on `device` (a serial device or a
    // pseudo-terminal). On failure the port stays closed, nothing else
    // changes, and `error` gets the port's error text.
    bool ConnectSlave(const QString& device, QString* error = nullptr);
    // Closes the port.
    void DisconnectSlave();

private:
    std::unique_ptr<CallQueue> calls_;
    std::unique_ptr<TJeComm> comm_;
};

} // namespace jaderna
