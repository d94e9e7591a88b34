#pragma once

#include <QTimer>
#include <QWidget>

#include <cstdint>

class QKeyEvent;

namespace jaderna {

class Simulator;
class TOvalButton;

// The start screen: the console's resting state, a title picture with the
// START button and the language choice. It owns the three timers the whole
// console uses: the scheme animation (100 ms), the inactivity timeout
// (10 minutes, which ends the work) and the foreground keeper (10 s, kiosk
// only).
class TStartForm : public QWidget {
    Q_OBJECT
public:
    TStartForm(Simulator& sim, QWidget* parent);

    QTimer& TimerAnim() { return timerAnim_; }
    QTimer& TimerActivity() { return timerActivity_; }
    QTimer& TimerForeground() { return timerForeground_; }
    // Restarts the inactivity timeout: the 10 minutes count anew.
    void RestartActivity();

    // The start screen's own keys: Enter = Start, Ctrl+C = Close; every
    // other key does nothing. Returns true (the key is taken) in every case.
    bool HandleKey(QKeyEvent* event);

    void btnStartClick();
    void btnCloseClick();
    // The language buttons: 0 Czech, 1 English, 2 German.
    void ChooseLanguage(std::uint8_t jazyk);
    void btnLangLeftClick();
    void btnLangRightClick();

    // Texts of the current language.
    void Retranslate();

signals:
    // Start: enter the simulator (panel and scheme); no run starts.
    void startRequested();
    // Close: end the program.
    void closeRequested();
    // Jazyk changed: every window re-reads its texts.
    void languageChanged();

private:
    Simulator& sim_;
    QTimer timerAnim_;
    QTimer timerActivity_;
    QTimer timerForeground_;
    TOvalButton* btnStart_ = nullptr;
};

} // namespace jaderna
