// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/host/EventLoopDriver.h"

#include "core/Simulator.h"

#include <algorithm>

namespace jaderna {

EventLoopDriver::EventLoopDriver(Simulator& sim, QObject* parent) : QObject(parent), sim_(sim)
{
    timer_.setSingleShot(true);
    // The pacing keeps to the millisecond, as the loop's own sleep did.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &EventLoopDriver::Turn);
    sim_.SetDriver(this);
}

EventLoopDriver::~EventLoopDriver()
{
    sim_.SetDriver(nullptr);
}

void EventLoopDriver::Wake()
{
    Schedule(0);
}

void EventLoopDriver::Release()
{
    if (holds_ > 0 && --holds_ == 0)
        Wake();
}

void EventLoopDriver::Schedule(int ms)
{
    timer_.start(std::max(ms, 0));
}

void EventLoopDriver::Turn()
{
    if (!sim_.RunActive() || Held())
        return;
    using W = Simulator::RunWait;
    switch (sim_.Advance()) {
    case W::Messages:
        // The event loop serves the window messages when this turn returns;
        // the host hears of it first (a script posts its events there).
        sim_.host().ProcessMessages();
        Schedule(0);
        break;
    case W::Pace:
        Schedule(paced_ ? static_cast<int>(sim_.WaitMs()) : 0);
        break;
    case W::Acknowledgement:
        Schedule(std::min<int>(kAckPollMs, static_cast<int>(sim_.WaitMs())));
        break;
    case W::Pause:
    case W::Ended:
        break; // resuming, stopping or the next start wakes the driver
    }
}

} // namespace jaderna
