// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/RunOutput.h"
#include "plant/Real.h"

#include <array>
#include <cstdint>
#include <string>

namespace jaderna {

// One watched cause of a protection: its condition is evaluated once per
// control step; after its delay it acts.
struct TPricina {
    std::int32_t Kod = 0;
    bool Aktivni = false;   // acts in this control step
    Real CasStart = 0;      // s, when the condition began to hold; 0 = not counting
    Real Zpozdeni = 0;      // s, how long the condition must hold before it acts
    std::array<std::string, 3> Text; // Czech, English, German

    // Text in language `jazyk` (0 Czech, 1 English, 2 German; Czech otherwise).
    const std::string& TextJazyka(std::uint8_t jazyk) const { return Text[jazyk < Text.size() ? jazyk : 0]; }

    bool operator==(const TPricina&) const = default;
    // The cause's state by name; the texts are the string table's, not state.
    template <class Self, class V>
    static void Fields(Self& self, V& v)
    {
        v("Kod", self.Kod);
        v("Aktivni", self.Aktivni);
        v("CasStart", self.CasStart);
        v("Zpozdeni", self.Zpozdeni);
    }
};

// Takes the cause's texts in all three languages from the string table: the
// logical id `textPriciny` + Kod, and its English and German entries 10000 and
// 20000 further on.
inline void NactiTextPriciny(TPricina& p, const RunOutput& out, int textPriciny)
{
    constexpr int kJazykOdstup = 10000;
    for (int j = 0; j < 3; ++j)
        p.Text[j] = out.TextById(j * kJazykOdstup + textPriciny + p.Kod);
}

// One pass of a cause with condition `c` at simulated time `cas`. When the
// cause acts, `report(aktivniPredtim)` is called first; then the cause becomes
// active and its delay starts anew, so a delayed cause whose condition stays
// acts in one control step out of every delay.
template <class Report>
void VyhodnotPricinu(TPricina& p, bool c, Real cas, Report&& report)
{
    if (!c) {
        p.Aktivni = false;
        p.CasStart = 0;
        return;
    }
    if (p.CasStart == 0)
        p.CasStart = cas;
    if (cas < p.CasStart + p.Zpozdeni) {
        p.Aktivni = false;
        return;
    }
    report(p.Aktivni);
    p.Aktivni = true;
    p.CasStart = 0;
}

} // namespace jaderna
