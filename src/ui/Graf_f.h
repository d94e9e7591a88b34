#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

namespace jaderna {

class Simulator;

// One graph window: six variables of the graph store, each with its own
// colour and scale, over the last seven minutes. 800 x 600 at the console's
// top left (the control panel stays below it).
class TGrafForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlotu = 6;

    // Window number n (1..5) with the preset variables of that number.
    TGrafForm(const Simulator& sim, int n, QWidget* parent);

    int Cislo() const { return cislo_; }
    // The variable id (0 none, 1..21) of slot 1..6.
    std::uint8_t Promenna(int slot) const;
    void SetPromenna(int slot, std::uint8_t id);

    // Clears and redraws the whole window from the store.
    void StartGrafu();
    // Draws the newest segment of each trace.
    void KresliPosledni();
    // The six value labels in the current language.
    void JazykGrafu();

private:
    const Simulator& sim_;
    int cislo_;
    std::array<std::uint8_t, kSlotu> promenne_{};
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

private:
    const Simulator& sim_;
    QWidget* console_;
    std::array<TGrafForm*, kOken> okna_{};
};

} // namespace jaderna
