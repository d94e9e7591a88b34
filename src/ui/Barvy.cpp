/*
 * Looks up colours by index in two fixed RGB tables: a 20-entry system table and a 16-entry
 * standard table. Both public functions go through one bounds-checked template, so an index
 * outside a table's range still yields a colour.
 */
#include "ui/Barvy.h"

#include <array>

namespace jaderna {

namespace {

struct Rgb {
    int r, g, b;
};

constexpr std::array<Rgb, 20> kSystemova{{
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};

constexpr std::array<Rgb, 16> kStandardni{{
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {128, 128, 128}, {192, 192, 192}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

template <std::size_t N>
QColor Z(const std::array<Rgb, N>& tabulka, int i)
{
    // An out-of-range index returns black. Index 0 of both tables is also black, so the two cases
    // look the same.
    if (i < 0 || i >= static_cast<int>(N))
        return Qt::black;
    const Rgb& c = tabulka[static_cast<std::size_t>(i)];
    return QColor(c.r, c.g, c.b);
}

} // namespace

QColor SystemovaBarva(int code)
{
    return Z(kSystemova, code);
}

QColor Barva16(int index)
{
    return Z(kStandardni, index);
}

} // namespace jaderna
