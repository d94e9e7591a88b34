// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/RegulatorBloku.h"

#include "control/Blok.h"

namespace jaderna {

namespace {

constexpr int kTextRezim0 = 908; // texts: names of the modes 0..3 follow

// Run message 907 naming the refused pair: "<text> (<reactor mode> / <turbine mode>)".
void ReportRefusedCombination(const Blok& b, std::uint8_t reactorMode, std::uint8_t turbineMode)
{
    // The pair is always shown as reactor mode / turbine mode, whichever of the two was being set.
    b.Out().Zprava(b.Out().LangStr(TRegulatorBloku::kTextKombinace) + " ("
                       + TRegulatorBloku::RezimText(b, reactorMode) + " / "
                       + TRegulatorBloku::RezimText(b, turbineMode) + ")",
                   kBarvaZprava, TRegulatorBloku::kTextKombinace);
}

} // namespace

std::string TRegulatorBloku::RezimText(const Blok& b, std::uint8_t mode)
{
    // Reactor and turbine modes share these names: reactor mode 2 and turbine mode 2 both read
    // text 910.
    return b.Out().LangStr(kTextRezim0 + mode);
}

bool TRegulatorBloku::SetRezimR(Blok& b, std::uint8_t mode)
{
    if (mode > TeplotaR)
        return false;
    if (mode == RucniR) {
        for (bool pusobi : b.LimitSystem.Pusobi)
            if (pusobi)
                return false; // the reactor stays under automatic while the limit system acts
    }

    const bool prijato = RezimTG != TlakTG || mode == RucniR || mode == VykonR;
    if (prijato) {
        RezimR = mode;
    } else {
        ReportRefusedCombination(b, mode, RezimTG);
    }

    // This tests the resulting RezimR, not `mode`, so even a refused request made while the
    // reactor is already in power mode resets the set-point, e.g. PRe 1000 gives PReZad 990, with
    // the ramp starting there.
    if (RezimR == VykonR) {
        b.PReZad = 0.99L * b.PRe;
        b.PReZadRamp = b.PReZad;
    }
    return prijato;
}

bool TRegulatorBloku::SetRezimTG(Blok& b, std::uint8_t mode)
{
    if (mode > TlakTG)
        return false;

    // A refusal leaves RezimTG unchanged.
    const bool prijato = RezimR == RucniR || RezimR == VykonR || mode == RucniTG || mode == VykonTG;
    if (prijato) {
        RezimTG = mode;
    } else {
        ReportRefusedCombination(b, RezimR, mode);
    }

    // The switch runs on RezimTG, so a refused request repeats the setup of the mode kept, e.g.
    // power mode retakes WTGZad and reinitialises RegVykonTG.
    switch (RezimTG) {
    case RucniTG:
        b.RegTlakTG.SetManual();
        b.RegVykonTG.SetManual();
        break;
    case VykonTG:
        b.WTGZad = b.WTG;
        // The band is ±2.5 % around the current power and the regulator is reverse: WTGZad 200
        // gives 195..205, target 50 % at 200 and 0 % at 205; the valve keeps its position.
        b.RegVykonTG.Init({.direct = false,
                           .autoMode = true,
                           .input = b.WTGZad,
                           .inputHigh = 1.025L * b.WTGZad,
                           .inputLow = 0.975L * b.WTGZad,
                           .position = b.RegVykonTG.GetPosition(),
                           .step = 1.0L,
                           .deadBand = 0.5L});
        break;
    case TlakTG:
        b.RegTlakTG.SetAuto();
        break;
    default:
        break;
    }
    return prijato;
}

void TRegulatorBloku::SetRezimy(Blok& b, std::uint8_t reactorMode, std::uint8_t turbineMode)
{
    // Reactor first, so the turbine check sees the new reactor mode: from reactor pressure/turbine
    // manual to reactor power/turbine pressure both are accepted, the other order refuses the
    // turbine.
    SetRezimR(b, reactorMode);
    SetRezimTG(b, turbineMode);
}

} // namespace jaderna
