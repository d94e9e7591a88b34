// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/LimitSystem.h"

#include "control/Blok.h"
#include "control/EventCalendar.h"
#include "control/KodyUdalosti.h"
#include "control/RunOutput.h"

#include <array>
#include <string>

namespace jaderna {

namespace {

using Podminka = bool (*)(Blok&);

// One row of the cause table: the action level, the delay in seconds that the constructor copies
// into the cause's Zpozdeni, and the condition tested in every evaluation.
struct RadekPriciny {
    std::int32_t uroven;
    Real zpozdeni; // s
    Podminka podminka;
};

constexpr int kTextNadpis = TLimitSystem::kTextNadpis;
constexpr int kTextPriciny = TLimitSystem::kTextPriciny;

// Powers (W), pressures (Pa), temperatures (C), levels (m), flows (kg/s).
constexpr Real k90MW = 90e6L;
constexpr Real k1200MW = 1.2e9L;
constexpr Real k1500MW = 1.5e9L;
constexpr Real k2250MW = 2.25e9L;

// Running pumps of a group.
int HCC(const Blok& b) { return b.CerpadlaHCC.PocetBezicich(); }
int NC(const Blok& b) { return b.CerpadlaNC.PocetBezicich(); }
int KC(const Blok& b) { return b.CerpadlaKC.PocetBezicich(); }
int CHC(const Blok& b) { return b.CerpadlaCHC.PocetBezicich(); }

// Loss of main circulation pumps while the power is still above what the
// running pumps can carry and the reactor is still rated for more pumps.
bool VypadekHCC(const Blok& b, int bezi)
{
    // True only when exactly `bezi` pumps run, the power is above PReHCC, and PocetHCCVykon is
    // still above the running count. For example, with three pumps running and PocetHCCVykon at
    // four, cause 3 acts once PRe exceeds PReHCC.
    return HCC(b) == bezi && b.PRe > b.PReHCC && b.PocetHCCVykon > HCC(b);
}

bool KratkaPerioda(const Blok& b, Real perioda)
{
    // A negative PeriodaRe never counts, and the power must be above 3 MW. Cause 10 uses 40 s at
    // level B and cause 11 uses 20 s at level A, so any period up to 20 s meets both.
    return 0 <= b.PeriodaRe && b.PeriodaRe <= perioda && b.PRe > 3e6L;
}

// 100000 / 9 is about 11111 kg/s and 12500 / 3 is about 4167 kg/s.
constexpr Real kQCvJedno = 100000.0L / 9; // kg/s, cooling water of more than one pump
constexpr Real kQCvMin = 12500.0L / 3;    // kg/s, least cooling water

// Causes 1..33 (row i - 1 is cause i).
constexpr std::array<RadekPriciny, 33> kPriciny{{
    /*  1 */ {TLimitSystem::A, 0, [](Blok& b) { return b.PRe >= 1.04L * b.PReHCCDost; }},
    /*  2 */ {TLimitSystem::A, 10, [](Blok& b) { return b.pPO <= 11.9e6L; }},
    /*  3 */ {TLimitSystem::A, 0, [](Blok& b) { return VypadekHCC(b, 3); }},
    /*  4 */ {TLimitSystem::A, 0, [](Blok& b) { return VypadekHCC(b, 2); }},
    /*  5 */ {TLimitSystem::D, 0, [](Blok& b) { return HCC(b) < 2; }},
    /*  6 */ {TLimitSystem::A, 0, [](Blok& b) { return b.EventCalendar.Consume(kTlacitkoLSa) > 0; }},
    /*  7 */ {TLimitSystem::C, 0, [](Blok& b) { return b.EventCalendar.Consume(kTlacitkoLSc) > 0; }},
    /*  8 */ {TLimitSystem::D, 0, [](Blok& b) { return b.EventCalendar.Consume(kTlacitkoLSd) > 0; }},
    /*  9 */ {TLimitSystem::B, 0, [](Blok& b) { return b.PRe >= 1.02L * b.PReHCCDost; }},
    /* 10 */ {TLimitSystem::B, 2, [](Blok& b) { return KratkaPerioda(b, 40); }},
    /* 11 */ {TLimitSystem::A, 5, [](Blok& b) { return KratkaPerioda(b, 20); }},
    /* 12 */ {TLimitSystem::B, 0, [](Blok& b) { return b.TKO < b.TCRe2 + 15; }},
    /* 13 */ {TLimitSystem::A, 0, [](Blok& b) { return b.TKO < b.TCRe2 + 13; }},
    /* 14 */ {TLimitSystem::B, 0, [](Blok& b) { return b.TCRe2 > 323.2L; }},
    /* 15 */ {TLimitSystem::A, 0, [](Blok& b) { return b.TCRe2 > 324.6L; }},
    /* 16 */ {TLimitSystem::B, 2, [](Blok& b) { return b.pPO > 16.1e6L; }},
    /* 17 */ {TLimitSystem::A, 0, [](Blok& b) { return b.pPO > 16.7e6L; }},
    /* 18 */ {TLimitSystem::A, 0, [](Blok& b) { return !b.RZVTG && b.PRe > k1200MW; }},
    /* 19 */ {TLimitSystem::C, 0, [](Blok& b) { return !b.RZVTG && b.PRe > k2250MW; }},
    /* 20 */ {TLimitSystem::A, 0, [](Blok& b) { return !b.GenVyp && b.PRe > k1200MW; }},
    /* 21 */ {TLimitSystem::A, 0, [](Blok& b) { return !b.GenVyp && b.PRe > k2250MW; }},
    /* 22 */ {TLimitSystem::A, 0, [](Blok& b) { return b.hKond > 1.35L; }},
    /* 23 */ {TLimitSystem::A, 0, [](Blok& b) { return b.hNN < 1.67L; }},
    /* 24 */ {TLimitSystem::B, 0, [](Blok& b) { return b.pSO > 7.1e6L; }},
    /* 25 */ {TLimitSystem::A, 0, [](Blok& b) { return b.pSO > 7.3e6L; }},
    /* 26 */ {TLimitSystem::A, 0, [](Blok& b) { return b.hPG < 2.08L; }},
    /* 27 */ {TLimitSystem::A, 0, [](Blok& b) {
                 // With one feedwater pump running, this acts above 1.5 GW. With none running, it
                 // acts above 90 MW. At 2.3 GW with one pump, causes 27 and 28 both act, and level
                 // C wins in Zasah.
                 return (NC(b) < 2 && b.PRe > k1500MW) || (NC(b) == 0 && b.PRe > k90MW);
             }},
    /* 28 */ {TLimitSystem::C, 0, [](Blok& b) { return NC(b) < 2 && b.PRe > k2250MW; }},
    /* 29 */ {TLimitSystem::D, 0, [](Blok& b) { return NC(b) == 0 && b.PRe > k1200MW; }},
    /* 30 */ {TLimitSystem::A, 0, [](Blok& b) {
                 // Three separate cases: one cooling pump carrying more than about 11111 kg/s
                 // above 1.5 GW, no cooling pump above 90 MW, or less than about 4167 kg/s of
                 // cooling water above 90 MW.
                 return (CHC(b) == 1 && b.PRe > k1500MW && b.QCv > kQCvJedno) ||
                        (CHC(b) == 0 && b.PRe > k90MW) || (b.QCv < kQCvMin && b.PRe > k90MW);
             }},
    /* 31 */ {TLimitSystem::D, 0, [](Blok& b) { return (CHC(b) == 0 || b.QCv < kQCvMin) && b.PRe > k1200MW; }},
    /* 32 */ {TLimitSystem::A, 0, [](Blok& b) {
                 // Each running count of condensate pumps has its own power limit, and two of the
                 // counts also have a condensate flow limit (7000 / 9 and 3500 / 9 kg/s).
                 return (KC(b) == 2 && b.QKond > 7000.0L / 9 && b.PRe > k2250MW) ||
                        (KC(b) == 1 && b.QKond > 3500.0L / 9 && b.PRe > k1200MW) ||
                        (KC(b) == 0 && b.PRe > k90MW);
             }},
    /* 33 */ {TLimitSystem::D, 0, [](Blok& b) { return KC(b) == 0 && b.PRe > k1200MW; }},
}};
// The 33 rows plus cause 0 must equal kPocetPricin, so that Vyhodnot's index i - 1 stays inside
// the table.
static_assert(kPriciny.size() + 1 == TLimitSystem::kPocetPricin);

// Rod action of a level and the priority of its event; B posts nothing.
struct ZasahUrovne {
    std::int32_t uroven;
    std::uint16_t kod;
    std::uint8_t priorita;
};
// From the highest level down: only the first acting one posts.
constexpr std::array<ZasahUrovne, 3> kZasahy{{
    {TLimitSystem::D, kTyceZasunVse, kPrioritaLimitD}, // insert all groups
    {TLimitSystem::C, kTyceZasunPracovni, kPrioritaLimitC}, // insert the working group
    {TLimitSystem::A, kTyceKrokDolu, kPrioritaLimitA}, // one move in
}};

// Writes the protocol line "LS: <letter> <code> <text>" and a run message headed by text 200. The
// message id is 200 + Kod, so cause 12 at level B gives "LS: B 12 …" with id 212.
void Hlas(Blok& b, const TPrvoPricina& p)
{
    RunOutput& out = b.Out();
    const std::string pismeno(1, TLimitSystem::Pismeno(p.Uroven));
    const std::string& text = p.TextJazyka(b.Out().Language());
    out.PridejRadek("LS: " + pismeno + " " + std::to_string(p.Kod) + " " + text);
    out.Zprava(out.LangStr(kTextNadpis) + " " + pismeno + ": " + text, kBarvaLimit,
               static_cast<std::uint16_t>(kTextPriciny + p.Kod));
}

} // namespace

// Cause 0 and any code outside 1..33 have no table row, so they get level A.
std::int32_t TLimitSystem::UrovenPriciny(int kod)
{
    if (kod < 1 || kod >= kPocetPricin)
        return A;
    return kPriciny[kod - 1].uroven;
}

TLimitSystem::TLimitSystem()
{
    for (int i = 0; i < kPocetPricin; ++i) {
        TPrvoPricina p;
        p.Kod = i;
        // Cause 0 keeps the default level and delay, since it only heads the messages.
        if (i > 0) {
            p.Uroven = UrovenPriciny(i);
            p.Zpozdeni = kPriciny[i - 1].zpozdeni;
        }
        Priciny.push_back(p);
    }
}

void TLimitSystem::NactiTexty(const RunOutput& out)
{
    for (auto& p : Priciny)
        NactiTextPriciny(p, out, kTextPriciny);
}

void TLimitSystem::Vyhodnot(Blok& b)
{
    // Causes run in index order. Causes 6 to 8 consume their button events here, so one press is
    // counted once.
    for (int i = 1; i < kPocetPricin; ++i) {
        TPrvoPricina& p = Priciny[i];
        const bool c = kPriciny[i - 1].podminka(b);
        VyhodnotPricinu(p, c, b.CasSimulace, [&](bool aktivniPredtim) {
            // The callback receives the cause's state before this step, so a cause is reported
            // only as it turns active, not in every step it stays active.
            if (!aktivniPredtim)
                Hlas(b, p);
        });
    }
}

void TLimitSystem::UrciUrovne()
{
    // Pusobi is rebuilt from scratch each time, so a level drops as soon as its last active cause
    // clears.
    Pusobi = {};
    for (const auto& p : Priciny)
        if (p.Aktivni)
            Pusobi[p.Uroven] = true;
}

void TLimitSystem::Zasah(Blok& b)
{
    // kZasahy runs from D down to A, and the loop stops at the first acting level. With A and D
    // both acting, only kTyceZasunVse is posted. With only B acting, nothing is posted, because B
    // has no entry.
    for (const ZasahUrovne& z : kZasahy) {
        if (Pusobi[z.uroven]) {
            b.EventCalendar.Add(z.kod, z.priorita, b.CasSimulace);
            break;
        }
    }
    // Every level, B too, blocks rod withdrawal for the next 10 s.
    for (bool pusobi : Pusobi)
        if (pusobi)
            CasPusobeni = b.CasSimulace;
}

void TLimitSystem::Reset()
{
    for (auto& p : Priciny) {
        p.Aktivni = false;
        p.CasStart = 0;
    }
    Pusobi = {};
    // After a reset, the hold test in TKoordinator::Rezimy becomes CasSimulace < -989, which fails
    // for any simulation time from zero on.
    CasPusobeni = kBezZasahu;
}

} // namespace jaderna
