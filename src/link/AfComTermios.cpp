// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "link/AfComTermios.h"

#include <algorithm>
#include <array>
#include <utility>

namespace jaderna {

namespace {

constexpr std::array<std::pair<std::uint32_t, speed_t>, 30> kBaudRates{{
    {50, B50},         {75, B75},         {110, B110},         {134, B134},
    {150, B150},       {200, B200},       {300, B300},         {600, B600},
    {1200, B1200},     {1800, B1800},     {2400, B2400},       {4800, B4800},
    {9600, B9600},     {19200, B19200},   {38400, B38400},     {57600, B57600},
    {115200, B115200}, {230400, B230400}, {460800, B460800},   {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
}};

constexpr std::array<tcflag_t, 4> kCharSize{CS5, CS6, CS7, CS8};   // index: data bits - 5

// Index: TAfParity. Mark and space parity are "stick" parity: the parity bit
// is always 1 (mark, with PARODD) or always 0 (space).
constexpr std::array<tcflag_t, 5> kParity{
    0,                         // None
    PARENB | PARODD,           // Odd
    PARENB,                    // Even
    PARENB | CMSPAR | PARODD,  // Mark
    PARENB | CMSPAR,           // Space
};

} // namespace

std::vector<std::uint32_t> StandardBaudRates()
{
    std::vector<std::uint32_t> rates;
    for (const auto& r : kBaudRates)
        rates.push_back(r.first);
    return rates;
}

bool BuildTermios(const TAfLineSettings& line, termios& t)
{
    const auto baud = std::find_if(kBaudRates.begin(), kBaudRates.end(),
                                   [&](const auto& r) { return r.first == line.BaudRate; });
    if (baud == kBaudRates.end())
        return false;
    if (line.Databits < 5 || line.Databits > 8)
        return false;
    if (line.Stopbits == TAfStopbits::OneAndHalf && line.Databits != 5)
        return false;

    // Raw bytes both ways: no echo, no line editing, no signals, no CR/LF
    // translation, no output processing.
    cfmakeraw(&t);
    t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | IGNPAR | PARMRK | ISTRIP | IGNBRK | BRKINT);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // The modem status lines do not gate reading, and a lost carrier does not
    // hang the line up.
    t.c_cflag |= CLOCAL | CREAD;

    if (cfsetispeed(&t, baud->second) != 0 || cfsetospeed(&t, baud->second) != 0)
        return false;
    t.c_cflag |= kCharSize[static_cast<std::size_t>(line.Databits - 5)];
    t.c_cflag |= kParity[static_cast<std::size_t>(line.Parity)];
    // With 5 data bits a UART sends one and a half stop bits where it would
    // send two.
    if (line.Stopbits != TAfStopbits::One)
        t.c_cflag |= CSTOPB;

    switch (line.FlowControl) {
    case TAfFlowControl::None:
    case TAfFlowControl::DtrDsr:   // no terminal equivalent, see the header
        break;
    case TAfFlowControl::RtsCts:
        t.c_cflag |= CRTSCTS;
        break;
    case TAfFlowControl::XonXoff:
        t.c_iflag |= IXON | IXOFF;
        t.c_cc[VSTART] = line.XOnChar;
        t.c_cc[VSTOP] = line.XOffChar;
        break;
    }

    if (line.Options.ParityCheck) {
        // A byte with a parity or framing error reads as NUL with ErrorChar,
        // otherwise it is dropped.
        t.c_iflag |= INPCK;
        if (!line.Options.ErrorChar)
            t.c_iflag |= IGNPAR;
    }

    // A read returns at once with what has arrived, possibly nothing.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return true;
}

} // namespace jaderna
