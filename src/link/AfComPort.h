// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once
// Serial port for the link to the slave computer.
//
// A TAfComPort opens a terminal device, applies the line settings, takes
// blocks of bytes into an output ring buffer that its write thread drains to
// the device, and watches the input in its event thread. Every notification
// reaches the owner thread (the one that runs the simulation loop) through the
// CallQueue given to the constructor, synchronously: the port thread waits
// until the owner has handled it, at most HandOverWait (HandOverTimeout unless
// set otherwise).
//
// Threads: open, close, settings, Write, Read and every event handler belong
// to the owner thread. The port's own threads never call a handler.
//
// Port number and device: ComNumber n names the device /dev/ttyS<n-1> unless
// SetDevicePath gives a path of its own (/dev/ttyUSB0, a pseudo-terminal).
// The device is taken exclusively (TIOCEXCL and an advisory flock, so that
// a second port object, or a second program, cannot open it too).

#include "link/AfComSettings.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace jaderna {

class CallQueue;

// Every failure of the port. what() is the error text, " - ", the port's
// Name and a trailing blank, e.g. "Invalid port number (COM0) - AfComPort ".
class EAfComPortError : public std::runtime_error {
public:
    EAfComPortError(const std::string& text, const std::string& portName);
};

// Optional events that the link does not need.
enum class TAfLineError {
    HangUp,       // the device went away (the peer of a pseudo-terminal closed,
                  // a USB adapter was pulled); the port stays open but dead
    WriteFailed,  // the device refused output; what was queued is dropped
};

class TAfComPort {
public:
    // How long a port thread waits for the owner thread to take a
    // notification, unless SetHandOverWait says otherwise; a notification
    // not taken by then is dropped.
    static constexpr std::chrono::milliseconds HandOverTimeout{2000};
    // Unread input is announced again this often.
    static constexpr std::chrono::milliseconds EventPeriod{200};

    // ui: the owner thread's queue; it must outlive the port.
    explicit TAfComPort(CallQueue& ui);
    // Closes an open port, without calling OnPortClose (its owner is going
    // away).
    ~TAfComPort();
    TAfComPort(const TAfComPort&) = delete;
    TAfComPort& operator=(const TAfComPort&) = delete;

    // ---- identity (ComNumber, DevicePath: "Port is not closed" while open)
    const std::string& Name() const { return fName; }
    void SetName(std::string name) { fName = std::move(name); }
    int ComNumber() const { return fComNumber; }
    void SetComNumber(int n);
    // The device Open uses: the explicit path if one is set, otherwise
    // /dev/ttyS<ComNumber-1>; empty when ComNumber is below 1 and no path is
    // set.
    std::string DevicePath() const;
    // An empty path goes back to the ComNumber mapping.
    void SetDevicePath(std::string path);

    // ---- line settings. SetLineSettings applies the whole set: while open
    // it goes to the device at once; if the device refuses it,
    // EAfComPortError "Error setting parameters from DCB" is thrown and the
    // previous settings stay. To change one field, change it in a copy of
    // LineSettings() and apply the copy.
    const TAfLineSettings& LineSettings() const { return fLine; }
    void SetLineSettings(const TAfLineSettings& line);
    std::uint32_t BaudRate() const { return fLine.BaudRate; }
    int Databits() const { return fLine.Databits; }
    TAfParity Parity() const { return fLine.Parity; }
    TAfStopbits Stopbits() const { return fLine.Stopbits; }
    TAfFlowControl FlowControl() const { return fLine.FlowControl; }
    unsigned char XOnChar() const { return fLine.XOnChar; }
    unsigned char XOffChar() const { return fLine.XOffChar; }
    std::uint16_t XOnLim() const { return fLine.XOnLim; }
    std::uint16_t XOffLim() const { return fLine.XOffLim; }
    const TAfComOptions& Options() const { return fLine.Options; }

    // ---- control lines, raised while open when on; applied at once while
    // open (devices without modem lines, such as pseudo-terminals, ignore
    // them).
    bool DTR() const { return fDTR; }
    void SetDTR(bool on);
    bool RTS() const { return fRTS; }
    void SetRTS(bool on);

    // ---- how long a port thread waits for the owner thread to take a
    // notification ("Port is not closed" while open). HandOverTimeout unless
    // set otherwise; at least 0.
    std::chrono::milliseconds HandOverWait() const { return fHandOverWait; }
    void SetHandOverWait(std::chrono::milliseconds wait);

    // ---- queue sizes ("Port is not closed" while open). OutBufSize is the
    // size of the output ring buffer. The input queue of a terminal is the
    // kernel's own; InBufSize is only checked to be non-zero.
    std::size_t InBufSize() const { return fInBufSize; }
    void SetInBufSize(std::size_t n);
    std::size_t OutBufSize() const { return fOutBufSize; }
    void SetOutBufSize(std::size_t n);

    // ---- operation (owner thread)
    // Opens the device and starts the threads, then calls OnPortOpen. Does
    // nothing when already open. On failure the port stays closed.
    void Open();
    // Stops the threads (a notification not yet handled is dropped),
    // discards output not yet sent, closes the device, then calls
    // OnPortClose. Does nothing when closed. Returns promptly even when the
    // owner thread has not drained the queue or the device has gone.
    void Close();
    bool IsOpen() const { return fCore != nullptr; }

    // Bytes the output ring buffer can still take; 0 while closed.
    std::size_t OutFreeSpace() const;
    // Queues the whole block for sending, or throws "Write data error
    // [requested: n, free: f]" and queues nothing (also for n == 0 and
    // while closed).
    void Write(const void* data, std::size_t n);
    // Waits up to timeout until everything queued has left the ring buffer
    // and the driver's output queue. True when all is out (also when closed).
    bool Flush(std::chrono::milliseconds timeout);

    // Bytes waiting to be read; 0 while closed or after a hang-up.
    std::size_t InCount() const;
    // Reads exactly n waiting bytes without waiting. If fewer than n are
    // waiting, throws "Read data error" and reads nothing.
    std::size_t Read(void* buf, std::size_t n);

    // ---- events, all called on the owner thread. A handler may close the
    // port.
    // Input is waiting: count is the number of bytes waiting at the moment
    // the handler runs (always > 0). Called when input arrives, and again
    // every EventPeriod while input stays unread.
    std::function<void(TAfComPort& sender, std::size_t count)> OnDataReceived;
    std::function<void(TAfComPort& sender)> OnPortOpen;
    std::function<void(TAfComPort& sender)> OnPortClose;
    // sysError: the errno value, 0 for a hang-up.
    std::function<void(TAfComPort& sender, TAfLineError error, int sysError)> OnLineError;

private:
    struct Core;   // device, threads, locks, ring buffer: exists while open

    [[noreturn]] void Fail(const std::string& text) const;
    void RequireClosed() const;

    CallQueue& fUi;
    std::string fName = "AfComPort";
    int fComNumber = 0;
    std::string fDevicePath;
    TAfLineSettings fLine;
    bool fDTR = true;
    bool fRTS = true;
    std::size_t fInBufSize = 4096;
    std::size_t fOutBufSize = 4096;
    std::chrono::milliseconds fHandOverWait = HandOverTimeout;
    std::unique_ptr<Core> fCore;
};

} // namespace jaderna
