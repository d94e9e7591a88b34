// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/Rozhrani.h"

#include <QObject>

#include <functional>

class QWidget;

namespace jaderna {

// The window system as the run loop sees it. The console's runs are driven
// from Qt's event loop (EventLoopDriver), which serves the windows between
// the loop's turns, so nothing here waits or processes events itself.
class GuiHost : public QObject, public Host {
    Q_OBJECT
public:
    explicit GuiHost(QObject* parent = nullptr);

    // The run's control step lets the windows serve their messages: the
    // console posts what it schedules for the run there (a lesson's events).
    void ProcessMessages() override;
    bool Terminating() const override;
    // A warning box with a single OK button, shown without holding the run
    // (the run that failed ends at its next test meanwhile).
    void WarningBox(const std::string& text) override;
    void RunStateChanged() override;

    // The application is closing: a run ends at its next test, a paused one
    // included.
    void SetTerminating();

    // The window that owns the warning boxes.
    void SetWarningParent(QWidget* parent) { warningParent_ = parent; }
    // Called when KonecSimulace or Pauza changed.
    std::function<void()> OnRunStateChanged;
    // Called at every control step, before the calendar is processed.
    std::function<void()> OnProcessMessages;

private:
    QWidget* warningParent_ = nullptr;
    bool terminating_ = false;
};

} // namespace jaderna
