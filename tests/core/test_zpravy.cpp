#include "core/Simulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace jaderna;

namespace {

// Records, in order, everything a run message does to the outside.
class Zaznam : public Host, public MessageView {
public:
    void ProcessMessages() override { udalosti.push_back("paint"); }
    void Zprava(const std::string& text, int colour, std::uint16_t id) override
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
                              "paint",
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
                                                    "paint", "hide"}));
}

TEST_F(Zpravy, WithSoundOffMessagesAppearOnThePanelOnly)
{
    sim->Jazyk = 1;
    sim->ZvukZapnut = false;
    sim->Zprava("LS A: LSa button", 13, 206);
    EXPECT_EQ(z.udalosti, std::vector<std::string>{"line 13 206 LS A: LSa button"});
}

TEST(SoundFileOfMessage, FiveDigitsOfTheId)
{
    EXPECT_EQ(SoundFileOfMessage(5), "CZ00005.WAV");
    EXPECT_EQ(SoundFileOfMessage(907), "CZ00907.WAV");
    EXPECT_EQ(SoundFileOfMessage(12345), "CZ12345.WAV");
}
