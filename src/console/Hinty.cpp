// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "console/Hinty.h"

namespace jaderna {

namespace {
constexpr int kDelkaRadku = 30; // characters of a line before a blank may break it

// A byte that continues a multi-byte UTF-8 character.
bool Pokracovani(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

std::string ZalomHint(const std::string& text)
{
    std::string vysledek;
    vysledek.reserve(text.size() + 8);
    int pocet = 0;
    for (char c : text) {
        if (!Pokracovani(c))
            ++pocet;
        if (pocet >= kDelkaRadku && c == ' ') {
            vysledek += "\r\n";
            pocet = 0;
        } else {
            vysledek += c;
        }
    }
    return vysledek;
}

} // namespace jaderna
