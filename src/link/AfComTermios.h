// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once
// Translation of line settings into a POSIX terminal configuration.

#include "link/AfComSettings.h"

#include <termios.h>

#include <cstdint>
#include <vector>

namespace jaderna {

// Turns t (the terminal's current configuration) into a raw, non-canonical
// configuration with the given line settings, in which a read returns at
// once with whatever has arrived (VMIN 0, VTIME 0). Returns false, leaving t
// in an unspecified state, when the settings cannot be expressed: a baud rate
// that is not a standard one, data bits outside 5..8, one and a half stop
// bits with more than 5 data bits.
//
// DTR/DSR flow control has no terminal equivalent: it configures no hardware
// handshake (the port keeps DTR raised as its DTR setting says, and does not
// watch DSR).
bool BuildTermios(const TAfLineSettings& line, termios& t);

// The standard baud rates BuildTermios accepts, ascending.
std::vector<std::uint32_t> StandardBaudRates();

} // namespace jaderna
