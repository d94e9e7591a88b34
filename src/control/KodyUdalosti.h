// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <cstdint>

namespace jaderna {

// The codes of the events that pass through the event calendar: every
// operator command (a control of the scheme, a key, an event from the slave)
// and every action of the limit system, the turbine protections and the
// coordinator. Switches come as pairs (automatic, manual), arrows as pairs
// (up, down), pump groups as (start one, stop one).
enum KodUdalosti : std::uint16_t {
    // reactor regulator modes
    kRezimR_R = 1000, // manual
    kRezimR_N = 1002, // power
    kRezimR_P = 1003, // steam pressure
    kRezimR_T = 1004, // mean temperature
    // control rods: the operator's arrows, then the limit system's insertions
    kTyceNahoru = 1005,
    kTyceDolu = 1006,
    kTyceZasunPracovni = 1007, // level C: insert the working group
    kTyceZasunVse = 1008,      // level D: insert every group
    kTyceKrokDolu = 1009,      // level A: one move in
    // turbine regulator modes
    kRezimTG_R = 1010, // manual
    kRezimTG_N = 1011, // power
    kRezimTG_P = 1012, // pressure
    // main circulation pumps
    kHCCPlus = 1020,
    kHCCMinus = 1021,
    // pressurizer spray and heaters
    kSprchAuto = 1030,
    kSprchRucne = 1031,
    kSprchNahoru = 1032,
    kSprchDolu = 1033,
    kEOKOAuto = 1040,
    kEOKORucne = 1041,
    kEOKONahoru = 1042,
    kEOKODolu = 1043,
    // primary make-up and its two sources, primary let-down
    kDoplnPOAuto = 1050,
    kDoplnPORucne = 1051,
    kDoplnPONahoru = 1052,
    kDoplnPODolu = 1053,
    kCB15Nahoru = 1054,
    kCB15Dolu = 1055,
    kCB0Nahoru = 1056,
    kCB0Dolu = 1057,
    kOdpustPOAuto = 1060,
    kOdpustPORucne = 1061,
    kOdpustPONahoru = 1062,
    kOdpustPODolu = 1063,
    // the limit-system buttons
    kTlacitkoLSa = 1070,
    kTlacitkoLSc = 1072,
    kTlacitkoLSd = 1073,
    // feedwater and condensate pumps
    kNCPlus = 2000,
    kNCMinus = 2001,
    kKCPlus = 2010,
    kKCMinus = 2011,
    // secondary valves
    kQNNAuto = 2020,
    kQNNRucne = 2021,
    kQNNNahoru = 2022,
    kQNNDolu = 2023,
    kQKondAuto = 2030,
    kQKondRucne = 2031,
    kQKondNahoru = 2032,
    kQKondDolu = 2033,
    kOdpustSOAuto = 2040,
    kOdpustSORucne = 2041,
    kOdpustSONahoru = 2042,
    kOdpustSODolu = 2043,
    kDoplnSOAuto = 2050,
    kDoplnSORucne = 2051,
    kDoplnSONahoru = 2052,
    kDoplnSODolu = 2053,
    kPSKAuto = 2060,
    kPSKRucne = 2061,
    kPSKNahoru = 2062,
    kPSKDolu = 2063,
    // turbine control valve
    kRVTGNahoru = 2070,
    kRVTGDolu = 2071,
    kNTONahoru = 2080,
    kNTODolu = 2081,
    kVTONahoru = 2090,
    kVTODolu = 2091,
    kTUVNahoru = 2100,
    kTUVDolu = 2101,
    // turbine quick-closing valve: open, the operator's trip, closed by a protection
    kRZVTGPlus = 2110,
    kRZVTGMinus = 2111,
    kRZVTGZavri = 2112,
    // generator breaker: close, open
    kGenVypPlus = 2120,
    kGenVypMinus = 2121,
    kPSAAuto = 2130,
    kPSARucne = 2131,
    kPSANahoru = 2132,
    kPSADolu = 2133,
    // cooling pumps and the ambient temperature
    kCHCPlus = 3000,
    kCHCMinus = 3001,
    kTAtmNahoru = 3010,
    kTAtmDolu = 3011,
    // shows the protocol window
    kZobrazProtokol = 10000,
};

} // namespace jaderna
