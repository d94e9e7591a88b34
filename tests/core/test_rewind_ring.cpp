// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The rewind ring's tiers: a run driven for more than a day keeps one
// situation every 10 s for the last half hour, one a minute for the last
// three hours and one every 10 minutes for the last day, each the first
// offered in its interval, in a bounded number; going back to an old one and
// going on keeps the tiers in order.

#include "core/RewindRing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace jaderna;

namespace {

constexpr Real kStep = 0.25L; // s between two offered situations (a model pass)

// Offers the ring a situation at every step from `from` up to `to`; each
// carries its time in a second member too, so that a situation that moved
// between tiers is seen to have moved whole.
class Feeder {
public:
    explicit Feeder(RewindRing& ring) : ring_(ring) {}

    void Run(Real from, Real to)
    {
        for (Real t = from; t <= to; t += kStep) {
            s_->CasSimulace = t;
            s_->PRe = 2 * t;
            ring_.Offer(*s_);
        }
    }

private:
    RewindRing& ring_;
    std::unique_ptr<Situation> s_ = std::make_unique<Situation>();
};

// The situations of `ring` whose age behind `newest` lies in (young, old],
// with the interval each must be spaced by.
struct Span {
    Real young, old; // s behind the newest
    Real interval;
    std::size_t tier;
};

// Every kept situation within the span: of its tier, the first offered in
// its interval, one in each interval through the span (none missing).
void ExpectSpan(const RewindRing& ring, const Span& span)
{
    SCOPED_TRACE("span of tier " + std::to_string(span.tier));
    const Real newest = ring.At(ring.Size() - 1).CasSimulace;
    Real previous = -1;
    std::size_t count = 0;
    for (std::size_t i = 0; i < ring.Size(); ++i) {
        const Situation& s = ring.At(i);
        const Real age = newest - s.CasSimulace;
        if (age <= span.young || age > span.old)
            continue;
        EXPECT_EQ(ring.TierOf(i), span.tier) << static_cast<double>(s.CasSimulace);
        const Real mark = std::floor(s.CasSimulace / span.interval) * span.interval;
        EXPECT_LT(s.CasSimulace - mark, kStep) << static_cast<double>(s.CasSimulace);
        EXPECT_EQ(s.PRe, 2 * s.CasSimulace);
        if (previous >= 0) {
            EXPECT_EQ(s.CasSimulace - previous, span.interval) << static_cast<double>(s.CasSimulace);
        }
        previous = s.CasSimulace;
        ++count;
    }
    // The span is covered from end to end.
    EXPECT_GE(static_cast<Real>(count), std::floor((span.old - span.young) / span.interval) - 1);
}

// Ages at which the tiers meet: 30 minutes, 3 hours, 24 hours.
constexpr Real kHalfHour = 1800, kThreeHours = 3 * 3600, kDay = 24 * 3600;

} // namespace

TEST(RewindRing, ADayOfRunIsKeptDenseForTheLastHalfHourAndSparserBeforeIt)
{
    RewindRing ring;
    Feeder feeder(ring);
    constexpr Real kEnd = 27 * 3600 + 125; // a run driven fast for more than a day
    feeder.Run(0, kEnd);

    ASSERT_GT(ring.Size(), 0u);
    EXPECT_LE(ring.Size(), RewindRing::kMostKept);
    // The newest at the last 10-s mark passed.
    EXPECT_EQ(std::floor(ring.At(ring.Size() - 1).CasSimulace / 10), std::floor(kEnd / 10));
    for (std::size_t i = 1; i < ring.Size(); ++i)
        ASSERT_LT(ring.At(i - 1).CasSimulace, ring.At(i).CasSimulace);

    ExpectSpan(ring, {-1, kHalfHour - 10, 10, 0});
    ExpectSpan(ring, {kHalfHour + 60, kThreeHours - 60, 60, 1});
    ExpectSpan(ring, {kThreeHours + 600, kDay - 600, 600, 2});
    // Nothing older than a day.
    const Real newest = ring.At(ring.Size() - 1).CasSimulace;
    EXPECT_GE(ring.At(0).CasSimulace, newest - kDay);
    EXPECT_LT(ring.At(0).CasSimulace, newest - kDay + 600);
    // About 180 + 150 + 126 situations: the memory of two and a half half-hour
    // rings.
    EXPECT_GT(ring.Size(), 450u);
}

TEST(RewindRing, GoingBackHoursFindsTheSparseSituationsAndGoingOnKeepsTheTiersInOrder)
{
    RewindRing ring;
    Feeder feeder(ring);
    feeder.Run(0, 10 * 3600);
    const Real newest = ring.At(ring.Size() - 1).CasSimulace;

    // Two hours and a half back: the minute's situation; five hours back:
    // the 10 minutes' one.
    const std::optional<std::size_t> minute = ring.NewestAtOrBefore(newest - 2.5L * 3600 + 45);
    ASSERT_TRUE(minute);
    EXPECT_EQ(ring.TierOf(*minute), 1u);
    EXPECT_EQ(std::floor(ring.At(*minute).CasSimulace), newest - 2.5L * 3600);
    const std::optional<std::size_t> tenMinutes = ring.NewestAtOrBefore(newest - 5 * 3600 + 590);
    ASSERT_TRUE(tenMinutes);
    EXPECT_EQ(ring.TierOf(*tenMinutes), 2u);
    EXPECT_EQ(std::floor(ring.At(*tenMinutes).CasSimulace), newest - 5 * 3600);
    EXPECT_FALSE(ring.NewestAtOrBefore(-1));

    // Back to five hours before the end, and on for four hours from there.
    const Real back = ring.At(*tenMinutes).CasSimulace;
    ring.KeepUpTo(*tenMinutes);
    EXPECT_EQ(ring.Size(), *tenMinutes + 1);
    EXPECT_EQ(ring.At(ring.Size() - 1).CasSimulace, back);
    feeder.Run(back + kStep, back + 4 * 3600);

    for (std::size_t i = 1; i < ring.Size(); ++i) {
        ASSERT_LT(ring.At(i - 1).CasSimulace, ring.At(i).CasSimulace);
        ASSERT_GE(ring.TierOf(i - 1), ring.TierOf(i));
    }
    ExpectSpan(ring, {-1, kHalfHour - 10, 10, 0});
    ExpectSpan(ring, {kHalfHour + 60, kThreeHours - 60, 60, 1});
    // What was kept before the point gone back to is still there.
    EXPECT_EQ(ring.At(0).CasSimulace, 0);
    EXPECT_TRUE(ring.NewestAtOrBefore(back - 3600));
}
