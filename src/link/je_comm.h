// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once
// The link to the slave computer: frames exchanged over the serial port.
//
// The master sends one fixed-length frame for everything: a header (send
// sequence, message type, parameter) and, for a snapshot (type 2), the plant
// state. Short messages reuse the same buffer, so after their header they
// carry the bytes of the last snapshot. The slave answers with fixed-length
// frames: the sequence it acknowledges and a code (hello, goodbye, event).
// Every multi-byte field is little-endian; reals go out as IEEE singles, the
// slave's event time comes in as an x87 80-bit extended real.
//
// Snapshots go out only while the slave is present (after its hello) and only
// while it keeps up: before each snapshot the link waits, up to
// kAckTimeout, for the previous one to be acknowledged, and marks the slave
// absent if it is not. Short messages need only an open port.
//
// Threads: everything here runs on the port's owner thread (the one that runs
// the simulation loop); the port hands its notifications to that thread, so
// the link holds no lock. The run loop waits for an acknowledgement itself
// (AckWaitMs), serving the owner thread's messages meanwhile; a snapshot sent
// before that wait is over waits the rest through the pump hook, which lets
// the owner thread handle its pending port notifications
// (CallQueue::WaitAndRun). The sending and receiving flags keep a send and a
// receive from interleaving.

#include "core/Rozhrani.h"
#include "link/AfComPort.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace jaderna {

class Simulator;
class CallQueue;

// Codes of the slave's frames.
enum KodSlave : std::int32_t {
    kSlaveHello = 10000,
    kSlaveGoodbye = 10001,
    kSlaveEvent = 10002,
};

class TJeComm : public LinkPort {
public:
    // Every master frame has this length; a snapshot fills it.
    static constexpr std::size_t kSendLength = 314;
    // A slave frame is read only when this many bytes wait, and exactly
    // this many are read (bytes 29..31 are not looked at).
    static constexpr std::size_t kReceiveLength = 32;
    // How long a snapshot waits for the previous one to be acknowledged.
    static constexpr std::chrono::milliseconds kAckTimeout{1000};

    // Lets the owner thread handle its pending port notifications, for at
    // most `remaining` (CallQueue::WaitAndRun).
    using PumpMessages = std::function<void(std::chrono::milliseconds remaining)>;
    // Millisecond tick count; wrap-around is harmless.
    using TickSource = std::function<std::uint32_t()>;

    // A link with a port of its own, whose notifications go through `ui`.
    // An empty pump waits on `ui` (CallQueue::WaitAndRun); an empty tick
    // source uses the steady clock. `b` and `ui` must outlive the link.
    TJeComm(Simulator& b, CallQueue& ui, PumpMessages pump = {}, TickSource tick = {});
    // A link on a port owned elsewhere (it must outlive the link). The link
    // takes over the port's OnDataReceived, OnPortOpen and OnPortClose.
    TJeComm(Simulator& b, TAfComPort& port, PumpMessages pump, TickSource tick = {});
    // Leaves the port's handlers empty; a port of its own is closed
    // without OnPortClose.
    ~TJeComm() override;
    TJeComm(const TJeComm&) = delete;
    TJeComm& operator=(const TJeComm&) = delete;

    // ---- LinkPort, called by the simulation loop, the panel and the keys
    // Snapshot of the plant state (once per display step of a run).
    void SendCommData() override;
    // Short message: the current sequence, `type` and `parameter`.
    void SendCommMessage(std::int32_t type, std::uint16_t parameter) override;
    // While the slave has not acknowledged the last snapshot: the time left
    // of kAckTimeout, counted from the first call of this wait.
    std::uint32_t AckWaitMs() override;

    // ---- the port
    TAfComPort& Port() { return *port_; }
    // Opens the port on `devicePath` (a serial device or a pseudo-terminal),
    // line settings as they stand (115200 8N1 by default). Throws
    // EAfComPortError and leaves the port closed when it cannot be opened.
    void Open(const std::string& devicePath);
    // Closes the port (output not yet sent is discarded; Port().Flush first
    // to send it). The link itself never closes the port.
    void Close();

    // ---- state
    // Sequence number of the slave's last frame (the link window shows it).
    std::int32_t LastAck() const { return lastAck_; }
    // Sequence number of the last snapshot; 0 before the first, never reset.
    std::int32_t SendSequence() const { return sendSequence_; }
    bool Sending() const { return sending_; }
    bool Receiving() const { return receiving_; }
    // The buffer every master frame is sent from.
    const std::array<std::uint8_t, kSendLength>& SendBuffer() const { return sendBuffer_; }

    // Called when a master frame has been queued and when a slave frame has
    // been read: the control panel's link LEDs (LEDMasterCom, LEDSlaveCom)
    // blink.
    std::function<void()> OnFrameSent;
    std::function<void()> OnFrameRead;

private:
    TJeComm(Simulator& b, std::unique_ptr<TAfComPort> own, TAfComPort* port, PumpMessages pump,
            TickSource tick);

    void WaitForAck();
    void Send(const char* where);
    void DataReceived(TAfComPort& sender, std::size_t count);
    void ProcessFrame();

    Simulator& b_;
    std::unique_ptr<TAfComPort> ownPort_;
    TAfComPort* port_;
    PumpMessages pump_;
    TickSource tick_;

    bool sending_ = false;
    bool receiving_ = false;
    std::int32_t sendSequence_ = 0;
    std::int32_t lastAck_ = 0;
    std::optional<std::uint32_t> ackWaitStart_; // tick at which the wait for an acknowledgement began
    std::array<std::uint8_t, kSendLength> sendBuffer_{};
    std::array<std::uint8_t, kReceiveLength> receiveBuffer_{};
};

// Writes the snapshot body of the unit `b` into bytes 12..313 of
// `frame` (the header and the bytes no field covers are left alone). The
// snapshot ends with the keyboard's control groups (PredchoziSkupina,
// AktivniSkupina).
void ZapisSnimek(const Simulator& b, std::span<std::uint8_t, TJeComm::kSendLength> frame);

} // namespace jaderna
