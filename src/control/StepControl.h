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
};

} // namespace jaderna
