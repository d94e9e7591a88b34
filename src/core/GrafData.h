// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/PlantState.h"

#include <array>
#include <functional>
#include <span>
#include <string>

namespace jaderna {

// One variable of the time graphs (ids 1..21): its value, how that value
// becomes a pixel row of the plot, and its scale.
struct PromennaGrafu {
    const char* nazev;                    // the plant variable ("PRe")
    Real (*hodnota)(const PlantState&);   // the value in SI units (temperatures in C)
    Real (*skalovana)(const PlantState&); // pixels above the plot's bottom row 367
    double prvniPopisek;                  // scale label at row 337
    double krokPopisku;                   // added for each label 30 rows higher
    const char* jednotka;                 // unit text of the scale ("[MPa]")
};

// The 21 graph variables; id k is element k - 1.
std::span<const PromennaGrafu> PromenneGrafu();
// The variable of id 1..21.
const PromennaGrafu& PromennaGrafuId(int id);

// Pixel rows of the plot.
inline constexpr int kRadekNahore = 8;   // highest row a trace reaches
inline constexpr int kRadekDole = 367;   // the plot's bottom row (scaled value 0)

// The pixel row of variable `id` in state `s`: round(367 - scaled value),
// half to even, clamped to 8..367. A value that is not a number has no row
// (kBezVzorku).
int RadekGrafu(int id, const PlantState& s);

// The value of the k-th scale label (k = 0 at row 337 ... 9 at row 67) of
// variable `id`, rounded to thousandths as the labels show it.
double HodnotaPopisku(int id, int k);
// A label value in the shortest decimal form ("4.4", "-0.05", "300") with
// the given decimal separator.
std::string TextPopisku(double value, char decimalSeparator);

// The sample store of the time graphs: every variable once per simulated
// second of the current period, as a pixel row, together with its value and
// the simulated time at which it was taken (for exporting the data). When the
// period is full (420 s) the store keeps its newest 60 s at the start and
// goes on after them.
class TGrafData {
public:
    static constexpr int kPocetPromennych = 21;
    static constexpr int kPocetVzorku = 420;    // positions 1..420
    static constexpr int kPonechano = 60;       // seconds kept when the store scrolls
    static constexpr int kBezVzorku = -1;       // a position without a sample
    static constexpr int kVsechnyRady = 9999;   // ResetGrafu's argument for every series

    TGrafData();

    // Clears every series (argument kVsechnyRady), or the one series of id 1..21.
    void ResetGrafu(int argument);

    // Takes one sample of every variable at position round(CasGraf). When that
    // is past 420 the store scrolls first: samples 361..420 move to 1..60, the
    // rest are cleared, CasGraf becomes 61, and PriPosunu is called (the graph
    // windows redraw themselves from the store then).
    void VzorekGrafu(PlantState& s);

    // Forgets every sample taken after simulated time t (the run went back
    // to t).
    void CutBack(Real t);

    // Position of the newest sample; 0 before the first sample of a run.
    int IndexGrafu() const { return IndexGrafu_; }
    // The pixel row at position t (1..420) of variable id (1..21), or kBezVzorku.
    int Vzorek(int id, int t) const;
    // The value stored with that sample (NaN where there is none).
    Real Hodnota(int id, int t) const;
    // The simulated time (CasSimulace) at which position t was sampled (NaN
    // where there is none).
    Real Cas(int t) const;

    // Called when the store scrolls.
    std::function<void()> PriPosunu;

private:
    struct Vzorky {
        std::array<int, kPocetVzorku + 1> radek;  // index 0 unused
        std::array<Real, kPocetVzorku + 1> hodnota;
    };
    void Vymaz(Vzorky& serie);

    std::array<Vzorky, kPocetPromennych + 1> GrafData_{}; // index 0 unused
    std::array<Real, kPocetVzorku + 1> cas_{};
    int IndexGrafu_ = 0;
};

} // namespace jaderna
