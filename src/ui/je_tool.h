#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QScrollBar;
class QToolButton;

namespace jaderna {

class Simulator;

// The control panel: the strip of buttons, indicators and time fields along
// the bottom edge of the console (800 x 70 at 0, 530), always on top of the
// other simulator windows. It starts, pauses and stops runs, brings up the
// scheme, the graphs and the protocol, opens the help, scrolls the scheme,
// and ends the work (back to the start screen).
class Tf_je_tool : public QWidget {
    Q_OBJECT
public:
    Tf_je_tool(Simulator& sim, QWidget* parent);

    // ---- button actions. Called with bezOdesilatele (by the keyboard or
    // another window rather than a click) an action first presses its own
    // button, so that the buttons always show the state.
    // Start: runs a whole run inside this call unless one goes.
    void btnStartClick(bool bezOdesilatele = true);
    void btnStopClick(bool bezOdesilatele = true);
    // Pause toggles (the button called without a sender toggles itself).
    void btnPauseClick(bool bezOdesilatele = true);
    void btnPOSOTOClick();
    void btnGraph1Click();
    void btnLogClick();
    void btnHelpClick();
    void btnKonecClick();

    // The display step (after the scheme's).
    void RefreshPanel();
    // The buttons after KonecSimulace or Pauza changed.
    void ShowRunState();
    // The run-message line: background colour code and text; remembers when
    // it was set (the display step clears it 5 s later).
    void Zprava(const QString& text, int colourCode);
    QString MessageText() const;

    // The scheme's scroll position on the scroll bar (0..1860).
    int ScrollPosition() const;
    void SetScrollPosition(int position);

    // Texts and hints of the current language.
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
    void backgroundPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Simulator& sim_;
    std::function<int()> timeOfDay_;
    int lastMessageAt_ = 0;
    QToolButton* btnStart_ = nullptr;
    QToolButton* btnPause_ = nullptr;
    QToolButton* btnStop_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    QLabel* lblCasCelk_ = nullptr;
    QLabel* lblMainMessage_ = nullptr;
};

} // namespace jaderna
