// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/jestring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using jaderna::LangStr;
using jaderna::LogicalIds;
using jaderna::TextById;

constexpr std::uint8_t kCzech = 0;
constexpr std::uint8_t kEnglish = 1;
constexpr std::uint8_t kGerman = 2;
constexpr std::uint8_t kLanguages[] = {kCzech, kEnglish, kGerman};

// The catalogue: every logical id the table must hold, by range of use.
// 250 (turbogenerator cause 0) and 816-819 are deliberately absent.
std::vector<int> CatalogueIds()
{
    struct Range {
        int first;
        int last;
    };
    constexpr Range kRanges[] = {
        {0, 15},       // start screen, run start/end lines, start screen pictures
        {100, 121},    // long names of the graph variables
        {151, 179},    // scheme captions
        {200, 233},    // limit-system heading and causes
        {251, 257},    // turbogenerator-protection causes
        {301, 309},    // generator breaker, calculation failure, end of run
        {500, 522},    // automatic mode switching
        {700, 815},    // hints of controls and values, pump failures and states
        {820, 839},    // hints of the control panel
        {900, 911},    // screen mode, run messages, regulator mode names
        {950, 954},    // graph window's exports, the scheme picture saved by Ctrl+B
        {960, 979},    // link window and its port settings dialog
        {980, 982},    // the splash's version line, the graph window's caption, the
                       // protocol files cannot be written
        {1000, 1000},  // the run went back (rewind)
        {1010, 1018},  // the instructor's messages: situations, command log, CSV, speed
        {1020, 1027},  // run states, clock captions, speed, hints of the instructor's controls
        {1030, 1051},  // the instructor's menu, the start screen's entry, the dialogs,
                       // the situation files' filter, no protocol folder, the
                       // timeline's tiers
        {1100, 1107},  // asking before a run is ended, how a run starts, the
                       // protocol saved as text, the file names proposed
        {1110, 1114},  // the graph window's views of the run and its exports
        {1120, 1130},  // lessons: picker, panel, errors
        {2101, 2121},  // short names of the graph variables
    };
    std::vector<int> ids;
    for (const Range& r : kRanges) {
        for (int id = r.first; id <= r.last; ++id) {
            ids.push_back(id);
        }
    }
    return ids;
}

TEST(JeString, TableHoldsExactlyTheCatalogue)
{
    const std::vector<int> expected = CatalogueIds();
    ASSERT_EQ(expected.size(), 401u);
    EXPECT_EQ(LogicalIds(), expected);
}

TEST(JeString, EveryCatalogueIdHasATextInEveryLanguage)
{
    for (int id : CatalogueIds()) {
        for (std::uint8_t lang : kLanguages) {
            EXPECT_FALSE(LangStr(lang, id).empty()) << "id " << id << " language " << int(lang);
            EXPECT_EQ(LangStr(lang, id), TextById(lang * 10000 + id)) << "id " << id;
        }
    }
}

struct ExactText {
    int fullId;
    std::string_view text;
};

// Texts of the system, exact to the byte (blanks and spelling included).
constexpr ExactText kExactTexts[] = {
    // Start screen range in all three languages.
    {0, "Start"}, {10000, "Start"}, {20000, "Start"},
    {1, "Konec"}, {10001, "End"}, {20001, "Ende"},
    {2, "Zavřít"}, {10002, "Close"}, {20002, "Schließen"},
    {3, "Česky"}, {10003, "Czech"}, {20003, "Tschechisch"},
    {4, "Anglicky"}, {10004, "English"}, {20004, "Englisch"},
    {5, "Německy "}, {10005, "German"}, {20005, "Deutsch"},
    {6, "Český jazyk / Anglický jazyk / Německý jazyk"},
    {10006, "Czech language / English language / German language"},
    {20006, "Tschechische Sprache / Englische Sprache / Deutsche Sprache"},
    {7, "Jaderná elektrárna"}, {10007, "Nuclear power plant"}, {20007, "Kernkraftwerk"},
    {8, "Start aplikace ..."}, {10008, "Start of application "},
    {20008, "Start eines Anwendungsfalles"},
    {9, "Start běhu simulace"}, {10009, "Start of simulation"},
    {20009, "Beginn des Simulationslaufes"},
    {10, "Primární okruh"}, {10010, "Primary circuit"}, {20010, "Primärkreis"},
    {11, "Sekundární okruh"}, {10011, "Secondary circuit"}, {20011, "Sekundärkreis"},
    {12, "Konec běhu simulace"}, {10012, "End of simulation"},
    {20012, "Ende des Simulationslaufes"},
    {13, "Protokol běhu simulace"}, {10013, "Protocol of simulation"},
    {20013, "Protokoll über den Simulationslauf"},
    // Short graph names that abbreviate each language's own words.
    {2103, "pPO"}, {12103, "pPC"}, {22103, "pPK"},
    {2107, "hKO"}, {12107, "PL"}, {22107, "DSP"},
    {2109, "RoCelk"}, {12109, "TotRe"}, {22109, "GesRe"},
    // Plant symbols are the same in every language.
    {2101, "PRe"}, {12101, "PRe"}, {22101, "PRe"},
    {2119, "nTG"}, {12119, "nTG"}, {22119, "nTG"},
    // Czech texts quoted where they are used.
    {100, "Nic"},
    {152, "HCČ"},
    {163, "Separátor - přihřívák"},
    {170, "RZV"},
    {178, "Pozice skupin klastrů"},
    {200, "Působení limitačního systému"},
    {201, "Překročen maximální výkon reaktoru"},
    {205, "Práce méně než dvou HCČ"},
    {212, "Malá rezerva do krize varu"},
    {219, "Zavření rychlozávěrných ventilů turbogenerátoru"},
    {233, "Výpadek kondenzátních čerpadel"},
    {251, "Působení limitační systému - D"},
    {257, "Nízký tlak v hlavním parním kolektoru"},
    {301, "Elektrický generátor byl přifázován k elektrické síti"},
    {302, "Fázování elektrického generátoru není povoleno"},
    {303, "Byl vypnut generátorový vypínač"},
    {304, " - příčinou je zpětná watová ochrana"},
    {305, " - příčinou je ochrana turbíny"},
    {306, " - ručním zásahem"},
    {307, "Došlo k neočekávané výjimce při výpočtu."},
    {308, "Simulace byla ukončena."},
    {309, "Zapůsobení limitačního systému D - běh simulace byl ukončen."},
    {900, "Pro běh programu je požadován grafický mód 800x600 256 barev."},
    {901, "Nastavte tento mód a program znovu spusťte."},
    {908, "ruční"}, {909, "výkon"}, {910, "tlak v HPK"}, {911, "střední teplota v PO"},
    // English texts with their own spacing and spelling.
    {10200, "LS"},
    {10212, "Small departure from nucleate boiling "},
    {10230, "Cooling  pumps"},
    {10231, "Cooling Pumps"},
    {10503, "Pressure in the primary circuit < %s - sprinkler system to AUT. "},
    {10510, "Level in the feedwater tank (%4.2f m)outside of the allowed limit - make up to AUT. "},
    {10522, "Low level in the main condenser (%4.2f m)- switch off of condensate pumps"},
    {10722, "Switch-over of control of turbine control valve  to manual mode "},
    {10729, "Switch-over of the control mode of control vavle on the condensate line to feedwater tank"},
    {10752, "Temperature of coolant at the inlet to the reactor in °C "},
    {10760, "Number fo working RCP"},
    {10902, "Finishing program …"},
    // The link window's buttons.
    {10962, "Connect Slave"}, {10964, "Set COM"},
    // A long German caption with the soft hyphen (\- in the table) where the
    // scheme may break it.
    {20159, "Speisewasser\u00ADbehälter"},
};

TEST(JeString, ExactTexts)
{
    for (const ExactText& c : kExactTexts) {
        EXPECT_EQ(TextById(c.fullId), c.text) << "full id " << c.fullId;
    }
}

TEST(JeString, LangStrSelectsTheLanguage)
{
    EXPECT_EQ(LangStr(kCzech, 5), "Německy ");
    EXPECT_EQ(LangStr(kEnglish, 5), "German");
    EXPECT_EQ(LangStr(kGerman, 5), "Deutsch");
    EXPECT_EQ(LangStr(kEnglish, 309), "Action of LSd - simulation was finished");
}

TEST(JeString, MissingIdsGiveEmptyText)
{
    // 250: turbogenerator cause 0 has no text; 451-479: caption hints the table
    // does not hold; 16, 816, 2122: gaps and ends of ranges.
    for (int fullId : {250, 10250, 20250, 451, 479, 16, 816, 819, 2100, 2122, 9999, 30000, 30005,
                       -1, -10000}) {
        EXPECT_EQ(TextById(fullId), "") << "full id " << fullId;
    }
    EXPECT_EQ(LangStr(kCzech, 250), "");
    EXPECT_EQ(LangStr(kGerman, 465), "");
    // A language beyond German, and logical ids outside 0 ... 9999, never
    // reach another language's text.
    EXPECT_EQ(LangStr(3, 0), "");
    EXPECT_EQ(LangStr(kCzech, 10000), "");
    EXPECT_EQ(LangStr(kEnglish, -10000), "");
}

// The printf conversions of a text ("%s", "%4.2f", "%%"), in order. A "%"
// not followed by a conversion (as in "in %") is an ordinary character.
std::vector<std::string> Placeholders(std::string_view text)
{
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        std::size_t j = i + 1;
        if (j < text.size() && text[j] == '%') {
            tokens.emplace_back("%%");
            i = j;
            continue;
        }
        while (j < text.size() && std::string_view("-+#0").find(text[j]) != std::string_view::npos) {
            ++j;
        }
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            ++j;
        }
        if (j < text.size() && text[j] == '.') {
            ++j;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
                ++j;
            }
        }
        while (j < text.size() && std::string_view("hlLqjzt").find(text[j]) != std::string_view::npos) {
            ++j;
        }
        if (j < text.size() && std::string_view("diouxXeEfFgGaAcsp").find(text[j]) != std::string_view::npos) {
            tokens.emplace_back(text.substr(i, j - i + 1));
            i = j;
        }
    }
    return tokens;
}

TEST(JeString, PlaceholderTokenizer)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Placeholders("a > %s - b"), V{"%s"});
    EXPECT_EQ(Placeholders("x (%4.2f m)y"), V{"%4.2f"});
    EXPECT_EQ(Placeholders("%d of %s, 100%%"), (V{"%d", "%s", "%%"}));
    EXPECT_EQ(Placeholders("opening in %"), V{});
}

TEST(JeString, PlaceholdersAgreeAcrossLanguages)
{
    int withPlaceholders = 0;
    for (int id : LogicalIds()) {
        const std::vector<std::string> czech = Placeholders(LangStr(kCzech, id));
        EXPECT_EQ(Placeholders(LangStr(kEnglish, id)), czech) << "id " << id;
        EXPECT_EQ(Placeholders(LangStr(kGerman, id)), czech) << "id " << id;
        if (!czech.empty()) {
            ++withPlaceholders;
        }
    }
    // 500-514 carry "%s" or "%4.2f", and so do 521 and 522; 952 and 953 a
    // file name; 980 the version, 981 the graph window's number; 1000 a
    // simulated time; 1010, 1011, 1015-1018 a file, a reason or a speed;
    // 1107 a graph window's number; 1125-1127 a lesson's title, its error, a
    // folder.
    EXPECT_EQ(withPlaceholders, 32);
    EXPECT_EQ(Placeholders(LangStr(kGerman, 513)), std::vector<std::string>{"%4.2f"});
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (b0 < 0x80) {
            ++i;
            continue;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            extra = 1;
            cp = b0 & 0x1Fu;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            extra = 2;
            cp = b0 & 0x0Fu;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            extra = 3;
            cp = b0 & 0x07u;
        } else {
            return false;
        }
        if (i + extra >= s.size()) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0u) != 0x80u) {
                return false;
            }
            cp = (cp << 6) | (b & 0x3Fu);
        }
        constexpr std::uint32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

TEST(JeString, Utf8Checker)
{
    EXPECT_TRUE(IsValidUtf8("Schließen Zavřít °C …"));
    EXPECT_FALSE(IsValidUtf8("\xC3"));             // truncated
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));         // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));     // surrogate
    EXPECT_FALSE(IsValidUtf8("\xE8\xF8\xE1"));     // single-byte code page text
}

TEST(JeString, EveryTextIsCleanUtf8WithoutTabsOrControlCharacters)
{
    for (int id : LogicalIds()) {
        for (std::uint8_t lang : kLanguages) {
            const std::string text = LangStr(lang, id);
            EXPECT_TRUE(IsValidUtf8(text)) << "id " << id << " language " << int(lang);
            for (char c : text) {
                // A line break is the only control character a text may hold.
                EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n')
                    << "id " << id << " language " << int(lang);
            }
        }
    }
}

} // namespace
