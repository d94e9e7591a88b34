// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

// The parts of the scheme's picture that change with the plant, each placed
// once. The drawing of the static picture puts the vessels' outlines around
// their insides, the levels fill the insides from their bottom rows up, and
// the display step redraws these areas of the window when a part changed.

#include "ui/scheme/SchemaBitmapy.h"

#include <QPoint>
#include <QRect>

namespace jaderna::schema {

// The vessels' insides: from wall to wall, from the top to the bottom row of
// their contents (the bottom row is the level's row 0).
inline constexpr QRect kReaktor(QPoint(70, 180), QPoint(170, 380));         // the rods move here
inline constexpr QRect kKompenzator(QPoint(300, 60), QPoint(360, 200));     // pressurizer
inline constexpr QRect kParogenerator(QPoint(510, 70), QPoint(710, 150));   // steam generator
inline constexpr QRect kNapajeciNadrz(QPoint(1070, 360), QPoint(1220, 420)); // feedwater tank
inline constexpr QRect kKondenzator(QPoint(1370, 210), QPoint(1472, 290));  // condenser

// The pressurizer's heaters and its spray cone, which hangs from the middle
// of the area's top row.
inline constexpr QRect kOhrev(QPoint(266, 146), QPoint(349, 182));
inline constexpr QRect kSprcha(QPoint(290, 60), QPoint(370, 100));

// The thermometer of the ambient temperature, the breaker with the lines to
// the grid, and the cooling tower whose spray nozzles sit at offsets from
// kTryskyVeze.
inline constexpr QRect kTeplomer(QPoint(2572, 153), QPoint(2581, 453));
inline constexpr QRect kElektro(kPolohaElektro, QPoint(2310, 421));
inline constexpr QRect kVez(kPolohaVez, QPoint(2524, 522));
inline constexpr QPoint kTryskyVeze{2278, 173};

} // namespace jaderna::schema
