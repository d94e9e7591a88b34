// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>

class QAbstractButton;
class QButtonGroup;
class QKeyEvent;
class QPushButton;
class QToolButton;

namespace jaderna {

class Simulator;
class TOvalButton;


// The help set of a language: the help file's name ("JeHelp" Czech,
// "JeHelpA" English, "JeHelpD" German) and the folder of its pages ("cs",
// "en", "de").
struct HelpSada {
    const char* soubor;
    const char* slozka;
};
HelpSada HelpProJazyk(std::uint8_t jazyk);

// The start screen: the console's resting state, the title pictures with the
// START button and the language choice. It owns the three timers the whole
// console uses: the scheme animation (100 ms), the inactivity timeout
// (10 minutes, which ends the work) and the foreground keeper (10 s, kiosk
// only).
//
// Layout (client 800 x 600): "TITUL_H" at top 20, "TITUL_D" at 140,
// "LOGO_ORB" at 320, each centred; START 80 x 80 centred at top 500; the flag
// buttons 40 x 32 at left 40 (Czech), 84 (German), 128 (English), top 536, one
// of them always down; the arrows 23 x 22 at left 40 and 145, top 512; a
// small link button beside the flags; the Close button (hidden); the lessons
// button at the bottom right (the lesson picker).
class TStartForm : public QWidget {
    Q_OBJECT
public:
    TStartForm(Simulator& sim, QWidget* parent);

    QTimer& TimerAnim() { return timerAnim_; }
    QTimer& TimerActivity() { return timerActivity_; }
    QTimer& TimerForeground() { return timerForeground_; }
    // Restarts the inactivity timeout: the 10 minutes count anew.
    void RestartActivity();

    // The dedicated classroom computer: the foreground keeper runs, and the
    // pointer goes to the bottom right corner of the screen whenever the
    // start screen is shown. Off by default (a desktop window leaves the
    // user's other windows and the pointer alone).
    void SetKiosk(bool kiosk);
    bool Kiosk() const { return kiosk_; }

    // The start screen's own keys: Enter = Start, Ctrl+C = Close; every
    // other key does nothing. Returns true (the key is taken) in every case.
    bool HandleKey(QKeyEvent* event);

    void btnStartClick();
    void btnCloseClick();
    // Presses the flag button of `jazyk` (0 Czech, 1 English, 2 German) and
    // makes the language choice.
    void ChooseLanguage(std::uint8_t jazyk);
    // Move the choice one flag to the left (English -> German -> Czech ->
    // English) or to the right, then make the language choice.
    void btnLangLeftClick();
    void btnLangRightClick();

    // The help set of the language chosen (set by the language choice).
    HelpSada HelpFile() const;

    // Texts of the current language.
    void Retranslate();

signals:
    // Start: enter the simulator (panel and scheme); no run starts.
    void startRequested();
    // Close: end the program.
    void closeRequested();
    // Jazyk changed: every window re-reads its texts.
    void languageChanged();
    // The small link button: open the link window.
    void linkWindowRequested();
    // "Continue from a situation": open a situation and run from it.
    void situationRequested();
    // The lessons button: open the lesson picker.
    void lessonsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The language choice: JazykPredchozi := Jazyk, Jazyk := the language
    // of the flag that is down; when it changed, the help set and the sound
    // follow and every window re-reads its texts.
    void VolbaJazyka();
    // Sound is on for a language exactly when its recordings are there
    // (ZvukZapnut); decided at creation and on every language change.
    void ZvukJazyka();
    void KeepInFront();
    void UpdatePictures();

    Simulator& sim_;
    QTimer timerAnim_;
    QTimer timerActivity_;
    QTimer timerForeground_;
    bool kiosk_ = false;

    TOvalButton* btnStart_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    QPushButton* btnSituation_ = nullptr;
    // The flags from left to right: Czech, German, English.
    std::array<QToolButton*, 3> btnLang_{};
    QButtonGroup* langGroup_ = nullptr;
    QToolButton* btnLangLeft_ = nullptr;
    QToolButton* btnLangRight_ = nullptr;
    QToolButton* btnLink_ = nullptr;
    QPushButton* btnLessons_ = nullptr;

    // The three pictures, drawn for the current language and pixel ratio.
    QPixmap titulH_;
    QPixmap titulD_;
    QPixmap logoOrb_;
    std::uint8_t jazykObrazku_ = 255;
    qreal dprObrazku_ = 0;
};

} // namespace jaderna
