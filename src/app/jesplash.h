// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <functional>

#include <QWidget>

#include <cstdint>

class QLabel;
class QProgressBar;

namespace jaderna {

// The splash window shown while the program creates its windows: 392 x 273,
// borderless, centred on the screen, teal framed by a bevel, the title, the
// subtitle "(master)", the version and the copyright line in yellow, the
// progress text and bar at the bottom. Its texts are in the language the
// program starts in (0 Czech, 1 English, 2 German).
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(std::uint8_t jazyk = 0, QWidget* parent = nullptr);

    std::uint8_t Jazyk() const { return jazyk_; }
    // "Start aplikace ..." in the splash's language: the start of every
    // progress text.
    QString StartText() const;

    // The progress text and bar; each change is painted at once, although
    // the creation work keeps the event loop busy.
    void SetText(const QString& text);
    void Advance(int by);
    QString Text() const;
    int Position() const;

    // Shows the splash centred on the primary screen. `exposed` is called from
    // the event loop once the window system shows it (or after 2 s at most),
    // so that the work that follows paints its progress on the screen.
    void ShowNow(std::function<void()> exposed = {});
    // Closes (and deletes) itself `ms` milliseconds from now, without
    // holding up anything meanwhile.
    void CloseAfter(int ms);

signals:
    // The progress text or bar changed.
    void zmena(int pozice, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintNow();

    std::uint8_t jazyk_ = 0;
    QLabel* lblTitul_ = nullptr;
    QLabel* lblPodtitul_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* lblCopyright_ = nullptr;
    QLabel* label1_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
};

// The creation steps of the start-up as the splash shows them. Called with
// the name of the window about to be created (Console::CreationProgress),
// it sets the progress texts S + " StartForm", S + " JeLogForm", ... (S is
// the splash's StartText) and advances the bar in steps of 5 to 100.
class PrubehStartu {
public:
    explicit PrubehStartu(TfrmSplash& splash);
    void operator()(const char* okno);

private:
    TfrmSplash& splash_;
};

} // namespace jaderna
