// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// Texts of the limit-system and turbine-protection causes. The cause records
// are made once, when the simulator is made (in Czech, the start language),
// with their texts in all three languages; a report picks the language that
// is chosen at the moment it is made.

#include "ScenarTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace jaderna;
using namespace jaderna::test;

namespace {

constexpr int kKlik = 5;             // control step of the first press

class TextyPricin : public ScenarTest {
protected:
    std::vector<std::string> Radky(const std::string& zacatek) const
    {
        std::vector<std::string> r;
        for (const std::string& radek : outside.lines)
            if (radek.size() > kRazitko && radek.compare(kRazitko, zacatek.size(), zacatek) == 0)
                r.push_back(radek.substr(kRazitko));
        return r;
    }

};

} // namespace

// LS-A pressed in Czech, then the user switches to English and presses again.
// The press acts in one control step only, so the second press (two steps
// later) is reported anew.
TEST_F(TextyPricin, ALimitSystemCauseMadeInCzechReportsInTheLanguageChosenLater)
{
    ASSERT_EQ(s.Jazyk, 0);
    outside.onControlStep = [&] {
        const int k = outside.controlSteps;
        if (k == kKlik)
            s.EventCalendar.Add(1070, kPrioritaLimitA, s.CasSimulace);
        if (k == kKlik + 2) {
            s.Jazyk = 1;
            s.EventCalendar.Add(1070, kPrioritaLimitA, s.CasSimulace);
        }
        if (k == kKlik + 4)
            s.Stop();
    };
    outside.RunUntil(100);

    EXPECT_EQ(Radky("LS: "), (std::vector<std::string>{
                                 "LS: A 6 Stisknuto tlačítko limitačního systému - A",
                                 "LS: A 6 LSa button",
                             }));
    ASSERT_EQ(outside.messages.size(), 2u);
    EXPECT_EQ(outside.messages[0].text, "Působení limitačního systému A: Stisknuto tlačítko limitačního systému - A");
    EXPECT_EQ(outside.messages[1].text, "LS A: LSa button");
    for (const auto& m : outside.messages) {
        EXPECT_EQ(m.id, 206);
        EXPECT_EQ(m.colour, kBarvaLimit);
    }
}

// The turbine protection's message keeps its Czech prefix in every language;
// the cause text itself (and the protocol line) follows the language.
TEST_F(TextyPricin, TheTurbineProtectionPrefixIsTheSameInEveryLanguage)
{
    const std::array<std::string, 3> texty{"Tlačítko ochrany turbogenerátoru", "TG protection button",
                                           "Taste des Turbogeneratorschutzes"};
    for (std::uint8_t jazyk = 0; jazyk < 3; ++jazyk) {
        SCOPED_TRACE(static_cast<int>(jazyk));
        Simulator sim2;
        FakeOutside venku{sim2};
        sim2.Jazyk = jazyk;
        venku.onControlStep = [&] {
            if (venku.controlSteps == kKlik)
                sim2.EventCalendar.Add(2111, kPrioritaOperator, sim2.CasSimulace);
            if (venku.controlSteps == kKlik + 1)
                sim2.Stop();
        };
        venku.RunUntil(100);

        const std::string prefix = "Ochrana turbíny:  ";
        std::vector<std::string> ochrana;
        for (const auto& m : venku.messages)
            if (m.id == 253) {
                EXPECT_EQ(m.colour, kBarvaLimit);
                ochrana.push_back(m.text);
            }
        EXPECT_EQ(ochrana, std::vector<std::string>{prefix + texty[jazyk]});

        std::vector<std::string> otg;
        for (const std::string& radek : venku.lines)
            if (radek.size() > kRazitko && radek.compare(kRazitko, 5, "OTG: ") == 0)
                otg.push_back(radek.substr(kRazitko));
        EXPECT_EQ(otg, std::vector<std::string>{"OTG:  3 " + texty[jazyk]});
    }
}
