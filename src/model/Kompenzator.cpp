// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "model/Kompenzator.h"

#include "control/Blok.h"
#include "model/Po_vyp.h"
#include "plant/Guard.h"
#include "plant/VodaPara.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <numbers>

namespace jaderna {

namespace {

// Pressurizer vessel: a vertical cylinder of 79 m3, 3 m inside diameter.
constexpr Real kObjemKO = 79;    // m3
constexpr Real kPrumerKO = 3;    // m
constexpr Real kObjemPO = 220;   // m3, primary circuit outside the pressurizer
constexpr Real kPlnyPrutok = 15; // kg/s, make-up or let-down at full opening

// Start content: saturated water and steam at 346 C.
constexpr Real kTKOStart = 346;       // C
constexpr Real kVKOVodaStart = 62;    // m3
constexpr Real kVKOParaStart = 17;    // m3

// Heater power (W) and spray flow (kg/s) by switch position, position 1 first.
constexpr std::array<Real, 5> kVykonOhrevu{0, 270000, 540000, 1260000, 2520000};
constexpr std::array<Real, 3> kPrutokSprchy{0, 141, 156};

// Value of a stage switch table at `position` (1-based); a position outside
// the table reads its nearest end.
template <std::size_t N>
Real Stupen(const std::array<Real, N>& tabulka, int position)
{
    const int i = std::clamp(position, 1, static_cast<int>(N)) - 1;
    return tabulka[static_cast<std::size_t>(i)];
}

// Water level in the cylinder for a water volume (m).
Real Hladina(Real VVoda)
{
    return VVoda * 4 / std::numbers::pi_v<Real> / kPrumerKO / kPrumerKO;
}

} // namespace

void Kompenzator(Blok& b)
{
    FaultSink& sink = b.Faults();

    // Valves: the make-up cannot pass more than its two sources (clean
    // condensate and boric acid) are open.
    b.QOdpust = b.RegOdpustPO.Position * kPlnyPrutok / b.RegOdpustPO.Range();
    b.QDopln = std::min(b.RegCB0.Position + b.RegCB15.Position, b.RegDoplnPO.Position) *
               kPlnyPrutok / b.RegDoplnPO.Range();

    b.PEOKO = Stupen(kVykonOhrevu, b.StepEOKO.Position);
    b.QSprch = Stupen(kPrutokSprchy, b.StepSprch.Position);

    b.RO1KO = RO1Syt(b.TKO, sink);
    b.RO2KO = RO2Syt(b.TKO, sink);
    b.C1KO = C1Syt(b.TKO, sink);
    b.C2KO = C2Syt(b.TKO, sink);
    b.RKO = RSyt(b.TKO, sink);

    // Inventory: whatever is not in the circuit proper is in the pressurizer.
    const Real dt = b.dtAccepted;
    b.MPO += (b.QDopln - b.QOdpust - kOdtokPO) * dt;
    b.MKO = b.MPO - b.RoCRe * kObjemPO;

    // Water volume with the steam volume of the previous pass.
    b.VKOVoda = (b.MKO - b.RO2KO * b.VKOPara) / b.RO1KO;
    b.VKOPara = kObjemKO - b.VKOVoda;
    b.MKOVoda = b.RO1KO * b.VKOVoda;
    b.MKOParaPrev = b.MKOPara;
    b.MKOPara = b.RO2KO * b.VKOPara;

    // Positive when steam condenses (in-surge, spray), negative when water
    // flashes; nothing condenses in a pass in which no time passed (its
    // kinetics step failed).
    b.QKondKO = dt > 0 ? (b.MKOParaPrev - b.MKOPara) / dt : 0;
    b.hKO = Hladina(b.VKOVoda);

    // Heat: latent heat of the condensing steam, the heaters, and the spray
    // water taken from the cold leg.
    b.QTepKO = b.QKondKO * b.RKO + b.PEOKO - b.QSprch * b.C1KO * (b.TKO - b.TCRe1);
    b.TKO += dt * b.QTepKO / (b.MKOVoda * b.C1KO + b.MKOPara * b.C2KO);
    b.pPO = PSyt(b.TKO, sink);

    RequireFinite({b.MPO, b.MKO, b.VKOVoda, b.MKOPara, b.QKondKO, b.QTepKO, b.TKO, b.pPO});
}

void IniKompenzator(Blok& b)
{
    FaultSink& sink = b.Faults();

    b.QTepKO = 0;
    b.PEOKO = 0;
    b.QSprch = 0;
    b.QDopln = 0;
    b.QOdpust = 0;
    b.QKondKO = 0;

    b.VKOVoda = kVKOVodaStart;
    b.VKOPara = kVKOParaStart;
    b.hKO = Hladina(kVKOVodaStart);

    b.TKO = kTKOStart;
    b.pPO = PSyt(b.TKO, sink);
    b.RO1KO = RO1Syt(b.TKO, sink);
    b.RO2KO = RO2Syt(b.TKO, sink);
    b.MKOPara = kVKOParaStart * b.RO2KO;
    b.MKOVoda = kVKOVodaStart * b.RO1KO;
    b.MKOParaPrev = b.MKOPara; // written before it is read; set so that every run starts alike
    b.MKO = b.MKOVoda + b.MKOPara;
    b.MPO = b.RoCRe * kObjemPO + b.MKO;
    b.C1KO = C1Syt(b.TKO, sink);
    b.C2KO = C2Syt(b.TKO, sink);
    b.RKO = RSyt(b.TKO, sink);
}

} // namespace jaderna
