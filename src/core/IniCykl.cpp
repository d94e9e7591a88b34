// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/IniCykl.h"

#include "control/Blok.h"
#include "model/Kompenzator.h"
#include "model/Po_vyp.h"
#include "model/So_vyp.h"
#include "plant/VodaPara.h"

#include <cmath>
#include <numbers>

namespace jaderna {

namespace {

constexpr std::int32_t kTyceVytazeny = 350; // rod groups 1 to 4 fully withdrawn
constexpr std::int32_t kTyceSkupina5 = 250;
constexpr Real kTPalNomRozdil = 891.265597148L; // C, 3e9 / 3366000: fuel over coolant at full power
constexpr Real kpSOZad = 6300000;           // Pa
constexpr Real kdpPSK = 300000;             // Pa above pSOZad
constexpr Real kdpPSA = 700000;             // Pa above pSOZad

} // namespace

void IniCyklPO(Blok& b)
{
    FaultSink& f = b.Faults();
    b.PRe = b.PReStart;

    b.RegulatorR.CreateGroups(5);
    for (int g = 1; g <= 4; ++g)
        b.RegulatorR.SetGroupPosition(g, kTyceVytazeny);
    b.RegulatorR.SetGroupPosition(5, kTyceSkupina5);
    b.RegulatorR.SetWorkingGroup(5);

    b.PocetHCCVykon = b.PocetHCC = b.PocetHCCStart;
    b.PReHCC = b.PRePrev = b.PReHCCDost = b.PRe;
    b.PeriodaRe = kPeriodaBezZmeny;
    b.CRe = b.PRe * kBeta / kLambdaGen / kLambda; // precursors in equilibrium

    b.TPG = kTPGStart;
    b.SPGEf = b.PocetHCCStart * kSPG / 4;
    b.TPGPrim = b.PRe / kAlfaPG / b.SPGEf + b.TPG; // the steam generator passes the full power
    b.TCRe = b.TPGPrim;
    b.dTCRe = 0;
    b.C1CRe = C1Syt(b.TCRe, f);
    b.RoCRe = RO1Syt(b.TCRe, f);
    b.C1PG = C1Syt(b.TPGPrim, f);
    b.RoPG = RO1Syt(b.TPGPrim, f);
    b.QPO = b.PocetHCCStart * kPrutokHCC / 4 * b.RoCRe;
    b.QPONom = b.QPO * 4 / b.PocetHCCStart;
    b.TPal = b.PRe / kGPal1 / kGPal2 + b.TCRe;
    b.dTPO = b.PRe / b.QPO / b.C1CRe;
    b.TCRe1 = b.TCRe - b.dTPO / 2;
    b.TCRe2 = b.TCRe1 + b.PRe / b.QPO / b.C1CRe;
    b.TPG1 = b.TCRe2;
    b.TPG2 = b.TCRe1;

    IniKompenzator(b);

    // Feedback references.
    b.TCReNom = b.TCRe;
    b.TPalNom = b.TCReNom + kTPalNomRozdil;
    b.RoCelk = 0;

    // The critical boric acid: the concentration at which the reactivity is zero.
    b.CB = -(TyceReaktivita(b) + (b.TPal - b.TPalNom) * kAlfaPal + (b.TCRe - b.TCReNom) * kAlfaCRe +
             (b.pPO - kTlakRef) * kAlfaTlak) /
           kAlfaBor;
    b.CBDopln = b.CB;
    b.MBor = b.MPO * b.CB;

    // Make-up source valves, so that the make-up water has the coolant's concentration.
    const Real a = std::trunc(b.CB * 100 / (kCBRoztok - b.CB));
    const Real w = std::trunc(a * kCBRoztok / b.CB - a);
    b.RegCB0.Init({.direct = true, .autoMode = false, .position = w, .step = 1, .deadBand = 1});
    b.RegCB15.Init({.direct = true, .autoMode = false, .position = a, .step = 1, .deadBand = 1});
}

void IniCyklSO(Blok& b)
{
    IniSekundarniOkruh(b);
}

void IniCyklRizeni(Blok& b)
{
    // Times: no step taken yet, the first one tried at 0.1 s.
    b.dt = 0.1L;
    b.dtAccepted = 0;
    b.CasSimulace = b.CasGraf = b.CasZobraz = b.CasRegul = 0;
    b.RealnyStart = b.GetClock().Now();
    b.CasRealny = 0;

    // Set-points.
    b.PReZadR = b.PReZadRamp = b.PReZad = b.PRe;
    b.WTGZad = b.WTG;
    b.pSOZad = kpSOZad;
    b.dpPSK = kdpPSK;
    b.dpPSA = kdpPSA;

    b.RegulatorR.InitSetPoints(b.PReZadR, b.pSOZad, b.TCRe, 0.5L);

    // Valve regulators (positions 0..100 per cent).
    using R = RegulatorSettings;
    const R dopln{.direct = false, .autoMode = true, .input = 8.67L, .inputHigh = 8.77L, .inputLow = 8.57L,
                  .position = 0, .step = 5, .deadBand = 5};
    const R odpust{.direct = true, .autoMode = true, .input = 8.87L, .inputHigh = 8.97L, .inputLow = 8.77L,
                   .position = 0, .step = 5, .deadBand = 5};
    const R qnn{.direct = false, .autoMode = true, .input = 2.55L, .inputHigh = 2.65L, .inputLow = 2.45L,
                .position = 100 * b.rQNNNom, .step = 1, .deadBand = 1};
    const R qkond{.direct = false, .autoMode = true, .input = 2.55L, .inputHigh = 2.65L, .inputLow = 2.45L,
                  .position = 100 * b.rQKondNom, .step = 1, .deadBand = 1};
    const R doplnSO{.direct = false, .autoMode = true, .input = 0.8L, .inputHigh = 0.8L, .inputLow = 0.7L,
                    .position = 0, .step = 5, .deadBand = 5};
    const R odpustSO{.direct = true, .autoMode = true, .input = 0.8L, .inputHigh = 0.9L, .inputLow = 0.8L,
                     .position = 0, .step = 5, .deadBand = 5};
    const R vykonTG{.direct = false, .autoMode = true, .input = b.WTGZad, .inputHigh = 1.02L * b.WTGZad,
                    .inputLow = 0.98L * b.WTGZad, .position = 80, .step = 0.5L, .deadBand = 0.5L};
    const R paraRucne{.direct = true, .autoMode = false, .position = 100, .step = 5, .deadBand = 5};
    const R psa{.direct = true, .autoMode = true, .input = b.pSOZad + b.dpPSA, .inputHigh = 7100000,
                .inputLow = 6900000, .position = 0, .step = 5, .deadBand = 5};
    const std::pair<TRegulator*, R> tabulka[] = {
        {&b.RegDoplnPO, dopln},     {&b.RegOdpustPO, odpust}, {&b.RegQNN, qnn},
        {&b.RegQKond, qkond},       {&b.RegDoplnSO, doplnSO}, {&b.RegOdpustSO, odpustSO},
        {&b.RegVykonTG, vykonTG},   {&b.RegNTO, paraRucne},   {&b.RegVTO, paraRucne},
        {&b.RegTUV, paraRucne},     {&b.RegPSA, psa},
    };
    for (const auto& [reg, settings] : tabulka)
        reg->Init(settings);

    // The dump to the condenser and the turbine valve in pressure mode are
    // PID loops; their set-points follow.
    b.RegPSK.Init({.direct = true, .autoMode = true, .position = 0, .step = 1, .deadBand = 0});
    b.RegPSK.InitPID(b.pSOZad + b.dpPSK);
    b.RegTlakTG.Init({.direct = true, .autoMode = true, .position = 50, .step = 1, .deadBand = 0});
    b.RegTlakTG.InitPID(b.pSOZad);
    b.StepSprch.Init(1, 3, 1);
    b.StepEOKO.Init(1, 5, 1);

    b.RegulatorBloku.SetRezimy(b, TRegulatorBloku::VykonR, TRegulatorBloku::TlakTG);

    b.CerpadlaHCC.Init(b.PocetHCCStart, 4, 4, kCasNabehu);
    b.CerpadlaNC.Init(2, 2, 3, kCasNabehu);
    b.CerpadlaKC.Init(3, 3, 4, kCasNabehu);
    b.CerpadlaCHC.Init(2, 2, 2, kCasNabehu);

    // Events posted while no run went on are never carried out.
    b.EventCalendar.Clear();
    b.LimitSystem.Reset();
    b.OchranyTG.Reset();
}

} // namespace jaderna
