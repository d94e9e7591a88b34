// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "console/PaletteSchema.h"

#include <array>
#include <cstdint>

namespace jaderna {

struct Blok;

// When a ramp of the scheme's palette moves.
enum class PodminkaAnimace : std::uint8_t {
    PrutokPO,        // QPO > 0
    BeziHCC,         // a main circulation pump runs
    Sprej,           // the pressurizer spray flag is set
    PrutokNV,        // QNv > 0
    OstraPara,       // QVt + QTuv + QVTO + QPSA + QPSK > 0
    PrutokVT,        // QVt > 0
    PrutokPSK,       // QPSK > 0
    PrutokPSA,       // QPSA > 0
    PrutokTUV,       // QTuv > 0
    PrutokVTO,       // QVTO > 0
    PrutokNTO,       // QNTO > 0
    PrutokKond,      // QKond > 0
    PrutokCv,        // QCv > 0
    OtackyTG,        // nTG >= 1
    BeziNC,          // a feedwater pump runs
    BeziKC,          // a condensate pump runs
    BeziCHC,         // a cooling pump runs
    Dopln,           // QDopln > 0
    DoplnCB15,       // QDopln > 0 and RegCB15 open
    DoplnCB0,        // QDopln > 0 and RegCB0 open
    Odpust,          // QOdpust > 0
    DoplnSO,         // QDoplnSO > 0
    OdpustSO,        // QOdpustSO > 0
    VypinacZapnut,   // GenVyp (breaker closed)
};

// One row of the animation table: the ramp at entry b with `pocet` (3 or 5)
// colours moves while the condition holds.
struct RadekAnimace {
    std::uint8_t b;
    std::uint8_t pocet;
    PodminkaAnimace podminka;
};

inline constexpr std::array<RadekAnimace, 31> kTabulkaAnimace{{
    {32, 5, PodminkaAnimace::PrutokPO},
    {57, 5, PodminkaAnimace::PrutokPO},
    {94, 3, PodminkaAnimace::PrutokPO},
    {88, 3, PodminkaAnimace::PrutokPO},
    {82, 3, PodminkaAnimace::BeziHCC},
    {67, 3, PodminkaAnimace::Sprej},
    {73, 3, PodminkaAnimace::Sprej},
    {112, 3, PodminkaAnimace::Sprej},
    {100, 3, PodminkaAnimace::PrutokNV},
    {106, 3, PodminkaAnimace::OstraPara},
    {169, 3, PodminkaAnimace::PrutokVT},
    {164, 3, PodminkaAnimace::PrutokPSK},
    {218, 3, PodminkaAnimace::PrutokPSA},
    {174, 3, PodminkaAnimace::PrutokTUV},
    {184, 3, PodminkaAnimace::PrutokVTO},
    {179, 3, PodminkaAnimace::PrutokNTO},
    {189, 3, PodminkaAnimace::PrutokKond},
    {194, 3, PodminkaAnimace::PrutokCv},
    {231, 3, PodminkaAnimace::PrutokCv},
    {199, 5, PodminkaAnimace::PrutokCv},
    {144, 3, PodminkaAnimace::OtackyTG},
    {149, 3, PodminkaAnimace::BeziNC},
    {154, 3, PodminkaAnimace::BeziKC},
    {159, 3, PodminkaAnimace::BeziCHC},
    {223, 3, PodminkaAnimace::Dopln},
    {123, 3, PodminkaAnimace::DoplnCB15},
    {118, 3, PodminkaAnimace::DoplnCB0},
    {16, 3, PodminkaAnimace::Odpust},
    {208, 3, PodminkaAnimace::DoplnSO},
    {213, 3, PodminkaAnimace::OdpustSO},
    {45, 3, PodminkaAnimace::VypinacZapnut},
}};

// Whether a condition holds for the plant `b`; `sprej` is the scheme's spray
// flag. Flows are tested for values above 0, so a reverse flow stands still.
bool PodminkaPlati(PodminkaAnimace p, const Blok& b, bool sprej);

// The animation phases: Faze3 cycles 0, 1, 2 and Faze5 0..4.
struct FazeAnimace {
    std::uint8_t Faze3 = 0;
    std::uint8_t Faze5 = 0;
};

// One animation tick (`AnimateScheme`): for every table row whose condition
// holds, copies the built entries b + phase .. b + phase + count - 1 into the
// live entries b .. b + count - 1 (Faze3 for three-step ramps, Faze5 for
// five-step ones); then advances the phases. Returns true when the scheme's
// active-control LED toggles this tick (Faze3 was 0).
bool KrokAnimace(const Blok& b, bool sprej, FazeAnimace& faze, const PaletaArgb& postavena,
                 PaletaArgb& ziva);

} // namespace jaderna
