// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The lines of an events file: a time read to the last bit of a long double
// (a command log writes the simulated times of its commands so), whatever the
// locale says of decimal separators.

#include "core/ScriptedEvents.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <string>

using namespace jaderna;

TEST(ScriptedEvents, ATimeIsReadToTheLastBit)
{
    const long double t = 1234.567891234567891234L; // not a double, not a short decimal
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, t);
    const auto e = ParseEventLine(std::string(text, r.ptr) + " 2111 64");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->time, t);
    EXPECT_EQ(e->code, 2111);
    EXPECT_EQ(e->priority, 64);
}

TEST(ScriptedEvents, ADecimalPointUnderAnyLocale)
{
    const char* const locales[] = {"cs_CZ.UTF-8", "de_DE.UTF-8", "cs_CZ.utf8", "de_DE.utf8"};
    const char* set = nullptr;
    for (const char* l : locales)
        if ((set = std::setlocale(LC_NUMERIC, l)))
            break;
    if (!set)
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    const auto e = ParseEventLine("30.5 1051");
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->time, 30.5L);
}

TEST(ScriptedEvents, MalformedLinesSayWhy)
{
    EXPECT_THROW(ParseEventLine("30,5 1051"), std::invalid_argument);
    EXPECT_THROW(ParseEventLine("-1 1051"), std::invalid_argument);
    EXPECT_THROW(ParseEventLine("inf 1051"), std::invalid_argument);
    EXPECT_FALSE(ParseEventLine("  # a comment").has_value());
}
