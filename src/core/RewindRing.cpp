// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/RewindRing.h"

#include <cmath>
#include <stdexcept>

namespace jaderna {

void RewindRing::Clear()
{
    first_ = 0;
    size_ = 0;
    nextMark_ = 0;
}

const Situation& RewindRing::At(std::size_t i) const
{
    if (i >= size_)
        throw std::out_of_range("RewindRing::At");
    return slots_[Slot(i)];
}

std::optional<std::size_t> RewindRing::NewestAtOrBefore(Real t) const
{
    for (std::size_t i = size_; i-- > 0;)
        if (slots_[Slot(i)].CasSimulace <= t)
            return i;
    return std::nullopt;
}

void RewindRing::KeepUpTo(std::size_t i)
{
    if (i >= size_)
        return;
    size_ = i + 1;
    SetNextMark(slots_[Slot(i)].CasSimulace);
}

void RewindRing::Keep(const Situation& s)
{
    if (size_ < kCapacity) {
        // Slots are made as the ring fills, and kept for the next run.
        if (Slot(size_) < slots_.size())
            slots_[Slot(size_)] = s;
        else
            slots_.push_back(s);
        ++size_;
    } else {
        slots_[first_] = s;
        first_ = (first_ + 1) % kCapacity;
    }
    SetNextMark(s.CasSimulace);
}

void RewindRing::SetNextMark(Real t)
{
    // The next multiple of kInterval after t.
    nextMark_ = (std::floor(t / kInterval) + 1) * kInterval;
}

} // namespace jaderna
