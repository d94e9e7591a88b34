// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/Pricina.h"
#include "plant/Real.h"

#include <vector>

namespace jaderna {

struct Blok;
class RunOutput;

// Turbogenerator protections: seven causes that close the turbine's
// quick-closing valve and open the generator breaker, by posting events.
class TOchranyTG {
public:
    static constexpr int kPocetPricin = 8; // causes 0..7; 0 is never evaluated
    // Cause i has the text kTextPriciny + i, also the id of its run message.
    static constexpr int kTextPriciny = 250;

    // m: the protection's own high condenser level. It lies above the limit
    // system's 1.35 m, so the limit system acts on a rising level first, and
    // below the 1.6 m the scheme can still show.
    static constexpr Real kHladinaKondenzatoru = 1.5L;

    // Creates the causes with their delays; texts stay empty until NactiTexty.
    TOchranyTG();

    // Reads the cause texts of all three languages (ids 250 + i, 10250 + i,
    // 20250 + i).
    void NactiTexty(const RunOutput& out);

    // Evaluates every cause (after the limit system has recomputed its levels);
    // a cause that acts is reported while the quick-closing valve is open.
    void Vyhodnot(Blok& b);
    // While a cause acts: closes the quick-closing valve and opens the breaker.
    void Zasah(Blok& b);
    void Reset();

    bool Pusobi = false;
    std::vector<TPricina> Priciny; // index = Kod

    bool operator==(const TOchranyTG&) const = default;
    // Every member by name, for a visitor `v` (the situation files):
    // v(name, member) for a value, v.Object(name, object), v.List(name, list, ...).
    template <class Self, class V>
    static void Fields(Self& self, V& v)
    {
        v("Pusobi", self.Pusobi);
        v.List("Cause", self.Priciny, kPocetPricin, kPocetPricin);
    }
};

} // namespace jaderna
