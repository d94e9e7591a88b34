// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/Blok.h"
#include "console/AnimaceSchematu.h"
#include "console/PaletteSchema.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

using namespace jaderna;

namespace {

// Black, for the entries the palette leaves unset.
constexpr BarvaRGB kCerna{0, 0, 0};

// Each listed index must hold exactly the given RGB, with unlisted neighbours in between left
// unchecked.
TEST(PaletteSchema, FixedEntriesHaveTheirColours)
{
    struct Case {
        int index;
        BarvaRGB barva;
    };
    const Case cases[] = {
        {0, {0, 0, 0}},        {1, {128, 0, 0}},      {2, {0, 128, 0}},
        {3, {128, 128, 0}},    {7, {128, 128, 128}},  {8, {192, 192, 192}},
        {11, {255, 255, 0}},   {12, {0, 0, 255}},     {14, {0, 255, 255}},
        {15, {255, 255, 255}}, {16, {96, 96, 255}},   {17, {64, 64, 223}},
        {18, {32, 32, 192}},   {32, {96, 96, 255}},   {34, {32, 32, 192}},
        {36, {96, 96, 255}},   {42, {255, 255, 0}},   {43, {192, 192, 192}},
        {45, {255, 0, 0}},     {46, {192, 0, 0}},     {47, {255, 223, 0}},
        {57, {255, 32, 32}},   {58, {223, 0, 0}},     {59, {192, 0, 0}},
        {82, {0, 0, 0}},       {83, {192, 192, 192}}, {84, {192, 192, 192}},
        {100, {64, 255, 255}}, {102, {64, 192, 192}}, {106, {255, 192, 32}},
        {108, {192, 128, 32}}, {128, {96, 96, 255}},  {130, {255, 32, 32}},
        {132, {255, 192, 32}}, {138, {64, 192, 192}}, {140, {0, 223, 0}},
        {141, {255, 192, 32}}, {142, {255, 0, 96}},   {143, {255, 255, 255}},
        {174, {255, 0, 96}},   {176, {192, 0, 96}},   {189, {64, 255, 223}},
        {191, {64, 192, 160}}, {194, {96, 255, 96}},  {196, {32, 128, 32}},
        {208, {96, 255, 255}}, {210, {32, 128, 128}}, {218, {64, 0, 128}},
        {220, {192, 0, 255}},  {231, {96, 160, 255}}, {233, {160, 223, 255}},
        // Entries the palette does not set are black.
        {21, kCerna},          {50, kCerna},          {129, kCerna},
        {228, kCerna},         {235, {128, 192, 255}},
    };
    // at() is bounds-checked, so an index past the palette's end fails the test instead of reading
    // garbage.
    const auto& p = PaletteSchema();
    for (const Case& c : cases)
        EXPECT_EQ(p.at(c.index), c.barva) << "entry " << c.index;
}

// Any window of count consecutive entries from b on must hold the whole ramp,
// or a moving stream would flash a colour that is not part of it.
TEST(PaletteSchema, EveryAnimatedRampRepeatsItsFirstColours)
{
    const auto& p = PaletteSchema();
    // For a ramp of pocet steps at b, entry b + pocet + i must equal b + i for i below pocet - 1.
    // For example, with pocet 3 and b 94, 97 equals 94 and 98 equals 95, so the window 96..98 read
    // at phase 2 shows 96, 94, 95.
    for (const RadekAnimace& r : kTabulkaAnimace) {
        for (int i = 0; i + 1 < r.pocet; ++i)
            EXPECT_EQ(p.at(r.b + r.pocet + i), p.at(r.b + i)) << "ramp " << int{r.b} << " step " << i;
    }
}

// The packed form puts opaque alpha 0xFF above R, G and B. For example, entry 47 {255, 223, 0}
// becomes 0xFFFFDF00.
TEST(PaletteSchema, PackedFormIsOpaqueAndEndsBlack)
{
    const PaletaArgb argb = PaletteSchemaArgb();
    EXPECT_EQ(argb[8], 0xFFC0C0C0u);
    EXPECT_EQ(argb[47], 0xFFFFDF00u);
    EXPECT_EQ(argb[255], 0xFF000000u);
}

// The live palette after one tick at Faze3 = 1, Faze5 = 1 in plant state `b`:
// the entries that differ from the built palette.
std::set<int> ZmeneneZaznamy(const Blok& b, bool sprej)
{
    const PaletaArgb postavena = PaletteSchemaArgb();
    PaletaArgb ziva = postavena;
    // Both phases are set to 1 so each moving entry takes the colour of its next neighbour; at
    // phase 0 a moving ramp would look unchanged.
    FazeAnimace faze;
    faze.Faze3 = 1;
    faze.Faze5 = 1;
    KrokAnimace(b, sprej, faze, postavena, ziva);
    std::set<int> zmenene;
    // All 256 entries are compared, so a condition that moves a ramp not expected of it also
    // fails.
    for (int i = 0; i < 256; ++i)
        if (ziva[i] != postavena[i])
            zmenene.insert(i);
    return zmenene;
}

// Entries that move with the ramps at b (three-step unless listed in five).
std::set<int> Rampy(std::initializer_list<int> tri, std::initializer_list<int> pet = {})
{
    const auto& p = PaletteSchema();
    std::set<int> s;
    // An entry whose colour equals its neighbour's cannot show a change at phase 1, so it is left
    // out of the expected set.
    auto pridej = [&](int b, int n) {
        // Entry b + i changes when its colour differs from that of b + i + 1.
        for (int i = 0; i < n; ++i)
            if (p.at(b + i) != p.at(b + i + 1))
                s.insert(b + i);
    };
    for (int b : tri)
        pridej(b, 3);
    for (int b : pet)
        pridej(b, 5);
    return s;
}

TEST(AnimaceSchematu, EachConditionMovesItsOwnRamps)
{
    struct Case {
        const char* nazev;
        std::function<void(Blok&)> nastav;
        bool sprej;
        std::set<int> ocekavane;
    };
    // Each case starts from a fresh Blok with nothing flowing and sets one condition, so every
    // expected set is that condition's ramps alone.
    const std::vector<Case> cases = {
        {"nothing flows", [](Blok&) {}, false, {}},
        {"QPO", [](Blok& b) { b.QPO = 1; }, false, Rampy({94, 88}, {32, 57})},
        {"HCC", [](Blok& b) { b.CerpadlaHCC.Init(1, 4, 4, 0); }, false, Rampy({82})},
        {"spray", [](Blok&) {}, true, Rampy({67, 73, 112})},
        {"QNv", [](Blok& b) { b.QNv = 1; }, false, Rampy({100})},
        {"QVt", [](Blok& b) { b.QVt = 1; }, false, Rampy({106, 169})},
        {"QPSK", [](Blok& b) { b.QPSK = 1; }, false, Rampy({106, 164})},
        {"QPSA", [](Blok& b) { b.QPSA = 1; }, false, Rampy({106, 218})},
        {"QTuv", [](Blok& b) { b.QTuv = 1; }, false, Rampy({106, 174})},
        {"QVTO", [](Blok& b) { b.QVTO = 1; }, false, Rampy({106, 184})},
        {"QNTO", [](Blok& b) { b.QNTO = 1; }, false, Rampy({179})},
        {"QKond", [](Blok& b) { b.QKond = 1; }, false, Rampy({189})},
        {"QCv", [](Blok& b) { b.QCv = 1; }, false, Rampy({194, 231}, {199})},
        {"nTG", [](Blok& b) { b.nTG = 1; }, false, Rampy({144})},
        {"nTG below 1", [](Blok& b) { b.nTG = 0.5L; }, false, {}},
        {"NC", [](Blok& b) { b.CerpadlaNC.Init(1, 2, 3, 0); }, false, Rampy({149})},
        {"KC", [](Blok& b) { b.CerpadlaKC.Init(1, 2, 3, 0); }, false, Rampy({154})},
        {"CHC", [](Blok& b) { b.CerpadlaCHC.Init(1, 2, 3, 0); }, false, Rampy({159})},
        {"QDopln", [](Blok& b) { b.QDopln = 1; }, false, Rampy({223})},
        {"QDopln, CB15 open",
         [](Blok& b) {
             // Make-up flow with CB15 open adds ramp 123, while the case after the next shows CB15
             // open alone moves nothing: the ramp needs both.
             b.QDopln = 1;
             b.RegCB15.SetPosition(5);
         },
         false, Rampy({223, 123})},
        {"QDopln, CB0 open",
         [](Blok& b) {
             b.QDopln = 1;
             b.RegCB0.SetPosition(5);
         },
         false, Rampy({223, 118})},
        {"CB15 open without make-up", [](Blok& b) { b.RegCB15.SetPosition(5); }, false, {}},
        {"QOdpust", [](Blok& b) { b.QOdpust = 1; }, false, Rampy({16})},
        {"QDoplnSO", [](Blok& b) { b.QDoplnSO = 1; }, false, Rampy({208})},
        {"QOdpustSO", [](Blok& b) { b.QOdpustSO = 1; }, false, Rampy({213})},
        {"breaker closed", [](Blok& b) { b.GenVyp = true; }, false, Rampy({45})},
        // Reverse flows stand still.
        {"reverse QNv", [](Blok& b) { b.QNv = -5; }, false, {}},
        {"reverse QPO", [](Blok& b) { b.QPO = -5; }, false, {}},
        {"reverse steam cancels", [](Blok& b) {
             // Ramp 106, which QVt alone moves, stays still here because QVt and QPSK sum to zero,
             // while QVt's own ramp at 169 still moves.
             b.QVt = 3;
             b.QPSK = -3;
         }, false, Rampy({169})},
    };
    for (const Case& c : cases) {
        auto b = std::make_unique<Blok>();
        c.nastav(*b);
        EXPECT_EQ(ZmeneneZaznamy(*b, c.sprej), c.ocekavane) << c.nazev;
    }
}

TEST(AnimaceSchematu, PrimaryWaterStopsWithoutCoolantFlowWhileFeedwaterMoves)
{
    auto b = std::make_unique<Blok>();
    b->QPO = 0;
    b->QNv = 1200;
    const PaletaArgb postavena = PaletteSchemaArgb();
    PaletaArgb ziva = postavena;
    FazeAnimace faze;
    for (int tik = 0; tik < 7; ++tik) {
        // The phase is read before the step, since KrokAnimace shifts by the phase it is given and
        // then advances it.
        const int f3 = faze.Faze3;
        KrokAnimace(*b, false, faze, postavena, ziva);
        // Feedwater ramp 100 moves with Faze3 on every tick.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ziva[100 + i], postavena[100 + f3 + i]) << "tick " << tik;
        // The primary ramps at 32 and 57 keep their built colours across ten entries while QPO is
        // 0.
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(ziva[32 + i], postavena[32 + i]);
            EXPECT_EQ(ziva[57 + i], postavena[57 + i]);
        }
    }
}

TEST(AnimaceSchematu, FiveStepRampsFollowFaze5)
{
    auto b = std::make_unique<Blok>();
    b->QPO = 17000;
    const PaletaArgb postavena = PaletteSchemaArgb();
    PaletaArgb ziva = postavena;
    FazeAnimace faze;
    // The two phases are set apart so each ramp shows which phase drives it.
    faze.Faze3 = 2;
    faze.Faze5 = 4;
    KrokAnimace(*b, false, faze, postavena, ziva);
    // The five-step primary ramps shift by Faze5 = 4.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ziva[32 + i], postavena[36 + i]);
        EXPECT_EQ(ziva[57 + i], postavena[61 + i]);
    }
    // The three-step ramp at 88 shifts by Faze3 = 2.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ziva[88 + i], postavena[90 + i]);
}

TEST(AnimaceSchematu, PhasesWrapAndTheLedTogglesEveryThirdTick)
{
    auto b = std::make_unique<Blok>();
    const PaletaArgb postavena = PaletteSchemaArgb();
    PaletaArgb ziva = postavena;
    FazeAnimace faze;
    // From the default phases, Faze3 counts 1, 2, 0 and Faze5 counts 1 to 4 then 0, each advanced
    // once per tick.
    const int ocekavanaFaze3[] = {1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
    const int ocekavanaFaze5[] = {1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0};
    for (int tik = 0; tik < 15; ++tik) {
        const bool led = KrokAnimace(*b, false, faze, postavena, ziva);
        // The return value is true on ticks 0, 3, 6 and so on, the first tick included.
        EXPECT_EQ(led, tik % 3 == 0) << "tick " << tik;
        EXPECT_EQ(faze.Faze3, ocekavanaFaze3[tik]) << "tick " << tik;
        EXPECT_EQ(faze.Faze5, ocekavanaFaze5[tik]) << "tick " << tik;
    }
    // With a default Blok and no spray, fifteen ticks leave the live palette equal to the built
    // one.
    EXPECT_EQ(ziva, postavena); // nothing flows, nothing moved
}

} // namespace
