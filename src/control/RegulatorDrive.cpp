// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/RegulatorDrive.h"

#include "control/Blok.h"

#include <array>
#include <cstddef>
#include <optional>

namespace jaderna {

namespace {

// --- pressurizer stage switching -------------------------------------------

// Pressures at which a stage switch moves one stage up or one stage down from
// the stage of the row (row 0 = stage 1); no value where the stage cannot move
// that way. (No NaN sentinel: an ordered comparison with NaN raises the
// invalid-operation flag that the fault guard watches.)
struct PrahyStupne {
    std::optional<Real> Nahoru; // Pa, switch one stage up
    std::optional<Real> Dolu;   // Pa, switch one stage down
};

// Heaters switch on with falling pressure and off with rising pressure.
constexpr std::array<PrahyStupne, 5> kEOKO{{
    {15.54e6L, std::nullopt},
    {15.40e6L, 15.80e6L},
    {15.30e6L, 15.60e6L},
    {15.20e6L, 15.50e6L},
    {std::nullopt, 15.50e6L},
}};

// Spray goes up with rising pressure and down with falling pressure.
constexpr std::array<PrahyStupne, 3> kSprch{{
    {16.1e6L, std::nullopt},
    {16.3e6L, 16.0e6L},
    {std::nullopt, 16.2e6L},
}};

// Every stage below the highest has an up threshold, every stage above the
// lowest a down threshold: the stepping below reads them under just these
// conditions.
template <std::size_t N>
constexpr bool Uplne(const std::array<PrahyStupne, N>& tabulka)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (i + 1 < N && !tabulka[i].Nahoru)
            return false;
        if (i > 0 && !tabulka[i].Dolu)
            return false;
    }
    return true;
}
static_assert(Uplne(kEOKO) && Uplne(kSprch));

// m: heaters are switched on only above this pressurizer level and stepped
// down below it.
constexpr Real kHladinaEOKO = 4.77L;

template <std::size_t N>
const PrahyStupne* Prahy(const std::array<PrahyStupne, N>& tabulka, std::uint16_t stupen)
{
    if (stupen < 1 || stupen > N)
        return nullptr;
    return &tabulka[stupen - 1];
}

void KrokujEOKO(Blok& b)
{
    TStepControl& eoko = b.StepEOKO;
    if (!eoko.IsAuto())
        return;
    const std::uint16_t stupen = eoko.GetPosition();
    const PrahyStupne* prahy = Prahy(kEOKO, stupen);
    if (prahy == nullptr)
        return;
    if (b.hKO > kHladinaEOKO && stupen < kEOKO.size() && b.pPO < *prahy->Nahoru)
        eoko.Up();
    else if (stupen > 1 && b.pPO > *prahy->Dolu)
        eoko.Down();
    else if (b.hKO < kHladinaEOKO)
        eoko.Down();
}

void KrokujSprch(Blok& b)
{
    TStepControl& sprch = b.StepSprch;
    if (!sprch.IsAuto())
        return;
    const std::uint16_t stupen = sprch.GetPosition();
    const PrahyStupne* prahy = Prahy(kSprch, stupen);
    if (prahy == nullptr)
        return;
    if (stupen < kSprch.size() && b.pPO > *prahy->Nahoru)
        sprch.Up();
    else if (stupen > 1 && b.pPO < *prahy->Dolu)
        sprch.Down();
}

constexpr Real kPasmoTlakuTG = 0.2e6L; // Pa, turbine power mode acts only this close to pSOZad

} // namespace

void RegulacePO(Blok& b)
{
    b.RegDoplnPO.Regulate(b.hKO);
    b.RegOdpustPO.Regulate(b.hKO);

    b.RegulatorR.RegulatePressure(b, b.pSO);
    b.RegulatorR.RegulatePower(b, b.PRe);
    b.RegulatorR.RegulateTemperature(b, b.TCRe);

    KrokujEOKO(b);
    KrokujSprch(b);
}

void RegulaceSO(Blok& b)
{
    b.RegQNN.Regulate(b.hPG);
    b.RegQKond.Regulate(b.hNN);
    b.RegDoplnSO.Regulate(b.hKond);
    b.RegOdpustSO.Regulate(b.hKond);
    b.RegPSA.Regulate(b.pSO);

    if (b.RegPSK.IsAuto())
        b.RegPSK.RegulatePID(b.pSO);

    switch (b.RegulatorBloku.GetRezimTG()) {
    case TRegulatorBloku::VykonTG:
        // Power mode holds the turbine power only while the steam pressure is
        // near its set-point; outside the band the valve is left where it is.
        if (b.pSOZad - kPasmoTlakuTG <= b.pSO && b.pSO <= b.pSOZad + kPasmoTlakuTG) {
            b.RegVykonTG.Regulate(b.WTG);
            b.RegTlakTG.SetPosition(b.RegVykonTG.GetPosition());
        }
        break;
    case TRegulatorBloku::TlakTG:
        b.RegTlakTG.RegulatePID(b.pSO);
        b.RegVykonTG.SetPosition(b.RegTlakTG.GetPosition());
        break;
    default:
        break;
    }
}

} // namespace jaderna
