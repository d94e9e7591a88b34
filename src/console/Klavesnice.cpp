// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "console/Klavesnice.h"

#include "control/KodyUdalosti.h"
#include "core/Rozhrani.h"

#include <algorithm>

namespace jaderna {

namespace {

using A = AkceKlavesy;

// Virtual key codes; the comment shows the key on a US keyboard.
constexpr auto kKlavesy = std::to_array<RadekKlavesy>({
    {27, A::Konec},                                   // Esc
    {48, A::Prikaz, kTyceDolu},                       // 0: control rods down
    {96, A::Prikaz, kTyceDolu},                       // keypad 0
    {57, A::Prikaz, kTyceNahoru},                     // 9: control rods up
    {105, A::Prikaz, kTyceNahoru},                    // keypad 9
    {49, A::Nic}, {50, A::Nic}, {51, A::Nic}, {52, A::Nic}, // 1..4
    {53, A::Nic}, {54, A::Nic}, {55, A::Nic}, {56, A::Nic}, // 5..8
    {86, A::Nic},                                     // V
    {89, A::Nic},                                     // Y
    {100, A::Nic},                                    // keypad 4
    {106, A::Nic},                                    // keypad *
    {119, A::Nic},                                    // F8
    {187, A::Nic},                                    // =
    {189, A::Nic},                                    // -
    {191, A::Nic},                                    // /
    {220, A::Nic},                                    // backslash
    {80, A::Prikaz, kRezimTG_P},                      // P: turbine mode P
    {87, A::Prikaz, kRezimTG_N},                      // W: turbine mode N
    {90, A::Prikaz, kRezimTG_R},                      // Z: turbine mode R
    {88, A::Protokol},                                // X
    {97, A::Prikaz, kTlacitkoLSa, kPrioritaLimitA},   // keypad 1: btnLSa
    {98, A::Prikaz, kTlacitkoLSc, kPrioritaLimitC},   // keypad 2: btnLSc
    {99, A::Prikaz, kTlacitkoLSd, kPrioritaLimitD},   // keypad 3: btnLSd
    {101, A::Prikaz, kRezimR_R},                      // keypad 5: reactor mode R
    {102, A::Prikaz, kRezimR_N},                      // keypad 6: N
    {103, A::Prikaz, kRezimR_P},                      // keypad 7: P
    {104, A::Prikaz, kRezimR_T},                      // keypad 8: T
    {107, A::Plus},                                   // keypad +
    {109, A::Minus},                                  // keypad -
    {111, A::Prepinac},                               // keypad /
    {112, A::Start},                                  // F1
    {113, A::Pauza},                                  // F2
    {114, A::Stop},                                   // F3
    {115, A::DalsiGraf},                              // F4
    {116, A::ZpravaSlave, 102},                       // F5
    {117, A::Schema},                                 // F6
    {118, A::ZpravaSlave, 103},                       // F7
    {120, A::RolujVlevo},                             // F9
    {121, A::RolujVpravo},                            // F10
    {122, A::ZpravaSlave, 100},                       // F11
    {123, A::ZpravaSlave, 101},                       // F12
    {186, A::Prikaz, kRZVTGMinus},                    // ; turbine stop valve "-"
    {222, A::Prikaz, kRZVTGPlus},                     // ' turbine stop valve "+"
    {188, A::Prikaz, kRVTGDolu},                      // , turbine control valve down
    {190, A::Prikaz, kRVTGNahoru},                    // . turbine control valve up
    {219, A::Prikaz, kGenVypMinus},                   // [ generator breaker off
    {221, A::Prikaz, kGenVypPlus},                    // ] generator breaker on
});

// Records 0..20: key, left, top, width, height in picture coordinates, the
// A/R switch's automatic code (0 none), keypad "+" and "-".
constexpr std::array<SkupinaOvladani, kPocetSkupin + 1> kSkupiny{{
    /*  0 */ {0, 0, 0, 0, 0, 0, 0, 0},
    /*  1 Q primary make-up          */ {'Q', 642, 392, 56, 45, kDoplnPOAuto, kDoplnPONahoru, kDoplnPODolu},
    /*  2 O primary let-down         */ {'O', 382, 414, 56, 45, kOdpustPOAuto, kOdpustPONahoru, kOdpustPODolu},
    /*  3 R pressurizer spray        */ {'R', 255, 83, 44, 41, kSprchAuto, kSprchNahoru, kSprchDolu},
    /*  4 E pressurizer heaters      */ {'E', 256, 224, 44, 41, kEOKOAuto, kEOKONahoru, kEOKODolu},
    /*  5 H main circulation pumps   */ {'H', 354, 327, 60, 28, 0, kHCCPlus, kHCCMinus},
    /*  6 B boric-acid make-up       */ {'B', 487, 423, 50, 24, 0, kCB15Nahoru, kCB15Dolu},
    /*  7 N clean-condensate make-up */ {'N', 621, 423, 50, 24, 0, kCB0Nahoru, kCB0Dolu},
    /*  8 A steam dump to atmosphere */ {'A', 931, 77, 50, 56, kPSAAuto, kPSANahoru, kPSADolu},
    /*  9 K feedwater valve          */ {'K', 918, 306, 50, 56, kQNNAuto, kQNNNahoru, kQNNDolu},
    /* 10 L steam to the HP heater   */ {'L', 948, 411, 50, 56, 0, kVTONahoru, kVTODolu},
    /* 11 G feedwater pumps          */ {'G', 1005, 500, 50, 56, 0, kNCPlus, kNCMinus},
    /* 12 U steam to feedwater tank  */ {'U', 1216, 348, 50, 56, 0, kTUVNahoru, kTUVDolu},
    /* 13 S steam dump to condenser  */ {'S', 1080, 252, 50, 56, kPSKAuto, kPSKNahoru, kPSKDolu},
    /* 14 M steam to the LP heater   */ {'M', 1290, 364, 50, 56, 0, kNTONahoru, kNTODolu},
    /* 15 D secondary make-up        */ {'D', 1542, 340, 50, 56, kDoplnSOAuto, kDoplnSONahoru, kDoplnSODolu},
    /* 16 F secondary let-down       */ {'F', 1502, 502, 50, 56, kOdpustSOAuto, kOdpustSONahoru, kOdpustSODolu},
    /* 17 I condensate pumps         */ {'I', 1463, 385, 50, 56, 0, kKCPlus, kKCMinus},
    /* 18 J condensate valve         */ {'J', 1474, 422, 50, 56, kQKondAuto, kQKondNahoru, kQKondDolu},
    /* 19 C cooling pumps            */ {'C', 2123, 511, 50, 56, 0, kCHCPlus, kCHCMinus},
    /* 20 T ambient temperature      */ {'T', 2570, 476, 50, 56, 0, kTAtmNahoru, kTAtmDolu},
}};

const RadekKlavesy* NajdiKlavesu(std::uint16_t key)
{
    const auto it = std::find_if(kKlavesy.begin(), kKlavesy.end(),
                                 [key](const RadekKlavesy& r) { return r.klavesa == key; });
    return it == kKlavesy.end() ? nullptr : &*it;
}

// Step 2 for a key the key table does not list: select the group of the key.
void VyberSkupinu(std::uint16_t key, ConsoleState& s)
{
    for (int k = 1; k <= kPocetSkupin; ++k) {
        if (kSkupiny[static_cast<std::size_t>(k)].klavesa == key) {
            s.PredchoziSkupina = s.AktivniSkupina;
            s.AktivniSkupina = static_cast<std::uint16_t>(k);
            return;
        }
    }
}

void Proved(const RadekKlavesy& r, const SkupinaOvladani& skupina, CilKlavesnice& cil)
{
    switch (r.akce) {
    case A::Nic: break;
    case A::Prikaz: cil.PostCommand(r.kod, r.priorita); break;
    case A::Konec: cil.Konec(); break;
    case A::Start: cil.Start(); break;
    case A::Pauza: cil.Pauza(); break;
    case A::Stop: cil.Stop(); break;
    case A::DalsiGraf: cil.DalsiGraf(); break;
    case A::Schema: cil.Schema(); break;
    case A::Protokol: cil.Protokol(); break;
    case A::Plus:
        if (skupina.plus != 0)
            cil.PostCommand(skupina.plus, kPrioritaOperator);
        break;
    case A::Minus:
        if (skupina.minus != 0)
            cil.PostCommand(skupina.minus, kPrioritaOperator);
        break;
    case A::Prepinac:
        if (skupina.prepinacAuto != 0)
            cil.ToggleARSwitch(skupina.prepinacAuto);
        break;
    case A::RolujVlevo: {
        const int p = cil.ScrollPosition();
        cil.ScrollScheme(p >= kKrokRolovani ? p - kKrokRolovani : p);
        break;
    }
    case A::RolujVpravo: {
        const int p = cil.ScrollPosition();
        cil.ScrollScheme(kRozsahRolovani - kKrokRolovani >= p ? p + kKrokRolovani : p);
        break;
    }
    case A::ZpravaSlave: cil.SendCommMessage(kZpravaParametr, r.kod); break;
    }
}

} // namespace

std::span<const RadekKlavesy> TabulkaKlaves()
{
    return kKlavesy;
}

std::span<const SkupinaOvladani, kPocetSkupin + 1> SkupinyOvladani()
{
    return kSkupiny;
}

void DispatchKey(std::uint16_t key, ConsoleState& s, CilKlavesnice& cil)
{
    cil.RestartInactivity();

    // The selected group (1..20; a value out of range acts on no group).
    const SkupinaOvladani& skupina =
        kSkupiny[s.AktivniSkupina <= kPocetSkupin ? s.AktivniSkupina : 0];
    if (const RadekKlavesy* r = NajdiKlavesu(key))
        Proved(*r, skupina, cil);
    else
        VyberSkupinu(key, s);

    if (s.AktivniSkupina != s.PredchoziSkupina && s.AktivniSkupina <= kPocetSkupin) {
        const SkupinaOvladani& nova = kSkupiny[s.AktivniSkupina];
        cil.PlaceActiveLed(nova.left, nova.top);
        s.PredchoziSkupina = s.AktivniSkupina;
    }
}

} // namespace jaderna
