// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "model/Po_vyp.h"

#include "control/Blok.h"
#include "model/Kompenzator.h"
#include "plant/Guard.h"
#include "plant/VodaPara.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace jaderna {

namespace {

// Worth of the five rod groups, and the fraction of a group's worth released
// at positions 0, 17, 34, ..., 340 steps.
constexpr std::array<Real, 5> VahaSkupiny{0.002706L, 0.002706L, 0.004026L, 0.004026L,
                                          0.005346L};
constexpr std::array<Real, 21> IntegralUcinnosti{
    0.0L,   0.002L, 0.009L, 0.023L, 0.045L, 0.08L,  0.127L, 0.191L, 0.273L, 0.375L, 0.5L,
    0.625L, 0.727L, 0.809L, 0.873L, 0.92L,  0.955L, 0.977L, 0.991L, 0.998L, 1.0L};
constexpr int kKrokKrivky = 17; // rod steps per entry of the worth curve

// Step tolerances by relative power.
struct Tolerance {
    Real KrokTol;
    Real ZdvojTol;
};
Tolerance TolerancePro(Real relativeVykon)
{
    if (relativeVykon > 0.1L)
        return {0.0025L, 0.00125L};
    if (relativeVykon > 0.01L)
        return {0.005L, 0.0025L};
    return {0.0125L, 0.00625L};
}

// Natural circulation: head coefficient and loop resistance.
constexpr Real kPrirozenaVztlak = 34.8255L;
constexpr Real kPrirozenaOdpor = 600000;

// Lumped nodes of the primary circuit.
constexpr Real kTepKapacitaPal1 = 300;   // the fuel heat capacity is 300 * 83600 J/K,
constexpr Real kTepKapacitaPal2 = 83600; // applied as two divisions
constexpr Real kObjemUzlu = 14.6L;       // m3, core node and steam-generator node
constexpr Real kDelkaSmycky = 20;        // m, hot and cold leg
constexpr Real kPolomerSmycky = 0.85L;   // m

} // namespace

Real TyceReaktivita(const Blok& b)
{
    Real suma = 0;
    for (const auto& group : b.RegulatorR.Groups) {
        const std::size_t g = std::clamp<std::size_t>(group.Cislo, 1, VahaSkupiny.size()) - 1;
        const std::int32_t pos = group.Poloha;
        const int k = std::clamp(pos / kKrokKrivky, 0, 20);
        Real podil;
        if (k < 20)
            podil = IntegralUcinnosti[k] + (pos - kKrokKrivky * k) *
                                               (IntegralUcinnosti[k + 1] - IntegralUcinnosti[k]) /
                                               kKrokKrivky;
        else
            podil = IntegralUcinnosti[20];
        suma += podil * VahaSkupiny[g] * 350;
    }
    return suma / 100;
}

void Reaktivita(Blok& b)
{
    // Boric acid carried in and out over the last pass's step, with that
    // step's flows and concentrations: the pressurizer step moved the coolant
    // mass MPO by the same flows over the same time, so that MBor / MPO is
    // the coolant's concentration at the end of that step. This sub-step
    // runs before the kinetics has chosen the step of this pass.
    b.MBor += (b.QDopln * b.CBDopln - (b.QOdpust + kOdtokPO) * b.CB) * b.dtAccepted;

    // Make-up concentration: 15 g/kg boric acid solution mixed with clean condensate.
    const Real a = b.RegCB15.Position;
    const Real w = b.RegCB0.Position;
    if (a + w > 0)
        b.CBDopln = kCBRoztok * a / (w + a);
    else
        b.CBDopln = 0;

    b.CB = b.MBor / b.MPO;

    b.RoCelk = TyceReaktivita(b) + (b.TPal - b.TPalNom) * kAlfaPal +
               (b.TCRe - b.TCReNom) * kAlfaCRe + kAlfaBor * b.CB +
               (b.pPO - kTlakRef) * kAlfaTlak;
    RequireFinite({b.CBDopln, b.MBor, b.CB, b.RoCelk});
}

void VykonTauRungeKutt(Blok& b)
{
    // No time passes until a step is accepted.
    b.dtAccepted = 0;
    const Real P0 = b.PRe;
    const Real C0 = b.CRe;
    // A zero power or precursor term leaves the step ratios undefined, and a
    // non-finite state would be halved for ever: both are failures.
    RequireFinite({P0, C0, b.RoCelk, b.dt});
    if (P0 == 0 || C0 == 0)
        throw ArithmeticError(kInvalidOpText);

    constexpr Real kBetaLambdaGen = kBeta / kLambdaGen;
    const Tolerance tol = TolerancePro(P0 / kPNom);
    b.TolKrok = tol.KrokTol;
    b.TolZdvoj = tol.ZdvojTol;

    for (;;) {
        const Real dt = b.dt;
        const Real a = (b.RoCelk - kBeta) / kLambdaGen;

        // Power, with the precursor term held at C0.
        auto f = [&](Real P) { return a * P + kLambda * C0; };
        const Real k1 = f(P0);
        const Real k2 = f(P0 + dt / 2 * k1);
        const Real k3 = f(P0 + dt / 2 * k2);
        const Real k4 = f(P0 + dt * k3);
        b.PRe = P0 + dt / 6 * (k1 + 2 * k2 + 2 * k3 + k4);

        // Precursors, with the source held at the new power.
        auto g = [&](Real C) { return kBetaLambdaGen * b.PRe - kLambda * C; };
        const Real m1 = g(C0);
        const Real m2 = g(C0 + dt / 2 * m1);
        const Real m3 = g(C0 + dt / 2 * m2);
        const Real m4 = g(C0 + dt * m3);
        b.CRe = C0 + dt / 6 * (m1 + 2 * m2 + 2 * m3 + m4);

        RequireFinite({b.PRe, b.CRe});
        const Real rP = b.PRe / P0;
        const Real rC = b.CRe / C0;
        const bool prijat = 1 - b.TolKrok <= rP && rP <= 1 + b.TolKrok &&
                            1 - b.TolKrok <= rC && rC <= 1 + b.TolKrok;
        if (prijat) {
            b.dtAccepted = dt;
            b.CasSimulace += dt;
            b.CasZobraz += dt;
            b.CasRegul += dt;
            b.CasGraf += dt;
            // A smooth step lets the next one try twice as long; the rest of
            // this pass goes on over the step accepted here.
            if (1 - b.TolZdvoj < rP && rP < 1 + b.TolZdvoj)
                b.dt = std::min(2 * dt, kDtMax);
            return;
        }
        b.dt = dt / 2;
        b.PRe = P0;
        b.CRe = C0;
        if (b.dt == 0) // halved below the smallest real: the state cannot be advanced
            throw ArithmeticError(kInvalidOpText);
    }
}

void PrutokPO(Blok& b)
{
    b.PocetHCC = b.CerpadlaHCC.PocetBezicich();
    b.QPO = b.CerpadlaHCC.Prutok(b.CasSimulace) * b.RoCRe * kPrutokHCC;
    if (b.PocetHCC == 0) {
        // Natural circulation, driven by the density difference of the legs.
        b.QPO += std::sqrt((RO1Syt(b.TCRe1, b.Faults()) - RO1Syt(b.TCRe2, b.Faults())) *
                           kPrirozenaVztlak / kPrirozenaOdpor) *
                 b.QPONom;
    }
    b.PReHCCDost = b.CerpadlaHCC.PocetBezicichADobihajicich() * kVykonHCC;
    b.PReHCC = b.PocetHCC * kVykonHCC;

    // The power stays rated for the lost pumps until it has dropped below what
    // the running pumps can carry.
    if (b.PocetHCCVykon < b.PocetHCC)
        b.PocetHCCVykon = b.PocetHCC;
    else if (b.PocetHCCVykon > b.PocetHCC && b.PReHCC > b.PRe)
        b.PocetHCCVykon = b.PocetHCC;
    RequireFinite({b.QPO});
}

void TeplotniCyklus(Blok& b)
{
    const Real dt = b.dtAccepted;
    b.SPGEf = b.QPO * kSPG / b.QPONom;
    b.TPal += (b.PRe - (b.TPal - b.TCRe) * kGPal) * dt / kTepKapacitaPal1 / kTepKapacitaPal2;

    // Transport time of a leg: 20 m of pipe of radius 0.85 m at the coolant velocity.
    const Real tau = kDelkaSmycky / (b.QPO / b.RoCRe / std::numbers::pi_v<Real> /
                                     kPolomerSmycky / kPolomerSmycky);
    b.TCRe1 += (b.TPG2 - b.TCRe1) * dt / tau;

    const Real TCReOld = b.TCRe;
    b.TCRe += dt / kObjemUzlu / b.RoCRe / b.C1CRe *
              ((b.TPal - b.TCRe) * kGPal - b.QPO * b.C1CRe * (b.TCRe - b.TCRe1) * 2);
    b.dTCRe = b.TCRe - TCReOld;
    // The core node is the mean of the inlet and the outlet.
    b.TCRe2 = (b.TPal - b.TCRe) * kGPal / b.QPO / b.C1CRe / 2 + b.TCRe;
    b.dTPO = b.TCRe2 - b.TCRe1;
    b.PRet = b.QPO * b.C1CRe * b.dTPO;

    b.TPG1 += (b.TCRe2 - b.TPG1) * dt / tau;
    b.TPGPrim += dt / kObjemUzlu / b.RoPG / b.C1PG *
                 (b.QPO * b.C1PG * (b.TPG1 - b.TPGPrim) * 2 -
                  b.SPGEf * kAlfaPG * (b.TPGPrim - b.TPG));
    b.TPG2 = b.TPGPrim - b.SPGEf * kAlfaPG * (b.TPGPrim - b.TPG) / b.C1PG / b.QPO / 2;

    b.C1CRe = C1Syt(b.TCRe, b.Faults());
    b.C1PG = C1Syt(b.TPGPrim, b.Faults());
    b.RoCRe = RO1Syt(b.TCRe, b.Faults());
    b.RoPG = RO1Syt(b.TPGPrim, b.Faults());
    RequireFinite({b.SPGEf, b.TPal, b.TCRe1, b.TCRe, b.TCRe2, b.PRet, b.TPG1, b.TPGPrim, b.TPG2});
}

void PrimarniKrok(Blok& b)
{
    // Each sub-step reports its own faults and leaves the flags clear for the
    // next one, and the last for the caller's guard, which so never reports a
    // fault of a sub-step a second time.
    FaultSink& faults = b.Faults();
    Guarded(faults, "Reaktivita", [&] { Reaktivita(b); });
    GuardedFromClear(faults, "VykonTauRungeKutt", [&] { VykonTauRungeKutt(b); });
    GuardedFromClear(faults, "PrutokPO", [&] { PrutokPO(b); });
    GuardedFromClear(faults, "TeplotniCyklus", [&] { TeplotniCyklus(b); });
    GuardedFromClear(faults, "Kompenzator", [&] { Kompenzator(b); });
}

} // namespace jaderna
