// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/Rozhrani.h"

#include <QObject>

#include <chrono>
#include <functional>

class QWidget;

namespace jaderna {

// The window system as the run loop sees it. The loop runs inside the Start
// button's handler on the UI thread; this host lets Qt serve the windows from
// within: once per control step, while the loop sleeps for its pacing, while a
// snapshot waits for the slave, and for as long as the run is paused. Every
// wait blocks in the event dispatcher (no spinning) until an event or the
// deadline comes.
class GuiHost : public QObject, public Host {
    Q_OBJECT
public:
    explicit GuiHost(QObject* parent = nullptr);

    void ProcessMessages() override;
    void WaitForMessages() override;
    bool Terminating() const override;
    void Sleep(std::uint32_t ms) override;
    void WarningBox(const std::string& text) override;
    void RunStateChanged() override;

    // Lets Qt process events, waiting up to `maxWait` for the first one.
    // Returns at the first batch of events or at the deadline.
    static void WaitForEvents(std::chrono::milliseconds maxWait);

    // The application is closing: a run ends at its next test, and the
    // pacing and pause waits return at once.
    void SetTerminating();

    // Unpaced (tests, benchmarks): the pacing sleep only lets Qt process
    // what is pending, so a run goes as fast as the model.
    void SetPaced(bool paced) { paced_ = paced; }

    // The window that owns the warning boxes.
    void SetWarningParent(QWidget* parent) { warningParent_ = parent; }
    // Called when KonecSimulace or Pauza changed.
    std::function<void()> OnRunStateChanged;

private:
    QWidget* warningParent_ = nullptr;
    bool terminating_ = false;
    bool paced_ = true;
};

} // namespace jaderna
