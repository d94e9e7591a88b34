// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// Keyboard control without a display: the key table, the control groups and
// the keypad acting on the selected group, against a recording target.

#include "console/Klavesnice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace jaderna;

namespace {

// Writes down every call as text, in order.
class Zaznam : public CilKlavesnice {
public:
    // Restarts are counted rather than logged, so the log holds only actions and Stiskni can check
    // that each key restarts the timeout exactly once.
    void RestartInactivity() override { restarty++; }
    void Start() override { log.push_back("Start"); }
    void Pauza() override { log.push_back("Pauza"); }
    void Stop() override { log.push_back("Stop"); }
    void DalsiGraf() override { log.push_back("DalsiGraf"); }
    void Schema() override { log.push_back("Schema"); }
    void Protokol() override { log.push_back("Protokol"); }
    void Konec() override { log.push_back("Konec"); }
    void PostCommand(std::uint16_t code, std::uint8_t priority) override
    {
        log.push_back("event " + std::to_string(code) + "/" + std::to_string(priority));
    }
    void ToggleARSwitch(std::uint16_t autoCode) override
    {
        log.push_back("A/R " + std::to_string(autoCode));
    }
    // The scroll field is where the F9 and F10 keys start from. ScrollScheme stores the new
    // position, so a later ScrollPosition sees it.
    int ScrollPosition() const override { return scroll; }
    void ScrollScheme(int position) override
    {
        scroll = position;
        log.push_back("scroll " + std::to_string(position));
    }
    void SendCommMessage(std::int32_t type, std::uint16_t parameter) override
    {
        log.push_back("link " + std::to_string(type) + "/" + std::to_string(parameter));
    }
    void PlaceActiveLed(int left, int top) override
    {
        log.push_back("LED " + std::to_string(left) + "," + std::to_string(top));
    }

    int restarty = 0;
    int scroll = 0;
    std::vector<std::string> log;
};

struct Klavesnice : ::testing::Test {
    // Clears the log, sends one key through DispatchKey with the fixture's state, expects exactly
    // one inactivity restart, and returns the calls that key made. The state in stav carries over
    // between presses within a test, and the group tests rely on this.
    std::vector<std::string> Stiskni(std::uint16_t key)
    {
        cil.log.clear();
        const int pred = cil.restarty;
        DispatchKey(key, stav, cil);
        EXPECT_EQ(cil.restarty, pred + 1) << "key " << key << " restarts the inactivity timeout";
        return cil.log;
    }

    // A new fixture is built for every test. It starts with group 1 as both the active and the
    // previous group, as the key-table test checks after every key.
    ConsoleState stav;
    Zaznam cil;
};

using V = std::vector<std::string>;

} // namespace

// Top-row digits and their keypad codes (48 and 96, 57 and 105) post the same event. Events 1070,
// 1072 and 1073 carry priorities 64, 48 and 32, while every other posted event carries 128.
TEST_F(Klavesnice, EveryKeyOfTheKeyTableDoesItsAction)
{
    struct Case {
        std::uint16_t key;
        V expected;
    };
    const Case cases[] = {
        {27, {"Konec"}},
        {48, {"event 1006/128"}}, {96, {"event 1006/128"}},
        {57, {"event 1005/128"}}, {105, {"event 1005/128"}},
        {49, {}}, {50, {}}, {51, {}}, {52, {}}, {53, {}}, {54, {}}, {55, {}}, {56, {}},
        {86, {}}, {89, {}}, {100, {}}, {106, {}}, {119, {}},
        {187, {}}, {189, {}}, {191, {}}, {220, {}},
        {80, {"event 1012/128"}}, {87, {"event 1011/128"}}, {90, {"event 1010/128"}},
        {88, {"Protokol"}},
        {97, {"event 1070/64"}}, {98, {"event 1072/48"}}, {99, {"event 1073/32"}},
        {101, {"event 1000/128"}}, {102, {"event 1002/128"}},
        {103, {"event 1003/128"}}, {104, {"event 1004/128"}},
        {112, {"Start"}}, {113, {"Pauza"}}, {114, {"Stop"}}, {115, {"DalsiGraf"}},
        {116, {"link 5/102"}}, {117, {"Schema"}}, {118, {"link 5/103"}},
        {122, {"link 5/100"}}, {123, {"link 5/101"}},
        {186, {"event 2111/128"}}, {222, {"event 2110/128"}},
        {188, {"event 2071/128"}}, {190, {"event 2070/128"}},
        {219, {"event 2121/128"}}, {221, {"event 2120/128"}},
        // Keys of neither table: Enter, Space, the arrows, Tab, Shift.
        {13, {}}, {32, {}}, {37, {}}, {38, {}}, {39, {}}, {40, {}}, {9, {}}, {16, {}},
    };
    // After each key the selection is still group 1. So the letters in this table (V, P, W, Z, X
    // and others) act or do nothing, but never select a group.
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        EXPECT_EQ(Stiskni(c.key), c.expected);
        EXPECT_EQ(stav.AktivniSkupina, 1) << "no key of this table selects a group";
        EXPECT_EQ(stav.PredchoziSkupina, 1);
    }
}

TEST_F(Klavesnice, EachLetterSelectsItsGroupAndTheKeypadActsOnIt)
{
    struct Case {
        char key;
        int group;
        int left, top;
        std::uint16_t autoCode; // 0: no A/R switch
        std::uint16_t plus, minus;
    };
    // Every group but 1 (selected from the start, so pressing Q moves nothing).
    const Case cases[] = {
        {'O', 2, 382, 414, 1060, 1062, 1063},   {'R', 3, 255, 83, 1030, 1032, 1033},
        {'E', 4, 256, 224, 1040, 1042, 1043},   {'H', 5, 354, 327, 0, 1020, 1021},
        {'B', 6, 487, 423, 0, 1054, 1055},      {'N', 7, 621, 423, 0, 1056, 1057},
        {'A', 8, 931, 77, 2130, 2132, 2133},    {'K', 9, 918, 306, 2020, 2022, 2023},
        {'L', 10, 948, 411, 0, 2090, 2091},     {'G', 11, 1005, 500, 0, 2000, 2001},
        {'U', 12, 1216, 348, 0, 2100, 2101},    {'S', 13, 1080, 252, 2060, 2062, 2063},
        {'M', 14, 1290, 364, 0, 2080, 2081},    {'D', 15, 1542, 340, 2050, 2052, 2053},
        {'F', 16, 1502, 502, 2040, 2042, 2043}, {'I', 17, 1463, 385, 0, 2010, 2011},
        {'J', 18, 1474, 422, 2030, 2032, 2033}, {'C', 19, 2123, 511, 0, 3000, 3001},
        {'T', 20, 2570, 476, 0, 3010, 3011},    {'Q', 1, 642, 392, 1050, 1052, 1053},
    };
    // Q comes last so that it moves the selection from group 20 back to 1. For each letter, keypad
    // 107 posts the plus code and 109 the minus code. Keypad 111 toggles the A/R switch only where
    // autoCode is non-zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key ") + c.key);
        cil.scroll = 300; // the LED gets picture coordinates; the scheme subtracts its scroll
        EXPECT_EQ(Stiskni(static_cast<std::uint16_t>(c.key)),
                  V{"LED " + std::to_string(c.left) + "," + std::to_string(c.top)});
        EXPECT_EQ(stav.AktivniSkupina, c.group);
        EXPECT_EQ(stav.PredchoziSkupina, c.group);
        EXPECT_EQ(Stiskni(107), V{"event " + std::to_string(c.plus) + "/128"});
        EXPECT_EQ(Stiskni(109), V{"event " + std::to_string(c.minus) + "/128"});
        EXPECT_EQ(Stiskni(111), c.autoCode ? V{"A/R " + std::to_string(c.autoCode)} : V{});
        // Selecting the selected group again changes nothing.
        EXPECT_EQ(Stiskni(static_cast<std::uint16_t>(c.key)), V{});
        EXPECT_EQ(stav.AktivniSkupina, c.group);
    }
}

// With no letter pressed yet, the keypad uses group 1's codes, the same ones Q selects: 1052, 1053
// and A/R 1050.
TEST_F(Klavesnice, BeforeAnyLetterTheKeypadActsOnThePrimaryMakeUp)
{
    EXPECT_EQ(Stiskni(107), V{"event 1052/128"});
    EXPECT_EQ(Stiskni(109), V{"event 1053/128"});
    EXPECT_EQ(Stiskni(111), V{"A/R 1050"});
    EXPECT_EQ(Stiskni('Q'), V{}); // already selected: the LED stays where it is
}

// H selects group 5, and function keys, Esc, V and Enter leave it selected, so + still posts group
// 5's 1020.
TEST_F(Klavesnice, TheSelectionSurvivesOtherKeys)
{
    Stiskni('H');
    Stiskni(112);  // F1
    Stiskni(27);   // Esc
    Stiskni(86);   // V
    Stiskni(13);   // Enter
    EXPECT_EQ(stav.AktivniSkupina, 5);
    EXPECT_EQ(Stiskni(107), V{"event 1020/128"});
}

// F9 (120) subtracts 16 and F10 (121) adds 16, but only when the result stays in range. For
// example, 17 goes to 1 while 10 stays at 10. 2644 goes to 2660 while 2645 stays, so the top is
// 2660. The new position is sent even when unchanged.
TEST_F(Klavesnice, F9AndF10ScrollByTheIncrementWithinTheRange)
{
    struct Case {
        std::uint16_t key;
        int from, to;
    };
    const Case cases[] = {
        {120, 10, 10},     // less than the increment: stays
        {120, 16, 0},
        {120, 17, 1},
        {120, 0, 0},
        {121, 0, 16},
        {121, 2644, 2660}, // range - increment is still at least the position
        {121, 2645, 2645},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + " from " + std::to_string(c.from));
        cil.scroll = c.from;
        // The panel's scroll bar follows even when the scheme does not move.
        EXPECT_EQ(Stiskni(c.key), V{"scroll " + std::to_string(c.to)});
    }
}

// There are 20 groups, so group 21 has no keypad codes and no A/R switch. A letter still selects
// its own group and places its LED.
TEST_F(Klavesnice, AGroupOutOfRangeActsOnNothing)
{
    stav.AktivniSkupina = stav.PredchoziSkupina = 21;
    EXPECT_EQ(Stiskni(107), V{});
    EXPECT_EQ(Stiskni(111), V{});
    EXPECT_EQ(Stiskni('B'), V{"LED 487,423"});
}
