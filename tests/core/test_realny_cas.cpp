// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/FormatSimTime.h"

#include <gtest/gtest.h>

using namespace jaderna;

namespace {

constexpr double kSekunda = 1.0 / 86400;

struct Pripad {
    double dny;
    const char* text;
};

class RealnyCas : public ::testing::TestWithParam<Pripad> {};

TEST_P(RealnyCas, ShownAsHoursMinutesSeconds)
{
    EXPECT_EQ(FormatRealTime(GetParam().dny), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Tabulka, RealnyCas,
    ::testing::Values(Pripad{0, "00:00:00"},
                      Pripad{3725.5 * kSekunda, "01:02:05"},             // seconds truncated
                      Pripad{59.9996 * kSekunda, "00:01:00"},  // rounded to the millisecond first
                      Pripad{59.999 * kSekunda, "00:00:59"},
                      Pripad{(23 * 3600 + 59 * 60 + 59) * kSekunda, "23:59:59"},
                      Pripad{1 + 75 * kSekunda, "00:01:15"}));           // a day and more wraps

} // namespace
