// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "ui/host/Console.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QScreen;

namespace jaderna {

class Simulator;
class TJeLog;

// The program's one top-level window around the 800 x 600 console.
// On a desktop it is an ordinary window exactly the console's size, titled
// with the program's name in the language chosen ("Jaderná elektrárna"); in the kiosk it covers the whole screen, frameless and
// on top, with the console centred on black.
//
// Closing it (the close box, the start screen's Close, a signal) closes the
// console first, which ends a run that is going with its end lines; the
// window closes once the run has ended. It also watches the screen: if the
// screen can no longer show the console at the program's scale, the warning
// comes up and the program ends with status 1.
class HlavniOkno : public QWidget {
    Q_OBJECT
public:
    HlavniOkno(Simulator& sim, bool kiosk, const Console::CreationProgress& progress = {});

    Console& Konzole() { return *console_; }

    // Shows the window: centred on the screen's available area, or full
    // screen in the kiosk.
    void Ukaz();
    // Brings the window to the front (a second copy asked for it).
    void Vpredu();
    // Watches the screen the window is on: the screen check runs again
    // whenever its geometry changes or the window moves to another screen.
    void HlidejObrazovku();
    // The screen check on a screen of `velikost` pixels of the console's
    // (scaled) measure: when it cannot show the console, the warning comes
    // up and the window closes with the exit status 1. Returns the result.
    bool ZkontrolujObrazovku(QSizeF velikost);
    // 1 when the program ends because the screen check failed, else 0.
    int KodUkonceni() const { return kodUkonceni_; }
    // A protocol file that can no longer be written (a full disk): the run
    // goes on, and the panel's message line says so once, in red.
    void HlasSelhaniProtokolu(TJeLog& soubory);

signals:
    // The window has closed: the program ends.
    void zavreno();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The window's and the application's name.
    void NastavTitulek(const QString& titulek);
    // Full screen over the screen the window is on.
    void PresObrazovku();
    void ZkontrolujObrazovku();
    void SledujObrazovku(QScreen* screen);

    Console* console_ = nullptr;
    bool kiosk_ = false;
    QPointer<QScreen> obrazovka_;
    int kodUkonceni_ = 0;
};

// The screen-check warning: LangStr(900) + line break + LangStr(901) in the
// language `jazyk`, modal, with one OK button; the same text as one line on
// standard error. The box shows without an event loop of its own: `closed`
// is called once it has been answered or closed.
void VarovaniObrazovky(QWidget* parent, std::uint8_t jazyk, std::function<void()> closed);

} // namespace jaderna
