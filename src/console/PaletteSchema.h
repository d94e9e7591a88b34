// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <array>
#include <cstdint>

namespace jaderna {

// One colour of the scheme's logical palette.
struct BarvaRGB {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(const BarvaRGB&, const BarvaRGB&) = default;
};

inline constexpr int kPocetBarevSchematu = 236;

// The scheme's palette as built (`PaletteSchema`): 236 entries, those not set
// are black. The animation rotates windows of the ramps in a live copy of it.
const std::array<BarvaRGB, kPocetBarevSchematu>& PaletteSchema();

// The same palette as 256 packed 0xAARRGGBB values (opaque; entries 236..255
// black), the form in which the picture's colour table holds it.
using PaletaArgb = std::array<std::uint32_t, 256>;
PaletaArgb PaletteSchemaArgb();

constexpr std::uint32_t Argb(BarvaRGB c)
{
    return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// Named entries of the palette. Fixed colours first, then the first entry b of
// each animated ramp: a three-step ramp occupies b..b+4 (three colours and the
// first two again), a five-step ramp b..b+8, so that any window of three (or
// five) consecutive entries holds the whole ramp.
namespace barva {
// The 16 standard colours.
inline constexpr std::uint8_t Cerna = 0;
inline constexpr std::uint8_t Kastanova = 1;
inline constexpr std::uint8_t Zelena = 2;
inline constexpr std::uint8_t Olivova = 3;
inline constexpr std::uint8_t Namornicka = 4;
inline constexpr std::uint8_t Fialova = 5;
inline constexpr std::uint8_t Modrozelena = 6;
inline constexpr std::uint8_t Seda = 7;        // closed valves, open breaker
inline constexpr std::uint8_t Stribrna = 8;    // background
inline constexpr std::uint8_t Cervena = 9;
inline constexpr std::uint8_t Limetkova = 10;
inline constexpr std::uint8_t Zluta = 11;
inline constexpr std::uint8_t Modra = 12;      // thermometer column
inline constexpr std::uint8_t Purpurova = 13;
inline constexpr std::uint8_t Azurova = 14;
inline constexpr std::uint8_t Bila = 15;       // thermometer above the column

// Animated ramps.
inline constexpr std::uint8_t Odpust = 16;        // let-down stream (3)
inline constexpr std::uint8_t StudenaVodaPO = 32; // cold primary water (5)
inline constexpr std::uint8_t Elektro = 45;       // electric lines (3)
inline constexpr std::uint8_t HorkaVodaPO = 57;   // hot primary water (5)
inline constexpr std::uint8_t SprchaPotrubi = 67; // spray line to the valve (3)
inline constexpr std::uint8_t SprchaVentil = 73;  // spray line behind the valve (3)
inline constexpr std::uint8_t RotorHCC = 82;      // main circulation pump rotors (3)
inline constexpr std::uint8_t AktivniZonaHorni = 88; // core water, upper part (3)
inline constexpr std::uint8_t AktivniZonaDolni = 94; // core water, lower part (3)
inline constexpr std::uint8_t NapajeciVoda = 100;    // feedwater (3)
inline constexpr std::uint8_t OstraPara = 106;       // live steam (3)
inline constexpr std::uint8_t SprchaKuzel = 112;     // spray cone (3)
inline constexpr std::uint8_t CistyKondenzat = 118;  // clean condensate to the make-up (3)
inline constexpr std::uint8_t KyselinaBorita = 123;  // boric acid to the make-up (3)
inline constexpr std::uint8_t RotorTG = 144;         // turbogenerator rotor (3)
inline constexpr std::uint8_t RotorNC = 149;         // feedwater pumps (3)
inline constexpr std::uint8_t RotorKC = 154;         // condensate pumps (3)
inline constexpr std::uint8_t RotorCHC = 159;        // cooling pumps (3)
inline constexpr std::uint8_t ParaPSK = 164;         // steam dump to the condenser (3)
inline constexpr std::uint8_t ParaTurbina = 169;     // exhaust steam into the condenser (3)
inline constexpr std::uint8_t ParaTUV = 174;         // heating steam to the feedwater tank (3)
inline constexpr std::uint8_t ParaNTO = 179;         // heating steam to the LP heater (3)
inline constexpr std::uint8_t ParaVTO = 184;         // heating steam to the HP heater (3)
inline constexpr std::uint8_t Kondenzat = 189;       // condensate (3)
inline constexpr std::uint8_t ChladiciVoda = 194;    // cooling water (3)
inline constexpr std::uint8_t SprchaVeze = 199;      // cooling-tower spray (5)
inline constexpr std::uint8_t DoplnSO = 208;         // secondary make-up (3)
inline constexpr std::uint8_t OdpustSO = 213;        // secondary let-down (3)
inline constexpr std::uint8_t ParaPSA = 218;         // steam dump to the atmosphere (3)
inline constexpr std::uint8_t DoplnPO = 223;         // primary make-up (3)
inline constexpr std::uint8_t VodaVeze = 231;        // cooling-tower water (3)

// Fixed colours of vessel contents and symbols.
inline constexpr std::uint8_t ModraVoda = 128;
inline constexpr std::uint8_t VodaKO = 130;          // hot water in the pressurizer
inline constexpr std::uint8_t Ohrivak = 131;         // heater element (set at run time)
inline constexpr std::uint8_t ParaKO = 132;          // steam in the pressurizer
inline constexpr std::uint8_t Voda = 138;            // water in the secondary vessels
inline constexpr std::uint8_t VentilOtevren = 140;   // open valve
inline constexpr std::uint8_t ParaPG = 141;          // steam in the steam generator, condenser
inline constexpr std::uint8_t ParaNN = 142;          // steam in the feedwater tank
inline constexpr std::uint8_t BilaSymbol = 143;      // white of symbols (rod bars)

// Colours of the heater element.
inline constexpr BarvaRGB OhrevZapnut{255, 255, 0};
inline constexpr BarvaRGB OhrevVypnut{128, 128, 128};
} // namespace barva

} // namespace jaderna
