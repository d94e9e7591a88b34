// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/ScriptedEvents.h"
#include "core/Rozhrani.h"
#include "control/Situation.h"
#include "plant/Real.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace jaderna {

class Console;

// A scripted run in the windowed program (--script): enters the simulator
// as START does, starts a run from the control panel, posts each event of
// the script at the first control step at or after its time (stamped with
// the current time, as a click would be), stops the run at the first control
// step at or after the end time, and reports. Used for classroom
// demonstrations and the end-to-end tests; the events are taken exactly as
// jaderna-batch --events takes them.
//
// While the run goes, the simulator's host is this object, which hands
// everything on to the console's host and posts the due events whenever the
// loop lets the window system process its messages (once per control step).
class SkriptBehu : private Host {
public:
    // With `from`, the run starts from that situation, and `konec` counts
    // from its simulated time.
    SkriptBehu(Console& console, std::vector<ScriptedEvent> udalosti, Real konec,
               std::optional<Situation> from = std::nullopt);

    // Starts the scripted run; `ended` is called from the event loop once
    // the run has ended (KodUkonceni and Souhrn are ready then).
    void Spust(std::function<void()> ended);

    // The exit status of the program after the run: 0 the run reached its
    // end (or the program was closed), 3 limit system D ended it, 4 a
    // calculation failure ended it.
    int KodUkonceni() const { return kod_; }
    // One line: simulated time, model steps, wall time and simulated seconds
    // per wall second of the run, as jaderna-batch says them; then the CPU
    // time of the process during the run and its share of one core.
    QString Souhrn() const { return souhrn_; }

private:
    // Host: the console's, with the script's events posted at each control
    // step.
    void ProcessMessages() override;
    void WaitForMessages() override;
    bool Terminating() const override;
    std::uint32_t TickCount() const override;
    void Sleep(std::uint32_t ms) override;
    void WarningBox(const std::string& text) override;
    std::string DateTimeText() const override;
    void RunStateChanged() override;

    Console& console_;
    Host& gui_;
    std::vector<ScriptedEvent> udalosti_;
    std::size_t dalsi_ = 0;
    Real konec_;
    std::optional<Situation> from_;
    Real start_ = 0;
    std::function<void()> ended_;
    double cpu0_ = 0;
    std::chrono::steady_clock::time_point wall0_;
    void Konec();
    int kod_ = 0;
    QString souhrn_;
};

} // namespace jaderna
