// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QPainter;
class QToolButton;

namespace jaderna {

class Simulator;
class TGrafData;

// One graph window: six variables of the graph store, each with its own
// colour and scale. 800 x 600 at the console's top left (the control panel
// stays below it): the six value labels at the top, the drawing surface of
// 720 x 408 below them, and under it the choice of what the window shows:
//  - the last 420 s (the default): the store's 420 positions of the current
//    period, drawn as they come;
//  - the whole run, squeezed into the plot's 420 columns;
//  - 420 s further back, where the mouse wheel, dragging or Home took it
//    (End, or scrolling to the newest second, returns to the last 420 s).
// The time axis shows the run's simulated time. A trace off its scale runs
// along the plot's edge with a small arrow at the start of each excursion
// (and every 60 columns while it lasts). Everything is drawn into the
// drawing surface (an off-screen image) and the window paints that.
class TGrafForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlotu = 6;
    static constexpr int kSirkaKresby = 720;
    static constexpr int kVyskaKresby = 408;
    static constexpr int kSirkaPlochy = 420; // columns of the plot, one second each at 420 s

    // What the window shows.
    enum class Pohled { Posledni, CelyBeh, Zpet };

    // Window number n (1..5) with the preset variables of that number,
    // drawn from `store`.
    TGrafForm(const Simulator& sim, const TGrafData& store, int n, QWidget* parent);

    int Cislo() const { return cislo_; }
    // The variable id (0 none, 1..21) of slot 1..6.
    std::uint8_t Promenna(int slot) const;
    // Sets the variable of a slot; shown at the next complete redraw (the
    // value label at once).
    void SetPromenna(int slot, std::uint8_t id);

    // Clears and redraws the whole window from the store.
    void StartGrafu();
    // Draws the newest segment of each trace (the last 420 s), or the whole
    // run again while it is shown.
    void KresliPosledni();

    // ---- what is shown
    Pohled AktualniPohled() const { return pohled_; }
    void UkazPosledni();          // the last 420 s (End)
    void UkazCelyBeh();           // the whole run
    void UkazZpet(double konec);  // the 420 s that end at simulated time `konec`
    void UkazZacatek();           // the run's first 420 s (Home)
    // Moves the view by `sekund` (negative: back in time).
    void Posun(double sekund);
    // The simulated times at the plot's left edge (column 149) and at its
    // right edge (column 569).
    double CasVlevo() const;
    double CasVpravo() const;
    // The keys of the window's own: Home and End. True when taken.
    bool HandleKey(QKeyEvent* event);
    // The six value labels in the current language.
    void JazykGrafu();

    // The drawing surface and where it lies in the window.
    const QImage& Kresba() const { return kresba_; }
    QPoint PolohaKresby() const;
    // The long name that the value label of slot 1..6 shows (whole, also
    // where the label shows it in a smaller font or shortened).
    QString Popisek(int slot) const;

    // The teacher's exports (the context menu asks for the file): the window
    // as a PNG picture, and its samples as CSV (time and the six variables in
    // SI units); what is shown, or the whole run. False when the file could
    // not be written.
    bool UlozObrazek(const QString& path, bool celyBeh = false);
    bool UlozData(const QString& path, bool celyBeh = false) const;

signals:
    // A mouse press in the window (restarts the inactivity timeout).
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The time axis: the simulated time at column 149 and seconds per column.
    struct Osa {
        double t0;
        double sekundNaPixel;
    };
    Osa AktualniOsa() const;
    void KresliOsuCasu(QPainter& p, const Osa& osa);
    void KresliStupnici(QPainter& p, int slot);
    void KresliStopu(QPainter& p, int slot);
    void KresliStopuCasem(QPainter& p, int slot, const Osa& osa);
    // The arrow of a trace off its scale at column x (nahore: above it).
    void Znacka(QPainter& p, int slot, int x, bool nahore);
    std::vector<std::size_t> ZobrazeneVzorky() const;
    void Nastav(Pohled pohled, double konec);
    void UkazTlacitka();
    void NabidniObrazek(bool celyBeh);
    void NabidniData(bool celyBeh);
    // The file name proposed for the graph, in the language, without suffix.
    QString NazevSouboru() const;

    const Simulator& sim_;
    const TGrafData& data_;
    int cislo_;
    std::array<std::uint8_t, kSlotu> promenne_{};
    std::array<QLabel*, kSlotu> popisky_{};
    QWidget* panelPopisku_ = nullptr;
    QImage kresba_;
    int jazykKresby_ = -1; // language of the scales drawn; -1 before the first drawing
    Pohled pohled_ = Pohled::Posledni;
    double konec_ = 0;     // the end of the 420 s shown further back
    std::array<int, kSlotu> posledniZnacka_{}; // column of each trace's last arrow
    QToolButton* btnPosledni_ = nullptr;
    QToolButton* btnCelyBeh_ = nullptr;
    bool tazeni_ = false;  // dragging the time axis
    int tazeniX_ = 0;
    double tazeniKonec_ = 0;
};

// The table of five graph-window slots; the console fills four at start-up.
class TGrafy {
public:
    static constexpr int kOken = 5;

    TGrafy(const Simulator& sim, const TGrafData& data, QWidget* console);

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
    // The window of slot n that holds `widget` (or is it), else nullptr.
    TGrafForm* OknoS(const QObject* widget) const;
    void SkryjVse();

    // Called on a mouse press in any graph window (set before NovyGraf).
    std::function<void()> PriStisku;

private:
    const Simulator& sim_;
    const TGrafData& data_;
    QWidget* console_;
    std::array<TGrafForm*, kOken> okna_{};
};

} // namespace jaderna
