// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "console/PaletteSchema.h"

#include <cstddef>
#include <vector>

namespace jaderna {

namespace {

using Paleta = std::array<BarvaRGB, kPocetBarevSchematu>;

// A run of consecutive entries from `od` on.
struct Beh {
    std::uint8_t od;
    std::vector<BarvaRGB> barvy;
};

constexpr BarvaRGB kCerna{0, 0, 0};
constexpr BarvaRGB kSeda{128, 128, 128};
constexpr BarvaRGB kStribrna{192, 192, 192};

// A three-step ramp at b: the three colours and the first two again.
Beh Rampa3(std::uint8_t b, BarvaRGB c0, BarvaRGB c1, BarvaRGB c2)
{
    return {b, {c0, c1, c2, c0, c1}};
}

Paleta Postav()
{
    Paleta p{}; // everything not set below is black

    const std::vector<Beh> behy = {
        // The 16 standard colours.
        {0, {{0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128},
             {0, 128, 128}, kSeda, kStribrna, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
             {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}}},
        // Let-down stream.
        Rampa3(16, {96, 96, 255}, {64, 64, 223}, {32, 32, 192}),
        // Cold primary water: a five-step ramp, repeated once.
        {32, {{96, 96, 255}, {64, 64, 223}, {32, 32, 192}, {64, 64, 223}, {96, 96, 255},
              {96, 96, 255}, {64, 64, 223}, {32, 32, 192}, {64, 64, 223}, {96, 96, 255}}},
        // Electric lines: 42..44 fixed, 45..49 the red and gold ramp.
        {42, {{255, 255, 0}, kStribrna, {255, 255, 0},
              {255, 0, 0}, {192, 0, 0}, {255, 223, 0}, {255, 0, 0}, {192, 0, 0}}},
        // Hot primary water.
        {57, {{255, 32, 32}, {223, 0, 0}, {192, 0, 0}, {223, 0, 0}, {255, 32, 32},
              {255, 32, 32}, {223, 0, 0}, {192, 0, 0}, {223, 0, 0}, {255, 32, 32}}},
        // Pressurizer spray: the line up to the valve, 72 between, the line
        // behind the valve.
        Rampa3(67, {176, 216, 255}, {112, 176, 240}, {64, 136, 224}),
        {72, {{112, 176, 240}}},
        Rampa3(73, {176, 216, 255}, {112, 176, 240}, {64, 136, 224}),
        // Main circulation pump rotors.
        {82, {kCerna, kStribrna, kStribrna, kCerna, kStribrna, kStribrna}},
        // Core water: a red-violet ramp above, a blue-violet one below.
        Rampa3(88, {255, 64, 96}, {223, 48, 112}, {192, 32, 128}),
        {93, {{160, 48, 176}}},
        Rampa3(94, {144, 80, 240}, {112, 64, 224}, {80, 48, 208}),
        {99, {{96, 96, 255}}},
        // Feedwater and live steam.
        Rampa3(100, {64, 255, 255}, {64, 223, 223}, {64, 192, 192}),
        Rampa3(106, {255, 192, 32}, {223, 160, 32}, {192, 128, 32}),
        // Spray cone in the pressurizer.
        Rampa3(112, {208, 232, 255}, {128, 192, 255}, {64, 144, 255}),
        {117, {{208, 232, 255}}},
        // Clean condensate and boric acid to the make-up.
        Rampa3(118, {128, 176, 255}, {96, 136, 240}, {64, 96, 224}),
        Rampa3(123, {112, 112, 255}, {80, 80, 223}, {48, 48, 192}),
        // Fixed colours of vessel contents and symbols.
        {128, {{96, 96, 255}}},
        {130, {{255, 32, 32}, barva::OhrevVypnut, {255, 192, 32}}},
        {138, {{64, 192, 192}}},
        {140, {{0, 223, 0}, {255, 192, 32}, {255, 0, 96}, {255, 255, 255}}},
        // Rotors: turbogenerator, feedwater, condensate and cooling pumps.
        Rampa3(144, kCerna, kSeda, kStribrna),
        Rampa3(149, kCerna, kSeda, kStribrna),
        Rampa3(154, kCerna, kSeda, kStribrna),
        Rampa3(159, kCerna, kSeda, kStribrna),
        // Steam to the condenser dump and to the turbine (its exhaust).
        Rampa3(164, {255, 160, 64}, {223, 128, 32}, {192, 96, 0}),
        Rampa3(169, {255, 208, 96}, {223, 176, 64}, {192, 144, 32}),
        // Heating steam: feedwater tank, low- and high-pressure heater.
        Rampa3(174, {255, 0, 96}, {223, 0, 96}, {192, 0, 96}),
        Rampa3(179, {255, 0, 96}, {223, 0, 96}, {192, 0, 96}),
        Rampa3(184, {255, 0, 96}, {223, 0, 96}, {192, 0, 96}),
        // Condensate, cooling water.
        Rampa3(189, {64, 255, 223}, {64, 223, 192}, {64, 192, 160}),
        Rampa3(194, {96, 255, 96}, {64, 192, 64}, {32, 128, 32}),
        // Cooling-tower spray: mostly silver with a falling green drop.
        {199, {kStribrna, kStribrna, {160, 224, 176}, {64, 192, 96}, {160, 224, 176},
               kStribrna, kStribrna, {160, 224, 176}, {64, 192, 96}}},
        // Secondary make-up and let-down.
        Rampa3(208, {96, 255, 255}, {64, 192, 192}, {32, 128, 128}),
        Rampa3(213, {96, 255, 255}, {64, 192, 192}, {32, 128, 128}),
        // Steam dump to the atmosphere.
        Rampa3(218, {64, 0, 128}, {128, 0, 192}, {192, 0, 255}),
        // Primary make-up.
        Rampa3(223, {96, 96, 255}, {64, 64, 223}, {32, 32, 192}),
        // Cooling-tower water.
        Rampa3(231, {96, 160, 255}, {128, 192, 255}, {160, 223, 255}),
    };
    for (const Beh& beh : behy) {
        std::size_t i = beh.od;
        for (const BarvaRGB& c : beh.barvy)
            p.at(i++) = c;
    }
    return p;
}

} // namespace

const std::array<BarvaRGB, kPocetBarevSchematu>& PaletteSchema()
{
    static const Paleta paleta = Postav();
    return paleta;
}

PaletaArgb PaletteSchemaArgb()
{
    PaletaArgb argb;
    argb.fill(Argb(BarvaRGB{}));
    const auto& p = PaletteSchema();
    for (std::size_t i = 0; i < p.size(); ++i)
        argb[i] = Argb(p[i]);
    return argb;
}

} // namespace jaderna
