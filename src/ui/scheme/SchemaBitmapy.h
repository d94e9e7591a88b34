// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

// The three 16-colour drawings copied into the scheme picture: "ELEKTRO"
// (generator, breaker housing, unit transformer and the towers of the 400 kV
// line), "VEZ" (the cooling tower's shell, cut open at its foot to show the
// spray, fill and basin, and its plume) and "TEPLOMER" (the thermometer's
// frame and scale). Each is an index image using only entries 0..15.

#include <QImage>
#include <QPoint>
#include <QRect>

namespace jaderna::schema {

inline constexpr QPoint kPolohaElektro{1753, 11};   // 500 x 410
inline constexpr QPoint kPolohaVez{2278, 22};       // 246 x 500
inline constexpr QPoint kPolohaTeplomer{2553, 168}; // 76 x 279

QImage BitmapaElektro();
QImage BitmapaVez();
QImage BitmapaTeplomer();

class Platno;
// The 400 kV line's ground, towers, earth wire and the arrows towards the
// grid; the conductors themselves change with the breaker.
void KresliStoziry(Platno& p);
// The inside of the cooling tower's basin (the water is drawn there).
inline constexpr QRect kVanaVnitrek{QPoint(2283, 470), QPoint(2519, 500)};

// Geometry shared with the dynamic elements, in picture coordinates.
// Unit transformer: the low- and high-voltage windings.
inline constexpr QPoint kTrafoNN{1855, 318};
inline constexpr QPoint kTrafoVN{1890, 318};
inline constexpr int kTrafoR = 26;
// Generator terminals: the three phases leave the terminal box downwards at
// these x (phase i turns right at y 208 + 7i).
inline constexpr int kSvorkyX[3] = {1773, 1767, 1761};
// The breaker's housing (its contacts and blades are drawn inside).
inline constexpr QRect kSkrinVypinace{QPoint(1777, 189), QPoint(1800, 229)};
// The 400 kV line: tower centres, the ground they stand on, and the height of
// each phase's conductor (phase i hangs under the i-th cross-arm, counted from
// the top). The conductors end in arrows towards the grid.
inline constexpr int kStoziZem = 247;
inline constexpr int kStozaryX[3] = {2060, 2150, 2240};
inline constexpr int kVodiceY[3] = {90, 110, 130};
inline constexpr int kVodiceKonecX = 2296; // the moving conductors end here
// Cooling tower: shell centre line and the half width of its shell at row y.
inline constexpr int kVezStredX = 2401;
double PulSirkaVeze(double y);

} // namespace jaderna::schema
