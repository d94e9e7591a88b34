// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/EventCalendar.h"

#include "control/Blok.h"
#include "control/KodyUdalosti.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <string>
#include <variant>

namespace jaderna {

namespace {

// --- regulators and stage switches: auto, manual, +step, -step -------------------

enum class Ovladac : std::uint8_t {
    Sprch, EOKO, DoplnPO, CB15, CB0, OdpustPO, QNN, QKond, OdpustSO, DoplnSO, PSK, NTO, VTO, TUV, PSA,
};
enum class Ukon : std::uint8_t { Auto, Rucne, Nahoru, Dolu };

struct PrikazOvladace {
    std::uint16_t kod;
    Ovladac ovladac;
    Ukon ukon;
};

// The buttons "AR" switch a regulator between automatic and manual (first code
// automatic); the arrows "UpDown" step it (first code up).
constexpr std::array kOvladace{
    PrikazOvladace{kSprchAuto, Ovladac::Sprch, Ukon::Auto},    PrikazOvladace{kSprchRucne, Ovladac::Sprch, Ukon::Rucne},
    PrikazOvladace{kSprchNahoru, Ovladac::Sprch, Ukon::Nahoru},  PrikazOvladace{kSprchDolu, Ovladac::Sprch, Ukon::Dolu},
    PrikazOvladace{kEOKOAuto, Ovladac::EOKO, Ukon::Auto},     PrikazOvladace{kEOKORucne, Ovladac::EOKO, Ukon::Rucne},
    PrikazOvladace{kEOKONahoru, Ovladac::EOKO, Ukon::Nahoru},   PrikazOvladace{kEOKODolu, Ovladac::EOKO, Ukon::Dolu},
    PrikazOvladace{kDoplnPOAuto, Ovladac::DoplnPO, Ukon::Auto},  PrikazOvladace{kDoplnPORucne, Ovladac::DoplnPO, Ukon::Rucne},
    PrikazOvladace{kDoplnPONahoru, Ovladac::DoplnPO, Ukon::Nahoru}, PrikazOvladace{kDoplnPODolu, Ovladac::DoplnPO, Ukon::Dolu},
    PrikazOvladace{kCB15Nahoru, Ovladac::CB15, Ukon::Nahoru},   PrikazOvladace{kCB15Dolu, Ovladac::CB15, Ukon::Dolu},
    PrikazOvladace{kCB0Nahoru, Ovladac::CB0, Ukon::Nahoru},    PrikazOvladace{kCB0Dolu, Ovladac::CB0, Ukon::Dolu},
    PrikazOvladace{kOdpustPOAuto, Ovladac::OdpustPO, Ukon::Auto}, PrikazOvladace{kOdpustPORucne, Ovladac::OdpustPO, Ukon::Rucne},
    PrikazOvladace{kOdpustPONahoru, Ovladac::OdpustPO, Ukon::Nahoru}, PrikazOvladace{kOdpustPODolu, Ovladac::OdpustPO, Ukon::Dolu},
    PrikazOvladace{kQNNAuto, Ovladac::QNN, Ukon::Auto},      PrikazOvladace{kQNNRucne, Ovladac::QNN, Ukon::Rucne},
    PrikazOvladace{kQNNNahoru, Ovladac::QNN, Ukon::Nahoru},    PrikazOvladace{kQNNDolu, Ovladac::QNN, Ukon::Dolu},
    PrikazOvladace{kQKondAuto, Ovladac::QKond, Ukon::Auto},    PrikazOvladace{kQKondRucne, Ovladac::QKond, Ukon::Rucne},
    PrikazOvladace{kQKondNahoru, Ovladac::QKond, Ukon::Nahoru},  PrikazOvladace{kQKondDolu, Ovladac::QKond, Ukon::Dolu},
    PrikazOvladace{kOdpustSOAuto, Ovladac::OdpustSO, Ukon::Auto}, PrikazOvladace{kOdpustSORucne, Ovladac::OdpustSO, Ukon::Rucne},
    PrikazOvladace{kOdpustSONahoru, Ovladac::OdpustSO, Ukon::Nahoru}, PrikazOvladace{kOdpustSODolu, Ovladac::OdpustSO, Ukon::Dolu},
    PrikazOvladace{kDoplnSOAuto, Ovladac::DoplnSO, Ukon::Auto},  PrikazOvladace{kDoplnSORucne, Ovladac::DoplnSO, Ukon::Rucne},
    PrikazOvladace{kDoplnSONahoru, Ovladac::DoplnSO, Ukon::Nahoru}, PrikazOvladace{kDoplnSODolu, Ovladac::DoplnSO, Ukon::Dolu},
    PrikazOvladace{kPSKAuto, Ovladac::PSK, Ukon::Auto},      PrikazOvladace{kPSKRucne, Ovladac::PSK, Ukon::Rucne},
    PrikazOvladace{kPSKNahoru, Ovladac::PSK, Ukon::Nahoru},    PrikazOvladace{kPSKDolu, Ovladac::PSK, Ukon::Dolu},
    PrikazOvladace{kNTONahoru, Ovladac::NTO, Ukon::Nahoru},    PrikazOvladace{kNTODolu, Ovladac::NTO, Ukon::Dolu},
    PrikazOvladace{kVTONahoru, Ovladac::VTO, Ukon::Nahoru},    PrikazOvladace{kVTODolu, Ovladac::VTO, Ukon::Dolu},
    PrikazOvladace{kTUVNahoru, Ovladac::TUV, Ukon::Nahoru},    PrikazOvladace{kTUVDolu, Ovladac::TUV, Ukon::Dolu},
    PrikazOvladace{kPSAAuto, Ovladac::PSA, Ukon::Auto},      PrikazOvladace{kPSARucne, Ovladac::PSA, Ukon::Rucne},
    PrikazOvladace{kPSANahoru, Ovladac::PSA, Ukon::Nahoru},    PrikazOvladace{kPSADolu, Ovladac::PSA, Ukon::Dolu},
};

using Cil = std::variant<TRegulator*, TStepControl*>;

Cil Najdi(Blok& b, Ovladac o)
{
    switch (o) {
    case Ovladac::Sprch: return &b.StepSprch;
    case Ovladac::EOKO: return &b.StepEOKO;
    case Ovladac::DoplnPO: return &b.RegDoplnPO;
    case Ovladac::CB15: return &b.RegCB15;
    case Ovladac::CB0: return &b.RegCB0;
    case Ovladac::OdpustPO: return &b.RegOdpustPO;
    case Ovladac::QNN: return &b.RegQNN;
    case Ovladac::QKond: return &b.RegQKond;
    case Ovladac::OdpustSO: return &b.RegOdpustSO;
    case Ovladac::DoplnSO: return &b.RegDoplnSO;
    case Ovladac::PSK: return &b.RegPSK;
    case Ovladac::NTO: return &b.RegNTO;
    case Ovladac::VTO: return &b.RegVTO;
    case Ovladac::TUV: return &b.RegTUV;
    case Ovladac::PSA: return &b.RegPSA;
    }
    return static_cast<TRegulator*>(nullptr);
}

// Regulators and stage switches share these four operations; the steps are
// ignored by the object itself while it is in automatic.
template <class T>
void Ovladej(T& o, Ukon u)
{
    switch (u) {
    case Ukon::Auto: o.SetAuto(); break;
    case Ukon::Rucne: o.SetManual(); break;
    case Ukon::Nahoru: o.StepUp(); break;
    case Ukon::Dolu: o.StepDown(); break;
    }
}

// --- pump groups: start one / stop one --------------------------------------------

struct PrikazCerpadel {
    std::uint16_t kod;
    TCerpadla Blok::*skupina;
    bool zapni;
};

constexpr std::array kCerpadla{
    PrikazCerpadel{kHCCPlus, &Blok::CerpadlaHCC, true}, PrikazCerpadel{kHCCMinus, &Blok::CerpadlaHCC, false},
    PrikazCerpadel{kNCPlus, &Blok::CerpadlaNC, true},  PrikazCerpadel{kNCMinus, &Blok::CerpadlaNC, false},
    PrikazCerpadel{kKCPlus, &Blok::CerpadlaKC, true},  PrikazCerpadel{kKCMinus, &Blok::CerpadlaKC, false},
    PrikazCerpadel{kCHCPlus, &Blok::CerpadlaCHC, true}, PrikazCerpadel{kCHCMinus, &Blok::CerpadlaCHC, false},
};

// --- regulation modes ---------------------------------------------------------------

struct PrikazRezimu {
    std::uint16_t kod;
    bool reaktor; // true: reactor mode, false: turbine mode
    std::uint8_t rezim;
};

constexpr std::array kRezimy{
    PrikazRezimu{kRezimR_R, true, TRegulatorBloku::RucniR},
    PrikazRezimu{kRezimR_N, true, TRegulatorBloku::VykonR},
    PrikazRezimu{kRezimR_P, true, TRegulatorBloku::TlakR},
    PrikazRezimu{kRezimR_T, true, TRegulatorBloku::TeplotaR},
    PrikazRezimu{kRezimTG_R, false, TRegulatorBloku::RucniTG},
    PrikazRezimu{kRezimTG_N, false, TRegulatorBloku::VykonTG},
    PrikazRezimu{kRezimTG_P, false, TRegulatorBloku::TlakTG},
};

// --- the generator breaker ------------------------------------------------------------

constexpr Real kOtackyFazovaniMin = 2970; // 1/min, breaker may close from here
constexpr Real kOtackyFazovaniMax = 3030; // 1/min, up to here (both included)

constexpr std::uint16_t kTextPrifazovan = 301;
constexpr std::uint16_t kTextFazovaniZakazano = 302;
constexpr std::uint16_t kTextVypinacVypnut = 303;
constexpr std::uint16_t kTextPricinaZpetnyVykon = 304; // " - příčinou je zpětná watová ochrana"
constexpr std::uint16_t kTextPricinaOchranaTG = 305;   // " - příčinou je ochrana turbíny"
constexpr std::uint16_t kTextPricinaRucne = 306;       // " - ručním zásahem"

// Cause text of an opened breaker by the priority of the event that opened it.
struct PricinaVypnuti {
    std::uint8_t priorita;
    std::uint16_t text;
};
constexpr std::array kPricinyVypnuti{
    PricinaVypnuti{kPrioritaOchranaTG, kTextPricinaOchranaTG},
    PricinaVypnuti{kPrioritaZpetnyVykon, kTextPricinaZpetnyVykon},
    PricinaVypnuti{kPrioritaOperator, kTextPricinaRucne},
};

void ZapniVypinac(Blok& b)
{
    if (b.GenVyp)
        return;
    RunOutput& out = b.Out();
    if (kOtackyFazovaniMin <= b.nTG && b.nTG <= kOtackyFazovaniMax) {
        b.GenVyp = true;
        const std::string text = out.LangStr(kTextPrifazovan);
        out.Zprava(text, kBarvaZprava, kTextPrifazovan);
        out.PridejRadek(text);
    } else {
        out.Zprava(out.LangStr(kTextFazovaniZakazano), kBarvaZprava, kTextFazovaniZakazano);
    }
}

// An event of a priority that none of the known posters uses (only the slave
// could send one) still opens the breaker; it is reported without a cause
// rather than with a cause that may be wrong.
void VypniVypinac(Blok& b, std::uint8_t priorita)
{
    if (!b.GenVyp)
        return;
    b.GenVyp = false;
    RunOutput& out = b.Out();
    const std::string vypnut = out.LangStr(kTextVypinacVypnut);
    out.Zprava(vypnut, kBarvaZprava, kTextVypinacVypnut);
    const auto pricina = std::find_if(kPricinyVypnuti.begin(), kPricinyVypnuti.end(),
                                      [&](const PricinaVypnuti& p) { return p.priorita == priorita; });
    if (pricina == kPricinyVypnuti.end()) {
        out.PridejRadek(vypnut);
        return;
    }
    const std::string text = out.LangStr(pricina->text);
    out.Zprava(text, kBarvaZprava, pricina->text);
    out.PridejRadek(vypnut + text);
}

// --- the remaining commands, one function each ---------------------------------------

constexpr Real kTAtmMax = 29; // C, highest temperature the up arrow starts from
constexpr Real kTAtmMin = -19; // C, lowest temperature the down arrow starts from

void Nic(Blok&, const TEvent&) {}

struct ZvlastniPrikaz {
    std::uint16_t kod;
    void (*proved)(Blok&, const TEvent&);
};

constexpr std::array kZvlastni{
    // Rods: the operator's arrows act only in manual reactor mode.
    ZvlastniPrikaz{kTyceNahoru, [](Blok& b, const TEvent&) { b.RegulatorR.ManualOut(b); }},
    ZvlastniPrikaz{kTyceDolu, [](Blok& b, const TEvent&) { b.RegulatorR.ManualIn(b); }},
    // Rods by the limit system: C, D, A.
    ZvlastniPrikaz{kTyceZasunPracovni, [](Blok& b, const TEvent&) { b.RegulatorR.InsertWorkingGroup(); }},
    ZvlastniPrikaz{kTyceZasunVse, [](Blok& b, const TEvent&) { b.RegulatorR.InsertAll(); }},
    ZvlastniPrikaz{kTyceKrokDolu, [](Blok& b, const TEvent&) { b.RegulatorR.MoveIn(); }},
    // The buttons of the limit system and the turbine protection are consumed
    // by their owners before the calendar runs; one that arrives later does
    // nothing here.
    ZvlastniPrikaz{kTlacitkoLSa, Nic},
    ZvlastniPrikaz{kTlacitkoLSc, Nic},
    ZvlastniPrikaz{kTlacitkoLSd, Nic},
    ZvlastniPrikaz{kRZVTGMinus, Nic},
    // The turbine control valve: both regulators, pressure mode first.
    ZvlastniPrikaz{kRVTGNahoru, [](Blok& b, const TEvent&) { b.RegTlakTG.StepUp(); b.RegVykonTG.StepUp(); }},
    ZvlastniPrikaz{kRVTGDolu, [](Blok& b, const TEvent&) { b.RegTlakTG.StepDown(); b.RegVykonTG.StepDown(); }},
    // The quick-closing valve.
    ZvlastniPrikaz{kRZVTGPlus, [](Blok& b, const TEvent&) { b.RZVTG = true; }},
    ZvlastniPrikaz{kRZVTGZavri, [](Blok& b, const TEvent&) { b.RZVTG = false; }},
    // The generator breaker.
    ZvlastniPrikaz{kGenVypPlus, [](Blok& b, const TEvent&) { ZapniVypinac(b); }},
    ZvlastniPrikaz{kGenVypMinus, [](Blok& b, const TEvent& e) { VypniVypinac(b, e.Priority); }},
    // Ambient temperature, kept within -20 .. 30 C.
    ZvlastniPrikaz{kTAtmNahoru, [](Blok& b, const TEvent&) { if (b.TAtm <= kTAtmMax) b.TAtm += 1; }},
    ZvlastniPrikaz{kTAtmDolu, [](Blok& b, const TEvent&) { if (b.TAtm >= kTAtmMin) b.TAtm -= 1; }},
    // The protocol window.
    ZvlastniPrikaz{kZobrazProtokol, [](Blok& b, const TEvent&) { b.Out().ShowProtocol(); }},
};

template <class Tabulka>
auto Radek(const Tabulka& tabulka, std::uint16_t kod)
{
    return std::find_if(tabulka.begin(), tabulka.end(), [&](const auto& r) { return r.kod == kod; });
}

// Every code has one row in exactly one of the tables.
constexpr bool KodyJednoznacne()
{
    std::array<std::uint16_t, kOvladace.size() + kCerpadla.size() + kRezimy.size() + kZvlastni.size()> kody{};
    std::size_t n = 0;
    for (const auto& r : kOvladace) kody[n++] = r.kod;
    for (const auto& r : kCerpadla) kody[n++] = r.kod;
    for (const auto& r : kRezimy) kody[n++] = r.kod;
    for (const auto& r : kZvlastni) kody[n++] = r.kod;
    std::sort(kody.begin(), kody.end());
    return std::adjacent_find(kody.begin(), kody.end()) == kody.end() && kody.front() != 0;
}
static_assert(KodyJednoznacne());

void Proved(Blok& b, const TEvent& e)
{
    const std::uint16_t kod = e.EventCode;
    if (const auto r = Radek(kOvladace, kod); r != kOvladace.end()) {
        std::visit([&](auto* o) { Ovladej(*o, r->ukon); }, Najdi(b, r->ovladac));
    } else if (const auto c = Radek(kCerpadla, kod); c != kCerpadla.end()) {
        TCerpadla& skupina = b.*(c->skupina);
        if (c->zapni)
            skupina.Zapni(b.CasSimulace);
        else
            skupina.Vypni(false, b.CasSimulace);
    } else if (const auto m = Radek(kRezimy, kod); m != kRezimy.end()) {
        if (m->reaktor)
            b.RegulatorBloku.SetRezimR(b, m->rezim);
        else
            b.RegulatorBloku.SetRezimTG(b, m->rezim);
    } else if (const auto z = Radek(kZvlastni, kod); z != kZvlastni.end()) {
        z->proved(b, e);
    } else {
        b.Out().ZapisChybu("Unknown EventCode: " + std::to_string(kod));
    }
}

bool Drive(const TEvent& a, const TEvent& b)
{
    if (a.Time != b.Time)
        return a.Time < b.Time;
    return a.Priority < b.Priority;
}

} // namespace

void TEventCalendar::Add(std::uint16_t code, std::uint8_t priority, Real time)
{
    // An event without a time (NaN, from a garbled slave frame) is never due
    // and would break the ordering: it is not taken.
    if (std::isnan(time))
        return;
    TEvent e;
    e.Time = time;
    e.EventCode = code;
    e.Priority = priority;
    // Behind every event that is not later: the list stays sorted, and events
    // of equal time and priority keep the order they were posted in.
    const auto kam = std::upper_bound(Udalosti_.begin(), Udalosti_.end(), e, Drive);
    Udalosti_.insert(kam, e);
}

std::uint16_t TEventCalendar::Consume(std::uint16_t code)
{
    std::uint16_t pocet = 0;
    for (auto& e : Udalosti_) {
        if (e.EventCode == code) {
            e.EventCode = 0;
            ++pocet;
        }
    }
    return pocet;
}

void TEventCalendar::Process(Blok& b)
{
    // An event may post new ones while it is carried out: always take the
    // current first event.
    while (!Udalosti_.empty()) {
        const TEvent e = Udalosti_.front();
        Udalosti_.erase(Udalosti_.begin());
        if (!(e.Time <= b.CasSimulace) || e.EventCode == 0)
            continue;
        b.Out().RestartInactivityTimer();
        Proved(b, e);
    }
}

std::vector<std::uint16_t> IdyZpravVypinace()
{
    std::vector<std::uint16_t> ids{kTextPrifazovan, kTextFazovaniZakazano, kTextVypinacVypnut};
    for (const PricinaVypnuti& p : kPricinyVypnuti)
        ids.push_back(p.text);
    return ids;
}

} // namespace jaderna
