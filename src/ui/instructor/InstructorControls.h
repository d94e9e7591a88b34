// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QToolButton>

#include <array>

class QAction;
class QLabel;
class QMenu;

namespace jaderna {

class Instructor;

// The panel's instructor menu: save the situation (also "save as"), open one,
// go back a minute, the timeline, export the run as CSV, each with its key;
// and the lessons.
class InstructorMenuButton : public QToolButton {
    Q_OBJECT
public:
    InstructorMenuButton(Instructor& instructor, QWidget* parent);
    void Retranslate();

signals:
    // "Lessons…": open the lesson picker.
    void lessonsRequested();

private:
    Instructor& instructor_;
    QMenu* menu_ = nullptr;
    std::array<QAction*, 7> actions_{};
};

// The panel's speed and run state, in words of the language ("8× · running");
// a click offers the speeds (those above 8x not while a slave is connected).
class SpeedControl : public QToolButton {
    Q_OBJECT
public:
    SpeedControl(Instructor& instructor, QWidget* parent);
    // Shows the speed and the run state.
    void Refresh();
    void Retranslate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillMenu();
    void FitShown();

    Instructor& instructor_;
    QMenu* menu_ = nullptr;
    QLabel* shown_ = nullptr; // the text, as large as fits
};

} // namespace jaderna
