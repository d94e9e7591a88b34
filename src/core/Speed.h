// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace jaderna {

// How fast a run goes against the wall clock. A paced speed gives every
// control interval (0.98 s of simulated time) a fixed share of wall time:
// 8x keeps the plant loop's own 125 ms (a little under eight times real
// time); the others go by simulated time, 980 ms at 1x being real time. Max
// does not pace at all.
enum class Speed : std::uint8_t { Half, X1, X2, X4, X8, X16, X32, X64, Max };

struct SpeedRow {
    Speed speed;
    std::string_view name;   // as on the command line and in the panel ("0.5", "max")
    std::string_view shown;  // as the panel shows it
    std::uint32_t periodMs;  // wall time per control interval; 0 = not paced
    char key;                // Ctrl with this key chooses it; '\0' none
};

inline constexpr std::array<SpeedRow, 9> kSpeeds{{
    {Speed::Half, "0.5", "\u00bd\u00d7", 1960, '\0'},
    {Speed::X1, "1", "1\u00d7", 980, '1'},
    {Speed::X2, "2", "2\u00d7", 490, '2'},
    {Speed::X4, "4", "4\u00d7", 245, '4'},
    {Speed::X8, "8", "8\u00d7", 125, '8'},
    {Speed::X16, "16", "16\u00d7", 61, '\0'},
    {Speed::X32, "32", "32\u00d7", 31, '\0'},
    {Speed::X64, "64", "64\u00d7", 15, '\0'},
    {Speed::Max, "max", "max", 0, '0'},
}};

// A speed's row is found by its number: the rows stand in the order of the
// speeds, one for each.
inline constexpr bool SpeedsInOrder()
{
    for (std::size_t i = 0; i < kSpeeds.size(); ++i)
        if (static_cast<std::size_t>(kSpeeds[i].speed) != i)
            return false;
    return kSpeeds.size() == static_cast<std::size_t>(Speed::Max) + 1;
}
static_assert(SpeedsInOrder(), "kSpeeds must list every speed once, in the order of Speed");

// The default: the pace the plant's loop was designed for.
inline constexpr Speed kDefaultSpeed = Speed::X8;

inline constexpr const SpeedRow& SpeedOf(Speed s)
{
    return kSpeeds[static_cast<std::size_t>(s)];
}

// The speed named `name` ("0.5", "1", "2", "4", "8", "16", "32", "64",
// "max"), or nothing.
inline std::optional<Speed> SpeedByName(std::string_view name)
{
    for (const SpeedRow& r : kSpeeds)
        if (r.name == name)
            return r.speed;
    return std::nullopt;
}

// The speeds faster than 8x (not while a slave follows the run: the link
// goes at the pace of 8x).
inline constexpr bool FasterThan8(Speed s)
{
    return s > Speed::X8;
}

// The next speed up or down the list, staying at its ends; the speeds above
// 8x only when `fasterThan8` allows them.
inline Speed StepSpeed(Speed s, int direction, bool fasterThan8)
{
    int i = static_cast<int>(s) + (direction > 0 ? 1 : -1);
    const int top = static_cast<int>(fasterThan8 ? Speed::Max : Speed::X8);
    if (i < 0)
        i = 0;
    if (i > top)
        i = top > static_cast<int>(s) ? top : static_cast<int>(s);
    return static_cast<Speed>(i);
}

} // namespace jaderna
