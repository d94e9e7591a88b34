// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "model/So_vyp.h"

#include "control/Blok.h"
#include "model/Po_vyp.h"
#include "plant/Guard.h"
#include "plant/ParaVoda.h"
#include "plant/VodaPara.h"

namespace jaderna {

namespace {

// --- start state at full power (scaled by the start power fraction) ---
constexpr Real kQPGStart = 1636;  // kg/s, steam from the steam generator
constexpr Real kQVTOStart = 150;  // kg/s, steam to the high-pressure heater
constexpr Real kQNTOStart = 300;  // kg/s, extraction steam to the low-pressure heater
constexpr Real kQTuvStart = 60;   // kg/s, steam to the feedwater tank
constexpr Real kTNVStart = 217.5L;   // C
constexpr Real kTKondStart = 47;     // C
constexpr Real kTPGPrimStart = 305;  // C
constexpr Real kTKond2Start = 155;   // C
constexpr Real kTNNStart = 175;      // C
constexpr Real kTAtmStart = 15;      // C
constexpr Real kTCv1Start = 20;      // C, before the first cooling-tower value
constexpr Real kTCvStrStart = 25;    // C
constexpr Real kpVtVystStart = 620000; // Pa, first guess of the extraction pressure
constexpr Real khPGStart = 2.5L;     // m
constexpr Real khNNStart = 2.5L;     // m
constexpr Real khKondStart = 0.8L;   // m

// Valve openings at which the start flows pass.
constexpr Real krVtNom = 0.5L;     // turbine control valve
constexpr Real krQKondNom = 0.8L;  // condensate valve
constexpr Real krQNNNom = 0.5L;    // feedwater valve

// --- plant ---
constexpr Real kQPSMax = 1000;       // kg/s, each dump station fully open, at any pressure
constexpr Real kQDoplnSOMax = 160;   // kg/s, secondary make-up fully open
constexpr Real kQOdpustSOMax = 160;  // kg/s, secondary let-down fully open
constexpr Real kQCvNom = 34400;      // kg/s, cooling water with the nominal pumps
constexpr Real kKondUA = 139200000;    // W/K, condenser heat-transfer capacity
constexpr Real kKondUAPul = 69600000;  // W/K, half of it (mean cooling water temperature)
constexpr Real kMOhrivak = 171000;     // kg, water in each regenerative heater

// Horizontal areas of the vessels (level = water volume / area).
constexpr Real kDelkaPG = 14.75L, kSirkaPG = 14.6L;
constexpr Real kDelkaNN = 44, kSirkaNN = 3.1L;
constexpr Real kDelkaKond = 17.5L, kSirkaKond = 17.5L;

// --- turbogenerator ---
constexpr Real kUcinnostGen = 0.88L;     // generator efficiency
constexpr Real kVlastniSpotreba = 60e6L; // W, the unit's own consumption
constexpr Real kOtackySit = 3000;        // 1/min, synchronous speed on the grid
// Off the grid the speed lags towards 3000/min for every 150 kg/s of mean steam
// flow, with a time constant of 80 s: d n/dt = ((QVt + QNt)/2 - n * 150/3000) / 4.
constexpr Real kPrutokSynchronni = 150; // kg/s
constexpr Real kSetrvacnost = 4;

// Relative opening of a valve.
Real Otevreni(const TRegulator& r)
{
    return r.Position / r.Range();
}

// --- the stages of the step, in their order ---

// Stage 1: steam taken from the header, make-up and let-down, the steam
// generator's outflow. The pressures are those of the previous step.
void OdberyPary(Blok& b)
{
    b.QVt = b.RZVTG ? b.kVt * Otevreni(b.RegTlakTG) * (b.pSO - b.pKond) : 0;
    b.QPSA = kQPSMax * Otevreni(b.RegPSA);
    b.QPSK = kQPSMax * Otevreni(b.RegPSK);

    // Heating steam flows back neither into the header nor without the turbine.
    b.QVTO = b.kVTO * Otevreni(b.RegVTO) * (b.pSO - b.pVTO);
    if (b.QVTO < 0)
        b.QVTO = 0;
    if (b.QVt == 0)
        b.QVTO = 0;

    // The extraction takes at most half the turbine steam; a reversed pressure
    // difference gives a negative flow.
    b.QNTO = b.kNTO * Otevreni(b.RegNTO) * (b.pVtVyst - b.pNTO);
    if (b.QNTO >= b.QVt / 2)
        b.QNTO = b.QVt / 2;

    b.QTuv = b.kTuv * Otevreni(b.RegTUV) * (b.pSO - b.pNN);
    if (b.QTuv < 0)
        b.QTuv = 0;
    if (b.QVt == 0)
        b.QTuv = 0;

    b.QDoplnSO = kQDoplnSOMax * Otevreni(b.RegDoplnSO);
    b.QOdpustSO = kQOdpustSOMax * Otevreni(b.RegOdpustSO);

    b.QPG = b.QVt + b.QVTO + b.QTuv + b.QPSA + b.QPSK;
    b.QNt = b.QVt - b.QNTO;
}

// Stage 2: pumped water flows; they follow the pumps and valves only, not the
// levels or pressures.
void PrutokyVody(Blok& b)
{
    b.QKond = b.CerpadlaKC.Prutok(b.CasSimulace) * b.kQKond * Otevreni(b.RegQKond);
    b.QKondNTO = b.QKond - b.QOdpustSO;
    b.QKondNN = b.QKondNTO + b.QNTO;
    b.QNC = b.CerpadlaNC.Prutok(b.CasSimulace) * b.kQNN * Otevreni(b.RegQNN);
    b.QNv = b.QNC + b.QVTO;
    b.QCv = b.CerpadlaCHC.Prutok(b.CasSimulace) * kQCvNom;
}

// Stage 3: water masses of the feedwater tank, steam generator and condenser.
void Hmotnosti(Blok& b)
{
    const Real dt = b.dtAccepted;
    b.mNN = b.mNN + dt * (b.QKondNN + b.QTuv - b.QNC);
    b.mPG = b.mPG + dt * (b.QNv - b.QPG);
    b.mKond = b.mKond + dt * (b.QNt + b.QPSK + b.QDoplnSO - b.QKond);
}

// Stage 4: saturation pressures of the previous step's temperatures.
void Tlaky(Blok& b)
{
    FaultSink& sink = b.Faults();
    b.pSO = PSyt(b.TPG, sink);
    b.pKond = PSyt(b.TKond, sink);
    b.pNTO = PSyt(b.TKond2, sink);
    b.pVTO = PSyt(b.TNV, sink);
    b.pNN = PSyt(b.TNN, sink);
}

// Stage 5: latent heat, specific heats and enthalpies of the previous step's
// temperatures.
void Vlastnosti(Blok& b)
{
    FaultSink& sink = b.Faults();
    b.rPG = RSyt(b.TPG, sink);
    b.cNV = C1Syt(b.TNV, sink);
    b.cNN = C1Syt(b.TNN, sink);
    b.cKond1 = C1Syt(b.TKond1, sink);
    b.cKond2 = C1Syt(b.TKond2, sink);
    b.cCv = C1Syt(b.TCvStr, sink);
    b.h2PG = H2Syt(b.TPG, sink);
    b.h1Kond = H1Syt(b.TKond, sink);
    b.h1Kond2 = H1Syt(b.TKond2, sink);
    b.h1NN = H1Syt(b.TNN, sink);
    b.h1NV = H1Syt(b.TNV, sink);
}

// Expansion of saturated steam at TPG through the high-pressure section to the
// extraction pressure of the previous step and to the condenser pressure, and
// the turbine power. The next extraction pressure follows from the end
// temperature of the high-pressure expansion alone, not from the flows.
void ExpanzeTurbiny(Blok& b)
{
    FaultSink& sink = b.Faults();
    b.hVtVyst = HExpanze(b.TVtVyst, b.TPG, b.pVtVyst, sink);
    Real TNtVyst = 0; // end temperature of the low-pressure expansion, not used
    b.hNtVyst = HExpanze(TNtVyst, b.TPG, b.pKond, sink);
    b.pVtVyst = PSyt(b.TVtVyst, sink);
    b.WVt = (b.h2PG - b.hVtVyst) * b.QVt;
    b.WNt = (b.hVtVyst - b.hNtVyst) * b.QNt;
    b.WTG = b.WVt + b.WNt;
}

// Stage 6: turbine, generator power and speed.
void Turbogenerator(Blok& b)
{
    ExpanzeTurbiny(b);
    b.WVlSpotr = kVlastniSpotreba;
    if (b.GenVyp)
        b.WElGen = kUcinnostGen * b.WTG - b.WVlSpotr;
    else
        b.WElGen = 0;
    const Real dt = b.dtAccepted;
    // On the grid the speed is held by the grid; off it, it follows the steam.
    if (b.GenVyp)
        b.nTG = kOtackySit;
    else
        b.nTG = b.nTG + dt * ((b.QVt + b.QNt) / 2 - b.nTG * kPrutokSynchronni / kOtackySit) /
                            kSetrvacnost;
}

// Stage 7: heat from the primary through the tubes of the working pumps' loops,
// and the saturation temperature of the steam generator water. The feedwater
// specific heat cNV (of the previous TNV) stands for the water mass as well.
void TeplotaPG(Blok& b)
{
    const Real dt = b.dtAccepted;
    b.SPGEf = kSPG * b.CerpadlaHCC.PocetBezicich() / 4; // 6115 m2 per working pump
    b.TPG = b.TPG + dt / (b.mPG * b.cNV) *
                        (b.SPGEf * kAlfaPG * (b.TPGPrim - b.TPG) -
                         b.QNv * b.cNV * (b.TPG - b.TNV) - b.QPG * b.rPG);
}

// Stage 8: condenser, low-pressure heater, feedwater tank and high-pressure
// heater, each with the temperatures already updated before it. TKond1 (and
// cKond1) keep their start values: the heater's inlet temperature is fixed.
void TeplotyVody(Blok& b)
{
    const Real dt = b.dtAccepted;
    // The condenser loses heat to the cooling water of the previous step; the
    // make-up water brings no heat term.
    b.TKond = b.TKond + dt / (b.mKond * b.cKond1) *
                            ((b.hNtVyst - b.h1Kond) * b.QNt + (b.h2PG - b.h1Kond) * b.QPSK -
                             kKondUA * (b.TKond - b.TCvStr));
    b.TKond2 = b.TKond2 + dt / (kMOhrivak * b.cKond2) *
                              ((b.hVtVyst - b.h1Kond2) * b.QNTO -
                               b.QKondNTO * b.cKond1 * (b.TKond2 - b.TKond1));
    b.TNN = b.TNN + dt / (b.mNN * b.cNN) *
                        ((b.h2PG - b.h1NN) * b.QTuv - b.QKondNN * b.cKond2 * (b.TNN - b.TKond2));
    b.TNV = b.TNV + dt / (kMOhrivak * b.cNV) *
                        ((b.h2PG - b.h1NV) * b.QVTO - b.QNC * b.cNN * (b.TNV - b.TNN));
}

// Cooling water outlet temperature from the balance
// QCv cCv (TCv2 - TCv1) = UA (TKond - (TCv1 + TCv2) / 2).
void VystupChladiciVody(Blok& b)
{
    b.TCv2 = (kKondUA * b.TKond + (b.QCv * b.cCv - kKondUAPul) * b.TCv1) /
             (b.QCv * b.cCv + kKondUAPul);
    b.TCvStr = (b.TCv1 + b.TCv2) / 2;
}

// Stage 9: cooling water from the cooling tower through the condenser.
void ChladiciVoda(Blok& b)
{
    b.TCv1 = TChlazeni(b.TAtm);
    VystupChladiciVody(b);
}

// Densities of the saturated water in the three vessels.
void Hustoty(Blok& b)
{
    FaultSink& sink = b.Faults();
    b.roNN = RO1Syt(b.TNN, sink);
    b.roPG = RO1Syt(b.TPG, sink);
    b.roKond = RO1Syt(b.TKond, sink);
}

// Stage 10: densities and levels.
void Hladiny(Blok& b)
{
    Hustoty(b);
    b.hNN = b.mNN / b.roNN / kDelkaNN / kSirkaNN;
    b.hPG = b.mPG / b.roPG / kDelkaPG / kSirkaPG;
    b.hKond = b.mKond / b.roKond / kDelkaKond / kSirkaKond;
}

} // namespace

void SekundarniKrok(Blok& b)
{
    OdberyPary(b);
    PrutokyVody(b);
    Hmotnosti(b);
    Tlaky(b);
    Vlastnosti(b);
    Turbogenerator(b);
    TeplotaPG(b);
    TeplotyVody(b);
    ChladiciVoda(b);
    Hladiny(b);
    RequireFinite({b.mPG, b.mNN, b.mKond, b.TPG, b.TKond, b.TKond2, b.TNN, b.TNV, b.TCv2,
                   b.nTG, b.WTG, b.hPG, b.hNN, b.hKond});
}

void IniSekundarniOkruh(Blok& b)
{
    FaultSink& sink = b.Faults();
    const Real f = b.PRe / kPNom; // start power as a fraction of the nominal power

    b.GenVyp = true;
    b.nTG = kOtackySit;
    b.RZVTG = true;

    // Steam flows.
    b.QPG = kQPGStart * f;
    b.QPSA = 0;
    b.QVTO = kQVTOStart * f;
    b.QNTO = kQNTOStart * f;
    b.QTuv = kQTuvStart * f;
    b.QPSK = 0;
    b.QDoplnSO = 0;
    b.QOdpustSO = 0;
    b.QVt = b.QPG - b.QVTO - b.QTuv;
    b.QNt = b.QVt - b.QNTO;

    // Condensate and feedwater in balance with the steam.
    b.QKond = b.QNt;
    b.QKondNom = b.QKond / f;
    b.QKondNTO = b.QKond - b.QOdpustSO;
    b.QKondNN = b.QKondNTO + b.QNTO;
    b.QNC = b.QKondNN + b.QTuv;
    b.QNCNom = b.QNC / f;
    b.QNv = b.QNC + b.QVTO;

    b.QCv = kQCvNom;
    b.rVtNom = krVtNom;
    b.rQKondNom = krQKondNom;
    b.rQNNNom = krQNNNom;
    b.kQKond = b.QKondNom / b.rQKondNom;
    b.kQNN = b.QNCNom / b.rQNNNom;

    // Temperatures.
    b.TPG = kTPGStart;
    b.TNV = kTNVStart;
    b.TKond = kTKondStart;
    b.TPGPrim = kTPGPrimStart;
    b.TKond1 = b.TKond;
    b.TKond2 = kTKond2Start;
    b.TNN = kTNNStart;
    b.TAtm = kTAtmStart;
    b.TCv1 = kTCv1Start;
    b.TCvStr = kTCvStrStart;
    b.cCv = C1Syt(b.TCvStr, sink);
    VystupChladiciVody(b);

    // Pressures and properties of the start temperatures (cCv again, with the
    // new mean cooling water temperature), then the turbine.
    Tlaky(b);
    Vlastnosti(b);
    b.pVtVyst = kpVtVystStart;
    b.TVtVyst = b.TKond2;
    ExpanzeTurbiny(b);
    b.WElGen = 0;
    b.WVlSpotr = 0;

    // Valve coefficients: the start openings pass the start flows at the start
    // pressures. They hold for the whole run.
    b.kVt = b.QVt / (b.pSO - b.pKond) / b.rVtNom / f;
    b.kVTO = b.QVTO / (b.pSO - b.pVTO) / f;
    b.kTuv = b.QTuv / (b.pSO - b.pNN) / f;
    b.kNTO = b.QNTO / (b.pVtVyst - b.pNTO) / f;

    // Masses from the start levels.
    Hustoty(b);
    b.hNN = khNNStart;
    b.mNN = b.hNN * kDelkaNN * kSirkaNN * b.roNN;
    b.hPG = khPGStart;
    b.mPG = b.hPG * kDelkaPG * kSirkaPG * b.roPG;
    b.hKond = khKondStart;
    b.mKond = b.hKond * kDelkaKond * kSirkaKond * b.roKond;
}

} // namespace jaderna
