// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/Rozhrani.h"
#include "plant/PlantState.h"

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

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

// A time label of the graphs: simulated seconds as "m:ss" ("7:00"), or as
// "h:mm:ss" when `hodiny` ("1:07:00"); whole seconds, rounded.
std::string TextCasuGrafu(double seconds, bool hodiny);

// The step between two labelled times of a time axis on which one pixel
// stands for `sekundNaPixel` seconds: the first of 20 s, 30 s, 1, 2, 5, 10,
// 15, 30 min, 1, 2, 3, 6, 12 h at least `minPixelu` apart.
int KrokPopiskuCasu(double sekundNaPixel, int minPixelu);

// The pixel row of variable `id` in state `s` without the clamping: above
// the plot (< 8) or below it (> 367) when the value is off its scale, held
// within the range of a 16-bit row; kBezVzorku for a value that is no number.
int SurovyRadekGrafu(int id, const PlantState& s);

// The sample store of the time graphs. It keeps every display step's sample
// of the whole run (the simulated time, the 21 values in SI units and their
// pixel rows), the newest kWholeRunSeconds of it, and over them the design's
// store of 420 positions: the sample of each simulated second of the current
// period, whose newest 60 s move to the start when the period is full. The
// simulator fills it (GraphStore) while a console shows it.
class TGrafData : public GraphStore {
public:
    static constexpr int kPocetPromennych = 21;
    static constexpr int kPocetVzorku = kGrafPozic;   // positions 1..420
    static constexpr int kPonechano = kGrafPonechano; // seconds kept when the store scrolls
    static constexpr int kBezVzorku = -1;       // a position without a sample
    // The whole run is kept for 24 simulated hours; after that the oldest
    // samples go as new ones come.
    static constexpr double kWholeRunSeconds = 24 * 3600;

    TGrafData();

    // Clears every series (argument kVsechnyRady), or the one series of id 1..21.
    void ResetGrafu(int argument) override;

    // The period is full: samples 361..420 move to 1..60 and the rest are
    // cleared (the whole run keeps them all).
    void Scroll() override;

    // Takes one sample of every variable at position round(CasGraf) (the
    // loop has scrolled the store and set the clock back to 61 when it went
    // past 420). The sample goes to the whole run as well.
    void VzorekGrafu(const PlantState& s) override;

    // Forgets every sample taken after simulated time t (the run went back
    // to t); the 420 positions show the period of the newest sample kept.
    void CutBack(Real t) override;

    // ---- the 420 positions of the current period
    // Position of the newest sample; 0 before the first sample of a run.
    int IndexGrafu() const { return IndexGrafu_; }
    // The pixel row at position t (1..420) of variable id (1..21), or kBezVzorku.
    int Vzorek(int id, int t) const;
    // The same without the clamping to the plot (see SurovyRadekGrafu).
    int SurovyVzorek(int id, int t) const;
    // The value stored with that sample (NaN where there is none).
    Real Hodnota(int id, int t) const;
    // The simulated time (CasSimulace) at which position t was sampled (NaN
    // where there is none).
    Real Cas(int t) const;
    // The simulated time of the period's position 0, whole seconds: the time
    // axis of the 420 positions starts there (0 before any sample).
    double PocatekPeriody() const;
    // The samples at positions 1..IndexGrafu, in that order (indexes of the
    // whole run).
    std::vector<std::size_t> VzorkyPeriody() const;

    // ---- the whole run
    std::size_t PocetVzorkuBehu() const { return beh_.size(); }
    // The simulated time of sample i (0 the oldest kept).
    double CasVzorku(std::size_t i) const { return beh_[i].cas; }
    // Its value of variable id (NaN for a series cleared since).
    double HodnotaVzorku(std::size_t i, int id) const;
    // Its row, unclamped (kBezVzorku for a series cleared since).
    int RadekVzorku(std::size_t i, int id) const;
    // The first sample at or after simulated time t (PocetVzorkuBehu() if none).
    std::size_t PrvniOd(double t) const;
    // The memory the whole run takes, bytes.
    std::size_t Pamet() const;

private:
    struct Zaznam {
        double cas;
        std::array<double, kPocetPromennych> hodnota;
        std::array<std::int16_t, kPocetPromennych> radek; // unclamped
        std::uint32_t perioda;                            // scrolls before it
        std::int16_t pozice;                              // 1..420
    };
    // The sample at position t, or nullptr; its serial in `serial`.
    const Zaznam* NaPozici(int id, int t, std::int64_t* serial = nullptr) const;
    void ZapisPozice();

    std::deque<Zaznam> beh_;
    std::int64_t prvni_ = 0; // serial of beh_.front()
    std::array<std::int64_t, kPocetVzorku + 1> pozice_{}; // serial per position, -1 none
    std::array<std::int64_t, kPocetPromennych + 1> vymazano_{}; // series cleared before this serial
    std::uint32_t perioda_ = 0;
    int IndexGrafu_ = 0;
};

} // namespace jaderna
