// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "console/GrafData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace jaderna {

namespace {

// Returned by Hodnota and Cas for a position that holds no sample, so callers test with isnan
// rather than against a sentinel value.
constexpr Real kNic = std::numeric_limits<Real>::quiet_NaN();
constexpr int kRadekPrvnihoPopisku = 337;
constexpr int kPopiskuNaStupnici = 10;
constexpr int kVyskaPopisku = 30; // rows between two labels

// Powers in % of the nominal 3000 MW, three pixels per per cent.
Real ProcentaVykonu(Real w) { return w / 3e9L * 100 * 3; }

// Each scaled value is pixels above row 367, and the scale is chosen so that one label step spans
// 30 rows. For example, PRe at 1.5e9 W gives 1.5e9 / 3e9 * 100 * 3 = 150 pixels, so row 217. For
// RoCelk, -0.0005 gives (-0.05 + 0.06) * 3000 = 30 pixels, which is row 337, where the first label
// reads -0.05.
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

// Ids are 1-based here, while kPromenne is 0-based and vymazano_ is indexed by the id itself.
bool PlatneId(int id) { return id >= 1 && id <= TGrafData::kPocetPromennych; }
// Position 0 of pozice_ is never used; the valid positions are 1..kPocetVzorku.
bool PlatnaPozice(int t) { return t >= 1 && t <= TGrafData::kPocetVzorku; }

} // namespace

std::span<const PromennaGrafu> PromenneGrafu()
{
    return kPromenne;
}

const PromennaGrafu& PromennaGrafuId(int id)
{
    if (!PlatneId(id))
        throw std::out_of_range("graph variable id " + std::to_string(id));
    return kPromenne[static_cast<std::size_t>(id - 1)];
}

int RadekGrafu(int id, const PlantState& s)
{
    // Subtracting first lets a NaN from the scaling reach the check. A scaled value of 150 gives
    // row 217, and 400 gives -33, which is clamped to 8.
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

int SurovyRadekGrafu(int id, const PlantState& s)
{
    // Same as RadekGrafu but with a much wider clamp, so VzorekGrafu can store the row in an
    // int16_t without overflow.
    const Real y = kRadekDole - PromennaGrafuId(id).skalovana(s);
    if (std::isnan(y))
        return TGrafData::kBezVzorku;
    // Far off the scale is far enough: a 16-bit row, never the mark of no sample.
    const Real omezeno = std::clamp<Real>(y, -32000, 32000);
    return static_cast<int>(std::lrint(omezeno));
}

double HodnotaPopisku(int id, int k)
{
    const PromennaGrafu& p = PromennaGrafuId(id);
    if (k < 0 || k >= kPopiskuNaStupnici)
        throw std::out_of_range("scale label " + std::to_string(k));
    const double value = p.prvniPopisek + k * p.krokPopisku;
    // Summing the label steps in double leaves noise, for example -0.05 + 3 * 0.01. Scaling to
    // thousandths, nudging up by 0.1 and rounding snaps the result to the intended label value.
    return std::nearbyint(value * 1000 + 0.1) / 1000;
}

std::string TextPopisku(double value, char decimalSeparator)
{
    if (value == 0)
        value = 0; // no "-0"
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value); // shortest round trip
    std::string text(buffer, r.ptr);
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

std::string TextCasuGrafu(double seconds, bool hodiny)
{
    // Negative times show as 0:00, and fractions round to the nearest second before being split
    // into hours, minutes and seconds.
    const long long s = std::llround(std::max(seconds, 0.0));
    char buffer[32];
    if (hodiny)
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld", s / 60, s % 60);
    return buffer;
}

// For example, at 1 s per pixel with minPixelu 50, 20 and 30 pixels are too close and 60 is the
// first step that fits, so 60 is returned. If even 43200 s is too dense, it is returned anyway.
int KrokPopiskuCasu(double sekundNaPixel, int minPixelu)
{
    constexpr std::array<int, 13> kKroky{20, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 10800, 21600, 43200};
    for (int k : kKroky)
        if (k / sekundNaPixel >= minPixelu)
            return k;
    return kKroky.back();
}

TGrafData::TGrafData()
{
    // Starts with the same empty state as a full reset.
    ResetGrafu(kVsechnyRady);
}

void TGrafData::ResetGrafu(int argument)
{
    // The serial that the next sample will get. A single-series reset hides everything before it
    // for that id only; the samples stay in beh_ for the other series.
    const std::int64_t dalsi = prvni_ + static_cast<std::int64_t>(beh_.size());
    if (PlatneId(argument)) {
        vymazano_[static_cast<std::size_t>(argument)] = dalsi;
        return;
    }
    beh_.clear();
    // Advancing prvni_ rather than restarting at 0 keeps every serial held elsewhere below prvni_,
    // so NaPozici reads it as empty.
    prvni_ = dalsi; // serials go on, so that nothing older shows again
    pozice_.fill(-1);
    vymazano_.fill(0);
    perioda_ = 0;
    IndexGrafu_ = 0;
}

void TGrafData::Scroll()
{
    // Only the serials move; the samples themselves stay in beh_. Position 0 is untouched.
    constexpr int odkud = kPocetVzorku - kPonechano + 1; // 361
    std::copy(pozice_.begin() + odkud, pozice_.end(), pozice_.begin() + 1);
    // Positions after the kept block become empty until the loop samples them again.
    std::fill(pozice_.begin() + kPonechano + 1, pozice_.end(), -1);
    ++perioda_;
}

void TGrafData::VzorekGrafu(const PlantState& s)
{
    // Stored even when the position is out of range, so IndexGrafu reports the clock's position.
    IndexGrafu_ = static_cast<int>(std::nearbyint(s.CasGraf));
    // A run's first sample comes at CasGraf about 1; a position below 1 is
    // never stored (the loop never takes one there).
    if (!PlatnaPozice(IndexGrafu_))
        return;
    Zaznam z{};
    z.cas = static_cast<double>(s.CasSimulace);
    for (int id = 1; id <= kPocetPromennych; ++id) {
        const auto i = static_cast<std::size_t>(id - 1);
        z.radek[i] = static_cast<std::int16_t>(SurovyRadekGrafu(id, s));
        z.hodnota[i] = static_cast<double>(PromennaGrafuId(id).hodnota(s));
    }
    // The period and position are stored with the sample so ZapisPozice can rebuild pozice_ after
    // CutBack.
    z.perioda = perioda_;
    z.pozice = static_cast<std::int16_t>(IndexGrafu_);
    beh_.push_back(z);
    // The new sample's serial is the front serial plus its index in beh_.
    pozice_[static_cast<std::size_t>(IndexGrafu_)] = prvni_ + static_cast<std::int64_t>(beh_.size()) - 1;
    // Trims by time span, not by count. Each pop advances prvni_ so serials stay tied to their
    // samples; positions whose serial fell below prvni_ then read as empty.
    while (beh_.back().cas - beh_.front().cas > kWholeRunSeconds) {
        beh_.pop_front();
        ++prvni_;
    }
}

void TGrafData::CutBack(Real t)
{
    // Samples are removed from the newest end only, so the serials of those kept do not change and
    // vymazano_ stays valid.
    while (!beh_.empty() && beh_.back().cas > static_cast<double>(t))
        beh_.pop_back();
    // pozice_ may still point at removed serials, so it is rebuilt from what remains.
    ZapisPozice();
}

// The positions again from the whole run: the newest sample's period at its
// positions, and the minute the period began with, the end of the period
// before, at positions 1..60.
void TGrafData::ZapisPozice()
{
    pozice_.fill(-1);
    if (beh_.empty()) {
        IndexGrafu_ = 0;
        return;
    }
    perioda_ = beh_.back().perioda;
    std::size_t i = beh_.size();
    // Walks back over the newest period and the one before it. Older periods cannot reach
    // positions 1..420 after the shift below.
    while (i > 0 && beh_[i - 1].perioda + 1 >= perioda_)
        --i;
    for (; i < beh_.size(); ++i) {
        const Zaznam& z = beh_[i];
        // A previous-period sample at position 361..420 maps to 1..60. Lower positions map to 0 or
        // less and are dropped. Where two samples land on one position, the later one in beh_
        // wins.
        const int p = z.perioda == perioda_ ? z.pozice : z.pozice - (kPocetVzorku - kPonechano);
        if (PlatnaPozice(p))
            pozice_[static_cast<std::size_t>(p)] = prvni_ + static_cast<std::int64_t>(i);
    }
    IndexGrafu_ = beh_.back().pozice;
}

const TGrafData::Zaznam* TGrafData::NaPozici(int id, int t, std::int64_t* serial) const
{
    if (!PlatneId(id) || !PlatnaPozice(t))
        return nullptr;
    const std::int64_t n = pozice_[static_cast<std::size_t>(t)];
    // n below prvni_ covers both -1 (empty) and trimmed samples; vymazano_ hides series cleared by
    // ResetGrafu(id).
    if (n < prvni_ || n < vymazano_[static_cast<std::size_t>(id)])
        return nullptr;
    if (serial)
        *serial = n;
    return &beh_[static_cast<std::size_t>(n - prvni_)];
}

int TGrafData::Vzorek(int id, int t) const
{
    const int r = SurovyVzorek(id, t);
    // Only a real sample is clamped, so kBezVzorku passes through unchanged.
    return r == kBezVzorku ? r : std::clamp(r, kRadekNahore, kRadekDole);
}

int TGrafData::SurovyVzorek(int id, int t) const
{
    const Zaznam* z = NaPozici(id, t);
    return z ? z->radek[static_cast<std::size_t>(id - 1)] : kBezVzorku;
}

Real TGrafData::Hodnota(int id, int t) const
{
    const Zaznam* z = NaPozici(id, t);
    return z ? z->hodnota[static_cast<std::size_t>(id - 1)] : kNic;
}

Real TGrafData::Cas(int t) const
{
    if (!PlatnaPozice(t))
        return kNic;
    const std::int64_t n = pozice_[static_cast<std::size_t>(t)];
    // Time belongs to no single series, so cleared series do not hide it; only emptiness and
    // trimming do.
    return n >= prvni_ ? beh_[static_cast<std::size_t>(n - prvni_)].cas : kNic;
}

double TGrafData::PocatekPeriody() const
{
    if (beh_.empty())
        return 0;
    const Zaznam& z = beh_.back();
    // A sample at position p was taken about p seconds into the period. For example, cas 421.0 at
    // position 61 gives 360.
    return std::round(z.cas - z.pozice);
}

std::vector<std::size_t> TGrafData::VzorkyPeriody() const
{
    std::vector<std::size_t> out;
    // Empty positions are skipped, so the result can be shorter than IndexGrafu_. The indexes stay
    // valid only until beh_ next changes.
    for (int t = 1; t <= IndexGrafu_; ++t) {
        const std::int64_t n = pozice_[static_cast<std::size_t>(t)];
        if (n >= prvni_)
            out.push_back(static_cast<std::size_t>(n - prvni_));
    }
    return out;
}

double TGrafData::HodnotaVzorku(std::size_t i, int id) const
{
    // Index i has serial prvni_ + i, compared against the series' clear mark just as NaPozici
    // does.
    if (!PlatneId(id) || prvni_ + static_cast<std::int64_t>(i) < vymazano_[static_cast<std::size_t>(id)])
        return std::numeric_limits<double>::quiet_NaN();
    return beh_[i].hodnota[static_cast<std::size_t>(id - 1)];
}

int TGrafData::RadekVzorku(std::size_t i, int id) const
{
    if (!PlatneId(id) || prvni_ + static_cast<std::int64_t>(i) < vymazano_[static_cast<std::size_t>(id)])
        return kBezVzorku;
    return beh_[i].radek[static_cast<std::size_t>(id - 1)];
}

std::size_t TGrafData::PrvniOd(double t) const
{
    // Binary search; it assumes beh_ is in ascending order of cas.
    const auto it = std::lower_bound(beh_.begin(), beh_.end(), t,
                                     [](const Zaznam& z, double cas) { return z.cas < cas; });
    return static_cast<std::size_t>(it - beh_.begin());
}

std::size_t TGrafData::Pamet() const
{
    // Counts the records only, not the deque's own block overhead.
    return beh_.size() * sizeof(Zaznam);
}

} // namespace jaderna
