// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QSizeF>

namespace jaderna {

// The decisions of the program's start-up that need no window: how large the
// console is drawn and whether the screen can show it (where the protocol
// files go is decided in core/DataPaths).

// The console's logical size.
inline constexpr QSizeF kKonzole{800, 600};

// What a desktop window adds around its client area (title bar and borders),
// in device-independent pixels; the scale is chosen so that the framed
// window fits the available area.
inline constexpr QSizeF kRamecOkna{16, 48};

// The scale steps and the range of --scale.
inline constexpr double kKrokMeritka = 0.25;
inline constexpr double kNejmensiMeritko = 0.25;
inline constexpr double kNejvetsiMeritko = 8.0;

// The largest factor in steps of 0.25 at which the console fits `plocha`
// (device-independent pixels: the screen's available area for a desktop
// window, less kRamecOkna; the whole screen for the kiosk), never below 1:
// a screen too small for 800 x 600 keeps 1 and fails the screen check.
double MeritkoProPlochu(QSizeF plocha);

// The screen check: can a screen of `obrazovka` device-independent pixels
// show the console at `meritko`? Half a pixel of rounding is forgiven.
bool ObrazovkaStaci(QSizeF obrazovka, double meritko);

} // namespace jaderna
