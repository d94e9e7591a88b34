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
    // None of the expected lists holds "paint", so a message that pumped the host's message loop
    // would make every exact comparison here fail.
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
    void Speak(std::uint8_t jazyk, std::uint16_t id) override
    {
        udalosti.push_back("speak " + std::to_string(jazyk) + " " + std::to_string(id));
    }

    // Every call appends here in call order, so each test compares the whole sequence and its
    // order at once.
    std::vector<std::string> udalosti;
};

class Zpravy : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One recorder serves as both host and message view, so panel lines, bubbles and speech
        // interleave in a single list.
        sim->SetHost(z);
        sim->SetMessageView(z);
    }
    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
    Zaznam z;
};

} // namespace

TEST_F(Zpravy, WithSoundOnTheBubbleShowsWhileTheJingleAndTheSpokenMessagePlay)
{
    sim->ZvukZapnut = true;
    // With sound on, the order is panel line, bubble at 246,144, speech in language 0 with the
    // message's id, then the bubble is hidden.
    sim->Zprava("Nepovolená kombinace", 8, 907);
    EXPECT_EQ(z.udalosti, (std::vector<std::string>{
                              "line 8 907 Nepovolená kombinace",
                              "bubble 246,144 8 Nepovolená kombinace",
                              "speak 0 907",
                              "hide",
                          }));
}

TEST_F(Zpravy, TheClearingMessageNeitherShowsTheBubbleNorPlaysASound)
{
    sim->ZvukZapnut = true;
    // Clearing still writes a panel line, with colour 8, id 0 and empty text, but shows no bubble
    // and speaks nothing even with sound on.
    sim->SmazZpravu();
    EXPECT_EQ(z.udalosti, std::vector<std::string>{"line 8 0 "});
}

TEST_F(Zpravy, AMessageWithoutAnIdShowsTheBubbleButPlaysNothing)
{
    sim->ZvukZapnut = true;
    // Id 0 means nothing is spoken, yet the bubble still appears and is hidden again.
    sim->Zprava("text", 13, 0);
    EXPECT_EQ(z.udalosti, (std::vector<std::string>{"line 13 0 text", "bubble 246,144 13 text",
                                                    "hide"}));
}

TEST_F(Zpravy, WithSoundOffMessagesAppearOnThePanelOnly)
{
    // A non-default language is set so that silence with sound off is shown not to depend on it.
    sim->Jazyk = 1;
    sim->ZvukZapnut = false;
    sim->Zprava("LS A: LSa button", 13, 206);
    EXPECT_EQ(z.udalosti, std::vector<std::string>{"line 13 206 LS A: LSa button"});
}

// The spoken message is the one of the current language.
TEST_F(Zpravy, TheSpokenMessageIsTheIdInTheCurrentLanguage)
{
    for (std::uint8_t jazyk : {0, 1, 2}) {
        // The recorder lives across iterations, so its list is emptied before each language.
        z.udalosti.clear();
        sim->Jazyk = jazyk;
        sim->ZvukZapnut = true;
        sim->Zprava("x", 8, 12345);
        EXPECT_EQ(z.udalosti, (std::vector<std::string>{
                                  "line 8 12345 x",
                                  "bubble 246,144 8 x",
                                  "speak " + std::to_string(jazyk) + " 12345",
                                  "hide",
                              }));
    }
}

TEST(SoundDirectory, WithoutAFolderSetTheSoundsComeFromTheProgramsWavFolder)
{
    Simulator s;
    // With no folder set, the directory is the program's data folder "WAV"; once set, the given
    // path is returned unchanged.
    EXPECT_EQ(s.SoundDirectory(), NajdiDataProgramu("WAV"));
    s.SetSoundDirectory("/snd");
    EXPECT_EQ(s.SoundDirectory(), std::filesystem::path("/snd"));
}
