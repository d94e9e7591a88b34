// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "console/EventSchedule.h"

#include "core/Simulator.h"

namespace jaderna {

void EventSchedule::StartsAt(Real start)
{
    next_ = 0;
    while (next_ < events_.size() && events_[next_].time < start)
        ++next_;
}

void EventSchedule::PostDue(Simulator& sim)
{
    while (next_ < events_.size() && events_[next_].time <= sim.CasSimulace) {
        const ScriptedEvent& e = events_[next_++];
        // As a command of the operator: it reaches the calendar with the
        // step's other commands, and the run's command log records it.
        sim.PostCommand(e.code, e.priority);
    }
}

} // namespace jaderna
