// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "console/AnimaceSchematu.h"

#include "control/Blok.h"

#include <cstddef>

namespace jaderna {

// Each condition is one test on the plant. Flows count only above 0, so a zero or reverse flow
// holds its ramp still, and the turbine counts as turning from nTG 1 up.
bool PodminkaPlati(PodminkaAnimace p, const Blok& b, bool sprej)
{
    switch (p) {
    case PodminkaAnimace::PrutokPO: return b.QPO > 0;
    case PodminkaAnimace::BeziHCC: return b.CerpadlaHCC.PocetBezicich() > 0;
    case PodminkaAnimace::Sprej: return sprej;
    case PodminkaAnimace::PrutokNV: return b.QNv > 0;
    case PodminkaAnimace::OstraPara: return b.QVt + b.QTuv + b.QVTO + b.QPSA + b.QPSK > 0;
    case PodminkaAnimace::PrutokVT: return b.QVt > 0;
    case PodminkaAnimace::PrutokPSK: return b.QPSK > 0;
    case PodminkaAnimace::PrutokPSA: return b.QPSA > 0;
    case PodminkaAnimace::PrutokTUV: return b.QTuv > 0;
    case PodminkaAnimace::PrutokVTO: return b.QVTO > 0;
    case PodminkaAnimace::PrutokNTO: return b.QNTO > 0;
    case PodminkaAnimace::PrutokKond: return b.QKond > 0;
    case PodminkaAnimace::PrutokCv: return b.QCv > 0;
    case PodminkaAnimace::OtackyTG: return b.nTG >= 1;
    case PodminkaAnimace::BeziNC: return b.CerpadlaNC.PocetBezicich() > 0;
    case PodminkaAnimace::BeziKC: return b.CerpadlaKC.PocetBezicich() > 0;
    case PodminkaAnimace::BeziCHC: return b.CerpadlaCHC.PocetBezicich() > 0;
    case PodminkaAnimace::Dopln: return b.QDopln > 0;
    case PodminkaAnimace::DoplnCB15: return b.QDopln > 0 && b.RegCB15.GetPosition() > 0;
    case PodminkaAnimace::DoplnCB0: return b.QDopln > 0 && b.RegCB0.GetPosition() > 0;
    case PodminkaAnimace::Odpust: return b.QOdpust > 0;
    case PodminkaAnimace::DoplnSO: return b.QDoplnSO > 0;
    case PodminkaAnimace::OdpustSO: return b.QOdpustSO > 0;
    case PodminkaAnimace::VypinacZapnut: return b.GenVyp;
    }
    // Reached only by a value outside the listed conditions, and such a value never moves a ramp.
    return false;
}

bool KrokAnimace(const Blok& b, bool sprej, FazeAnimace& faze, const PaletaArgb& postavena,
                 PaletaArgb& ziva)
{
    // Rows are taken in table order, and several rows can share a condition (PrutokPO moves four
    // ramps). A row whose condition fails keeps its live entries as its last moving tick left
    // them.
    for (const RadekAnimace& r : kTabulkaAnimace) {
        if (!PodminkaPlati(r.podminka, b, sprej))
            continue;
        // Any count other than 5 uses Faze3. For {32, 5} with Faze5 = 3, live entries 32..36 take
        // built entries 35..39, so the built palette must reach b + 2 * pocet - 2.
        const std::size_t faze_ = r.pocet == 5 ? faze.Faze5 : faze.Faze3;
        for (std::size_t i = 0; i < r.pocet; ++i)
            ziva[r.b + i] = postavena[r.b + faze_ + i];
    }
    // Taken before the phases advance, so it is true on the first tick and on every third tick
    // after it.
    const bool prepniLed = faze.Faze3 == 0;
    faze.Faze3 = static_cast<std::uint8_t>((faze.Faze3 + 1) % 3);
    faze.Faze5 = static_cast<std::uint8_t>((faze.Faze5 + 1) % 5);
    return prepniLed;
}

} // namespace jaderna
