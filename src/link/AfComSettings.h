// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once
// Line settings of a serial port: what the device driver is told about the
// line. Defaults are those the master uses: 115200 bit/s, 8 data bits, no
// parity, one stop bit, no flow control.

#include <cstdint>

namespace jaderna {

enum class TAfParity { None, Odd, Even, Mark, Space };
enum class TAfStopbits { One, OneAndHalf, Two };
enum class TAfFlowControl { None, XonXoff, RtsCts, DtrDsr };

// Receive options. Only the first and the fourth have a counterpart in a
// POSIX terminal; the others are kept so that a settings dialog can show and
// return them, and have no effect.
struct TAfComOptions {
    bool ParityCheck = false;      // check the parity of received bytes
    bool DsrSensitivity = false;   // (no effect) ignore bytes while DSR is low
    bool IgnoreXOff = false;       // (no effect) keep sending after our XOFF
    bool ErrorChar = false;        // with ParityCheck: a damaged byte reads as NUL
                                   // (without it a damaged byte is dropped)
    bool StripNull = false;        // (no effect) drop received NUL bytes

    bool operator==(const TAfComOptions&) const = default;
};

struct TAfLineSettings {
    std::uint32_t BaudRate = 115200;          // bit/s; one of the standard rates
    int Databits = 8;                         // 5 to 8
    TAfParity Parity = TAfParity::None;
    TAfStopbits Stopbits = TAfStopbits::One;  // OneAndHalf only with 5 data bits
    TAfFlowControl FlowControl = TAfFlowControl::None;
    unsigned char XOnChar = 17;               // DC1; used with XonXoff only
    unsigned char XOffChar = 19;              // DC3; used with XonXoff only
    std::uint16_t XOnLim = 0;                 // kept; the driver sets its own limits
    std::uint16_t XOffLim = 0;                // kept; the driver sets its own limits
    TAfComOptions Options;

    bool operator==(const TAfLineSettings&) const = default;
};

} // namespace jaderna
