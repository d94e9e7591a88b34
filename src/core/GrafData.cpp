// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/GrafData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace jaderna {

namespace {

// NaN marks an empty value or time slot, so every comparison with it is false.
constexpr Real kNic = std::numeric_limits<Real>::quiet_NaN();
constexpr int kRadekPrvnihoPopisku = 337;
// HodnotaPopisku accepts label indices 0 to one below this.
constexpr int kPopiskuNaStupnici = 10;
constexpr int kVyskaPopisku = 30; // rows between two labels

// Powers in % of the nominal 3000 MW, three pixels per per cent.
Real ProcentaVykonu(Real w) { return w / 3e9L * 100 * 3; }

// Each row gives the name, the raw value, the value scaled to rows above kRadekDole, the first
// scale label, the label step and the unit; a variable's id is its position here plus one. For
// example, pPO of 15.5e6 Pa scales to (15.5 - 11.5) * 60 = 240 rows, and a power of 3e9 W to 300.
constexpr std::array<PromennaGrafu, TGrafData::kPocetPromennych> kPromenne{{
    /*  1 */ {"PRe", [](const PlantState& s) { return s.PRe; },
              [](const PlantState& s) { return ProcentaVykonu(s.PRe); }, 10, 10, "[%]"},
    /*  2 */ {"PRet", [](const PlantState& s) { return s.PRet; },
              [](const PlantState& s) { return ProcentaVykonu(s.PRet); }, 10, 10, "[%]"},
    /*  3 */ {"pPO", [](const PlantState& s) { return s.pPO; },
              [](const PlantState& s) { return (s.pPO / 1e6L - 11.5L) * 60; }, 12, 0.5, "[MPa]"},
    /*  4 */ {"pSO", [](const PlantState& s) { return s.pSO; },
              [](const PlantState& s) { return (s.pSO / 1e6L - 4) * 75; }, 4.4, 0.4, "[MPa]"},
    /*  5 */ {"TCRe2", [](const PlantState& s) { return s.TCRe2; },
              [](const PlantState& s) { return (s.TCRe2 - 280) * 6; }, 285, 5, "[°C]"},
    /*  6 */ {"TCRe1", [](const PlantState& s) { return s.TCRe1; },
              [](const PlantState& s) { return (s.TCRe1 - 250) * 6; }, 255, 5, "[°C]"},
    /*  7 */ {"hKO", [](const PlantState& s) { return s.hKO; },
              [](const PlantState& s) { return (s.hKO - 5) * 60; }, 5.5, 0.5, "[m]"},
    /*  8 */ {"QPO", [](const PlantState& s) { return s.QPO; },
              [](const PlantState& s) { return s.QPO / s.QPONom * 100 * 3; }, 10, 10, "[%]"},
    /*  9 */ {"RoCelk", [](const PlantState& s) { return s.RoCelk; },
              [](const PlantState& s) { return (s.RoCelk * 100 + 0.06L) * 3000; }, -0.05, 0.01, "[%]"},
    /* 10 */ {"hPG", [](const PlantState& s) { return s.hPG; },
              [](const PlantState& s) { return (s.hPG - 1.3L) * 150; }, 1.5, 0.2, "[m]"},
    /* 11 */ {"hNN", [](const PlantState& s) { return s.hNN; },
              [](const PlantState& s) { return (s.hNN - 1.3L) * 150; }, 1.5, 0.2, "[m]"},
    /* 12 */ {"hKond", [](const PlantState& s) { return s.hKond; },
              [](const PlantState& s) { return s.hKond * 300; }, 0.1, 0.1, " [m]"},
    /* 13 */ {"QPG", [](const PlantState& s) { return s.QPG; },
              [](const PlantState& s) { return 0.15L * s.QPG; }, 200, 200, "[kg/s]"},
    /* 14 */ {"QNv", [](const PlantState& s) { return s.QNv; },
              [](const PlantState& s) { return 0.15L * s.QNv; }, 200, 200, "[kg/s]"},
    /* 15 */ {"QKond", [](const PlantState& s) { return s.QKond; },
              [](const PlantState& s) { return 0.15L * s.QKond; }, 200, 200, "[kg/s]"},
    /* 16 */ {"QVt", [](const PlantState& s) { return s.QVt; },
              [](const PlantState& s) { return 0.15L * s.QVt; }, 200, 200, "[kg/s]"},
    /* 17 */ {"QNt", [](const PlantState& s) { return s.QNt; },
              [](const PlantState& s) { return 0.15L * s.QNt; }, 200, 200, "[kg/s]"},
    /* 18 */ {"QPSK", [](const PlantState& s) { return s.QPSK; },
              [](const PlantState& s) { return 0.15L * s.QPSK; }, 200, 200, "[kg/s]"},
    /* 19 */ {"nTG", [](const PlantState& s) { return s.nTG; },
              [](const PlantState& s) { return 0.1L * s.nTG; }, 300, 300, "[1/min]"},
    /* 20 */ {"WTG", [](const PlantState& s) { return s.WTG; },
              [](const PlantState& s) { return s.WTG / 1e6L * 0.3L; }, 100, 100, "[MWt]"},
    /* 21 */ {"WElGen", [](const PlantState& s) { return s.WElGen; },
              [](const PlantState& s) { return s.WElGen / 1e6L * 0.3L; }, 100, 100, "[MWe]"},
}};

// Ids and sample positions start at 1; VzorekGrafu never writes slot 0 of the series or time
// arrays.
bool PlatneId(int id) { return id >= 1 && id <= TGrafData::kPocetPromennych; }
bool PlatnaPozice(int t) { return t >= 1 && t <= TGrafData::kPocetVzorku; }

} // namespace

std::span<const PromennaGrafu> PromenneGrafu()
{
    return kPromenne;
}

const PromennaGrafu& PromennaGrafuId(int id)
{
    // An id outside 1 to kPocetPromennych throws here, unlike Vzorek and Hodnota, which return an
    // empty value.
    if (!PlatneId(id))
        throw std::out_of_range("graph variable id " + std::to_string(id));
    return kPromenne[static_cast<std::size_t>(id - 1)];
}

int RadekGrafu(int id, const PlantState& s)
{
    // Larger values have smaller row numbers. A NaN scaled value, such as QPO with QPONom of zero
    // giving 0/0, stores no row.
    const Real y = kRadekDole - PromennaGrafuId(id).skalovana(s);
    if (std::isnan(y))
        return TGrafData::kBezVzorku;
    // Clamp before rounding, so that an infinite or huge value stays in range.
    const Real omezeno = std::clamp<Real>(y, kRadekNahore, kRadekDole);
    // Half to even, as the default rounding mode rounds; lrint stores the
    // integer straight away (nearbyint and a cast switch the x87 rounding
    // mode for the cast, for every variable at every display step).
    return static_cast<int>(std::lrint(omezeno));
}

double HodnotaPopisku(int id, int k)
{
    const PromennaGrafu& p = PromennaGrafuId(id);
    if (k < 0 || k >= kPopiskuNaStupnici)
        throw std::out_of_range("scale label " + std::to_string(k));
    const double value = p.prvniPopisek + k * p.krokPopisku;
    // Rounding to thousandths removes the error of repeated steps: 4.4 + 3 * 0.4 is
    // 5.6000000000000005, which becomes 5600.1, rounds to 5600 and gives 5.6. The added 0.1 makes
    // an exact half round up rather than to even.
    return std::nearbyint(value * 1000 + 0.1) / 1000;
}

std::string TextPopisku(double value, char decimalSeparator)
{
    // The test is also true for -0.0, and the assignment replaces it with +0.0.
    if (value == 0)
        value = 0; // no "-0"
    char buffer[32];
    // The shortest text that reads back as the same double, so 5.6 prints as "5.6" before the
    // separator, such as ',', replaces the point.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value); // shortest round trip
    std::string text(buffer, r.ptr);
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

TGrafData::TGrafData()
{
    // kVsechnyRady is not taken as a single series id here, so construction clears every series,
    // the times and the index.
    ResetGrafu(kVsechnyRady);
}

void TGrafData::Vymaz(Vzorky& serie)
{
    serie.radek.fill(kBezVzorku);
    serie.hodnota.fill(kNic);
}

void TGrafData::ResetGrafu(int argument)
{
    // A valid id clears only that series and keeps the times and the index; any other argument
    // clears everything.
    if (PlatneId(argument)) {
        Vymaz(GrafData_[static_cast<std::size_t>(argument)]);
        return;
    }
    for (Vzorky& serie : GrafData_)
        Vymaz(serie);
    cas_.fill(kNic);
    IndexGrafu_ = 0;
}

void TGrafData::VzorekGrafu(PlantState& s)
{
    // The position is CasGraf rounded half to even, so the caller's graph clock decides where each
    // sample goes.
    IndexGrafu_ = static_cast<int>(std::nearbyint(s.CasGraf));
    // When the position passes the last slot, the newest kPonechano samples (from position odkud
    // to the end) move to positions 1 to kPonechano, the rest are emptied, and the new sample goes
    // just after them.
    if (IndexGrafu_ > kPocetVzorku) {
        constexpr int odkud = kPocetVzorku - kPonechano + 1; // 361
        // CasGraf is moved back with the samples so that the following positions continue from the
        // shifted data.
        s.CasGraf = kPonechano + 1;
        IndexGrafu_ = kPonechano + 1;
        auto posun = [&](auto& pole, auto prazdna) {
            std::copy(pole.begin() + odkud, pole.end(), pole.begin() + 1);
            std::fill(pole.begin() + kPonechano + 1, pole.end(), prazdna);
        };
        for (Vzorky& serie : GrafData_) {
            posun(serie.radek, kBezVzorku);
            posun(serie.hodnota, kNic);
        }
        posun(cas_, kNic);
        // The callback runs only when set, after all series and times have moved.
        if (PriPosunu)
            PriPosunu();
    }
    // A run's first sample comes at CasGraf about 1; a position below 1 is
    // never stored (the loop never takes one there).
    if (!PlatnaPozice(IndexGrafu_))
        return;
    const auto t = static_cast<std::size_t>(IndexGrafu_);
    // Every variable gets both its row and its raw value at the same position, and the time is
    // written last; CutBack relies on that time.
    for (int id = 1; id <= kPocetPromennych; ++id) {
        Vzorky& serie = GrafData_[static_cast<std::size_t>(id)];
        serie.radek[t] = RadekGrafu(id, s);
        serie.hodnota[t] = PromennaGrafuId(id).hodnota(s);
    }
    cas_[t] = s.CasSimulace;
}

void TGrafData::CutBack(Real t)
{
    // Positions whose time is not after `t` are kept, and the highest of them becomes the index,
    // which is 0 when none is kept. An empty time is NaN, so its slot is cleared again and never
    // counts as kept.
    int newest = 0;
    for (int p = 1; p <= kPocetVzorku; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (cas_[i] <= t) {
            newest = std::max(newest, p);
            continue;
        }
        for (Vzorky& serie : GrafData_) {
            serie.radek[i] = kBezVzorku;
            serie.hodnota[i] = kNic;
        }
        cas_[i] = kNic;
    }
    IndexGrafu_ = newest;
}

int TGrafData::Vzorek(int id, int t) const
{
    // Out-of-range ids or positions give an empty sample rather than an exception, so a caller may
    // ask for any position.
    if (!PlatneId(id) || !PlatnaPozice(t))
        return kBezVzorku;
    return GrafData_[static_cast<std::size_t>(id)].radek[static_cast<std::size_t>(t)];
}

Real TGrafData::Hodnota(int id, int t) const
{
    if (!PlatneId(id) || !PlatnaPozice(t))
        return kNic;
    return GrafData_[static_cast<std::size_t>(id)].hodnota[static_cast<std::size_t>(t)];
}

Real TGrafData::Cas(int t) const
{
    return PlatnaPozice(t) ? cas_[static_cast<std::size_t>(t)] : kNic;
}

} // namespace jaderna
