/*
 * Builds the start screen on the whole 800 x 600 console and keeps the console's three timers with
 * their intervals set but not started. The START button and the Enter key both emit
 * startRequested, and Ctrl+C goes through the close path. The language buttons step Jazyk round
 * its three values, and languageChanged is emitted only when the value really changes.
 */
#include "ui/je_start.h"

#include "core/Simulator.h"
#include "ui/OvalBtn.h"

#include <QKeyEvent>

namespace jaderna {

TStartForm::TStartForm(Simulator& sim, QWidget* parent) : QWidget(parent), sim_(sim)
{
    setGeometry(0, 0, 800, 600);
    setAutoFillBackground(true);
    timerAnim_.setInterval(100);
    timerActivity_.setInterval(600000);
    timerForeground_.setInterval(10000);
    btnStart_ = new TOvalButton(this);
    // 80 x 80 and centred across the width: x = (800 - 80) / 2 = 360, y = 600 - 80 - 20 = 500,
    // which leaves 20 px below it.
    btnStart_->setGeometry((800 - 80) / 2, 600 - 80 - 20, 80, 80);
    btnStart_->setText("START");
    connect(btnStart_, &TOvalButton::clicked, this, [this] { btnStartClick(); });
}

void TStartForm::RestartActivity()
{
    // QTimer::start on a running timer starts it again, so each call counts the full 600000 ms
    // anew.
    timerActivity_.start();
}

bool TStartForm::HandleKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        btnStartClick();
    else if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier))
        btnCloseClick();
    return true;
}

void TStartForm::btnStartClick()
{
    emit startRequested();
}

void TStartForm::btnCloseClick()
{
    // Pauza is cleared before the close signal goes out.
    sim_.Pauza = false;
    emit closeRequested();
}

void TStartForm::ChooseLanguage(std::uint8_t jazyk)
{
    // The previous language is kept in JazykPredchozi even when the new one is the same.
    sim_.JazykPredchozi = sim_.Jazyk;
    sim_.Jazyk = jazyk;
    if (sim_.Jazyk != sim_.JazykPredchozi)
        emit languageChanged();
}

void TStartForm::btnLangLeftClick()
{
    // Steps forward through the three languages: 2 goes to (2 + 1) % 3 = 0.
    ChooseLanguage(static_cast<std::uint8_t>((sim_.Jazyk + 1) % 3));
}

void TStartForm::btnLangRightClick()
{
    // Adding 2 modulo 3 steps back by one: 0 goes to (0 + 2) % 3 = 2.
    ChooseLanguage(static_cast<std::uint8_t>((sim_.Jazyk + 2) % 3));
}

void TStartForm::Retranslate() {}

} // namespace jaderna
