// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/RewindRing.h"

#include <cmath>
#include <stdexcept>

namespace jaderna {

namespace {

// The number of the interval of `tier` that simulated time t falls into.
Real IntervalOf(Real t, const RewindRing::Tier& tier)
{
    return std::floor(t / tier.interval);
}

} // namespace

void RewindRing::Clear()
{
    for (auto& tier : tiers_)
        tier.clear();
    nextMark_ = 0;
}

std::size_t RewindRing::Size() const
{
    std::size_t n = 0;
    for (const auto& tier : tiers_)
        n += tier.size();
    return n;
}

const Situation& RewindRing::At(std::size_t i) const
{
    // The oldest tier first.
    for (std::size_t k = tiers_.size(); k-- > 0;) {
        if (i < tiers_[k].size())
            return tiers_[k][i];
        i -= tiers_[k].size();
    }
    throw std::out_of_range("RewindRing::At");
}

std::size_t RewindRing::TierOf(std::size_t i) const
{
    for (std::size_t k = tiers_.size(); k-- > 0;) {
        if (i < tiers_[k].size())
            return k;
        i -= tiers_[k].size();
    }
    throw std::out_of_range("RewindRing::TierOf");
}

std::optional<std::size_t> RewindRing::NewestAtOrBefore(Real t) const
{
    std::size_t i = Size();
    for (const auto& tier : tiers_) {
        for (auto it = tier.rbegin(); it != tier.rend(); ++it) {
            --i;
            if (it->CasSimulace <= t)
                return i;
        }
    }
    return std::nullopt;
}

void RewindRing::KeepUpTo(std::size_t i)
{
    const std::size_t size = Size();
    if (i >= size)
        return;
    // The newest go first, from the newest tier on.
    std::size_t drop = size - 1 - i;
    for (auto& tier : tiers_) {
        while (drop > 0 && !tier.empty()) {
            tier.pop_back();
            --drop;
        }
    }
    SetNextMark(At(i).CasSimulace);
}

bool RewindRing::FirstOfItsInterval(std::size_t k, const Situation& s) const
{
    // The newest situation older than s stands at the back of the first
    // tier from k on that holds any.
    for (std::size_t j = k; j < tiers_.size(); ++j)
        if (!tiers_[j].empty())
            return IntervalOf(tiers_[j].back().CasSimulace, kTiers[k]) != IntervalOf(s.CasSimulace, kTiers[k]);
    return true;
}

void RewindRing::Keep(const Situation& s)
{
    tiers_[0].push_back(s);
    SetNextMark(s.CasSimulace);
    // Situations that have grown older than their tier's reach (counted in
    // whole intervals back from the newest) move on or go.
    for (std::size_t k = 0; k < tiers_.size(); ++k) {
        const Real newest = IntervalOf(s.CasSimulace, kTiers[k]);
        auto& tier = tiers_[k];
        while (!tier.empty() &&
               IntervalOf(tier.front().CasSimulace, kTiers[k]) + static_cast<Real>(kTiers[k].marks) <= newest) {
            if (k + 1 < tiers_.size() && FirstOfItsInterval(k + 1, tier.front()))
                tiers_[k + 1].push_back(std::move(tier.front()));
            tier.pop_front();
        }
    }
}

void RewindRing::SetNextMark(Real t)
{
    // The next multiple of the finest interval after t.
    nextMark_ = (std::floor(t / kInterval) + 1) * kInterval;
}

} // namespace jaderna
