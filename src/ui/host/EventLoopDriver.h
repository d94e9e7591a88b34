// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/Rozhrani.h"

#include <QObject>
#include <QTimer>

namespace jaderna {

class Simulator;

// Drives the simulator's runs from Qt's event loop. Each turn carries the run
// on to its next wait and returns to the event loop; a timer brings it back
// when the wait is over: at once after the control step's window messages,
// after the pacing sleep, while the snapshot waits for the slave's
// acknowledgement (a short poll), never while paused (resuming wakes it).
// Whatever else holds the run, a spoken message playing, holds the driver
// until it lets go. Nothing here waits inside a call.
class EventLoopDriver : public QObject, public RunDriver {
    Q_OBJECT
public:
    // How often the wait for the slave's acknowledgement looks again, ms.
    static constexpr int kAckPollMs = 5;

    explicit EventLoopDriver(Simulator& sim, QObject* parent = nullptr);
    ~EventLoopDriver() override;

    // Goes on at the next round of the event loop.
    void Wake() override;

    // Unpaced (tests, benchmarks): the pacing sleeps are skipped, so a run
    // goes as fast as the model with the windows served at every control step.
    void SetPaced(bool paced) { paced_ = paced; }
    bool Paced() const { return paced_; }

    // A spoken message holds the run from Hold until Release.
    void Hold() { ++holds_; }
    void Release();
    bool Held() const { return holds_ > 0; }

private:
    void Turn();
    void Schedule(int ms);

    Simulator& sim_;
    QTimer timer_;
    bool paced_ = true;
    int holds_ = 0;
};

} // namespace jaderna
