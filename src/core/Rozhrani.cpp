// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/Rozhrani.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

namespace jaderna {

bool TakeGraphSample(PlantState& s, GraphStore& store)
{
    // Rounded as the store rounds its position: 420.4 stays at 420 and samples there, while 420.6
    // rounds to 421 and scrolls.
    const bool posun = std::nearbyint(s.CasGraf) > kGrafPozic;
    if (posun) {
        // Restarting at 61 puts the next sample just after the kept minute at 1..60.
        s.CasGraf = kGrafPonechano + 1;
        store.Scroll();
    }
    store.VzorekGrafu(s);
    return posun;
}

std::uint32_t Host::TickCount() const
{
    using namespace std::chrono;
    // Truncated to 32 bits, so the count wraps; compare differences, not raw values.
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Host::Sleep(std::uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string Host::DateTimeText() const
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
    return text;
}

} // namespace jaderna
