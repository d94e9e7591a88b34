// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/PlantState.h"
#include "plant/Real.h"

#include <cstdint>
#include <string>

namespace jaderna {

// The interfaces through which the run loop reaches the outside. The GUI
// implements them with its windows; the batch runner and the tests with plain
// C++. Every default does nothing, so a simulator runs with none attached.

// The window system and the machine.
class Host {
public:
    virtual ~Host() = default;
    // Lets the window system process every pending message once.
    virtual void ProcessMessages() {}
    // Waits for at least one message and processes what is pending (pause wait).
    virtual void WaitForMessages() { ProcessMessages(); }
    // The application is terminating.
    virtual bool Terminating() const { return false; }
    // Millisecond tick count (wraps after 49.7 days).
    virtual std::uint32_t TickCount() const;
    virtual void Sleep(std::uint32_t ms);
    // Lets the link's notifications in (the slave's acknowledgement) for at
    // most `ms` milliseconds; returns earlier when one came.
    virtual void WaitForLink(std::uint32_t ms) { Sleep(ms); }
    // Modal warning box with a single OK button.
    virtual void WarningBox(const std::string& text) { (void)text; }
    // The current date and time in the default short-date-plus-long-time form.
    virtual std::string DateTimeText() const;
    // KonecSimulace or Pauza changed (Start, Stop, pause, a failure, limit
    // system D, the end of a run): the panel shows the state and the scheme's
    // animation runs only while a run goes unpaused.
    virtual void RunStateChanged() {}
};

// The console's event loop, when it drives the runs: Start then returns after
// the start steps, and the driver calls Simulator::Advance whenever the run may
// go on, serving each wait it returns. Without a driver, Start runs the whole
// run inside the call, the host serving the waits.
class RunDriver {
public:
    virtual ~RunDriver() = default;
    // The run may go on at once: it has just started, its pause was left, a
    // stop or a rewind was requested.
    virtual void Wake() = 0;
};

// Hears of every operator command the moment it goes into the event calendar
// (the control step's window messages), with the simulated time it carries:
// the console's command log.
class CommandRecorder {
public:
    virtual ~CommandRecorder() = default;
    virtual void CommandPosted(Real time, std::uint16_t code, std::uint8_t priority) = 0;
};

// The display step and the graphs.
class Display {
public:
    virtual ~Display() = default;
    // Called once after the start-of-run steps, before the first pass.
    virtual void RunStarted() {}
    // The display dispatcher: scheme, then control panel.
    virtual void ZobrazeniStavu() {}
    // Every graph window redraws itself completely from the graph store (at
    // the start of a run and when the store scrolls).
    virtual void GraphStartWindows() {}
    // Every graph window draws the newest segment of its traces.
    virtual void GraphRedrawWindows() {}
    // Called once after the end-of-run steps.
    virtual void RunEnded() {}
};

// The positions of the time graphs' store. The graph clock CasGraf counts
// them, one a simulated second; past the last one the store keeps its newest
// minute at positions 1..60 and the clock goes on at 61.
inline constexpr int kGrafPozic = 420;
inline constexpr int kGrafPonechano = 60;
// ResetGrafu's argument for every series.
inline constexpr int kVsechnyRady = 9999;

// The store the time graphs are drawn from (the console keeps one).
class GraphStore {
public:
    virtual ~GraphStore() = default;
    // Clears every series (kVsechnyRady), or the one series of id 1..21.
    virtual void ResetGrafu(int argument) { (void)argument; }
    // The graph clock went past the last position: samples 361..420 move to
    // 1..60, the rest are cleared.
    virtual void Scroll() {}
    // One sample of the plant at position round(CasGraf).
    virtual void VzorekGrafu(const PlantState& s) { (void)s; }
    // The run went back to simulated time t: the samples after it go.
    virtual void CutBack(Real t) { (void)t; }
};

// The display step's graph sample: past the store's last position the graph
// clock goes on at 61 and the store scrolls; then the store takes the sample
// at round(CasGraf). Returns whether the store scrolled (the graph windows
// then draw themselves again).
bool TakeGraphSample(PlantState& s, GraphStore& store);

// Message types of the master's frames to the slave computer.
enum TypZpravy : std::int32_t {
    kZpravaStartObrazovky = 0,   // the start screen opened the control panel
    kZpravaKonecObrazovky = 1,   // the control panel returned to the start screen
    kZpravaSnimek = 2,           // snapshot of the plant state
    kZpravaKonecBehu = 4,        // a run ended
    kZpravaParametr = 5,         // 201 + Jazyk at a run start; 100..103 function keys
    kZpravaPauza = 6,            // a run paused
    kZpravaPokracovani = 7,      // a run resumed
};
// Parameter of kZpravaParametr at a run start: 201 Czech, 202 English, 203 German.
inline constexpr std::uint16_t kParametrJazyk = 201;

// The link to the slave computer.
class LinkPort {
public:
    virtual ~LinkPort() = default;
    virtual void SendCommMessage(std::int32_t type, std::uint16_t parameter)
    {
        (void)type; (void)parameter;
    }
    virtual void SendCommData() {}
    // How many milliseconds the next snapshot still waits for the slave to
    // acknowledge the last one; 0 when it may go (acknowledged, no slave, or
    // the wait has run out).
    virtual std::uint32_t AckWaitMs() { return 0; }
};

// The protocol window's text view (the run messages have their own outlets,
// MessageView below).
class ProtocolView {
public:
    virtual ~ProtocolView() = default;
    virtual void Clear() {}
    // One protocol line: the time stamp ("hh:mm:ss,cc  ") and the text.
    virtual void AddLine(const std::string& stamp, const std::string& text)
    {
        (void)stamp; (void)text;
    }
    virtual void Separator(const std::string& line) { (void)line; }
    // Shows the protocol window and brings it to the front.
    virtual void Show() {}
};

// The run-message outlets: the control panel's message line, the bubble
// window and the sound (the simulator decides which of them a message uses).
class MessageView {
public:
    virtual ~MessageView() = default;
    // The panel's message line: background colour code, text, and the time of
    // the last message (which the panel clears 5 s later). `id` is the text's
    // number (0 none).
    virtual void ShowMessage(const std::string& text, int colour, std::uint16_t id)
    {
        (void)text; (void)colour; (void)id;
    }
    // The bubble window at a screen position, painted at once; and hidden.
    virtual void ShowBubble(const std::string& text, int colour, int x, int y)
    {
        (void)text; (void)colour; (void)x; (void)y;
    }
    virtual void HideBubble() {}
    // The spoken message `id` in language `jazyk` (0 Czech, 1 English,
    // 2 German): the jingle, then its recording, each to its end.
    virtual void Speak(std::uint8_t jazyk, std::uint16_t id) { (void)jazyk; (void)id; }
    virtual void RestartInactivityTimer() {}
};

} // namespace jaderna
