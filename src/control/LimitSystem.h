// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/Pricina.h"
#include "plant/Real.h"

#include <array>
#include <cstdint>
#include <vector>

namespace jaderna {

struct Blok;
class RunOutput;

// A cause of the limit system: a watched cause with an action level.
struct TPrvoPricina : TPricina {
    std::int32_t Uroven = 0; // 0 A, 1 B, 2 C, 3 D

    bool operator==(const TPrvoPricina&) const = default;
    template <class Self, class V>
    static void Fields(Self& self, V& v)
    {
        TPricina::Fields(self, v);
        v("Uroven", self.Uroven);
    }
};

// Limit system: 33 causes in four action levels. A inserts rods one move per
// control step, B only blocks withdrawal, C inserts the working group, D
// inserts every group (and the run loop, seeing D, ends the run). It acts only
// by posting events; every level blocks rod withdrawal for 10 s.
class TLimitSystem {
public:
    static constexpr Real kBezZasahu = -999; // time of last action after a reset
    static constexpr int kPocetPricin = 34;  // causes 0..33; 0 only heads the messages
    // Cause i has the text kTextPriciny + i, also the id of its run message;
    // the text of cause 0 ("Působení limitačního systému") heads the messages.
    static constexpr int kTextPriciny = 200;
    static constexpr int kTextNadpis = kTextPriciny;
    enum Uroven : std::int32_t { A = 0, B = 1, C = 2, D = 3 };

    // Creates the causes with their levels and delays; texts stay empty until
    // NactiTexty.
    TLimitSystem();

    // Reads the cause texts of all three languages (ids 200 + i, 10200 + i,
    // 20200 + i).
    void NactiTexty(const RunOutput& out);

    // Evaluates every cause in index order; reports each cause when it starts
    // to act. The buttons consume their events from the calendar.
    void Vyhodnot(Blok& b);
    // Pusobi from the active causes.
    void UrciUrovne();
    // Posts the rod action of the highest acting level and renews CasPusobeni.
    void Zasah(Blok& b);
    void Reset();

    static char Pismeno(std::int32_t uroven) { return static_cast<char>('A' + uroven); }
    // The action level of cause `kod` (1 .. kPocetPricin - 1); A for any other.
    static std::int32_t UrovenPriciny(int kod);

    std::array<bool, 4> Pusobi{}; // A, B, C, D
    Real CasPusobeni = kBezZasahu;
    std::vector<TPrvoPricina> Priciny; // index = Kod

    bool operator==(const TLimitSystem&) const = default;
    // Every member by name, for a visitor `v` (the situation files):
    // v(name, member) for a value, v.Object(name, object), v.List(name, list, ...).
    template <class Self, class V>
    static void Fields(Self& self, V& v)
    {
        v("Pusobi.A", self.Pusobi[A]);
        v("Pusobi.B", self.Pusobi[B]);
        v("Pusobi.C", self.Pusobi[C]);
        v("Pusobi.D", self.Pusobi[D]);
        v("CasPusobeni", self.CasPusobeni);
        v.List("Cause", self.Priciny, kPocetPricin, kPocetPricin);
    }
};

} // namespace jaderna
