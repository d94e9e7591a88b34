// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "app/BatchOptions.h"
#include "app/CsvWriter.h"
#include "core/Rozhrani.h"
#include "core/Simulator.h"
#include "link/CallQueue.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <ostream>
#include <string>

namespace jaderna {

// Runs the serial port's notifications that wait for this thread, for at
// most `wait`. A failure of a port thread is reported, and the run goes on
// (the slave then simply stops hearing from us).
void RunPortCalls(CallQueue& ui, std::chrono::milliseconds wait, std::ostream& log);

// The outside of a headless run: no window, the protocol on a text stream.
class BatchOutside : public Host, public Display, public ProtocolView, public MessageView {
public:
    // `terminating` is set (non-zero) by a termination signal.
    BatchOutside(Simulator& sim, const BatchOptions& o, std::ostream& log, CsvWriter* csv,
                 const volatile std::sig_atomic_t& terminating)
        : sim_(sim), options_(o), log_(log), csv_(csv), terminating_(terminating)
    {
    }

    // The serial port's notifications reach the link through this queue.
    void SetPortCalls(CallQueue& ui) { ui_ = &ui; }

    // The run starts at simulated time `start` (a loaded situation's) and
    // goes on for the options' seconds; the scripted events before it
    // belong to the run before the situation.
    void StartsAt(Real start)
    {
        end_ = start + options_.seconds;
        while (nextEvent_ < options_.events.size() && options_.events[nextEvent_].time < start)
            ++nextEvent_;
    }

    // Input is handled here, at every control step: what the slave sent, and
    // each scripted event, posted at the first control step at or after its
    // time as the console posts a click of that step (stamped with the step's
    // simulated time), so that a console's command log replays exactly.
    // A termination signal ends the run as the end of its time does.
    bool Terminating() const override { return terminating_ != 0; }

    void ProcessMessages() override
    {
        if (ui_)
            RunPortCalls(*ui_, std::chrono::milliseconds(0), log_);
        while (nextEvent_ < options_.events.size() &&
               options_.events[nextEvent_].time <= sim_.CasSimulace) {
            const ScriptedEvent& e = options_.events[nextEvent_++];
            sim_.PostCommand(e.code, e.priority);
        }
        if (sim_.CasSimulace >= end_ && !sim_.KonecSimulace)
            sim_.Stop();
    }
    // The pacing sleep. With a slave it is spent serving the port, so that
    // its acknowledgement is in before the next snapshot.
    void Sleep(std::uint32_t ms) override
    {
        if (!options_.realtime)
            return;
        if (!ui_) {
            Host::Sleep(ms);
            return;
        }
        using namespace std::chrono;
        const auto until = steady_clock::now() + milliseconds(ms);
        for (auto now = steady_clock::now(); now < until; now = steady_clock::now())
            RunPortCalls(*ui_, duration_cast<milliseconds>(until - now) + milliseconds(1), log_);
    }
    // The wait for the slave's acknowledgement of the last snapshot.
    void WaitForLink(std::uint32_t ms) override
    {
        if (ui_)
            RunPortCalls(*ui_, std::chrono::milliseconds(ms), log_);
    }
    void WarningBox(const std::string& text) override { log_ << "WARNING: " << text << '\n'; }

    void RunStarted() override
    {
        if (csv_)
            csv_->Row(sim_);
    }
    void ZobrazeniStavu() override
    {
        if (csv_)
            csv_->Row(sim_);
    }

    void AddLine(const std::string& stamp, const std::string& text) override
    {
        log_ << stamp << text << '\n';
    }
    void Separator(const std::string& line) override { log_ << line << '\n'; }

    void ShowMessage(const std::string& text, int colour, std::uint16_t id) override
    {
        if (!text.empty())
            log_ << "MESSAGE [" << id << "/" << colour << "]: " << text << '\n';
    }

private:
    Simulator& sim_;
    const BatchOptions& options_;
    std::ostream& log_;
    CsvWriter* csv_;
    const volatile std::sig_atomic_t& terminating_;
    CallQueue* ui_ = nullptr;
    std::size_t nextEvent_ = 0;
    Real end_ = options_.seconds;
};

} // namespace jaderna
