// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <cstdint>

namespace jaderna {

// What the console keeps beside the unit: the language, the sound, the screen,
// the graph window last brought up, the keyboard's control groups and the link
// to the slave. None of it decides how a run goes on, so none of it belongs to
// a situation.
struct ConsoleState {
    std::uint8_t Jazyk = 0;          // language of the user interface: 0 Czech, 1 English, 2 German
    std::uint8_t JazykPredchozi = 0; // Jazyk before the last change on the start screen
    bool ZvukZapnut = false;         // spoken messages on: the recordings of Jazyk are there
    bool GrafikaOK = false;          // the screen can show the 800 x 600 console
    std::uint8_t AktivniGraf = 5;    // graph window (1..5) last brought up by the graph button
    // The keyboard's control groups (1..20): the selected one and the one the
    // scheme's LED was last placed at. The keyboard writes them; the link
    // carries both at the end of every snapshot.
    std::uint16_t AktivniSkupina = 1;   // selected control group
    std::uint16_t PredchoziSkupina = 1; // group the scheme's LED was last placed at
    bool PortOtevren = false;  // the serial port to the slave is open
    bool SlaveAktivni = false; // the slave answers: set by its hello, cleared by its goodbye
                               // or a missed acknowledgement
};

} // namespace jaderna
