// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/DataPaths.h"
#include "core/Simulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace jaderna;

namespace {

// Records, in order, everything a run message does to the outside.
class Zaznam : public Host, public MessageView {
public:
    void ProcessMessages() override { udalosti.push_back("paint"); }
    void ShowMessage(const std::string& text, int colour, std::uint16_t id) override
    {
        udalosti.push_back("line " + std::to_string(colour) + " " + std::to_string(id) + " " + text);
    }
    void ShowBubble(const std::string& text, int colour, int x, int y) override
    {
        udalosti.push_back("bubble " + std::to_string(x) + "," + std::to_string(y) + " " +
                           std::to_string(colour) + " " + text);
    }
    void HideBubble() override { udalosti.push_back("hide"); }
    void PlaySound(const std::string& path) override { udalosti.push_back("play " + path); }

    std::vector<std::string> udalosti;
};

class Zpravy : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim->SetHost(z);
        sim->SetMessageView(z);
        sim->SetSoundDirectory("/snd");
    }
    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
    Zaznam z;
};

} // namespace

TEST_F(Zpravy, WithSoundOnTheBubbleShowsWhileTheJingleAndTheSpokenMessagePlay)
{
    sim->ZvukZapnut = true;
    sim->Zprava("Nepovolená kombinace", 8, 907);
    EXPECT_EQ(z.udalosti, (std::vector<std::string>{
                              "line 8 907 Nepovolená kombinace",
                              "bubble 246,144 8 Nepovolená kombinace",
                              "play /snd/JINGLE.WAV",
                              "play /snd/CZ00907.WAV",
                              "hide",
                          }));
}

TEST_F(Zpravy, TheClearingMessageNeitherShowsTheBubbleNorPlaysASound)
{
    sim->ZvukZapnut = true;
    sim->SmazZpravu();
    EXPECT_EQ(z.udalosti, std::vector<std::string>{"line 8 0 "});
}

TEST_F(Zpravy, AMessageWithoutAnIdShowsTheBubbleButPlaysNothing)
{
    sim->ZvukZapnut = true;
    sim->Zprava("text", 13, 0);
    EXPECT_EQ(z.udalosti, (std::vector<std::string>{"line 13 0 text", "bubble 246,144 13 text",
                                                    "hide"}));
}

TEST_F(Zpravy, WithSoundOffMessagesAppearOnThePanelOnly)
{
    sim->Jazyk = 1;
    sim->ZvukZapnut = false;
    sim->Zprava("LS A: LSa button", 13, 206);
    EXPECT_EQ(z.udalosti, std::vector<std::string>{"line 13 206 LS A: LSa button"});
}

// The spoken file follows the language; id 5 is CZ00005.WAV and id 12345
// CZ12345.WAV in Czech.
TEST_F(Zpravy, TheSpokenFileIsTheIdInFiveDigitsInTheCurrentLanguage)
{
    struct Pripad {
        std::uint8_t jazyk;
        std::uint16_t id;
        const char* soubor;
    };
    for (const Pripad& p : {Pripad{0, 5, "/snd/CZ00005.WAV"}, Pripad{0, 12345, "/snd/CZ12345.WAV"},
                            Pripad{1, 5, "/snd/EN00005.WAV"}, Pripad{1, 907, "/snd/EN00907.WAV"},
                            Pripad{2, 12345, "/snd/DE12345.WAV"}}) {
        z.udalosti.clear();
        sim->Jazyk = p.jazyk;
        sim->ZvukZapnut = true;
        sim->Zprava("x", 8, p.id);
        EXPECT_EQ(z.udalosti, (std::vector<std::string>{
                                  "line 8 " + std::to_string(p.id) + " x",
                                  "bubble 246,144 8 x",
                                  "play /snd/JINGLE.WAV",
                                  std::string("play ") + p.soubor,
                                  "hide",
                              }));
    }
}

TEST_F(Zpravy, WithoutAFolderSetTheSoundsComeFromTheProgramsWavFolder)
{
    Simulator s;
    Zaznam zaznam;
    s.SetHost(zaznam);
    s.SetMessageView(zaznam);
    s.ZvukZapnut = true;
    s.Zprava("", 13, 309);
    const std::filesystem::path dir = NajdiDataProgramu("WAV");
    EXPECT_EQ(zaznam.udalosti, (std::vector<std::string>{
                                   "line 13 309 ",
                                   "play " + (dir / "JINGLE.WAV").string(),
                                   "play " + (dir / "CZ00309.WAV").string(),
                               }));
}
