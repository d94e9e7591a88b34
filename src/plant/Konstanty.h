// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/Real.h"

namespace jaderna {

// Constants shared across the plant model and its control.
inline constexpr Real kPNom = 3e9L;           // W, nominal reactor power
inline constexpr Real kVykonHCC = kPNom / 4;  // W, power one main circulation pump can carry
inline constexpr Real kSPG = 24460;           // m2, steam generator tube area
inline constexpr Real kAlfaPG = 4700;         // W/(m2 K), tube heat-transfer coefficient
inline constexpr Real kCasNabehu = 27;        // s, pump start-up and run-down time
inline constexpr Real kDtMax = 0.05L;         // s, largest model step

} // namespace jaderna
