// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;

namespace jaderna {

class Simulator;

// The console's question before a run is thrown away ("End the run?"): a
// small framed box in the middle of the console, above every window. It is
// asked without a loop of its own and without pausing the run, which goes
// on while the question stands. Return (or its first button) confirms, Esc
// (or the second button) keeps the run; the console hands it those keys.
class TEndQuestion : public QFrame {
    Q_OBJECT
public:
    TEndQuestion(const Simulator& sim, QWidget* parent);

    // Shows the question; `confirmed` is called when it is confirmed. A
    // question already standing takes the newer answer.
    void Ask(std::function<void()> confirmed);
    bool Asking() const { return isVisible(); }
    void Confirm();
    void Keep();

    void Retranslate();

private:
    const Simulator& sim_;
    QLabel* text_ = nullptr;
    QPushButton* yes_ = nullptr;
    QPushButton* no_ = nullptr;
    std::function<void()> confirmed_;
};

} // namespace jaderna
