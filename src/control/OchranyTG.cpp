// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/OchranyTG.h"

#include "control/Blok.h"
#include "control/EventCalendar.h"
#include "control/KodyUdalosti.h"
#include "control/RunOutput.h"

#include <array>
#include <string>

namespace jaderna {

namespace {

using Podminka = bool (*)(Blok&);

// A row has no level, because every turbine cause leads to the same action in Zasah.
struct RadekPriciny {
    Real zpozdeni; // s
    Podminka podminka;
};

constexpr int kTextPriciny = TOchranyTG::kTextPriciny;

// Causes 1..7 (row i - 1 is cause i).
constexpr std::array<RadekPriciny, 7> kPriciny{{
    /* 1 */ {0, [](Blok& b) { return b.LimitSystem.Pusobi[TLimitSystem::D]; }},
    /* 2 */ {0, [](Blok& b) { return !b.GenVyp && b.PRe > 1.2e9L; }},
    /* 3 */ {0, [](Blok& b) { return b.EventCalendar.Consume(kRZVTGMinus) > 0; }},
    /* 4 */ {0, [](Blok& b) { return b.nTG > 3320; }},
    /* 5 */ {0, [](Blok& b) { return b.hKond > TOchranyTG::kHladinaKondenzatoru; }},
    /* 6 */ {10, [](Blok& b) { return b.hPG > 2.85L; }},
    /* 7 */ {10, [](Blok& b) { return b.pSO < 5.1e6L; }},
}};
// The 7 rows plus cause 0 must equal kPocetPricin.
static_assert(kPriciny.size() + 1 == TOchranyTG::kPocetPricin);

// Same prefix in every language.
const std::string kNadpis = "Ochrana turbíny:  ";

// Writes the protocol line "OTG:  <code> <text>" and a run message with the fixed kNadpis prefix
// and id 250 + Kod.
void Hlas(Blok& b, const TPricina& p)
{
    RunOutput& out = b.Out();
    const std::string& text = p.TextJazyka(b.Out().Language());
    out.PridejRadek("OTG:  " + std::to_string(p.Kod) + " " + text);
    out.Zprava(kNadpis + text, kBarvaLimit, static_cast<std::uint16_t>(kTextPriciny + p.Kod));
}

} // namespace

TOchranyTG::TOchranyTG()
{
    for (int i = 0; i < kPocetPricin; ++i) {
        TPricina p;
        p.Kod = i;
        if (i > 0)
            p.Zpozdeni = kPriciny[i - 1].zpozdeni;
        Priciny.push_back(p);
    }
}

void TOchranyTG::NactiTexty(const RunOutput& out)
{
    for (auto& p : Priciny)
        NactiTextPriciny(p, out, kTextPriciny);
}

void TOchranyTG::Vyhodnot(Blok& b)
{
    // Pusobi is recomputed on every call as the OR of Aktivni over causes 1 to 7. Cause 1 reads
    // the limit system's level D, so UrciUrovne must run first. Cause 3 consumes the operator's
    // trip event.
    Pusobi = false;
    for (int i = 1; i < kPocetPricin; ++i) {
        TPricina& p = Priciny[i];
        const bool c = kPriciny[i - 1].podminka(b);
        // Reported at every action while the valve is still open, silent once
        // it has closed.
        VyhodnotPricinu(p, c, b.CasSimulace, [&](bool) {
            if (b.RZVTG)
                Hlas(b, p);
        });
        Pusobi = Pusobi || p.Aktivni;
    }
}

void TOchranyTG::Zasah(Blok& b)
{
    if (!Pusobi)
        return;
    // Each event is posted only while its target is still in the state to be changed, but it is
    // posted again in every step while Pusobi stays true and the change has not yet taken effect.
    if (b.RZVTG)
        b.EventCalendar.Add(kRZVTGZavri, kPrioritaOchranaTG, b.CasSimulace); // close the quick-closing valve
    if (b.GenVyp)
        b.EventCalendar.Add(kGenVypMinus, kPrioritaOchranaTG, b.CasSimulace); // open the breaker
}

void TOchranyTG::Reset()
{
    // Cause 0 is cleared as well, although it is never evaluated.
    for (auto& p : Priciny) {
        p.Aktivni = false;
        p.CasStart = 0;
    }
    Pusobi = false;
}

} // namespace jaderna
