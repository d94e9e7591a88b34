#pragma once

#include "plant/Real.h"

#include <cstdint>

namespace jaderna {

// The plant state: one flat set of named variables that every part of the
// simulator sees. Physical quantities in SI units (temperatures in degrees C,
// boric acid in g/kg, speed in 1/min, reactivity absolute). The run start sets
// every variable that a run changes (see IniCykl).
struct PlantState {
    // --- run control and time ---
    bool KonecSimulace = true;   // stop request; true while no run is active
    bool Pauza = false;          // pause request
    Real CasSimulace = 0;        // s, simulated time since the start of the run
    Real CasRegul = 0;           // s, since the last control step
    Real CasZobraz = 0;          // s, since the last display step
    Real CasGraf = 0;            // s, of the current graph store period
    DateTime CasRealny = 0;      // days, real time since the start of the run
    DateTime RealnyStart = 0;    // days, wall-clock time of day at run start
    Real dt = 0.1L;              // s, integration step
    Real PRePrev = 0;            // W, PRe at the previous control step
    Real PeriodaRe = 99999;      // s, reactor period
    Real PReStart = 3e9L;        // W, reactor power at run start
    std::uint8_t PocetHCCStart = 4;

    // --- reactor ---
    Real PRe = 0;      // W, neutron power
    Real CRe = 0;      // W, delayed-neutron precursor term
    Real RoCelk = 0;   // total reactivity
    Real TolKrok = 0;  // kinetics step acceptance tolerance
    Real TolZdvoj = 0; // kinetics step doubling tolerance
    Real CB = 0;       // g/kg, boric acid in the coolant
    Real CBDopln = 0;  // g/kg, boric acid of the make-up water
    Real MBor = 0;     // g, boric acid mass in the coolant
    Real TPal = 0;     // C, fuel temperature
    Real TPalNom = 0;  // C, fuel feedback reference
    Real TCReNom = 0;  // C, moderator feedback reference

    // --- primary circuit ---
    Real PRet = 0;      // W, thermal power carried by the coolant
    Real QPO = 0;       // kg/s, coolant flow
    Real QPONom = 0;    // kg/s, coolant flow with four pumps at run start
    Real TCRe = 0;      // C, mean core coolant temperature
    Real TCRe1 = 0;     // C, reactor inlet
    Real TCRe2 = 0;     // C, reactor outlet
    Real dTCRe = 0;     // C, change of TCRe in the last model step
    Real dTPO = 0;      // C, rise across the core
    Real TPG1 = 0;      // C, steam generator inlet (primary)
    Real TPG2 = 0;      // C, steam generator outlet (primary)
    Real TPGPrim = 0;   // C, primary water in the steam generator
    Real SPGEf = 0;     // m2, effective steam generator tube area
    Real C1CRe = 0;     // J/(kg K), at TCRe
    Real RoCRe = 0;     // kg/m3, at TCRe
    Real C1PG = 0;      // J/(kg K), at TPGPrim
    Real RoPG = 0;      // kg/m3, at TPGPrim
    std::uint8_t PocetHCC = 0;       // running main circulation pumps
    std::uint8_t PocetHCCVykon = 0;  // pumps the reactor power is still rated for
    Real PReHCC = 0;     // W, power the running pumps can carry
    Real PReHCCDost = 0; // W, power the running and running-down pumps can carry

    // --- pressurizer ---
    Real pPO = 0;          // Pa, primary pressure
    Real hKO = 0;          // m, pressurizer level
    Real TKO = 0;          // C, pressurizer temperature
    Real MPO = 0;          // kg, primary coolant mass
    Real QDopln = 0;       // kg/s, make-up
    Real QOdpust = 0;      // kg/s, let-down
    Real MKO = 0;          // kg, coolant in the pressurizer
    Real VKOVoda = 0;      // m3
    Real VKOPara = 0;      // m3
    Real MKOVoda = 0;      // kg
    Real MKOPara = 0;      // kg
    Real MKOParaPrev = 0;  // kg
    Real QKondKO = 0;      // kg/s, condensation rate
    Real QTepKO = 0;       // W, net heat flow into the pressurizer
    Real PEOKO = 0;        // W, heater power
    Real QSprch = 0;       // kg/s, spray flow
    Real RO1KO = 0;        // kg/m3
    Real RO2KO = 0;        // kg/m3
    Real C1KO = 0;         // J/(kg K)
    Real C2KO = 0;         // J/(kg K)
    Real RKO = 0;          // J/kg

    // --- secondary circuit ---
    Real pSO = 0, hPG = 0, hNN = 0, hKond = 0;
    Real QPG = 0, QNv = 0, QKond = 0, QVt = 0, QNt = 0, QPSK = 0;
    Real nTG = 0, WTG = 0, WElGen = 0;
    Real TPG = 0, TKond = 0, pKond = 0, TKond1 = 0, TKond2 = 0, pNTO = 0;
    Real TNV = 0, pVTO = 0, TNN = 0, pNN = 0, TAtm = 0;
    Real TCv1 = 0, TCv2 = 0, TCvStr = 0, QCv = 0, cCv = 0;
    Real rPG = 0, cNV = 0, cNN = 0, cKond1 = 0, cKond2 = 0;
    Real h2PG = 0, h1Kond = 0, h1Kond2 = 0, h1NN = 0, h1NV = 0;
    Real hVtVyst = 0, TVtVyst = 0, pVtVyst = 0, hNtVyst = 0;
    Real WVt = 0, WNt = 0, WVlSpotr = 0;
    bool GenVyp = false; // generator breaker closed
    bool RZVTG = false;  // turbine quick-closing valve open
    Real QPSA = 0, QVTO = 0, QNTO = 0, QTuv = 0;
    Real QDoplnSO = 0, QOdpustSO = 0, QKondNTO = 0, QKondNN = 0, QNC = 0;
    Real mPG = 0, mNN = 0, mKond = 0;
    Real roPG = 0, roNN = 0, roKond = 0;
    Real kVt = 0, rVtNom = 0, kVTO = 0, kNTO = 0, kTuv = 0;
    Real kQKond = 0, kQNN = 0, rQKondNom = 0, rQNNNom = 0;
    Real QKondNom = 0, QNCNom = 0;

    // --- set-points ---
    Real PReZad = 0;     // W, reactor power demand
    Real PReZadRamp = 0; // W, ramped power set-point
    Real PReZadR = 0;    // W, set-point handed to the reactor regulator
    Real WTGZad = 0;     // W, turbine power set-point
    Real pSOZad = 0;     // Pa, steam pressure set-point
    Real dpPSK = 0;      // Pa, condenser dump offset above pSOZad
    Real dpPSA = 0;      // Pa, atmospheric dump band centre above pSOZad

    // --- link and user interface ---
    std::uint8_t Jazyk = 0;          // 0 Czech, 1 English, 2 German
    std::uint8_t JazykPredchozi = 0;
    bool ZvukZapnut = false;
    bool GrafikaOK = false;
    std::uint8_t AktivniGraf = 5;
    // The keyboard's control groups (1..20): the selected one and the one the
    // scheme's LED was last placed at. The keyboard writes them; the link
    // carries both at the end of every snapshot.
    std::uint16_t AktivniSkupina = 1;
    std::uint16_t PredchoziSkupina = 1;
    bool PortOtevren = false;
    bool SlaveAktivni = false;
};

} // namespace jaderna
