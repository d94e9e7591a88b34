// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/Real.h"

#include <cstdint>

namespace jaderna {

// s, the reactor period while the power is unchanged.
inline constexpr Real kPeriodaBezZmeny = 99999;

// The plant state: one flat set of named variables that every part of the
// simulator sees, describing the plant and the run's simulated clocks.
// Physical quantities in SI units (temperatures in degrees C, boric acid in
// g/kg and g, speed in 1/min, reactivity absolute: 0.001 is 0.1 %). Each comment gives the unit, then the meaning. The run start sets
// every variable that a run changes (see IniCykl); the defaults below are the
// values before the first run.
struct PlantState {
    // --- times of the run loop ---
    Real CasSimulace = 0;   // s, simulated time since the start of the run
    Real CasRegul = 0;      // s, simulated time since the last control step (the loop resets it)
    Real CasZobraz = 0;     // s, simulated time since the last display step (the loop resets it)
    Real CasGraf = 0;       // s, graph store clock: its rounded value is the sample index;
                            // the store sets it back when its window is full
    Real dt = 0.1L;         // s, the step the kinetics tries next: halved until a step is
                            // accepted, doubled up to 0.05 s while the power changes little
    Real dtAccepted = 0;    // s, the step the kinetics accepted in the last pass, by which the
                            // clocks advanced: every other sub-step of that pass integrates over
                            // it, and the next pass's boric acid balance; 0 before the first
                            // pass and after a failed kinetics step

    // --- run start (set once when the program starts, never changed) ---
    Real PReStart = 3e9L;           // W, reactor power at run start
    std::uint8_t PocetHCCStart = 4; // main circulation pumps running at run start

    // --- reactor and kinetics ---
    Real PRe = 0;       // W, neutron power
    Real CRe = 0;       // W, delayed-neutron precursor term in power units
    Real RoCelk = 0;    // -, total reactivity: rods, fuel and coolant temperature, boric
                        // acid and primary pressure
    Real TolKrok = 0;   // -, largest relative change of PRe and CRe that a kinetics step may
                        // make (0.0025, 0.005 or 0.0125, by power)
    Real TolZdvoj = 0;  // -, relative change of PRe below which dt doubles (half of TolKrok)
    Real PRePrev = 0;   // W, PRe at the previous control step (the loop)
    Real PeriodaRe = kPeriodaBezZmeny; // s, reactor period over the last control interval
                                       // (the loop); kPeriodaBezZmeny while the power is unchanged
    Real CB = 0;        // g/kg, boric acid in the primary coolant (MBor / MPO); critical
                        // for the start rod positions at run start
    Real CBDopln = 0;   // g/kg, boric acid of the make-up water: the 15 g/kg solution
                        // mixed with clean condensate by the two source valves
    Real MBor = 0;      // g, boric acid in the primary coolant
    Real TPal = 0;      // C, fuel temperature (one lumped node)
    Real TPalNom = 0;   // C, fuel temperature at which the fuel feedback is zero
    Real TCReNom = 0;   // C, coolant temperature at which the moderator feedback is zero

    // --- primary circuit ---
    Real PRet = 0;      // W, thermal power carried away by the coolant (QPO C1CRe dTPO)
    Real QPO = 0;       // kg/s, coolant flow: the pumps' delivery, plus natural circulation
                        // when no pump is on
    Real QPONom = 0;    // kg/s, coolant flow with all four pumps at run start
    Real TCRe = 0;      // C, core coolant node, the mean of inlet and outlet
    Real TCRe1 = 0;     // C, reactor inlet: follows TPG2 with the transport lag of a leg
    Real TCRe2 = 0;     // C, reactor outlet
    Real dTCRe = 0;     // C, change of TCRe in the last model step
    Real dTPO = 0;      // C, coolant temperature rise across the core (TCRe2 - TCRe1)
    Real TPG1 = 0;      // C, steam generator inlet (primary side): follows TCRe2 with the
                        // transport lag of a leg
    Real TPG2 = 0;      // C, steam generator outlet (primary side)
    Real TPGPrim = 0;   // C, primary water node in the steam generator
    Real SPGEf = 0;     // m2, effective steam generator tube area: the primary step sets it
                        // from the flow (kSPG QPO / QPONom), the secondary step then from
                        // the pumps switched on (6115 m2 each)
    Real C1CRe = 0;     // J/(kg K), specific heat of water at TCRe
    Real RoCRe = 0;     // kg/m3, density of water at TCRe
    Real C1PG = 0;      // J/(kg K), specific heat of water at TPGPrim
    Real RoPG = 0;      // kg/m3, density of water at TPGPrim
    std::uint8_t PocetHCC = 0;      // main circulation pumps switched on (running or starting up)
    std::uint8_t PocetHCCVykon = 0; // pumps the reactor power is still rated for: follows
                                    // PocetHCC up at once, down once PRe < PReHCC
    Real PReHCC = 0;     // W, power the switched-on pumps can carry (750 MW each)
    Real PReHCCDost = 0; // W, power the running and running-down pumps can carry (750 MW each)

    // --- pressurizer ---
    Real pPO = 0;         // Pa, primary pressure: saturation pressure at TKO
    Real hKO = 0;         // m, water level in the pressurizer
    Real TKO = 0;         // C, pressurizer (saturation) temperature
    Real MPO = 0;         // kg, primary coolant mass, the pressurizer's included
    Real QDopln = 0;      // kg/s, make-up into the primary circuit (15 kg/s fully open, no
                          // more than its two source valves pass)
    Real QOdpust = 0;     // kg/s, let-down from the primary circuit (15 kg/s fully open)
    Real MKO = 0;         // kg, coolant in the pressurizer: MPO less 220 m3 of circuit at RoCRe
    Real VKOVoda = 0;     // m3, water volume in the pressurizer
    Real VKOPara = 0;     // m3, steam volume in the pressurizer (79 m3 less the water)
    Real MKOVoda = 0;     // kg, water mass in the pressurizer
    Real MKOPara = 0;     // kg, steam mass in the pressurizer
    Real MKOParaPrev = 0; // kg, MKOPara of the previous step
    Real QKondKO = 0;     // kg/s, steam condensing in the pressurizer; negative while water
                          // flashes to steam
    Real QTepKO = 0;      // W, net heat flow into the pressurizer: condensation, heaters,
                          // less the spray
    Real PEOKO = 0;       // W, heater power of the heater stage
    Real QSprch = 0;      // kg/s, spray flow of the spray stage, taken from the cold leg
    Real RO1KO = 0;       // kg/m3, density of saturated water at TKO
    Real RO2KO = 0;       // kg/m3, density of saturated steam at TKO
    Real C1KO = 0;        // J/(kg K), specific heat of saturated water at TKO
    Real C2KO = 0;        // J/(kg K), specific heat of saturated steam at TKO
    Real RKO = 0;         // J/kg, latent heat at TKO

    // --- steam generator and main steam header ---
    Real TPG = 0;    // C, saturation temperature of the water on the secondary side
    Real pSO = 0;    // Pa, steam generator (secondary) pressure: saturation pressure at TPG
    Real hPG = 0;    // m, steam generator water level
    Real mPG = 0;    // kg, water mass in the steam generator
    Real roPG = 0;   // kg/m3, density of saturated water at TPG
    Real rPG = 0;    // J/kg, latent heat at TPG
    Real h2PG = 0;   // J/kg, enthalpy of saturated steam at TPG
    Real QPG = 0;    // kg/s, steam from the steam generator: turbine, HP heater, feedwater
                     // tank and both dump stations
    Real QNv = 0;    // kg/s, feedwater into the steam generator (QNC + QVTO)
    Real QPSK = 0;   // kg/s, steam dump station to the condenser (1000 kg/s fully open)
    Real QPSA = 0;   // kg/s, steam dump station to the atmosphere (1000 kg/s fully open)

    // --- turbogenerator ---
    bool RZVTG = false;  // turbine quick-closing valve open (no steam to the turbine while closed)
    bool GenVyp = false; // generator breaker closed: the generator is on the grid
    Real QVt = 0;        // kg/s, steam to the high-pressure turbine
    Real QNt = 0;        // kg/s, steam to the low-pressure turbine (QVt - QNTO)
    Real kVt = 0;        // kg/(s Pa), turbine control valve: QVt = kVt opening (pSO - pKond)
    Real rVtNom = 0;     // -, turbine valve opening at which the nominal flow passes (0.5)
    Real hVtVyst = 0;    // J/kg, steam enthalpy at the HP turbine exhaust (extraction point)
    Real TVtVyst = 0;    // C, end temperature of the HP expansion
    Real pVtVyst = 0;    // Pa, extraction pressure: saturation pressure at TVtVyst, used by
                         // the next step
    Real hNtVyst = 0;    // J/kg, steam enthalpy at the LP turbine exhaust (expansion to pKond)
    Real WVt = 0;        // W, high-pressure turbine power
    Real WNt = 0;        // W, low-pressure turbine power
    Real WTG = 0;        // W, turbine power (WVt + WNt)
    Real WVlSpotr = 0;   // W, the unit's own consumption: 60 MW from the first model step
                         // (0 at run start)
    Real WElGen = 0;     // W, net electric power: 0.88 WTG - WVlSpotr on the grid, 0 off it
    Real nTG = 0;        // 1/min, turbogenerator speed: 3000 on the grid, off it it follows
                         // the steam flow

    // --- condenser and cooling water ---
    Real TKond = 0;     // C, condenser (condensate) temperature
    Real pKond = 0;     // Pa, condenser pressure: saturation pressure at TKond
    Real hKond = 0;     // m, condenser water level
    Real mKond = 0;     // kg, water mass in the condenser
    Real roKond = 0;    // kg/m3, density of saturated water at TKond
    Real h1Kond = 0;    // J/kg, enthalpy of saturated water at TKond
    Real QKond = 0;     // kg/s, condensate from the condenser (condensate pumps and valve)
    Real kQKond = 0;    // kg/s, condensate line: QKond = pumps' delivery kQKond opening
    Real rQKondNom = 0; // -, condensate valve opening at which the nominal flow passes (0.8)
    Real QKondNom = 0;  // kg/s, condensate flow at full power
    Real QDoplnSO = 0;  // kg/s, secondary make-up into the condenser (160 kg/s fully open)
    Real QOdpustSO = 0; // kg/s, secondary let-down from the condensate line (160 kg/s fully open)
    Real TAtm = 0;      // C, ambient temperature (15 at run start; the operator's arrows
                        // move it by 1 C between -20 and 30)
    Real TCv1 = 0;      // C, cooling water at the condenser inlet, from the cooling tower
    Real TCv2 = 0;      // C, cooling water at the condenser outlet
    Real TCvStr = 0;    // C, mean cooling water temperature ((TCv1 + TCv2) / 2)
    Real QCv = 0;       // kg/s, cooling water flow (34400 kg/s times the cooling pumps' delivery)
    Real cCv = 0;       // J/(kg K), specific heat of water at TCvStr

    // --- regenerative heaters and feedwater tank ---
    Real TKond1 = 0;    // C, condensate at the LP heater inlet: the start TKond, constant
    Real cKond1 = 0;    // J/(kg K), specific heat of water at TKond1
    Real QNTO = 0;      // kg/s, extraction steam to the LP heater: at most QVt / 2; negative
                        // when the heater's pressure is above the extraction pressure
    Real kNTO = 0;      // kg/(s Pa), LP heater steam valve: QNTO = kNTO opening (pVtVyst - pNTO)
    Real QKondNTO = 0;  // kg/s, condensate through the LP heater (QKond - QOdpustSO)
    Real TKond2 = 0;    // C, condensate at the LP heater outlet
    Real cKond2 = 0;    // J/(kg K), specific heat of water at TKond2
    Real h1Kond2 = 0;   // J/kg, enthalpy of saturated water at TKond2
    Real pNTO = 0;      // Pa, LP heater steam side: saturation pressure at TKond2
    Real QKondNN = 0;   // kg/s, water into the feedwater tank from the condensate line
                        // (QKondNTO + QNTO)
    Real QTuv = 0;      // kg/s, heating steam to the feedwater tank (none without turbine steam)
    Real kTuv = 0;      // kg/(s Pa), feedwater tank steam valve: QTuv = kTuv opening (pSO - pNN)
    Real TNN = 0;       // C, feedwater tank water temperature
    Real pNN = 0;       // Pa, feedwater tank pressure: saturation pressure at TNN
    Real hNN = 0;       // m, feedwater tank water level
    Real mNN = 0;       // kg, water mass in the feedwater tank
    Real roNN = 0;      // kg/m3, density of saturated water at TNN
    Real cNN = 0;       // J/(kg K), specific heat of water at TNN
    Real h1NN = 0;      // J/kg, enthalpy of saturated water at TNN
    Real QNC = 0;       // kg/s, feedwater the feedwater pumps take from the tank
    Real kQNN = 0;      // kg/s, feedwater line: QNC = pumps' delivery kQNN opening
    Real rQNNNom = 0;   // -, feedwater valve opening at which the nominal flow passes (0.5)
    Real QNCNom = 0;    // kg/s, feedwater pump flow at full power
    Real QVTO = 0;      // kg/s, heating steam to the HP heater (none without turbine steam)
    Real kVTO = 0;      // kg/(s Pa), HP heater steam valve: QVTO = kVTO opening (pSO - pVTO)
    Real TNV = 0;       // C, feedwater at the HP heater outlet
    Real pVTO = 0;      // Pa, HP heater steam side: saturation pressure at TNV
    Real cNV = 0;       // J/(kg K), specific heat of water at TNV
    Real h1NV = 0;      // J/kg, enthalpy of saturated water at TNV

    // --- set-points ---
    Real PReZad = 0;     // W, reactor power demand: PRe at run start, 0.99 PRe whenever the
                         // reactor regulator enters power mode; at most 1.17e9 while the
                         // quick-closing valve is closed
    Real PReZadRamp = 0; // W, the ramp's value, moving toward PReZad by 250 kW per control step
    Real PReZadR = 0;    // W, power set-point handed to the reactor regulator each control step
    Real WTGZad = 0;     // W, turbine power set-point: WTG at run start and whenever the
                         // turbine regulator enters power mode
    Real pSOZad = 0;     // Pa, steam pressure set-point (6.3 MPa)
    Real dpPSK = 0;      // Pa, condenser dump set-point above pSOZad (0.3 MPa)
    Real dpPSA = 0;      // Pa, atmospheric dump band centre above pSOZad (0.7 MPa)

    bool operator==(const PlantState&) const = default;
};

} // namespace jaderna
