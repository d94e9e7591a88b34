// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "console/Hinty.h"

#include <gtest/gtest.h>

#include <string>

using namespace jaderna;

namespace {

// One table row: a description printed when the case fails, the input text, and the text ZalomHint
// must return, with "\r\n" at each break.
struct Pripad {
    const char* popis;
    std::string text;
    std::string zalomeny;
};

// Both strings have no blank, so a blank appended after a28 is the 29th character and after a29
// the 30th. The table shows a blank from the 30th character on becomes a break, and an earlier one
// stays.
const std::string a28(28, 'a');
const std::string a29(29, 'a');

class ZalomeniHintu : public ::testing::TestWithParam<Pripad> {};

TEST_P(ZalomeniHintu, BreaksAtTheFirstBlankFromTheThirtiethCharacter)
{
    EXPECT_EQ(ZalomHint(GetParam().text), GetParam().zalomeny) << GetParam().popis;
}

// Builds n copies of "ě", two bytes each in UTF-8. In the last case, 20 of them plus a blank is 21
// characters but 41 bytes, and no break follows, so the count is in characters.
std::string Ee(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "ě";
    return s;
}

// A break replaces the blank itself with "\r\n". A second blank right after it is copied as the
// first character of the new line.
INSTANTIATE_TEST_SUITE_P(
    Tabulka, ZalomeniHintu,
    ::testing::Values(
        Pripad{"empty", "", ""},
        Pripad{"short", "Help", "Help"},
        Pripad{"blank as the 30th character breaks", a29 + " b", a29 + "\r\nb"},
        Pripad{"blank as the 29th character is kept", a28 + " b c", a28 + " b\r\nc"},
        Pripad{"no blank, no break", std::string(45, 'x'), std::string(45, 'x')},
        Pripad{"the count starts again after a break",
               a29 + " " + a29 + " " + a28 + " x",
               a29 + "\r\n" + a29 + "\r\n" + a28 + " x"},
        Pripad{"a second blank right after a break is copied", a29 + "  x", a29 + "\r\n x"},
        Pripad{"panel hint 824", "Switch-over of representation to technological scheme",
               "Switch-over of representation\r\nto technological scheme"},
        Pripad{"panel hint 820", "Total time since the beginning of simulation (calculation time)",
               "Total time since the beginning\r\nof simulation (calculation time)"},
        Pripad{"Czech: characters are counted, not bytes",
               "Přepnutí zobrazení na technologické schéma",
               "Přepnutí zobrazení na technologické\r\nschéma"},
        Pripad{"twenty two-byte characters are twenty", Ee(20) + " " + Ee(5) + " x",
               Ee(20) + " " + Ee(5) + " x"}));

} // namespace
