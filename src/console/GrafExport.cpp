// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "console/GrafExport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace jaderna {

namespace {

constexpr std::array<const char*, TGrafData::kPocetPromennych> kJednotky{
    "W",     "W",    "Pa",   "Pa",   "°C",   "°C",   "m",     // PRe .. hKO
    "kg/s",  "-",    "m",    "m",    "m",                     // QPO, RoCelk, hPG, hNN, hKond
    "kg/s",  "kg/s", "kg/s", "kg/s", "kg/s", "kg/s",          // QPG .. QPSK
    "1/min", "W",    "W",                                     // nTG, WTG, WElGen
};

std::string Cislo(Real value, char desetinnaTecka)
{
    if (!std::isfinite(value))
        return {};
    char buffer[40];
    // The shortest text that reads back as the same double.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
    std::string text(buffer, r.ptr);
    std::replace(text.begin(), text.end(), '.', desetinnaTecka);
    return text;
}

// A header field, quoted when it holds the separator, a quote or a line end.
std::string Pole(const std::string& text, char oddelovac)
{
    if (text.find_first_of(std::string{oddelovac, '"', '\r', '\n'}) == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

const char* JednotkaHodnoty(int id)
{
    PromennaGrafuId(id); // checks the id
    return kJednotky[static_cast<std::size_t>(id - 1)];
}

std::string CsvGrafu(const TGrafData& data, std::span<const std::size_t> vzorky, std::span<const std::uint8_t> ids,
                     const std::function<std::string(int id)>& nazev, char desetinnaTecka)
{
    const char oddelovac = desetinnaTecka == ',' ? ';' : ',';
    std::string csv = "t [s]";
    for (std::uint8_t id : ids) {
        if (id == 0)
            continue;
        csv += oddelovac;
        csv += Pole(nazev(id) + " [" + JednotkaHodnoty(id) + "]", oddelovac);
    }
    csv += "\r\n";
    for (std::size_t i : vzorky) {
        if (i >= data.PocetVzorkuBehu())
            continue;
        csv += Cislo(data.CasVzorku(i), desetinnaTecka);
        for (std::uint8_t id : ids) {
            if (id == 0)
                continue;
            csv += oddelovac;
            csv += Cislo(data.HodnotaVzorku(i, id), desetinnaTecka);
        }
        csv += "\r\n";
    }
    return csv;
}

std::vector<std::size_t> VsechnyVzorky(const TGrafData& data)
{
    std::vector<std::size_t> out(data.PocetVzorkuBehu());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = i;
    return out;
}

} // namespace jaderna
