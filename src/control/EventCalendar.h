// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/Real.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jaderna {

struct Blok;

// Who posted an event; smaller values are carried out first among events of
// the same time.
inline constexpr std::uint8_t kPrioritaLimitD = 32;
inline constexpr std::uint8_t kPrioritaLimitC = 48;
inline constexpr std::uint8_t kPrioritaLimitA = 64;
inline constexpr std::uint8_t kPrioritaOchranaTG = 96;
inline constexpr std::uint8_t kPrioritaZpetnyVykon = 112;
inline constexpr std::uint8_t kPrioritaOperator = 128;

// One command waiting in the calendar. Code 0 marks an event that was consumed
// and is discarded without effect.
struct TEvent {
    Real Time = 0;                // s of simulated time at which it is due
    std::uint16_t EventCode = 0;
    std::uint8_t Priority = 0;

    bool operator==(const TEvent&) const = default;
    template <class Self, class V>
    static void Fields(Self& self, V& v)
    {
        v("Time", self.Time);
        v("EventCode", self.EventCode);
        v("Priority", self.Priority);
    }
};

// The one calendar through which every operator command and every protective
// action reaches the plant. Events are kept sorted by time, then priority.
class TEventCalendar {
public:
    // Posts an event stamped with `time` (normally the current CasSimulace).
    void Add(std::uint16_t code, std::uint8_t priority, Real time);
    // Counts the events of `code` and turns them into consumed events.
    std::uint16_t Consume(std::uint16_t code);
    // Carries out every event due at b.CasSimulace in order; events stamped
    // later are dropped. The calendar is empty afterwards.
    void Process(Blok& b);
    void Clear() { Udalosti_.clear(); }
    std::size_t Size() const { return Udalosti_.size(); }
    // The i-th waiting event in the order they will be carried out.
    const TEvent& Udalost(std::size_t i) const { return Udalosti_.at(i); }

private:
    std::vector<TEvent> Udalosti_;

public:
    bool operator==(const TEventCalendar&) const = default;
    // Every member by name, for a visitor `v` (the situation files):
    // v(name, member) for a value, v.Object(name, object), v.List(name, list, ...).
    template <class Self, class V>
    static void Fields(Self& self, V& v)
    {
        v.List("Event", self.Udalosti_, 0, kNejviceUdalosti);
    }
    static constexpr std::size_t kNejviceUdalosti = 100000; // pending events a file may hold
};

// The ids of the run messages the calendar gives about the generator breaker:
// closed, closing refused, opened, and each cause of an opening.
std::vector<std::uint16_t> IdyZpravVypinace();

} // namespace jaderna
