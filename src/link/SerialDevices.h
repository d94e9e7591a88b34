// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once
// The serial devices a slave computer can be connected to, as the link
// window offers them.

#include <filesystem>
#include <string>
#include <vector>

namespace jaderna {

// Paths of the serial devices present under `dev`, for a choice list:
//  - the stable names in <dev>/serial/by-id first (they survive replugging),
//  - then <dev>/ttyUSB*, <dev>/ttyACM* (adapters, present only while plugged
//    in) and the <dev>/ttyS* that have a UART behind them,
// each group in natural order (ttyS2 before ttyS10). A ttyS device counts
// only when <sysTty>/<name>/type names a UART (not 0, "unknown"): the kernel
// creates ttyS0..ttyS31 whether or not a port exists. Pseudo-terminals are
// not listed; the operator types their path.
std::vector<std::string> SeznamSeriovychPortu(const std::filesystem::path& dev = "/dev",
                                              const std::filesystem::path& sysTty = "/sys/class/tty");

} // namespace jaderna
