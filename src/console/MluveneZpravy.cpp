// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "console/MluveneZpravy.h"

#include "core/Simulator.h"
#include "core/jestring.h"

#include "control/EventCalendar.h"
#include "control/LimitSystem.h"
#include "control/OchranyTG.h"
#include "control/Prepinani.h"
#include "control/RegulatorBloku.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <regex>

namespace jaderna {

namespace {

constexpr std::size_t kJazyku = 3;

std::size_t Jazyk(std::uint8_t jazyk) { return jazyk < kJazyku ? jazyk : 0; }

constexpr std::array<std::string_view, kJazyku> kPredpona{"CZ", "EN", "DE"};

// --- the spoken form of a message ------------------------------------------------
//
// A run message is built by its caller from the string table: a limit-system
// cause as "<heading> <level>: <cause>", a protection cause as
// "Ochrana turbíny:  <cause>", the rest as the text of its id, some with a
// value filled in ("%s", "%4.2f"). A recording says the same, in words a
// synthesiser reads well:
//  - the headings are spoken in the message's language (the protections'
//    displayed heading is Czech in every language, the English limit-system
//    heading is the bare "LS");
//  - the value of a message changes from run to run and cannot be recorded:
//    "> %s" and "< %s" become "above/below the limit", a value in brackets
//    ("(%4.2f m)") is left out;
//  - the control-room abbreviations (KO, HCČ, AUT, RCP, ...) are spoken in
//    full, since a synthesiser spells them or reads them as words;
//  - a dash between two parts becomes a comma (a short pause), a dash before
//    a level letter goes, a message that continues the previous one
//    (" - příčinou je ...") loses its dash;
//  - the text ends with a full stop, for the falling tone of a statement.

struct Nahrada {
    std::string_view co;
    std::string_view cim;
};

// Headings of the two kinds of cause.
constexpr std::array<std::string_view, kJazyku> kNadpisLS{"Limitační systém", "Limitation system",
                                                        "Begrenzungssystem"};
constexpr std::array<std::string_view, kJazyku> kNadpisOTG{"Ochrana turbíny", "Turbine protection",
                                                         "Turbinenschutz"};
// The limit placeholders of the automatic switching.
constexpr std::array<std::string_view, kJazyku> kNadMezi{"nad mezí", "above the limit",
                                                       "über dem Grenzwert"};
constexpr std::array<std::string_view, kJazyku> kPodMezi{"pod mezí", "below the limit",
                                                       "unter dem Grenzwert"};
// Before a message that continues the previous one (the cause of a breaker
// opening); the Czech and German texts name the cause themselves.
constexpr std::array<std::string_view, kJazyku> kPokracovani{"", "Cause: ", ""};

// Whole words or phrases, in the order they are tried.
constexpr std::array kZkratkyCZ{
    Nahrada{"do AUT", "do automatiky"},
    Nahrada{"v AUT", "v automatice"},
    Nahrada{"KO", "kompenzátoru objemu"},
    Nahrada{"HCČ", "hlavních cirkulačních čerpadel"},
    Nahrada{"HPK", "hlavním parním kolektoru"},
    Nahrada{"PSK", "přepouštěcí stanice do kondenzátoru"},
    Nahrada{"PSA", "přepouštěcí stanice do atmosféry"},
};
constexpr std::array kZkratkyEN{
    Nahrada{"to AUT", "to automatic"},
    Nahrada{"in AUT", "in automatic"},
    Nahrada{"el. heaters (PEH)", "electric heaters"},
    Nahrada{"PEH", "pressurizer heaters"},
    Nahrada{"LSa", "limitation system A"},
    Nahrada{"LSc", "limitation system C"},
    Nahrada{"LSd", "limitation system D"},
    Nahrada{"1 RCP of 4", "one of four main circulation pumps"},
    Nahrada{"2 RCP of 4", "two of four main circulation pumps"},
    Nahrada{"2 RCP", "two main circulation pumps"},
    Nahrada{"TG", "turbine generator"},
    Nahrada{"MSC", "main steam collector"},
    Nahrada{"CSD", "steam dump to the condenser"},
    Nahrada{"SDA", "steam dump to the atmosphere"},
    Nahrada{"- button", "- manual switch-off"},
};
constexpr std::array kZkratkyDE{
    Nahrada{"auf AUT", "auf Automatik"},
    Nahrada{"in AUT", "im Automatikbetrieb"},
    Nahrada{"FDU", "Frischdampfumleitstation"},
    Nahrada{"FDA", "Frischdampfabblasestation"},
};

// A letter or digit, or a byte of a multi-byte UTF-8 character.
bool ZnakSlova(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// Replaces `n.co` wherever it stands as whole words.
void Nahrad(std::string& s, const Nahrada& n)
{
    const bool hranaZleva = ZnakSlova(n.co.front());
    const bool hranaZprava = ZnakSlova(n.co.back());
    for (std::size_t i = s.find(n.co); i != std::string::npos; i = s.find(n.co, i)) {
        const std::size_t konec = i + n.co.size();
        const bool zleva = !hranaZleva || i == 0 || !ZnakSlova(s[i - 1]);
        const bool zprava = !hranaZprava || konec == s.size() || !ZnakSlova(s[konec]);
        if (zleva && zprava) {
            s.replace(i, n.co.size(), n.cim);
            i += n.cim.size();
        } else {
            i = konec;
        }
    }
}

std::string ProRec(std::size_t j, std::string s)
{
    // The filled-in values.
    s = std::regex_replace(s, std::regex(R"(>\s*%s)"), std::string(kNadMezi[j]));
    s = std::regex_replace(s, std::regex(R"(<\s*%s)"), std::string(kPodMezi[j]));
    s = std::regex_replace(s, std::regex(R"(\(\s*%[^)]*\))"), " ");
    s = std::regex_replace(s, std::regex(R"(%[-+ #0]*[0-9]*(\.[0-9]+)?[a-zA-Z])"), "");
    std::erase(s, '%');

    switch (j) {
    case 0: for (const Nahrada& n : kZkratkyCZ) Nahrad(s, n); break;
    case 1: for (const Nahrada& n : kZkratkyEN) Nahrad(s, n); break;
    default: for (const Nahrada& n : kZkratkyDE) Nahrad(s, n); break;
    }

    s = std::regex_replace(s, std::regex(R"(\s+)"), " ");
    s = std::regex_replace(s, std::regex(R"(^ ?- )"), std::string(kPokracovani[j]));
    s = std::regex_replace(s, std::regex(R"( - ([A-Z]) ?$)"), " $1"); // "tlačítko ... - A"
    s = std::regex_replace(s, std::regex(R"( - )"), ", ");
    s = std::regex_replace(s, std::regex(R"(^ | $)"), "");
    if (!s.empty() && s.back() != '.' && s.back() != '!' && s.back() != '?')
        s += '.';
    return s;
}

// The displayed text of a cause in language `j`.
std::string TextPriciny(std::size_t j, int textPriciny, int kod)
{
    return LangStr(static_cast<std::uint8_t>(j), textPriciny + kod);
}

} // namespace

std::vector<std::uint16_t> IdsMluvenychZprav()
{
    std::vector<std::uint16_t> ids;
    for (int i = 1; i < TLimitSystem::kPocetPricin; ++i)
        ids.push_back(static_cast<std::uint16_t>(TLimitSystem::kTextPriciny + i));
    for (int i = 1; i < TOchranyTG::kPocetPricin; ++i)
        ids.push_back(static_cast<std::uint16_t>(TOchranyTG::kTextPriciny + i));
    for (std::uint16_t id : IdyZpravVypinace())
        ids.push_back(id);
    ids.push_back(Simulator::kTextKonecLimitD);
    for (std::uint16_t id : IdyZpravPrepinani())
        ids.push_back(id);
    ids.push_back(TRegulatorBloku::kTextKombinace);

    std::ranges::sort(ids);
    const auto [konec, _] = std::ranges::unique(ids);
    ids.erase(konec, ids.end());
    return ids;
}

std::string SoundFileOfMessage(std::uint8_t jazyk, std::uint16_t id)
{
    char name[16];
    std::snprintf(name, sizeof name, "%s%05u.WAV", kPredpona[Jazyk(jazyk)].data(),
                  static_cast<unsigned>(id));
    return name;
}

std::array<std::filesystem::path, 2> SoundsOfMessage(const std::filesystem::path& wavDir,
                                                     std::uint8_t jazyk, std::uint16_t id)
{
    return {wavDir / kZvukJingle, wavDir / SoundFileOfMessage(jazyk, id)};
}

bool NahravkyJazyka(std::uint8_t jazyk, const std::filesystem::path& wavDir)
{
    std::error_code ec;
    const auto je = [&](const std::string& jmeno) {
        return std::filesystem::is_regular_file(wavDir / jmeno, ec);
    };
    if (!je(std::string(kZvukJingle)))
        return false;
    return std::ranges::all_of(IdsMluvenychZprav(),
                               [&](std::uint16_t id) { return je(SoundFileOfMessage(jazyk, id)); });
}

std::string MluvenyText(std::uint8_t jazyk, std::uint16_t id)
{
    const std::vector<std::uint16_t> ids = IdsMluvenychZprav();
    if (!std::ranges::binary_search(ids, id))
        return {};
    const std::size_t j = Jazyk(jazyk);

    const int kodLS = id - TLimitSystem::kTextPriciny;
    if (kodLS > 0 && kodLS < TLimitSystem::kPocetPricin) {
        const char pismeno = TLimitSystem::Pismeno(TLimitSystem::UrovenPriciny(kodLS));
        return ProRec(j, std::string(kNadpisLS[j]) + " " + pismeno + ": " +
                             TextPriciny(j, TLimitSystem::kTextPriciny, kodLS));
    }
    const int kodOTG = id - TOchranyTG::kTextPriciny;
    if (kodOTG > 0 && kodOTG < TOchranyTG::kPocetPricin)
        return ProRec(j, std::string(kNadpisOTG[j]) + ": " +
                             TextPriciny(j, TOchranyTG::kTextPriciny, kodOTG));
    return ProRec(j, LangStr(static_cast<std::uint8_t>(j), id));
}

} // namespace jaderna
