#include "control/EventCalendar.h"

#include "control/Blok.h"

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
    PrikazOvladace{1030, Ovladac::Sprch, Ukon::Auto},    PrikazOvladace{1031, Ovladac::Sprch, Ukon::Rucne},
    PrikazOvladace{1032, Ovladac::Sprch, Ukon::Nahoru},  PrikazOvladace{1033, Ovladac::Sprch, Ukon::Dolu},
    PrikazOvladace{1040, Ovladac::EOKO, Ukon::Auto},     PrikazOvladace{1041, Ovladac::EOKO, Ukon::Rucne},
    PrikazOvladace{1042, Ovladac::EOKO, Ukon::Nahoru},   PrikazOvladace{1043, Ovladac::EOKO, Ukon::Dolu},
    PrikazOvladace{1050, Ovladac::DoplnPO, Ukon::Auto},  PrikazOvladace{1051, Ovladac::DoplnPO, Ukon::Rucne},
    PrikazOvladace{1052, Ovladac::DoplnPO, Ukon::Nahoru}, PrikazOvladace{1053, Ovladac::DoplnPO, Ukon::Dolu},
    PrikazOvladace{1054, Ovladac::CB15, Ukon::Nahoru},   PrikazOvladace{1055, Ovladac::CB15, Ukon::Dolu},
    PrikazOvladace{1056, Ovladac::CB0, Ukon::Nahoru},    PrikazOvladace{1057, Ovladac::CB0, Ukon::Dolu},
    PrikazOvladace{1060, Ovladac::OdpustPO, Ukon::Auto}, PrikazOvladace{1061, Ovladac::OdpustPO, Ukon::Rucne},
    PrikazOvladace{1062, Ovladac::OdpustPO, Ukon::Nahoru}, PrikazOvladace{1063, Ovladac::OdpustPO, Ukon::Dolu},
    PrikazOvladace{2020, Ovladac::QNN, Ukon::Auto},      PrikazOvladace{2021, Ovladac::QNN, Ukon::Rucne},
    PrikazOvladace{2022, Ovladac::QNN, Ukon::Nahoru},    PrikazOvladace{2023, Ovladac::QNN, Ukon::Dolu},
    PrikazOvladace{2030, Ovladac::QKond, Ukon::Auto},    PrikazOvladace{2031, Ovladac::QKond, Ukon::Rucne},
    PrikazOvladace{2032, Ovladac::QKond, Ukon::Nahoru},  PrikazOvladace{2033, Ovladac::QKond, Ukon::Dolu},
    PrikazOvladace{2040, Ovladac::OdpustSO, Ukon::Auto}, PrikazOvladace{2041, Ovladac::OdpustSO, Ukon::Rucne},
    PrikazOvladace{2042, Ovladac::OdpustSO, Ukon::Nahoru}, PrikazOvladace{2043, Ovladac::OdpustSO, Ukon::Dolu},
    PrikazOvladace{2050, Ovladac::DoplnSO, Ukon::Auto},  PrikazOvladace{2051, Ovladac::DoplnSO, Ukon::Rucne},
    PrikazOvladace{2052, Ovladac::DoplnSO, Ukon::Nahoru}, PrikazOvladace{2053, Ovladac::DoplnSO, Ukon::Dolu},
    PrikazOvladace{2060, Ovladac::PSK, Ukon::Auto},      PrikazOvladace{2061, Ovladac::PSK, Ukon::Rucne},
    PrikazOvladace{2062, Ovladac::PSK, Ukon::Nahoru},    PrikazOvladace{2063, Ovladac::PSK, Ukon::Dolu},
    PrikazOvladace{2080, Ovladac::NTO, Ukon::Nahoru},    PrikazOvladace{2081, Ovladac::NTO, Ukon::Dolu},
    PrikazOvladace{2090, Ovladac::VTO, Ukon::Nahoru},    PrikazOvladace{2091, Ovladac::VTO, Ukon::Dolu},
    PrikazOvladace{2100, Ovladac::TUV, Ukon::Nahoru},    PrikazOvladace{2101, Ovladac::TUV, Ukon::Dolu},
    PrikazOvladace{2130, Ovladac::PSA, Ukon::Auto},      PrikazOvladace{2131, Ovladac::PSA, Ukon::Rucne},
    PrikazOvladace{2132, Ovladac::PSA, Ukon::Nahoru},    PrikazOvladace{2133, Ovladac::PSA, Ukon::Dolu},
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
    PrikazCerpadel{1020, &Blok::CerpadlaHCC, true}, PrikazCerpadel{1021, &Blok::CerpadlaHCC, false},
    PrikazCerpadel{2000, &Blok::CerpadlaNC, true},  PrikazCerpadel{2001, &Blok::CerpadlaNC, false},
    PrikazCerpadel{2010, &Blok::CerpadlaKC, true},  PrikazCerpadel{2011, &Blok::CerpadlaKC, false},
    PrikazCerpadel{3000, &Blok::CerpadlaCHC, true}, PrikazCerpadel{3001, &Blok::CerpadlaCHC, false},
};

// --- regulation modes ---------------------------------------------------------------

struct PrikazRezimu {
    std::uint16_t kod;
    bool reaktor; // true: reactor mode, false: turbine mode
    std::uint8_t rezim;
};

constexpr std::array kRezimy{
    PrikazRezimu{1000, true, TRegulatorBloku::RucniR},
    PrikazRezimu{1002, true, TRegulatorBloku::VykonR},
    PrikazRezimu{1003, true, TRegulatorBloku::TlakR},
    PrikazRezimu{1004, true, TRegulatorBloku::TeplotaR},
    PrikazRezimu{1010, false, TRegulatorBloku::RucniTG},
    PrikazRezimu{1011, false, TRegulatorBloku::VykonTG},
    PrikazRezimu{1012, false, TRegulatorBloku::TlakTG},
};

// --- the generator breaker ------------------------------------------------------------

constexpr Real kOtackyFazovaniMin = 2970; // 1/min, breaker may close from here
constexpr Real kOtackyFazovaniMax = 3030; // 1/min, up to here (both included)

constexpr int kTextPrifazovan = 301;
constexpr int kTextFazovaniZakazano = 302;
constexpr int kTextVypinacVypnut = 303;

// Cause text of an opened breaker by the priority of the event that opened it.
struct PricinaVypnuti {
    std::uint8_t priorita;
    int text;
};
constexpr std::array kPricinyVypnuti{
    PricinaVypnuti{kPrioritaOchranaTG, 305},   // " - příčinou je ochrana turbíny"
    PricinaVypnuti{kPrioritaZpetnyVykon, 304}, // " - příčinou je zpětná watová ochrana"
    PricinaVypnuti{kPrioritaOperator, 306},    // " - ručním zásahem"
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
    out.Zprava(text, kBarvaZprava, static_cast<std::uint16_t>(pricina->text));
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
    ZvlastniPrikaz{1005, [](Blok& b, const TEvent&) { b.RegulatorR.ManualOut(b); }},
    ZvlastniPrikaz{1006, [](Blok& b, const TEvent&) { b.RegulatorR.ManualIn(b); }},
    // Rods by the limit system: C, D, A.
    ZvlastniPrikaz{1007, [](Blok& b, const TEvent&) { b.RegulatorR.InsertWorkingGroup(); }},
    ZvlastniPrikaz{1008, [](Blok& b, const TEvent&) { b.RegulatorR.InsertAll(); }},
    ZvlastniPrikaz{1009, [](Blok& b, const TEvent&) { b.RegulatorR.MoveIn(); }},
    // The buttons of the limit system and the turbine protection are consumed
    // by their owners before the calendar runs; one that arrives later does
    // nothing here.
    ZvlastniPrikaz{1070, Nic},
    ZvlastniPrikaz{1072, Nic},
    ZvlastniPrikaz{1073, Nic},
    ZvlastniPrikaz{2111, Nic},
    // The turbine control valve: both regulators, pressure mode first.
    ZvlastniPrikaz{2070, [](Blok& b, const TEvent&) { b.RegTlakTG.StepUp(); b.RegVykonTG.StepUp(); }},
    ZvlastniPrikaz{2071, [](Blok& b, const TEvent&) { b.RegTlakTG.StepDown(); b.RegVykonTG.StepDown(); }},
    // The quick-closing valve.
    ZvlastniPrikaz{2110, [](Blok& b, const TEvent&) { b.RZVTG = true; }},
    ZvlastniPrikaz{2112, [](Blok& b, const TEvent&) { b.RZVTG = false; }},
    // The generator breaker.
    ZvlastniPrikaz{2120, [](Blok& b, const TEvent&) { ZapniVypinac(b); }},
    ZvlastniPrikaz{2121, [](Blok& b, const TEvent& e) { VypniVypinac(b, e.Priority); }},
    // Ambient temperature, kept within -20 .. 30 C.
    ZvlastniPrikaz{3010, [](Blok& b, const TEvent&) { if (b.TAtm <= kTAtmMax) b.TAtm += 1; }},
    ZvlastniPrikaz{3011, [](Blok& b, const TEvent&) { if (b.TAtm >= kTAtmMin) b.TAtm -= 1; }},
    // The protocol window.
    ZvlastniPrikaz{10000, [](Blok& b, const TEvent&) { b.Out().ZobrazProtokol(); }},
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

bool Drive(const std::unique_ptr<TEvent>& a, const std::unique_ptr<TEvent>& b)
{
    if (a->Time != b->Time)
        return a->Time < b->Time;
    return a->Priority < b->Priority;
}

} // namespace

void TEventCalendar::Add(std::uint16_t code, std::uint8_t priority, Real time)
{
    // An event without a time (NaN, from a garbled slave frame) is never due
    // and would break the ordering: it is not taken.
    if (std::isnan(time))
        return;
    auto e = std::make_unique<TEvent>();
    e->Time = time;
    e->EventCode = code;
    e->Priority = priority;
    // Behind every event that is not later: the list stays sorted, and events
    // of equal time and priority keep the order they were posted in.
    const auto kam = std::upper_bound(Udalosti_.begin(), Udalosti_.end(), e, Drive);
    Udalosti_.insert(kam, std::move(e));
}

std::uint16_t TEventCalendar::Consume(std::uint16_t code)
{
    std::uint16_t pocet = 0;
    for (auto& e : Udalosti_) {
        if (e->EventCode == code) {
            e->EventCode = 0;
            ++pocet;
        }
    }
    return pocet;
}

void TEventCalendar::Process(Blok& b)
{
    // An event may post new ones while it is carried out (a run message lets
    // the window system handle input): always take the current first event.
    while (!Udalosti_.empty()) {
        const std::unique_ptr<TEvent> e = std::move(Udalosti_.front());
        Udalosti_.erase(Udalosti_.begin());
        if (!(e->Time <= b.CasSimulace) || e->EventCode == 0)
            continue;
        b.Out().RestartInactivityTimer();
        Proved(b, *e);
    }
}

} // namespace jaderna
