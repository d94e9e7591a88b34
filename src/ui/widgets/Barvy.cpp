// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/widgets/Barvy.h"

#include "console/PaletteSchema.h"

#include <array>

namespace jaderna {

namespace {

struct Rgb {
    int r, g, b;
};

// The index is the colour code; twenty entries, so valid codes are 0..19.
constexpr std::array<Rgb, 20> kSystemova{{
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};


} // namespace

QColor SystemovaBarva(int code)
{
    // The bounds check comes before indexing, so a negative or too large code gives black instead
    // of reading outside the table; code 13 gives (255, 0, 0).
    if (code < 0 || code >= static_cast<int>(kSystemova.size()))
        return Qt::black;
    const Rgb& c = kSystemova[static_cast<std::size_t>(code)];
    return QColor(c.r, c.g, c.b);
}

QColor BarvaSchematu(int index)
{
    // The bound is kPocetBarevSchematu, so indexes from 0 up to one less than it reach the
    // palette.
    if (index < 0 || index >= kPocetBarevSchematu)
        return Qt::black;
    const BarvaRGB c = PaletteSchema()[static_cast<std::size_t>(index)];
    return QColor(c.r, c.g, c.b);
}

} // namespace jaderna
