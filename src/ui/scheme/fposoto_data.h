// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

// The tables of the technological scheme: value fields, captions, valve
// symbols and controls. Internal to the scheme window (fposoto*.cpp).

#include "control/Blok.h"
#include "control/EventCalendar.h"
#include "control/KodyUdalosti.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace jaderna::schema {

// ---------------------------------------------------------------- value fields

using Cteni = Real (*)(const Blok&);

// One row of kPole describes one value field. VytvorPole makes a sunken, centred QLabel for each
// row on the canvas, and its index in kPole is its index in the form's pole_ array. Both have 52
// entries (kPocetPoli), so a row added here needs that constant raised too. Retranslate gives each
// label the tooltip of its hint id.
struct PoleHodnoty {
    // Becomes the label's object name through QString::fromLatin1 and is the key Pole() searches
    // for. Pole returns the first match, so a second row with the same name could never be reached
    // by name.
    std::string_view jmeno;
    // A plain function pointer: each lambda in the table captures nothing, so it converts to Cteni
    // and the table stays constexpr. The scaling happens here, not at display; for example lblPRe
    // divides PRe by 1e6 before the unit " MW" is shown.
    Cteni hodnota;          // the value shown, already scaled
    // The rows with 0 here are the running-pump counts read through PocetBezicich, which also have
    // an empty unit and a width of only 12.
    int platnych;           // significant digits; 0 = a plain integer (pump counts)
    int desetinnych;
    // Carries its own leading blank where one is wanted, as in " MPa", while "%" has none.
    const char* jednotka;   // unit text, UTF-8
    // Text id of the tooltip, which Retranslate turns into hint text through LangStr and TextHintu
    // each time the language changes.
    int hint;
    // Picture coordinates on the wide canvas, not window coordinates, so a field moves with
    // scrolling. For example lblSOTCv1 at left 2048 with width 56 is whole in the 800 px window
    // only for scroll positions 1304 to 1860.
    int left, top, width;   // height 17
};

// The one height of every field, used by VytvorPole for each label's geometry.
inline constexpr int kVyskaPole = 17;

// clang-format off
inline constexpr std::array<PoleHodnoty, 52> kPole{{
    {"lblPRe",        [](const Blok& b) -> Real { return b.PRe / 1e6L; },              4, 0, " MW",   766,   90, 351, 56},
    {"lblPPO",        [](const Blok& b) -> Real { return b.pPO / 1e6L; },              6, 2, " MPa",  763,  370, 105, 56},
    {"lblTKO",        [](const Blok& b) -> Real { return b.TKO; },                     6, 1, " °C",   764,  370, 120, 56},
    {"lblTCRe1",      [](const Blok& b) -> Real { return b.TCRe1; },                   6, 1, " °C",   752,  470, 339, 56},
    {"lblTCRe2",      [](const Blok& b) -> Real { return b.TCRe2; },                   6, 1, " °C",   753,  470, 228, 56},
    {"lblDeltaTCRe",  [](const Blok& b) -> Real { return b.TCRe2 - b.TCRe1; },         6, 1, " °C",   767,  470, 291, 56},
    {"lblHKO",        [](const Blok& b) -> Real { return b.hKO; },                     6, 2, " m",    765,  370, 135, 36},
    {"lblQDopln",     [](const Blok& b) -> Real { return b.RegDoplnPO.GetPosition(); },  3, 0, "%",   754,  570, 390, 30},
    {"lblQOdpust",    [](const Blok& b) -> Real { return b.RegOdpustPO.GetPosition(); }, 3, 0, "%",   755,  310, 412, 30},
    {"lblQSprch",     [](const Blok& b) -> Real { return b.QSprch; },                  3, 0, " kg/s", 762,  346,  44, 48},
    {"lblEOKO",       [](const Blok& b) -> Real { return b.PEOKO / 1000; },            4, 0, " kW",   761,  240, 157, 48},
    {"lblnHCC",       [](const Blok& b) -> Real { return b.CerpadlaHCC.PocetBezicich(); }, 0, 0, "",  760,  393, 326, 12},
    {"lblCBO3Po",     [](const Blok& b) -> Real { return b.CB; },                      5, 1, " g/kg", 759,  273, 471, 56},
    {"lblCBO3Dopln",  [](const Blok& b) -> Real { return b.CBDopln; },                 5, 1, " g/kg", 758,  530, 479, 56},
    {"lblCB0",        [](const Blok& b) -> Real { return b.RegCB0.GetPosition(); },    3, 0, "%",     757,  580, 460, 30},
    {"lblCB15",       [](const Blok& b) -> Real { return b.RegCB15.GetPosition(); },   3, 0, "%",     756,  510, 460, 30},
    {"lblTPG",        [](const Blok& b) -> Real { return b.TPG; },                     6, 1, " °C",   803,  538, 100, 48},
    {"lblSOpPg",      [](const Blok& b) -> Real { return b.pSO / 1e6L; },              6, 2, " MPa",  768,  582,  80, 50},
    {"lblSOhNN",      [](const Blok& b) -> Real { return b.hNN; },                     4, 2, " m",    775, 1090, 380, 36},
    {"lblSOhKond",    [](const Blok& b) -> Real { return b.hKond; },                   4, 2, " m",    777, 1398, 250, 36},
    {"lblSOTNN",      [](const Blok& b) -> Real { return b.TNN; },                     6, 1, " °C",   776, 1070, 430, 48},
    {"lblSOQPg",      [](const Blok& b) -> Real { return b.QPG; },                     4, 0, " kg/s", 795,  636,  80, 56},
    {"lblSOQNV",      [](const Blok& b) -> Real { return b.QNv; },                     4, 0, " kg/s", 774,  826, 276, 56},
    {"lblSOhPG",      [](const Blok& b) -> Real { return b.hPG; },                     4, 2, " m",    772,  538,  80, 36},
    {"lblSOTNV",      [](const Blok& b) -> Real { return b.TNV; },                     6, 1, " °C",   773,  826, 260, 56},
    {"lblSOQVt",      [](const Blok& b) -> Real { return b.QVt; },                     4, 0, " kg/s", 779, 1228,   4, 56},
    {"lblSOQNt",      [](const Blok& b) -> Real { return b.QNt; },                     4, 0, " kg/s", 778, 1452,  40, 56},
    {"lblSOQKond",    [](const Blok& b) -> Real { return b.QKond; },                   4, 0, " kg/s", 782, 1325, 464, 56},
    {"lblSOTKond",    [](const Blok& b) -> Real { return b.TKond; },                   6, 1, " °C",   783, 1350, 310, 48},
    {"lblSOTKond2",   [](const Blok& b) -> Real { return b.TKond2; },                  6, 1, " °C",   784, 1200, 430, 48},
    {"lblSOQPSK",     [](const Blok& b) -> Real { return b.QPSK; },                    4, 0, " kg/s", 786, 1110, 204, 56},
    {"lblSOQTuv",     [](const Blok& b) -> Real { return b.QTuv; },                    4, 0, " kg/s", 787, 1195, 296, 56},
    {"lblSOQNTO",     [](const Blok& b) -> Real { return b.QNTO; },                    4, 0, " kg/s", 789, 1313, 390, 56},
    {"lblSOQVTO",     [](const Blok& b) -> Real { return b.QVTO; },                    4, 0, " kg/s", 788,  939, 346, 56},
    {"lblNTG",        [](const Blok& b) -> Real { return b.nTG; },                     4, 0, " /min", 796, 1590,  80, 56},
    {"lblrQNN",       [](const Blok& b) -> Real { return b.RegQNN.GetPosition(); },    3, 0, "%",     769,  916, 260, 30},
    {"lblrQDoplnSO",  [](const Blok& b) -> Real { return b.RegDoplnSO.GetPosition(); }, 3, 0, "%",    790, 1505, 299, 30},
    {"lblrQOdpustSO", [](const Blok& b) -> Real { return b.RegOdpustSO.GetPosition(); }, 3, 0, "%",   791, 1466, 462, 30},
    {"lblSOrPSK",     [](const Blok& b) -> Real { return b.RegPSK.GetPosition(); },    3, 0, "%",     785, 1076, 204, 30},
    {"lblrPSA",       [](const Blok& b) -> Real { return b.RegPSA.GetPosition(); },    3, 0, "%",     802,  866,  94, 30},
    {"lblSOrRVTG",    [](const Blok& b) -> Real { return b.RegTlakTG.GetPosition(); }, 4, 1, "%",     780, 1170,   4, 38},
    {"lblrQKond",     [](const Blok& b) -> Real { return b.RegQKond.GetPosition(); },  3, 0, "%",     781, 1373, 422, 30},
    {"lblrNTO",       [](const Blok& b) -> Real { return b.RegNTO.GetPosition(); },    3, 0, "%",     792, 1237, 390, 30},
    {"lblrVTO",       [](const Blok& b) -> Real { return b.RegVTO.GetPosition(); },    3, 0, "%",     793,  975, 394, 30},
    {"lblrTUV",       [](const Blok& b) -> Real { return b.RegTUV.GetPosition(); },    3, 0, "%",     794, 1213, 326, 30},
    {"lblnNC",        [](const Blok& b) -> Real { return b.CerpadlaNC.PocetBezicich(); }, 0, 0, "",   770, 1006, 442, 12},
    {"lblnKC",        [](const Blok& b) -> Real { return b.CerpadlaKC.PocetBezicich(); }, 0, 0, "",   771, 1391, 382, 12},
    {"lblSOWTG",      [](const Blok& b) -> Real { return b.WTG / 1e6L; },              4, 0, " MWt",  800, 1490,  80, 56},
    {"lblSOWElGen",   [](const Blok& b) -> Real { return b.WElGen / 1e6L; },           4, 0, " MWe",  801, 1690,  80, 56},
    {"lblSOTCv1",     [](const Blok& b) -> Real { return b.TCv1; },                    5, 1, " °C",   799, 2048, 464, 48},
    {"lblSOTCv2",     [](const Blok& b) -> Real { return b.TCv2; },                    5, 1, " °C",   798, 2048, 410, 48},
    {"lblnCHC",       [](const Blok& b) -> Real { return b.CerpadlaCHC.PocetBezicich(); }, 0, 0, "", 797, 2126, 450, 12},
}};
// clang-format on

constexpr int Pole(std::string_view jmeno)
{
    // A linear search over the 52 rows. It is evaluated at compile time wherever its result
    // initialises a constexpr table, as in kVentily and the F() display steps.
    for (std::size_t i = 0; i < kPole.size(); ++i)
        if (kPole[i].jmeno == jmeno)
            return static_cast<int>(i);
    // Called at run time with an unknown name, it would throw a const char* instead.
    throw "unknown value field"; // a compile-time error in constant evaluation
}

// ---------------------------------------------------------------- captions

struct Popisek {
    // Used four ways: LangStr(id) gives the caption's text, id + kHintPopisku its tooltip,
    // "Popisek_<id>" its object name, and a click emits helpTopicRequested(id). For example 151
    // gives hint 451 and the name Popisek_151.
    int id;          // text id, and the tag; the help topic
    // Picture coordinates. Every row here is 38 high. For captions that are not fixed, only left
    // and top last, because Retranslate resizes them to their text plus frame and margins through
    // PodleTextu.
    int left, top, width, height;
    // Also decides word wrap. A fixed caption keeps this box, and VejdiSe shrinks its bold font
    // from 13 px down to no less than 9 px until the wrapped text fits.
    bool pevny;      // fixed size (wraps its text); otherwise sized to its text
};

// clang-format off
inline constexpr std::array<Popisek, 29> kPopisky{{
    {151,  165, 375,  90, 38, true},  {152,  380, 384,  60, 38, false},
    {153,  665, 156, 120, 38, false}, {154,  370, 170, 126, 38, true},
    {155,  320, 440, 120, 38, false}, {156,  840, 490, 120, 38, false},
    {157, 1470, 370, 120, 38, true},  {158, 1480, 120, 120, 38, false},
    {159, 1060, 315, 110, 38, true},  {160, 1480, 205, 120, 38, false},
    {161, 1290, 490, 126, 38, true},  {162,  760, 420, 126, 38, true},
    {163, 1345,   5, 120, 38, false}, {164, 1940,  30, 126, 38, true},
    {165, 2360, 220, 120, 38, false}, {166, 1960, 500, 120, 38, false},
    {167, 1915, 360, 145, 38, true},  {168, 1480, 150,  95, 38, false},
    {169, 1120, 130, 105, 38, false}, {170, 1110,  70,  40, 38, false},
    {171, 1120, 240,  40, 38, false}, {172,  855, 120,  40, 38, false},
    {173, 1825, 185, 130, 38, true},  {174, 1740, 260,  40, 38, false},
    {175, 1940, 260,  40, 38, false}, {176, 2520, 120, 120, 38, true},
    {177, 1170,  70,  30, 38, false}, {178,   60,  36, 120, 38, true},
    {179, 2520,  50,  90, 38, false},
}};
// clang-format on

inline constexpr int kHintPopisku = 300; // a caption's hint id = its id + 300

// ---------------------------------------------------------------- valve symbols

struct Ventil {
    // Key for VentilC, and matches the name of the regulator whose position is read.
    std::string_view jmeno;
    // The breaker RZVTG is a boolean, mapped to 1 or 0 so that it fits the same open-above-0 rule.
    Cteni poloha;    // per cent; open when above 0
    // Index into kPole, worked out at compile time by Pole(). Only RZVTG has none. V() copies this
    // index into its display step.
    int pole;        // its position field, -1 none
    // In picture coordinates. The kStranaVentilu square centred here is the area refreshed when
    // the symbol changes.
    int x, y;        // symbol centre
    bool vodorovne;  // direction of flow through the symbol
};

// With 13 px on each side of the centre, the RegDoplnPO symbol at (560, 396) refreshes about x
// 547..573 and y 383..409.
inline constexpr int kStranaVentilu = 26; // the square refreshed around a symbol

// clang-format off
inline constexpr std::array<Ventil, 15> kVentily{{
    {"RegDoplnPO",  [](const Blok& b) -> Real { return b.RegDoplnPO.GetPosition(); },  Pole("lblQDopln"),      560, 396, false},
    {"RegOdpustPO", [](const Blok& b) -> Real { return b.RegOdpustPO.GetPosition(); }, Pole("lblQOdpust"),     300, 420, false},
    {"RegQNN",      [](const Blok& b) -> Real { return b.RegQNN.GetPosition(); },      Pole("lblrQNN"),        898, 280, false},
    {"RegQKond",    [](const Blok& b) -> Real { return b.RegQKond.GetPosition(); },    Pole("lblrQKond"),     1421, 428, false},
    {"RegDoplnSO",  [](const Blok& b) -> Real { return b.RegDoplnSO.GetPosition(); },  Pole("lblrQDoplnSO"),  1520, 329, true},
    {"RegOdpustSO", [](const Blok& b) -> Real { return b.RegOdpustSO.GetPosition(); }, Pole("lblrQOdpustSO"), 1481, 492, true},
    {"RegCB0",      [](const Blok& b) -> Real { return b.RegCB0.GetPosition(); },      Pole("lblCB0"),         600, 451, true},
    {"RegCB15",     [](const Blok& b) -> Real { return b.RegCB15.GetPosition(); },     Pole("lblCB15"),        520, 451, true},
    {"RegNTO",      [](const Blok& b) -> Real { return b.RegNTO.GetPosition(); },      Pole("lblrNTO"),       1277, 396, false},
    {"RegVTO",      [](const Blok& b) -> Real { return b.RegVTO.GetPosition(); },      Pole("lblrVTO"),        953, 380, true},
    {"RegTUV",      [](const Blok& b) -> Real { return b.RegTUV.GetPosition(); },      Pole("lblrTUV"),       1183, 332, false},
    {"RegPSA",      [](const Blok& b) -> Real { return b.RegPSA.GetPosition(); },      Pole("lblrPSA"),        910, 100, false},
    {"RegPSK",      [](const Blok& b) -> Real { return b.RegPSK.GetPosition(); },      Pole("lblSOrPSK"),     1063, 240, false},
    {"RegTlakTG",   [](const Blok& b) -> Real { return b.RegTlakTG.GetPosition(); },   Pole("lblSOrRVTG"),    1189,  53, true},
    {"RZVTG",       [](const Blok& b) -> Real { return b.RZVTG ? 1 : 0; },             -1,                    1126,  53, true},
}};
// clang-format on

constexpr int VentilC(std::string_view jmeno)
{
    // Same compile-time lookup as Pole, over the 15 valve rows. The first match wins.
    for (std::size_t i = 0; i < kVentily.size(); ++i)
        if (kVentily[i].jmeno == jmeno)
            return static_cast<int>(i);
    throw "unknown valve";
}

// The pressurizer spray's valve symbol.
inline constexpr int kSprejX = 262, kSprejY = 33;

// ---------------------------------------------------------------- display steps

// One item of a display part: a value field, a valve's field with its symbol,
// or a symbol alone.
struct Krok {
    // Index into kPole, or -1 for a valve drawn without a field.
    int pole;    // -1 none
    // Index into kVentily and into the form's per-valve drawn state (StavKresleni::ventil), which
    // also has 15 slots.
    int ventil;  // -1 none
};

// A display step for a field alone, with no symbol.
constexpr Krok F(std::string_view pole) { return {Pole(pole), -1}; }
// A display step for a valve: its position field together with its symbol. For example
// V("RegDoplnPO") gives {7, 0}, since lblQDopln is row 7 of kPole. For RZVTG the field is -1, so
// the step is the symbol alone.
constexpr Krok V(std::string_view ventil) { return {kVentily[static_cast<std::size_t>(VentilC(ventil))].pole, VentilC(ventil)}; }

// clang-format off
inline constexpr std::array kKrokyPrimarni{
    F("lblPRe"), F("lblPPO"), F("lblTKO"), F("lblTCRe1"), F("lblTCRe2"), F("lblDeltaTCRe"), F("lblHKO"),
    V("RegDoplnPO"), V("RegOdpustPO"),
    F("lblQSprch"), F("lblEOKO"), F("lblnHCC"), F("lblCBO3Po"), F("lblCBO3Dopln"),
    V("RegCB0"), V("RegCB15"),
};

// Its size is deduced from the list, 32 steps. Together with the primary list, each of the 15
// valves appears exactly once, so each symbol belongs to one display part.
inline constexpr std::array kKrokySekundarni{
    F("lblTPG"), F("lblSOpPg"), F("lblSOhNN"), F("lblSOhKond"), F("lblSOTNN"), F("lblSOQPg"), F("lblSOQNV"),
    F("lblSOhPG"), F("lblSOTNV"), F("lblSOQVt"), F("lblSOQNt"), F("lblSOQKond"), F("lblSOTKond"),
    F("lblSOTKond2"), F("lblSOQPSK"), F("lblSOQTuv"), F("lblSOQNTO"), F("lblSOQVTO"), F("lblNTG"),
    V("RegQNN"), V("RegDoplnSO"), V("RegOdpustSO"), V("RegPSK"), V("RegPSA"), V("RegTlakTG"), V("RZVTG"),
    V("RegQKond"), V("RegNTO"), V("RegVTO"), V("RegTUV"),
    F("lblnNC"), F("lblnKC"),
};

// lblNTG is also in the secondary list, so the turbine speed is shown in two display parts of the
// same step.
inline constexpr std::array kKrokyTurbina1{
    F("lblNTG"), F("lblSOWTG"), F("lblSOWElGen"), F("lblSOTCv1"), F("lblSOTCv2"),
};
// clang-format on

// ---------------------------------------------------------------- controls

enum class Druh : std::uint8_t {
    // The table has four of these and three RezimTG buttons, which matches the form's rezimR_ and
    // rezimTG_ arrays of 4 and 3.
    RezimR,     // reactor mode button, group 1: all may be up
    RezimTG,    // turbine mode button, group 6: one always down
    PrepinacAR, // automatic/manual switch: up "A" posts kod1, down "R" posts kod2
    // The shape in the table chooses the arrows' layout: 33 x 16 or 41 x 20 pairs are left and
    // right arrows, and 16 x 33 pairs are up and down.
    Sipky,      // arrow pair: up posts kod1, down kod2
    Tlacitko,   // "+"/"-" button posting kod1
    // These are the only controls that PrepocitejOblastAnimace leaves inside the animation area,
    // because their oval leaves picture corners visible.
    TlacitkoLS, // red oval limit-system button posting kod1
};

// One row per control. The form's ovladace_ holds the widgets in this table's order, so an index
// from OvladacC picks the same control in both.
struct Ovladac {
    std::string_view jmeno;
    // Decides how kod1 and kod2 are read, as given at each kind above.
    Druh druh;
    // Picture coordinates and size on the canvas. Mode buttons and A/R switches are 16 x 16, and
    // the limit-system buttons are 40 x 40.
    int x, y, width, height;
    // Empty for arrow pairs, which draw triangles instead of text.
    const char* popis;      // caption
    // kod2 is 0 for kinds that post only one code (mode buttons, "+"/"-" buttons and limit-system
    // buttons).
    std::uint16_t kod1, kod2;
    // The operator's priority P for all rows except the three limit-system buttons, which have
    // their own.
    std::uint8_t priorita;
    // Tooltip text id, applied by Retranslate.
    int hint;
};

// A short alias that keeps the table rows narrow.
inline constexpr std::uint8_t P = kPrioritaOperator;

// clang-format off
inline constexpr std::array<Ovladac, 50> kOvladace{{
    {"btnRezimR_R",     Druh::RezimR,       86, 422, 16, 16, "R", kRezimR_R, 0, P, 703},
    {"btnRezimR_N",     Druh::RezimR,      102, 422, 16, 16, "N", kRezimR_N, 0, P, 704},
    {"btnRezimR_P",     Druh::RezimR,      118, 422, 16, 16, "P", kRezimR_P, 0, P, 705},
    {"btnRezimR_T",     Druh::RezimR,      134, 422, 16, 16, "T", kRezimR_T, 0, P, 706},
    {"UpDownHRK",       Druh::Sipky,        94, 394, 41, 20, "",  kTyceNahoru, kTyceDolu, P, 716},
    {"btnQSprchAR",     Druh::PrepinacAR,  254,  64, 16, 16, "A", kSprchAuto, kSprchRucne, P, 707},
    {"UpDownQSprch",    Druh::Sipky,       246,  44, 33, 16, "",  kSprchNahoru, kSprchDolu, P, 719},
    {"btnEOKOAR",       Druh::PrepinacAR,  254, 206, 16, 16, "A", kEOKOAuto, kEOKORucne, P, 708},
    {"UpDownEOKO",      Druh::Sipky,       246, 186, 33, 16, "",  kEOKONahoru, kEOKODolu, P, 720},
    {"btnHCCPlus",      Druh::Tlacitko,    409, 326, 16, 16, "+", kHCCPlus, 0, P, 717},
    {"btnHCCMinus",     Druh::Tlacitko,    370, 326, 16, 16, "-", kHCCMinus, 0, P, 718},
    {"btnQDoplnAR",     Druh::PrepinacAR,  624, 390, 16, 16, "A", kDoplnPOAuto, kDoplnPORucne, P, 712},
    {"UpDownQDopln",    Druh::Sipky,       604, 380, 16, 33, "",  kDoplnPONahoru, kDoplnPODolu, P, 711},
    {"UpDownCB15",      Druh::Sipky,       502, 422, 33, 16, "",  kCB15Nahoru, kCB15Dolu, P, 710},
    {"UpDownCB0",       Druh::Sipky,       586, 422, 33, 16, "",  kCB0Nahoru, kCB0Dolu, P, 709},
    {"btnQOdpustAR",    Druh::PrepinacAR,  364, 412, 16, 16, "A", kOdpustPOAuto, kOdpustPORucne, P, 714},
    {"UpDownQOdpust",   Druh::Sipky,       344, 402, 16, 33, "",  kOdpustPONahoru, kOdpustPODolu, P, 713},
    {"btnLSa",          Druh::TlacitkoLS,   54, 450, 40, 40, "LSa", kTlacitkoLSa, 0, kPrioritaLimitA, 700},
    {"btnLSc",          Druh::TlacitkoLS,   94, 450, 40, 40, "LSc", kTlacitkoLSc, 0, kPrioritaLimitC, 701},
    {"btnLSd",          Druh::TlacitkoLS,  134, 450, 40, 40, "LSd", kTlacitkoLSd, 0, kPrioritaLimitD, 702},
    {"btnRezimTG_R",    Druh::RezimTG,    1050,  26, 16, 16, "R", kRezimTG_R, 0, P, 722},
    {"btnRezimTG_N",    Druh::RezimTG,    1066,  26, 16, 16, "N", kRezimTG_N, 0, P, 723},
    {"btnRezimTG_P",    Druh::RezimTG,    1082,  26, 16, 16, "P", kRezimTG_P, 0, P, 724},
    {"btnRZVTGMinus",   Druh::Tlacitko,   1110,  26, 16, 16, "-", kRZVTGMinus, 0, P, 733},
    {"btnRZVTGPlus",    Druh::Tlacitko,   1127,  26, 16, 16, "+", kRZVTGPlus, 0, P, 734},
    {"UpDownRVTG",      Druh::Sipky,      1172,  26, 33, 16, "",  kRVTGNahoru, kRVTGDolu, P, 736},
    {"btnPSAAR",        Druh::PrepinacAR,  928,  94, 16, 16, "A", kPSAAuto, kPSARucne, P, 749},
    {"UpDownPSA",       Druh::Sipky,       952,  84, 16, 33, "",  kPSANahoru, kPSADolu, P, 750},
    {"btnPSKAR",        Druh::PrepinacAR, 1076, 234, 16, 16, "A", kPSKAuto, kPSKRucne, P, 730},
    {"UpDownPSK",       Druh::Sipky,      1096, 224, 16, 33, "",  kPSKNahoru, kPSKDolu, P, 738},
    {"btnQNNAR",        Druh::PrepinacAR,  916, 286, 16, 16, "A", kQNNAuto, kQNNRucne, P, 721},
    {"UpDownQNN",       Druh::Sipky,       936, 278, 16, 33, "",  kQNNNahoru, kQNNDolu, P, 735},
    {"UpDownVTO",       Druh::Sipky,       937, 393, 33, 16, "",  kVTONahoru, kVTODolu, P, 742},
    {"btnNCPlus",       Druh::Tlacitko,   1020, 498, 16, 16, "+", kNCPlus, 0, P, 725},
    {"btnNCMinus",      Druh::Tlacitko,    986, 498, 16, 16, "-", kNCMinus, 0, P, 726},
    {"UpDownTUV",       Druh::Sipky,      1195, 316, 16, 33, "",  kTUVNahoru, kTUVDolu, P, 743},
    {"UpDownNTO",       Druh::Sipky,      1289, 380, 16, 33, "",  kNTONahoru, kNTODolu, P, 741},
    {"btnKCPlus",       Druh::Tlacitko,   1441, 370, 16, 16, "+", kKCPlus, 0, P, 727},
    {"btnKCMinus",      Druh::Tlacitko,   1441, 394, 16, 16, "-", kKCMinus, 0, P, 728},
    {"btnQKondAR",      Druh::PrepinacAR, 1433, 422, 16, 16, "A", kQKondAuto, kQKondRucne, P, 729},
    {"UpDownQKond",     Druh::Sipky,      1451, 412, 16, 33, "",  kQKondNahoru, kQKondDolu, P, 737},
    {"btnQDoplnSOAR",   Druh::PrepinacAR, 1484, 339, 16, 16, "A", kDoplnSOAuto, kDoplnSORucne, P, 731},
    {"UpDownQDoplnSO",  Druh::Sipky,      1503, 339, 33, 16, "",  kDoplnSONahoru, kDoplnSODolu, P, 739},
    {"btnQOdpustSOAR",  Druh::PrepinacAR, 1445, 502, 16, 16, "A", kOdpustSOAuto, kOdpustSORucne, P, 732},
    {"UpDownQOdpustSO", Druh::Sipky,      1464, 502, 33, 16, "",  kOdpustSONahoru, kOdpustSODolu, P, 740},
    {"btnGenVypMinus",  Druh::Tlacitko,   1755, 230, 16, 16, "-", kGenVypMinus, 0, P, 747},
    {"btnGenVypPlus",   Druh::Tlacitko,   1775, 230, 16, 16, "+", kGenVypPlus, 0, P, 746},
    {"btnCHCMinus",     Druh::Tlacitko,   2100, 510, 16, 16, "-", kCHCMinus, 0, P, 745},
    {"btnCHCPlus",      Druh::Tlacitko,   2141, 510, 16, 16, "+", kCHCPlus, 0, P, 744},
    {"UpDownTAtm",      Druh::Sipky,      2560, 450, 33, 16, "",  kTAtmNahoru, kTAtmDolu, P, 748},
}};
// clang-format on

constexpr int OvladacC(std::string_view jmeno)
{
    // Same compile-time lookup over the 50 control rows. It is used below so that each A/R switch
    // refers to its control by name.
    for (std::size_t i = 0; i < kOvladace.size(); ++i)
        if (kOvladace[i].jmeno == jmeno)
            return static_cast<int>(i);
    // Like the other lookups, this makes a misspelled control name fail the constant evaluation of
    // the tables that use it.
    throw "unknown control";
}

// The hint ids of the cluster-group grid and the blinking LED, which have no table row of their
// own; Retranslate uses them.
inline constexpr int kHintGridHRK = 715;
inline constexpr int kHintActiveLed = 751;

// The A/R switches and what they show, in the order of each display part.
using CteniAutomatu = bool (*)(const Blok&);

// Pairs an A/R switch with the reader that tells whether its regulator or stepper now runs in
// automatic.
struct Prepinac {
    // Index into kOvladace, found by OvladacC at compile time.
    int ovladac;
    // A captureless lambda converted to a function pointer, like Cteni for the fields.
    CteniAutomatu automat;
};

// clang-format off
inline constexpr std::array kPrepinacePrimarni{
    Prepinac{OvladacC("btnQSprchAR"),  [](const Blok& b) { return b.StepSprch.IsAuto(); }},
    Prepinac{OvladacC("btnEOKOAR"),    [](const Blok& b) { return b.StepEOKO.IsAuto(); }},
    Prepinac{OvladacC("btnQDoplnAR"),  [](const Blok& b) { return b.RegDoplnPO.IsAuto(); }},
    Prepinac{OvladacC("btnQOdpustAR"), [](const Blok& b) { return b.RegOdpustPO.IsAuto(); }},
};

// With the four primary switches, these six cover all ten PrepinacAR rows of kOvladace, each once.
inline constexpr std::array kPrepinaceSekundarni{
    Prepinac{OvladacC("btnQNNAR"),       [](const Blok& b) { return b.RegQNN.IsAuto(); }},
    Prepinac{OvladacC("btnQDoplnSOAR"),  [](const Blok& b) { return b.RegDoplnSO.IsAuto(); }},
    Prepinac{OvladacC("btnQOdpustSOAR"), [](const Blok& b) { return b.RegOdpustSO.IsAuto(); }},
    Prepinac{OvladacC("btnPSKAR"),       [](const Blok& b) { return b.RegPSK.IsAuto(); }},
    Prepinac{OvladacC("btnQKondAR"),     [](const Blok& b) { return b.RegQKond.IsAuto(); }},
    Prepinac{OvladacC("btnPSAAR"),       [](const Blok& b) { return b.RegPSA.IsAuto(); }},
};
// clang-format on

} // namespace jaderna::schema
