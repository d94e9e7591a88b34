// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The spoken run messages: which ids have recordings, how their files are
// named, what a recording says, and whether a language's recordings are there.

#include "console/MluveneZpravy.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

using namespace jaderna;
namespace fs = std::filesystem;

namespace {

// The run messages with an id: limit-system causes 1..33 (200 + cause),
// turbogenerator protections 1..7 (250 + cause), the generator breaker
// (301..306), the end of a run by limit system D (309), the automatic mode
// switching (500..522) and the refused regulator mode (907).
std::vector<std::uint16_t> OcekavaneIds()
{
    std::vector<std::uint16_t> ids;
    const auto rozsah = [&](int od, int po) {
        for (int id = od; id <= po; ++id)
            ids.push_back(static_cast<std::uint16_t>(id));
    };
    rozsah(201, 233);
    rozsah(251, 257);
    rozsah(301, 306);
    rozsah(309, 309);
    rozsah(500, 522);
    rozsah(907, 907);
    return ids;
}

} // namespace

TEST(MluveneZpravy, EveryRunMessageIdOfTheCallersHasARecording)
{
    EXPECT_EQ(IdsMluvenychZprav(), OcekavaneIds());
}

TEST(MluveneZpravy, FileNamesCarryTheLanguageAndFiveDigitsOfTheId)
{
    struct Pripad {
        std::uint8_t jazyk;
        std::uint16_t id;
        const char* soubor;
    };
    for (const Pripad& p : {
             Pripad{0, 5, "CZ00005.WAV"},
             Pripad{0, 907, "CZ00907.WAV"},
             Pripad{0, 12345, "CZ12345.WAV"},
             Pripad{0, 65535, "CZ65535.WAV"},
             Pripad{1, 907, "EN00907.WAV"},
             Pripad{1, 5, "EN00005.WAV"},
             Pripad{2, 521, "DE00521.WAV"},
             Pripad{3, 5, "CZ00005.WAV"}, // no such language: Czech
         })
        EXPECT_EQ(SoundFileOfMessage(p.jazyk, p.id), p.soubor) << int(p.jazyk) << " " << p.id;
}

// A spoken message plays the jingle and then its recording, both from the
// folder given.
TEST(MluveneZpravy, AMessagePlaysTheJingleThenItsRecording)
{
    const auto zvuky = SoundsOfMessage("/snd", 1, 907);
    EXPECT_EQ(zvuky[0], std::filesystem::path("/snd/JINGLE.WAV"));
    EXPECT_EQ(zvuky[1], std::filesystem::path("/snd/EN00907.WAV"));
}

// Each limit-system recording names the level its cause acts at.
TEST(MluveneZpravy, ALimitSystemCauseSaysItsLevel)
{
    struct Pripad {
        int pricina;
        char uroven;
    };
    for (const Pripad& p : {Pripad{1, 'A'}, Pripad{5, 'D'}, Pripad{7, 'C'}, Pripad{9, 'B'},
                            Pripad{16, 'B'}, Pripad{19, 'C'}, Pripad{28, 'C'}, Pripad{31, 'D'},
                            Pripad{33, 'D'}}) {
        const auto id = static_cast<std::uint16_t>(200 + p.pricina);
        EXPECT_EQ(MluvenyText(0, id).rfind(std::string("Limitační systém ") + p.uroven + ": ", 0), 0u)
            << MluvenyText(0, id);
        EXPECT_EQ(MluvenyText(1, id).rfind(std::string("Limitation system ") + p.uroven + ": ", 0), 0u)
            << MluvenyText(1, id);
        EXPECT_EQ(MluvenyText(2, id).rfind(std::string("Begrenzungssystem ") + p.uroven + ": ", 0), 0u)
            << MluvenyText(2, id);
    }
}

TEST(MluveneZpravy, RecordingsSayTheMessageWithoutItsValueAndAbbreviations)
{
    struct Pripad {
        std::uint8_t jazyk;
        std::uint16_t id;
        const char* text;
    };
    for (const Pripad& p : {
             Pripad{0, 201, "Limitační systém A: Překročen maximální výkon reaktoru."},
             Pripad{0, 205, "Limitační systém D: Práce méně než dvou hlavních cirkulačních čerpadel."},
             Pripad{0, 206, "Limitační systém A: Stisknuto tlačítko limitačního systému A."},
             Pripad{1, 204, "Limitation system A: Loss of two of four main circulation pumps."},
             Pripad{0, 257, "Ochrana turbíny: Nízký tlak v hlavním parním kolektoru."},
             Pripad{1, 257, "Turbine protection: Low pressure in the main steam collector."},
             Pripad{2, 253, "Turbinenschutz: Taste des Turbogeneratorschutzes."},
             Pripad{0, 305, "příčinou je ochrana turbíny."},
             Pripad{1, 306, "Cause: manual switch-off."},
             Pripad{0, 309, "Zapůsobení limitačního systému D, běh simulace byl ukončen."},
             Pripad{0, 500, "Tlak v primárním okruhu nad mezí, elektroohříváky kompenzátoru objemu do automatiky."},
             Pripad{1, 501, "Pressure in the primary circuit below the limit, pressurizer heaters to automatic."},
             Pripad{2, 504, "Füllstand im Druckhalter unter dem Grenzwert, Abschalten der Druckhalterheizung im Automatikbetrieb."},
             Pripad{0, 509, "Hladina v parogenerátoru mimo povolené meze, doplňování do automatiky."},
             Pripad{1, 510, "Level in the feedwater tank outside of the allowed limit, make up to automatic."},
             Pripad{2, 514, "Druck im Frischdampfsammler außerhalb des zulässigen Bereichs, Frischdampfabblasestation auf Automatik."},
             Pripad{0, 522, "Nízká hladina v hlavním kondenzátoru, vypnutí kondenzátních čerpadel."},
             Pripad{2, 907, "Unzulässige Kombination der Reglerbetriebsarten."},
         })
        EXPECT_EQ(MluvenyText(p.jazyk, p.id), p.text) << int(p.jazyk) << " " << p.id;
}

// The words of a text: runs of letters and digits (any non-ASCII byte counts
// as a letter).
std::vector<std::string> Slova(const std::string& t)
{
    std::vector<std::string> slova(1);
    for (char c : t) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || std::isalnum(u))
            slova.back() += c;
        else if (!slova.back().empty())
            slova.emplace_back();
    }
    return slova;
}

// Whatever the string table holds, no recording may speak a placeholder, an
// abbreviation a synthesiser spells or reads as a word, or nothing at all.
TEST(MluveneZpravy, EveryRecordingTextIsSpeakable)
{
    const std::set<std::string> zkratky{"AUT", "KO", "HCČ", "HPK", "PSK", "PSA", "LS", "LSa", "LSc",
                                        "LSd", "RCP", "PEH", "TG", "MSC", "CSD", "SDA", "FDU", "FDA"};
    for (std::uint16_t id : IdsMluvenychZprav()) {
        for (std::uint8_t jazyk = 0; jazyk < 3; ++jazyk) {
            const std::string t = MluvenyText(jazyk, id);
            SCOPED_TRACE(std::to_string(jazyk) + " " + std::to_string(id) + " " + t);
            ASSERT_GT(t.size(), 10u);
            EXPECT_EQ(t.find('%'), std::string::npos);
            EXPECT_EQ(t.find(" - "), std::string::npos);
            EXPECT_EQ(t.find("  "), std::string::npos);
            EXPECT_EQ(t.back(), '.');
            for (const std::string& slovo : Slova(t))
                EXPECT_FALSE(zkratky.contains(slovo)) << slovo;
        }
    }
}

TEST(MluveneZpravy, OnlyRunMessagesHaveARecordingText)
{
    for (std::uint16_t id : {0, 13, 200, 250, 258, 307, 308, 523, 906, 908})
        EXPECT_EQ(MluvenyText(0, id), "") << id;
}

// The start screen turns the sound on for a language only when its
// recordings are all there.
TEST(MluveneZpravy, ALanguageHasRecordingsWhenTheJingleAndEveryMessageArePresent)
{
    const fs::path dir = fs::temp_directory_path() / ("jaderna_wav_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto vytvor = [&](const std::string& jmeno) { std::ofstream(dir / jmeno) << "RIFF"; };

    EXPECT_FALSE(NahravkyJazyka(0, dir));
    EXPECT_FALSE(NahravkyJazyka(0, dir / "missing"));
    for (std::uint16_t id : IdsMluvenychZprav())
        vytvor(SoundFileOfMessage(0, id));
    EXPECT_FALSE(NahravkyJazyka(0, dir)) << "no jingle";
    vytvor(std::string(kZvukJingle));
    EXPECT_TRUE(NahravkyJazyka(0, dir));
    EXPECT_FALSE(NahravkyJazyka(1, dir));
    EXPECT_FALSE(NahravkyJazyka(2, dir));

    for (std::uint16_t id : IdsMluvenychZprav())
        vytvor(SoundFileOfMessage(2, id));
    EXPECT_TRUE(NahravkyJazyka(2, dir));
    fs::remove(dir / SoundFileOfMessage(2, 907));
    EXPECT_FALSE(NahravkyJazyka(2, dir)) << "one message missing";
    EXPECT_TRUE(NahravkyJazyka(0, dir));
    fs::remove_all(dir);
}
