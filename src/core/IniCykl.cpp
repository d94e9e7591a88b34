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
constexpr Real kTPGStart = 279.5L;          // C, steam-generator saturation temperature
constexpr Real kTPalNomRozdil = 891.265597148L; // C, 3e9 / 3366000: fuel over coolant at full power
constexpr Real kpSOZad = 6300000;           // Pa
constexpr Real kdpPSK = 300000;             // Pa above pSOZad
constexpr Real kdpPSA = 700000;             // Pa above pSOZad

// Start parameters of a valve regulator.
struct StartRegulatoru {
    bool direct;
    bool autoMode;
    Real input, inputHigh, inputLow, position, step, deadBand;
};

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
    b.PeriodaRe = 99999;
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
    b.TPal = b.PRe / 660 / 5100 + b.TCRe;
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
    const Real a = std::trunc(b.CB * 100 / (15 - b.CB));
    const Real w = std::trunc(a * 15 / b.CB - a);
    b.RegCB0.Init(true, false, 0, 0, 0, w, 100, 0, 1, 1);
    b.RegCB15.Init(true, false, 0, 0, 0, a, 100, 0, 1, 1);
}

void IniCyklSO(Blok& b)
{
    IniSekundarniOkruh(b);
}

void IniCyklRizeni(Blok& b)
{
    // Times.
    b.dt = 0.1L;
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
    const StartRegulatoru dopln{false, true, 8.67L, 8.77L, 8.57L, 0, 5, 5};
    const StartRegulatoru odpust{true, true, 8.87L, 8.97L, 8.77L, 0, 5, 5};
    const StartRegulatoru qnn{false, true, 2.55L, 2.65L, 2.45L, 100 * b.rQNNNom, 1, 1};
    const StartRegulatoru qkond{false, true, 2.55L, 2.65L, 2.45L, 100 * b.rQKondNom, 1, 1};
    const StartRegulatoru doplnSO{false, true, 0.8L, 0.8L, 0.7L, 0, 5, 5};
    const StartRegulatoru odpustSO{true, true, 0.8L, 0.9L, 0.8L, 0, 5, 5};
    const StartRegulatoru vykonTG{false, true, b.WTGZad, 1.02L * b.WTGZad, 0.98L * b.WTGZad, 80, 0.5L, 0.5L};
    const StartRegulatoru paraRucne{true, false, 0, 0, 0, 100, 5, 5};
    const StartRegulatoru psa{true, true, b.pSOZad + b.dpPSA, 7100000, 6900000, 0, 5, 5};
    const std::pair<TRegulator*, StartRegulatoru> tabulka[] = {
        {&b.RegDoplnPO, dopln},     {&b.RegOdpustPO, odpust}, {&b.RegQNN, qnn},
        {&b.RegQKond, qkond},       {&b.RegDoplnSO, doplnSO}, {&b.RegOdpustSO, odpustSO},
        {&b.RegVykonTG, vykonTG},   {&b.RegNTO, paraRucne},   {&b.RegVTO, paraRucne},
        {&b.RegTUV, paraRucne},     {&b.RegPSA, psa},
    };
    for (const auto& [reg, p] : tabulka)
        reg->Init(p.direct, p.autoMode, p.input, p.inputHigh, p.inputLow, p.position, 100, 0,
                  p.step, p.deadBand);

    b.RegPSK.Init(true, true, 0, 0, 0, 0, 100, 0, 1, 0);
    b.RegPSK.InitPID(b.pSOZad + b.dpPSK);
    b.RegTlakTG.Init(true, true, 0, 0, 0, 50, 100, 0, 1, 0);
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
