// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/Prepinani.h"

#include "control/Blok.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace jaderna {

namespace {

// --- message texts -------------------------------------------------------------

// Placeholders of the message texts: a fixed text or a value in metres or MPa.
constexpr std::string_view kMistoTextu = "%s";
constexpr std::string_view kMistoHodnoty = "%4.2f";

// Fills the single placeholder `misto` of `sablona` with `vypln` and turns
// "%%" into "%"; with `misto` empty the text must have no placeholder at all.
// The texts come from the string table and are not trusted: a text with any
// other conversion, with the placeholder missing or repeated, is shown as it
// stands, without the argument.
std::string Vypln(const std::string& sablona, std::string_view misto, std::string_view vypln)
{
    const std::string_view s = sablona;
    std::string vysledek;
    bool vyplneno = false;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] != '%') {
            vysledek += s[i++];
        } else if (s.substr(i, 2) == "%%") {
            vysledek += '%';
            i += 2;
        } else if (!misto.empty() && !vyplneno && s.substr(i, misto.size()) == misto) {
            vysledek += vypln;
            vyplneno = true;
            i += misto.size();
        } else {
            return sablona;
        }
    }
    if (vyplneno != !misto.empty())
        return sablona;
    return vysledek;
}

// x as "%4.2f" prints it in the C locale: fixed, two decimals, right-aligned in
// at least four characters. Written with to_chars so that the decimal point
// does not follow the locale of the host program.
std::string Cislo42(Real x)
{
    std::array<char, std::numeric_limits<Real>::max_exponent10 + 8> znaky{};
    const auto [konec, chyba] =
        std::to_chars(znaky.data(), znaky.data() + znaky.size(), x, std::chars_format::fixed, 2);
    if (chyba != std::errc{})
        return {};
    std::string text(znaky.data(), konec);
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), ' ');
    return text;
}

// One report: the same text as a run message and as a protocol line.
void Ohlas(Blok& b, std::uint16_t id, std::string_view misto, std::string_view vypln)
{
    const std::string text = Vypln(b.Out().LangStr(id), misto, vypln);
    b.Out().Zprava(text, kBarvaZprava, id);
    b.Out().PridejRadek(text);
}

void OhlasText(Blok& b, std::uint16_t id, std::string_view argument)
{
    Ohlas(b, id, kMistoTextu, argument);
}

void OhlasHodnotu(Blok& b, std::uint16_t id, Real hodnota)
{
    Ohlas(b, id, kMistoHodnoty, Cislo42(hodnota));
}

void OhlasBezArgumentu(Blok& b, std::uint16_t id)
{
    Ohlas(b, id, {}, {});
}

// --- bands ---------------------------------------------------------------------

// Allowed band of a plant variable; a side without a bound is open. A value
// is outside when below `Pod` or above `Nad`: the bounds belong to the band.
struct Pasmo {
    std::optional<Real> Pod;
    std::optional<Real> Nad;
};

bool Mimo(Real x, const Pasmo& p)
{
    return (p.Pod && x < *p.Pod) || (p.Nad && x > *p.Nad);
}

constexpr Real kMPa = 1e6L; // Pa

constexpr Pasmo kTlakPOMax{std::nullopt, 16.7e6L}; // Pa
constexpr Pasmo kTlakPOMin{14.7e6L, std::nullopt}; // Pa
constexpr Pasmo kHladinaKOEOKO{4.77L, std::nullopt}; // m, heaters must be covered
constexpr Pasmo kHladinaKOMax{std::nullopt, 10.77L}; // m
constexpr Pasmo kHladinaKOMin{6.77L, std::nullopt};  // m
constexpr Pasmo kHladinaPG{2.35L, 2.75L};            // m
constexpr Pasmo kHladinaNN{2.45L, 2.65L};            // m
constexpr Pasmo kHladinaKond{0.7L, 0.9L};            // m
constexpr Pasmo kTlakSOPSK{6.2e6L, 6.8e6L};          // Pa
constexpr Pasmo kTlakSOPSA{6.2e6L, 7.2e6L};          // Pa
constexpr Pasmo kTlakSOTlakTG{6.1e6L, 6.5e6L};       // Pa, fine turbine valve steps inside

// --- supervision rules -------------------------------------------------------------

// The automatic flag of each object the rules switch.
bool& AutoEOKO(Blok& b) { return b.StepEOKO.Auto; }
bool& AutoSprch(Blok& b) { return b.StepSprch.Auto; }
bool& AutoDoplnPO(Blok& b) { return b.RegDoplnPO.Auto; }
bool& AutoOdpustPO(Blok& b) { return b.RegOdpustPO.Auto; }
bool& AutoQNN(Blok& b) { return b.RegQNN.Auto; }
bool& AutoQKond(Blok& b) { return b.RegQKond.Auto; }
bool& AutoDoplnSO(Blok& b) { return b.RegDoplnSO.Auto; }
bool& AutoOdpustSO(Blok& b) { return b.RegOdpustSO.Auto; }
bool& AutoPSK(Blok& b) { return b.RegPSK.Auto; }
bool& AutoPSA(Blok& b) { return b.RegPSA.Auto; }

// The plant variables the rules watch.
Real TlakPO(const Blok& b) { return b.pPO; }
Real HladinaKO(const Blok& b) { return b.hKO; }
Real HladinaPG(const Blok& b) { return b.hPG; }
Real HladinaNN(const Blok& b) { return b.hNN; }
Real HladinaKond(const Blok& b) { return b.hKond; }
Real TlakSO(const Blok& b) { return b.pSO; }

bool EOKOZapnuty(const Blok& b) { return b.StepEOKO.GetPosition() > 1; }

enum class Argument : std::uint8_t { Text, Hodnota };

struct Pravidlo {
    bool& (*Rezim)(Blok&);            // automatic flag of the object switched
    Real (*Velicina)(const Blok&);    // plant variable watched
    Pasmo Meze;                       // the rule fires outside this band
    bool (*Predpoklad)(const Blok&);  // further condition, or none
    bool JenVRucnim;                  // fires only while the object is manual
    std::uint16_t Id;                 // message
    Argument Druh;
    const char* Text;                 // argument of Argument::Text
    Real Delitel;                     // argument of Argument::Hodnota: Velicina / Delitel
};

// A once-only rule reported with a fixed text.
constexpr Pravidlo STextem(bool& (*rezim)(Blok&), Real (*velicina)(const Blok&), Pasmo meze,
                           std::uint16_t id, const char* text)
{
    return {rezim, velicina, meze, nullptr, true, id, Argument::Text, text, 1};
}

// A once-only rule reported with the value of its variable divided by `delitel`.
constexpr Pravidlo SHodnotou(bool& (*rezim)(Blok&), Real (*velicina)(const Blok&), Pasmo meze,
                             std::uint16_t id, Real delitel = 1)
{
    return {rezim, velicina, meze, nullptr, true, id, Argument::Hodnota, nullptr, delitel};
}

// In evaluation order. The heaters' low-level rule is the one that is not
// once-only: while a heater stage above 1 is on with the heaters uncovered, it
// tells the operator in every step, and the heater automatic steps the stage
// down until only stage 1 is left.
constexpr std::array<Pravidlo, 15> kPravidla{{
    STextem(AutoEOKO, TlakPO, kTlakPOMax, 500, "16.7 MPa"),
    STextem(AutoEOKO, TlakPO, kTlakPOMin, 501, "14.7 MPa"),
    STextem(AutoSprch, TlakPO, kTlakPOMax, 502, "16.7 MPa"),
    STextem(AutoSprch, TlakPO, kTlakPOMin, 503, "14.7 MPa"),
    {AutoEOKO, HladinaKO, kHladinaKOEOKO, EOKOZapnuty, false, 504, Argument::Text, "4.77 m", 1},
    STextem(AutoOdpustPO, HladinaKO, kHladinaKOMax, 505, "10.77 m"),
    STextem(AutoDoplnPO, HladinaKO, kHladinaKOMax, 506, "10.77 m"),
    STextem(AutoDoplnPO, HladinaKO, kHladinaKOMin, 507, "6.77 m"),
    STextem(AutoOdpustPO, HladinaKO, kHladinaKOMin, 508, "6.77 m"),
    SHodnotou(AutoQNN, HladinaPG, kHladinaPG, 509),
    SHodnotou(AutoQKond, HladinaNN, kHladinaNN, 510),
    SHodnotou(AutoDoplnSO, HladinaKond, kHladinaKond, 511),
    SHodnotou(AutoOdpustSO, HladinaKond, kHladinaKond, 512),
    SHodnotou(AutoPSK, TlakSO, kTlakSOPSK, 513, kMPa),
    SHodnotou(AutoPSA, TlakSO, kTlakSOPSA, 514, kMPa),
}};

void Supervize(Blok& b)
{
    for (const Pravidlo& p : kPravidla) {
        bool& automat = p.Rezim(b);
        if (p.JenVRucnim && automat)
            continue;
        if (p.Predpoklad != nullptr && !p.Predpoklad(b))
            continue;
        const Real x = p.Velicina(b);
        if (!Mimo(x, p.Meze))
            continue;
        automat = true;
        if (p.Druh == Argument::Text)
            OhlasText(b, p.Id, p.Text);
        else
            OhlasHodnotu(b, p.Id, x / p.Delitel);
    }
}

// --- valve speeds ----------------------------------------------------------------

// W: up to this reactor power the feedwater valve moves in half steps.
constexpr Real kPReJemnyQNN = 1.5e9L;

// Step and dead band (per cent) are set together.
constexpr Real kKrokQNNJemny = 0.5L;  // level in band, low power
constexpr Real kKrokQNN = 1.0L;       // level in band
constexpr Real kKrokQNNRychly = 2.0L; // level out of band
constexpr Real kKrokTlakTGJemny = 0.5L;
constexpr Real kKrokTlakTG = 1.0L;

void RychlostiVentilu(Blok& b)
{
    Real krok = kKrokQNNRychly;
    if (!Mimo(b.hPG, kHladinaPG))
        krok = b.PRe <= kPReJemnyQNN ? kKrokQNNJemny : kKrokQNN;
    b.RegQNN.SetStepDeadBand(krok, krok);

    krok = Mimo(b.pSO, kTlakSOTlakTG) ? kKrokTlakTG : kKrokTlakTGJemny;
    b.RegTlakTG.SetStepDeadBand(krok, krok);
}

// --- pumps by reactor power --------------------------------------------------------

// What a group does with n pumps on (row n): start one above `ZapniNad`, then
// stop one below `VypniPod` (W of reactor power; the comparisons are strict).
struct RadekCerpadel {
    std::optional<Real> ZapniNad;
    std::optional<Real> VypniPod;
};

struct SkupinaCerpadel {
    TCerpadla& (*Skupina)(Blok&);
    std::array<RadekCerpadel, 5> Radky; // n = 0 .. 4; with more pumps on nothing
    std::uint16_t IdZapnuti;
    std::uint16_t IdVypnuti;
};

TCerpadla& SkupinaKC(Blok& b) { return b.CerpadlaKC; }
TCerpadla& SkupinaNC(Blok& b) { return b.CerpadlaNC; }
TCerpadla& SkupinaCHC(Blok& b) { return b.CerpadlaCHC; }

constexpr auto kNic = std::nullopt;

// In evaluation order: condensate, feedwater, cooling.
constexpr std::array<SkupinaCerpadel, 3> kCerpadla{{
    {SkupinaKC,
     {{{90e6L, kNic}, {900e6L, kNic}, {1800e6L, 450e6L}, {kNic, 1200e6L}, {kNic, 2700e6L}}},
     515, 516},
    {SkupinaNC,
     {{{90e6L, kNic}, {1200e6L, kNic}, {kNic, 750e6L}, {kNic, 2700e6L}, {kNic, kNic}}},
     517, 518},
    {SkupinaCHC,
     {{{90e6L, kNic}, {1200e6L, kNic}, {kNic, 750e6L}, {kNic, 2700e6L}, {kNic, kNic}}},
     519, 520},
}};

void CerpadlaPodleVykonu(Blok& b)
{
    for (const SkupinaCerpadel& s : kCerpadla) {
        TCerpadla& skupina = s.Skupina(b);
        const std::uint8_t n = skupina.PocetBezicich();
        if (n >= s.Radky.size())
            continue;
        const RadekCerpadel& radek = s.Radky[n];
        if (radek.ZapniNad && b.PRe > *radek.ZapniNad)
            skupina.Zapni(b.CasSimulace);
        if (radek.VypniPod && b.PRe < *radek.VypniPod)
            skupina.Vypni(false, b.CasSimulace);
        // The group decides whether a pump could start or stop.
        if (skupina.PocetBezicich() > n)
            OhlasBezArgumentu(b, s.IdZapnuti);
        else if (skupina.PocetBezicich() < n)
            OhlasBezArgumentu(b, s.IdVypnuti);
    }
}

// --- dry tanks -----------------------------------------------------------------

// m: below this level the pumps drawing from the tank are stopped, in every step.
constexpr Real kHladinaSucha = 0.1L;

struct SuchaNadrz {
    Real (*Hladina)(const Blok&);
    TCerpadla& (*Skupina)(Blok&);
    std::uint16_t Id;
};

constexpr std::array<SuchaNadrz, 2> kNadrze{{
    {HladinaNN, SkupinaNC, 521},   // feedwater tank feeds the feedwater pumps
    {HladinaKond, SkupinaKC, 522}, // condenser feeds the condensate pumps
}};

void SucheNadrze(Blok& b)
{
    for (const SuchaNadrz& n : kNadrze) {
        const Real h = n.Hladina(b);
        if (h < kHladinaSucha) {
            n.Skupina(b).Vypni(true, b.CasSimulace);
            OhlasHodnotu(b, n.Id, h);
        }
    }
}

// --- heater steam valves --------------------------------------------------------

// Pa: below this steam pressure the HP heater and the feedwater tank get no steam.
constexpr Real kTlakSOOhrev = 6.1e6L;

// One step toward closed, stopping at the lower limit; in manual and
// automatic alike.
void PrivriOKrok(TRegulator& r)
{
    const Real p = r.Position - r.Step;
    r.SetPosition(p < r.PositionMin ? r.PositionMin : p);
}

void ParniVentilyOhrevu(Blok& b)
{
    if (b.QKond <= 0) // no condensate through the LP heater
        PrivriOKrok(b.RegNTO);
    if (b.QNC <= 0) // no feedwater through the HP heater
        PrivriOKrok(b.RegVTO);
    if (b.pSO < kTlakSOOhrev) {
        b.RegVTO.SetPosition(0);
        b.RegTUV.SetPosition(0);
    }
}

} // namespace

void AutomatickePrepinani(Blok& b)
{
    Supervize(b);
    RychlostiVentilu(b);
    CerpadlaPodleVykonu(b);
    SucheNadrze(b);
    ParniVentilyOhrevu(b);
}

std::vector<std::uint16_t> IdyZpravPrepinani()
{
    std::vector<std::uint16_t> ids;
    for (const Pravidlo& p : kPravidla)
        ids.push_back(p.Id);
    for (const SkupinaCerpadel& s : kCerpadla) {
        ids.push_back(s.IdZapnuti);
        ids.push_back(s.IdVypnuti);
    }
    for (const SuchaNadrz& n : kNadrze)
        ids.push_back(n.Id);
    return ids;
}

} // namespace jaderna
