// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "plant/VodaPara.h"

#include "plant/Guard.h"
#include "plant/ParaVoda.h"

#include <array>
#include <cfenv>
#include <cmath>
#include <cstddef>

namespace jaderna {

namespace {

// The saturation table in customary steam-table units: densities in kg/m³,
// pressure in MPa, specific heats and entropy in kJ/(kg·K), enthalpies and
// latent heat in kJ/kg. One row every 10 °C from 0 to 370 °C, one column per
// property in the order of SytVelicina. Decimal literals carry the L suffix so
// that they are rounded to Real, not to double.
constexpr std::size_t kPocetVelicin = 9;
using Radek = std::array<Real, kPocetVelicin>;
constexpr std::array<Radek, 38> kSytost{{
    // RO1     RO2        P     C1     C2      R    H1    H2      S2
    { 1000, 0.0048L, 0.0006L,  4.2L,  1.9L, 2501,    0, 2501, 9.1544L }, //   0 °C
    {  999, 0.0094L, 0.0012L,  4.2L,  1.9L, 2477,   42, 2519, 8.8994L }, //  10 °C
    {  998, 0.0173L, 0.0023L,  4.2L,  1.9L, 2454,   84, 2537, 8.6665L }, //  20 °C
    {  996,   0.03L, 0.0042L,  4.2L,  1.9L, 2430,  126, 2556, 8.4523L }, //  30 °C
    {  992,  0.051L, 0.0074L,  4.2L,  1.9L, 2406,  168, 2574, 8.2559L }, //  40 °C
    {  988,  0.083L,  0.012L,  4.2L,  1.9L, 2383,  209, 2592, 8.0753L }, //  50 °C
    {  983,   0.13L,   0.02L,  4.2L,     2, 2358,  251, 2609, 7.9084L }, //  60 °C
    {  978,    0.2L,   0.03L,  4.2L,     2, 2333,  293, 2626, 7.7544L }, //  70 °C
    {  972,   0.29L,   0.05L,  4.2L,     2, 2308,  335, 2643, 7.6116L }, //  80 °C
    {  965,   0.42L,   0.07L,  4.2L,  2.1L, 2282,  377, 2659, 7.4787L }, //  90 °C
    {  958,    0.6L,    0.1L,  4.2L,  2.1L, 2257,  419, 2676, 7.3547L }, // 100 °C
    {  951,    0.8L,   0.14L,  4.2L,  2.1L, 2230,  461, 2691, 7.2387L }, // 110 °C
    {  943,    1.1L,    0.2L,  4.2L,  2.2L, 2202,  504, 2706, 7.1298L }, // 120 °C
    {  935,    1.5L,   0.27L,  4.3L,  2.3L, 2174,  546, 2721, 7.0272L }, // 130 °C
    {  926,       2,   0.36L,  4.3L,  2.3L, 2145,  589, 2734, 6.9304L }, // 140 °C
    {  917,    2.5L,   0.48L,  4.3L,  2.4L, 2114,  632, 2746, 6.8383L }, // 150 °C
    {  907,    3.3L,   0.62L,  4.3L,  2.5L, 2082,  676, 2758, 6.7508L }, // 160 °C
    {  897,    4.1L,    0.8L,  4.4L,  2.6L, 2050,  719, 2769, 6.6666L }, // 170 °C
    {  887,    5.2L,       1,  4.4L,  2.7L, 2015,  763, 2778, 6.5858L }, // 180 °C
    {  876,    6.4L,    1.3L,  4.5L,  2.9L, 1979,  808, 2786, 6.5074L }, // 190 °C
    {  865,    7.9L,    1.6L,  4.5L,     3, 1941,  852, 2793, 6.4318L }, // 200 °C
    {  853,    9.6L,    1.9L,  4.6L,  3.2L, 1900,  898, 2798, 6.3577L }, // 210 °C
    {  840,   11.6L,    2.3L,  4.6L,  3.3L, 1858,  944, 2802, 6.2849L }, // 220 °C
    {  827,      14,    2.8L,  4.7L,  3.5L, 1813,  990, 2803, 6.2133L }, // 230 °C
    {  814,   16.8L,    3.3L,  4.8L,  3.8L, 1766, 1038, 2803, 6.1425L }, // 240 °C
    {  799,      20,       4,  4.9L,     4, 1715, 1086, 2801, 6.0721L }, // 250 °C
    {  784,   23.7L,    4.7L,     5,  4.3L, 1661, 1135, 2796, 6.0013L }, // 260 °C
    {  768,   28.1L,    5.5L,  5.1L,  4.7L, 1605, 1185, 2790, 5.9297L }, // 270 °C
    {  751,   33.2L,    6.4L,  5.3L,  5.1L, 1543, 1237, 2780, 5.8573L }, // 280 °C
    {  732,   39.2L,    7.4L,  5.5L,  5.6L, 1476, 1290, 2766, 5.7827L }, // 290 °C
    {  713,   46.2L,    8.6L,  5.8L,  6.2L, 1404, 1345, 2749, 5.7049L }, // 300 °C
    {  691,   54.6L,    9.9L,  6.1L,  7.1L, 1325, 1402, 2727, 5.6233L }, // 310 °C
    {  667,   64.7L,   11.3L,  6.6L,  8.3L, 1238, 1462, 2700, 5.5353L }, // 320 °C
    {  640,   77.1L,   12.9L,  7.2L,  9.9L, 1140, 1526, 2666, 5.4412L }, // 330 °C
    {  610,   92.8L,   14.6L,  8.2L, 12.4L, 1027, 1595, 2622, 5.3361L }, // 340 °C
    {  574,  113.6L,   16.5L,  9.8L, 17.3L,  894, 1671, 2565, 5.2117L }, // 350 °C
    {  528,     144,   18.7L,    14, 29.3L,  719, 1762, 2481,  5.053L }, // 360 °C
    {  450,     203,   21.1L, 40.3L, 97.1L,  438, 1893, 2331, 4.7951L }, // 370 °C
}};

// Name under which a fault of each column is reported, and the factor from the
// table unit to SI.
struct PopisSloupce {
    const char* jmeno;
    Real meritko;
};
constexpr std::array<PopisSloupce, kPocetVelicin> kSloupce{{
    {"RO1Syt", 1},
    {"RO2Syt", 1},
    {"PSyt", 1000000},
    {"C1Syt", 1000},
    {"C2Syt", 1000},
    {"RSyt", 1000},
    {"H1Syt", 1000},
    {"H2Syt", 1000},
    {"S2Syt", 1000},
}};

// Index of the last segment (360..370 °C): rows k and k + 1 must both exist.
constexpr int kPosledniUsek = static_cast<int>(kSytost.size()) - 2;

// Up to this magnitude of T (°C) the extended end segment, times the largest
// scale factor, stays far inside the range of Real, so the lookup raises no
// flag; a larger argument (the range ends near 1e4932) counts as an overflow.
constexpr Real kMaxTeplota = 1e4000L;

// x = T / 10 truncated toward zero, kept within the table's segments: below
// 0 °C the first segment and from 360 °C on the last one is used, and the
// fraction f = x - k then runs outside 0..1, extending that segment linearly.
//
// The truncation goes through double: converting an extended real to int
// directly switches the x87 rounding mode there and back, which stalls the
// pipeline at every lookup. Rounding x to double can carry it up to the next
// whole number but never past it, so one comparison with x corrects it.
int Usek(Real x)
{
    if (x < 0)
        return 0;
    if (x >= kPosledniUsek)
        return kPosledniUsek;
    const int k = static_cast<int>(static_cast<double>(x));
    return k > x ? k - 1 : k;
}

// Reports a fault of the lookup of column `c` and returns the value of the end
// row nearest to T. The status flags are restored afterwards, so that nothing
// raised on this path (by the sink, say) is taken for a fault of the caller.
[[gnu::cold]] Real Porucha(std::size_t c, Real T, FaultSink& sink)
{
    std::fexcept_t flags;
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    sink.ObsluhaVyjimky(std::isfinite(T) ? kOverflowText : kInvalidOpText, kSloupce[c].jmeno);
    const Radek& konec = std::isgreater(T, 0) ? kSytost.back() : kSytost.front();
    const Real vysledek = konec[c] * kSloupce[c].meritko;
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
    return vysledek;
}

// The lookup of column c, made into each named function with its column
// fixed (some 30 lookups per model step).
[[gnu::always_inline]] inline Real Hodnota(std::size_t c, Real T, FaultSink& sink)
{
    // Quiet comparison: NaN and infinities fail it without raising a flag, and
    // every argument that passes gives a finite result without raising one.
    if (!std::islessequal(std::fabs(T), kMaxTeplota)) [[unlikely]]
        return Porucha(c, T, sink);

    const Real x = T / 10;
    const int k = Usek(x);
    const Real f = x - k;
    return (kSytost[k][c] + f * (kSytost[k + 1][c] - kSytost[k][c])) * kSloupce[c].meritko;
}

template <SytVelicina V>
Real Sloupec(Real T, FaultSink& sink)
{
    return Hodnota(static_cast<std::size_t>(V), T, sink);
}

} // namespace

Real SytHodnota(SytVelicina velicina, Real T, FaultSink& sink)
{
    return Hodnota(static_cast<std::size_t>(velicina), T, sink);
}

Real RO1Syt(Real T, FaultSink& sink) { return Sloupec<SytVelicina::RO1>(T, sink); }
Real RO2Syt(Real T, FaultSink& sink) { return Sloupec<SytVelicina::RO2>(T, sink); }
Real PSyt(Real T, FaultSink& sink) { return Sloupec<SytVelicina::P>(T, sink); }
Real C1Syt(Real T, FaultSink& sink) { return Sloupec<SytVelicina::C1>(T, sink); }
Real C2Syt(Real T, FaultSink& sink) { return Sloupec<SytVelicina::C2>(T, sink); }
Real RSyt(Real T, FaultSink& sink) { return Sloupec<SytVelicina::R>(T, sink); }
// Declared with the expansion in plant/ParaVoda.h, looked up here in the same table.
Real S2Syt(Real T, FaultSink& sink) { return Sloupec<SytVelicina::S2>(T, sink); }
Real H2Syt(Real T, FaultSink& sink) { return Sloupec<SytVelicina::H2>(T, sink); }
Real H1Syt(Real T, FaultSink& sink) { return Sloupec<SytVelicina::H1>(T, sink); }

} // namespace jaderna
