// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/ScriptedEvents.h"

#include <cstddef>
#include <vector>

namespace jaderna {

class Simulator;

// Operator events given ahead of a run (an events file, a script, a lesson),
// posted into the run as the trainee's clicks would be: each at the first
// control step at or after its time, stamped with the simulated time of that
// step, with its own priority.
class EventSchedule {
public:
    EventSchedule() = default;
    // `events` sorted by time (as ReadScriptedEvents gives them).
    explicit EventSchedule(std::vector<ScriptedEvent> events) : events_(std::move(events)) {}

    // The run starts at simulated time `start` (a situation's): the events
    // before it belong to the run before the situation and are skipped.
    void StartsAt(Real start);
    // Posts every event due at the current simulated time of `sim`; called
    // at each control step before the calendar is processed.
    void PostDue(Simulator& sim);

    const std::vector<ScriptedEvent>& Events() const { return events_; }
    // Events posted so far.
    std::size_t Posted() const { return next_; }

private:
    std::vector<ScriptedEvent> events_;
    std::size_t next_ = 0;
};

} // namespace jaderna
