// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QRect>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QScrollBar;
class QTimer;
class QToolButton;

namespace jaderna {

class Simulator;
class TLED;
class TLEDLabel;
class TLessonBadge;

// The control panel: the strip of buttons, indicators and time fields along
// the bottom edge of the console (800 x 70 at 0, 530), always on top of the
// other simulator windows. It starts, pauses and stops runs, brings up the
// scheme, the graphs and the protocol, opens the help, scrolls the scheme,
// and ends the work (back to the start screen). It shows the simulated and
// the real time of the run, the four limit-system levels, the link to the
// slave computer and the latest run message.
//
// Every element carries its design name as its object name (btnStart,
// LEDLSa, lblMainMessage, ...).
class Tf_je_tool : public QWidget {
    Q_OBJECT
public:
    static constexpr int kVyska = 70;
    // Where the instructor's controls go: the menu button between the
    // limit-system LEDs and the link LEDs, the speed and run state at the
    // right end of the message row, beside the labelled clocks.
    static constexpr QRect kMistoMenuInstruktora{141, 4, 36, 36};
    static constexpr QRect kMistoRychlosti{664, 47, 132, 21};
    static constexpr int kZpravaTrvaMs = 5000; // the message line is cleared after this

    Tf_je_tool(Simulator& sim, QWidget* parent);

    // ---- button actions. Called with bezOdesilatele (by the keyboard or
    // another window rather than a click) an action first presses its own
    // button, so that the buttons always show the state.
    // Start: starts a run unless one goes (through StartRun when set).
    void btnStartClick(bool bezOdesilatele = true);
    // What Start does (the console's: a lesson's run); sim.Start() if unset.
    std::function<void()> StartRun;
    void btnStopClick(bool bezOdesilatele = true);
    // Pause toggles (the button called without a sender toggles itself);
    // Pauza follows the button.
    void btnPauseClick(bool bezOdesilatele = true);
    void btnPOSOTOClick();
    void btnGraph1Click();
    // Posts event 10000 (show the protocol) for the next control step; with
    // no run going it shows the protocol (the last run's lines) at once.
    void btnLogClick();
    void btnHelpClick();
    void btnKonecClick();

    // The display step (after the scheme's): link and limit-system LEDs,
    // simulated and real time, the message line cleared 5 s after it was set.
    void RefreshPanel();
    // Clears the message line once it is more than 5 s old. Besides the
    // display step, a timer does it while a message shows, so that a message
    // also goes while no run is going or the run is paused.
    void ClearOldMessage();
    // A frame went to the slave / came from it: the LED of that direction
    // blinks (dark for a moment, then lit again by itself), so it flickers
    // while the link is busy and shows the link's state in between.
    void ComFrameSent();
    void ComFrameRead();
    // The buttons after KonecSimulace or Pauza changed: stopped = Stop down,
    // running = Start down, Pause down while paused.
    void ShowRunState();
    // The run-message line: background colour code and text; remembers when
    // it was set (the display step clears it 5 s later).
    void ShowMessage(const QString& text, int colourCode);
    QString MessageText() const;
    QColor MessageColour() const;
    // The title of the lesson chosen for the run ("" none).
    void ShowLesson(const QString& title);
    QString LessonTitle() const;

    // The scheme's scroll position on the scroll bar (0..1860).
    int ScrollPosition() const;
    void SetScrollPosition(int position);

    // Hints of the current language; the loudspeaker shown while sound is on.
    void Retranslate();

    // The time of day in milliseconds since midnight; the wall clock by
    // default (tests inject their own).
    void SetTimeOfDay(std::function<int()> msSinceMidnight);

signals:
    void schemeRequested();
    void nextGraphRequested();
    void helpRequested();
    void endRequested();
    void scrollChanged(int position);
    // A press on the panel's background (restarts the inactivity timeout).
    void backgroundPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QToolButton* Tlacitko(const char* jmeno, int x, const QIcon& ikona, bool checkable);
    QLabel* Pole(const char* jmeno, const QRect& misto, const QString& text);
    void NastavHinty();
    void UkazReproduktor();
    void UkazZpravu();

    Simulator& sim_;
    std::function<int()> timeOfDay_;
    int lastMessageAt_ = 0;
    QTimer* messageTimer_ = nullptr; // runs while the message line holds a text
    int hintsJazyk_ = -1; // language of the hints applied
    std::array<TLEDLabel*, 4> LEDLS_{};
    TLED* LEDMasterCom_ = nullptr;
    TLED* LEDSlaveCom_ = nullptr;
    QLabel* ImgSound_ = nullptr;
    QToolButton* btnStart_ = nullptr;
    QToolButton* btnPause_ = nullptr;
    QToolButton* btnStop_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    QLabel* lblCasCelk_ = nullptr;
    QLabel* lblrealTime_ = nullptr;
    QLabel* lblMainMessage_ = nullptr;
    QString message_; // the message shown, whole
    QLabel* lblSimCaption_ = nullptr;
    QLabel* lblRealCaption_ = nullptr;
    TLessonBadge* lesson_ = nullptr;
};

} // namespace jaderna
