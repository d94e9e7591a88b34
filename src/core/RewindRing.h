// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/Situation.h"

#include <array>
#include <cstddef>
#include <deque>
#include <optional>

namespace jaderna {

// The situations a run went through, kept for going back: the newer, the
// denser. One every 10 simulated seconds for the last 30 minutes, one a
// minute for the last 3 hours, one every 10 minutes for the last 24 hours,
// so that a run driven fast for hours can still go back a long way in a
// bounded memory. A situation that grows older than its tier's reach moves
// on to the next tier if it is the first kept in that tier's interval, and
// is dropped otherwise; past the last tier's reach it is dropped.
class RewindRing {
public:
    struct Tier {
        Real interval;     // s of simulated time between two kept situations
        std::size_t marks; // how many intervals back the tier reaches
    };
    static constexpr std::array<Tier, 3> kTiers{{
        {10, 180}, // 30 minutes
        {60, 180}, // 3 hours
        {600, 144}, // 24 hours
    }};
    // The finest interval: a situation is offered to the ring at least this often.
    static constexpr Real kInterval = kTiers[0].interval;
    // More situations are never kept (each tier holds at most one per interval
    // it reaches).
    static constexpr std::size_t kMostKept = kTiers[0].marks + kTiers[1].marks + kTiers[2].marks;

    // Forgets every kept situation (a new run).
    void Clear();
    // Keeps `s` when its simulated time has reached the next mark (the first
    // situation offered after a Clear is always kept). Cheap when it has not.
    void Offer(const Situation& s)
    {
        if (s.CasSimulace >= nextMark_)
            Keep(s);
    }

    std::size_t Size() const;
    // The i-th kept situation, oldest first.
    const Situation& At(std::size_t i) const;
    // The tier the i-th kept situation stands in (0: the newest, densest).
    std::size_t TierOf(std::size_t i) const;
    // The newest kept situation at or before simulated time `t`, or nothing.
    std::optional<std::size_t> NewestAtOrBefore(Real t) const;
    // Forgets every situation newer than the i-th (the run went back to it);
    // the next mark follows the i-th.
    void KeepUpTo(std::size_t i);

private:
    void Keep(const Situation& s);
    // Whether `s`, leaving tier k - 1, is the first kept in its interval of
    // tier k (no older kept situation falls into the same interval).
    bool FirstOfItsInterval(std::size_t k, const Situation& s) const;
    void SetNextMark(Real t);

    // Oldest first within each tier; every situation of tier k + 1 is older
    // than every one of tier k.
    std::array<std::deque<Situation>, kTiers.size()> tiers_;
    Real nextMark_ = 0;
};

} // namespace jaderna
