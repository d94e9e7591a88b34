// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "FakeOutside.h"

#include "control/EventCalendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace jaderna::test {

inline constexpr std::size_t kRazitko = 13; // "hh:mm:ss,cc  " before every protocol line

// A fresh simulator with a recording outside, and the vocabulary of the
// scenarios: the operator's clicks and the protocol lines they expect.
class ScenarTest : public ::testing::Test {
protected:
    // A click of the scheme or the panel: the event is stamped now.
    void Klik(std::uint16_t kod, std::uint8_t priorita = kPrioritaOperator)
    {
        s.EventCalendar.Add(kod, priorita, s.CasSimulace);
    }

    // The run's protocol lines up to line `pocet`, without time stamps and
    // without the start and end lines and the separator.
    std::vector<std::string> Udalosti(std::size_t pocet) const
    {
        std::vector<std::string> u;
        for (std::size_t i = 0; i < pocet && i < outside.lines.size(); ++i) {
            const std::string& radek = outside.lines[i];
            if (radek.find(outside.DateTimeText()) != std::string::npos ||
                radek == std::string(52, '='))
                continue;
            u.push_back(radek.substr(kRazitko));
        }
        return u;
    }
    std::vector<std::string> Udalosti() const { return Udalosti(outside.lines.size()); }

    // The protocol line of limit-system cause i at a level, and of
    // turbogenerator protection cause i, in the current language.
    std::string LS(char uroven, int i) const
    {
        return std::string("LS: ") + uroven + " " + std::to_string(i) + " " +
               s.TextById(s.Jazyk * 10000 + 200 + i);
    }
    std::string OTG(int i) const
    {
        return "OTG:  " + std::to_string(i) + " " + s.TextById(s.Jazyk * 10000 + 250 + i);
    }

    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
    Simulator& s = *sim;
    FakeOutside outside{s};
};

} // namespace jaderna::test
