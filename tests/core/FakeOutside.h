// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "console/MluveneZpravy.h"
#include "core/Simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace jaderna::test {

// A recording stand-in for the window system, the display, the link and the
// protocol view. `onControlStep` runs where operator input would be handled.
class FakeOutside : public Host, public Display, public LinkPort, public ProtocolView,
                    public MessageView {
public:
    explicit FakeOutside(Simulator& simulator) : sim(simulator)
    {
        sim.SetHost(*this);
        sim.SetDisplay(*this);
        sim.SetLink(*this);
        sim.SetProtocolView(*this);
        sim.SetMessageView(*this);
    }

    // Runs one run until the given simulated time (stopped at a control step).
    void RunUntil(Real seconds)
    {
        // stopAt is set before Start because the stop test in ProcessMessages reads it. The run
        // ends at the first control step whose simulated time has reached stopAt. It is not
        // stopped if it has ended by itself first.
        stopAt = seconds;
        sim.Start();
    }

    void ProcessMessages() override
    {
        // The step is counted and its time recorded before the hook runs, so a hook that posts
        // commands sees the step already logged. The stop check comes after the hook, so the hook
        // also runs on the final step.
        ++controlSteps;
        controlTimes.push_back(sim.CasSimulace);
        if (onControlStep)
            onControlStep();
        // Stop is skipped when the run has already ended by itself (KonecSimulace), so an ended
        // run is not stopped a second time.
        if (sim.CasSimulace >= stopAt && !sim.KonecSimulace)
            sim.Stop();
    }
    void WaitForMessages() override
    {
        // Each wait of a paused loop is counted, and the hook lets a test act while the run is
        // paused.
        ++pauseWaits;
        if (onPauseWait)
            onPauseWait();
    }
    bool Terminating() const override { return terminating; }
    std::uint32_t TickCount() const override { return tick; }
    // Every sleep length is kept in order, so a test can check how long the loop slept between
    // passes.
    void Sleep(std::uint32_t ms) override
    {
        sleeps.push_back(ms);
        tick += ms; // the wall clock goes on while the loop sleeps
    }
    void WarningBox(const std::string& text) override { warnings.push_back(text); }
    // The text is fixed so output is reproducible. ScenarTest::Udalosti finds the start and end
    // lines of a run by searching for this text.
    std::string DateTimeText() const override { return "12.12.2026 10:00:00"; }

    void ZobrazeniStavu() override { ++displaySteps; }
    void GraphStartWindows() override { ++graphStarts; }
    void GraphRedrawWindows() override { ++graphRedraws; }
    void RunStateChanged() override
    {
        // One snapshot is kept per notification, as the pair of the ended and paused flags at that
        // moment. Tests compare the whole sequence using RunState's defaulted ==.
        runStates.push_back({sim.KonecSimulace, sim.Pauza});
    }

    void SendCommMessage(std::int32_t type, std::uint16_t parameter) override
    {
        linkMessages.emplace_back(type, parameter);
    }
    void SendCommData() override { ++snapshots; }

    void Clear() override { lines.clear(); }
    void AddLine(const std::string& stamp, const std::string& text) override
    {
        lines.push_back(stamp + text);
    }
    void Separator(const std::string& line) override { lines.push_back(line); }
    void ShowMessage(const std::string& text, int colour, std::uint16_t id) override
    {
        // An id of 0 needs no recording. The binary_search requires IdsMluvenychZprav to return
        // its ids sorted. The static list is built once, at the first message of the process.
        messages.push_back({text, colour, id});
        // Every message a run gives with an id must have its recordings.
        static const std::vector<std::uint16_t> mluvene = IdsMluvenychZprav();
        if (id != 0 && !std::binary_search(mluvene.begin(), mluvene.end(), id))
            ADD_FAILURE() << "run message " << id << " (" << text << ") has no recording";
    }

    struct Message {
        std::string text;
        int colour;
        std::uint16_t id;
    };

    Simulator& sim;
    Real stopAt = 0;
    std::function<void()> onControlStep;
    std::function<void()> onPauseWait;
    // The wall clock starts at 1000 ms and moves only through Sleep, so TickCount differences
    // equal the sum of the recorded sleeps.
    std::uint32_t tick = 1000;
    bool terminating = false;
    int controlSteps = 0;
    int displaySteps = 0;
    int snapshots = 0;
    int pauseWaits = 0;
    std::vector<Real> controlTimes;
    std::vector<std::uint32_t> sleeps;
    std::vector<std::string> warnings;
    int graphStarts = 0;
    int graphRedraws = 0;
    struct RunState {
        bool konecSimulace;
        bool pauza;
        bool operator==(const RunState&) const = default;
    };
    std::vector<RunState> runStates;
    std::vector<std::pair<std::int32_t, std::uint16_t>> linkMessages;
    std::vector<std::string> lines;
    std::vector<Message> messages;
};

} // namespace jaderna::test
