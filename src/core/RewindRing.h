// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/Situation.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace jaderna {

// The situations a run went through, one every kInterval simulated seconds,
// for the last kCapacity of them: a fixed ring, the oldest overwritten first.
class RewindRing {
public:
    static constexpr Real kInterval = 10;        // s of simulated time between two
    static constexpr std::size_t kCapacity = 180; // kept situations: the last 30 minutes

    // Forgets every kept situation (a new run).
    void Clear();
    // Keeps `s` when its simulated time has reached the next mark (the first
    // situation offered after a Clear is always kept). Cheap when it has not.
    void Offer(const Situation& s)
    {
        if (s.CasSimulace >= nextMark_)
            Keep(s);
    }

    std::size_t Size() const { return size_; }
    // The i-th kept situation, oldest first.
    const Situation& At(std::size_t i) const;
    // The newest kept situation at or before simulated time `t`, or nothing.
    std::optional<std::size_t> NewestAtOrBefore(Real t) const;
    // Forgets every situation newer than the i-th (the run went back to it);
    // the next mark follows the i-th.
    void KeepUpTo(std::size_t i);

private:
    void Keep(const Situation& s);
    std::size_t Slot(std::size_t i) const { return (first_ + i) % kCapacity; }
    void SetNextMark(Real t);

    std::vector<Situation> slots_;
    std::size_t first_ = 0; // slot of the oldest
    std::size_t size_ = 0;
    Real nextMark_ = 0;
};

} // namespace jaderna
