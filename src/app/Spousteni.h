// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QSizeF>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace jaderna {

// The decisions of the program's start-up that need no window: how large the
// console is drawn, whether the screen can show it, and where the protocol
// files go.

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

// Where the protocol files (MASTER.LOG, MASTER.LO$, MASTER.ERR) go:
//  - the folder given by --log-dir, whatever it is (one that cannot be
//    written leaves logging off, the program runs on);
//  - otherwise beside the program, when that folder can be written;
//  - otherwise the user's state folder (an installed program's folder is
//    read-only).
std::filesystem::path SlozkaProtokolu(const std::optional<std::filesystem::path>& logDir,
                                      const std::filesystem::path& slozkaProgramu,
                                      const std::filesystem::path& slozkaStavu,
                                      const std::function<bool(const std::filesystem::path&)>& zapisovatelna);

// The user's state folder of the program: $XDG_STATE_HOME/jaderna (when set
// to an absolute path), else ~/.local/state/jaderna. Not created here.
std::filesystem::path SlozkaStavu();

// Can files be created in `slozka`? Tried by creating (and removing) a file.
bool SlozkaZapisovatelna(const std::filesystem::path& slozka);

} // namespace jaderna
