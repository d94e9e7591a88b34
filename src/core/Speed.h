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
enum class Speed : std::uint8_t { Half, X1, X2, X4, X8, Max };

struct SpeedRow {
    Speed speed;
    std::string_view name;   // as on the command line and in the panel ("0.5", "max")
    std::string_view shown;  // as the panel shows it
    std::uint32_t periodMs;  // wall time per control interval; 0 = not paced
};

inline constexpr std::array<SpeedRow, 6> kSpeeds{{
    {Speed::Half, "0.5", "\u00bd\u00d7", 1960},
    {Speed::X1, "1", "1\u00d7", 980},
    {Speed::X2, "2", "2\u00d7", 490},
    {Speed::X4, "4", "4\u00d7", 245},
    {Speed::X8, "8", "8\u00d7", 125},
    {Speed::Max, "max", "max", 0},
}};

// The default: the pace the plant's loop was designed for.
inline constexpr Speed kDefaultSpeed = Speed::X8;

inline constexpr const SpeedRow& SpeedOf(Speed s)
{
    return kSpeeds[static_cast<std::size_t>(s)];
}

// The speed named `name` ("0.5", "1", "2", "4", "8", "max"), or nothing.
inline std::optional<Speed> SpeedByName(std::string_view name)
{
    for (const SpeedRow& r : kSpeeds)
        if (r.name == name)
            return r.speed;
    return std::nullopt;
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
