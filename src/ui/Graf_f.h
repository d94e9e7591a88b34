// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QPainter;

namespace jaderna {

class Simulator;

// One graph window: six variables of the graph store, each with its own
// colour and scale, over the last seven minutes. 800 x 600 at the console's
// top left (the control panel stays below it): the six value labels at the
// top, the drawing surface of 720 x 408 below them. Everything is drawn into
// the drawing surface (an off-screen image) and the window paints that.
class TGrafForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlotu = 6;
    static constexpr int kSirkaKresby = 720;
    static constexpr int kVyskaKresby = 408;

    // Window number n (1..5) with the preset variables of that number.
    TGrafForm(const Simulator& sim, int n, QWidget* parent);

    int Cislo() const { return cislo_; }
    // The variable id (0 none, 1..21) of slot 1..6.
    std::uint8_t Promenna(int slot) const;
    // Sets the variable of a slot; shown at the next complete redraw (the
    // value label at once).
    void SetPromenna(int slot, std::uint8_t id);

    // Clears and redraws the whole window from the store.
    void StartGrafu();
    // Draws the newest segment of each trace.
    void KresliPosledni();
    // The six value labels in the current language.
    void JazykGrafu();

    // The drawing surface and where it lies in the window.
    const QImage& Kresba() const { return kresba_; }
    QPoint PolohaKresby() const;
    // The long name that the value label of slot 1..6 shows (whole, also
    // where the label shows it in a smaller font or shortened).
    QString Popisek(int slot) const;

    // The teacher's exports (the context menu asks for the file): the window
    // as a PNG picture, and the window's samples as CSV (time and the six
    // variables in SI units). False when the file could not be written.
    bool UlozObrazek(const QString& path);
    bool UlozData(const QString& path) const;

signals:
    // A mouse press in the window (restarts the inactivity timeout).
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void KresliStupnici(QPainter& p, int slot);
    void KresliStopu(QPainter& p, int slot);
    void NabidniObrazek();
    void NabidniData();

    const Simulator& sim_;
    int cislo_;
    std::array<std::uint8_t, kSlotu> promenne_{};
    std::array<QLabel*, kSlotu> popisky_{};
    QWidget* panelPopisku_ = nullptr;
    QImage kresba_;
    int jazykKresby_ = -1; // language of the scales drawn; -1 before the first drawing
};

// The table of five graph-window slots; the console fills four at start-up.
class TGrafy {
public:
    static constexpr int kOken = 5;

    TGrafy(const Simulator& sim, QWidget* console);

    // Creates a window in the first empty slot while fewer than 5 exist.
    void NovyGraf();
    // Window of slot n (1..5), or nullptr when the slot is empty.
    TGrafForm* Okno(int n) const;
    // The window after `aktivni` in the order 1, 2, 3, 4, 5, 1, ... skipping
    // empty slots; 0 when no window exists.
    int Dalsi(int aktivni) const;

    void StartVse();           // StartGrafu of every window
    void KresliPosledniVse();  // KresliPosledni of every window
    void JazykGrafu();         // the labels of every window
    void SkryjVse();

    // Called on a mouse press in any graph window (set before NovyGraf).
    std::function<void()> PriStisku;

private:
    const Simulator& sim_;
    QWidget* console_;
    std::array<TGrafForm*, kOken> okna_{};
};

} // namespace jaderna
