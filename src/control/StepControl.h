// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <cstdint>

namespace jaderna {

// Stage switch with a small integer position (pressurizer spray and heaters).
class TStepControl {
public:
    void Init(std::uint16_t position, std::uint16_t positionMax, std::uint16_t positionMin);
    void Up();       // automatic move, bounded
    void Down();     // automatic move, bounded
    void StepUp();   // manual move, ignored in automatic
    void StepDown(); // manual move, ignored in automatic
    void SetAuto() { Auto = true; }
    void SetManual() { Auto = false; }
    bool IsAuto() const { return Auto; }
    std::uint16_t GetPosition() const { return Position; }

    std::uint16_t Position = 1;
    std::uint16_t PositionMax = 1;
    std::uint16_t PositionMin = 1;
    bool Auto = true;

    bool operator==(const TStepControl&) const = default;
    // Every member by name, for a visitor `v` (the situation files):
    // v(name, member) for a value, v.Object(name, object), v.List(name, list, ...).
    template <class Self, class V>
    static void Fields(Self& self, V& v)
    {
        v("Position", self.Position);
        v("PositionMax", self.PositionMax);
        v("PositionMin", self.PositionMin);
        v("Auto", self.Auto);
    }
};

} // namespace jaderna
