// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/Blok.h"

#include "support/OutputRecorder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <set>
#include <vector>

namespace jaderna::test {

// A unit at full power in which no cause of the limit system or of the
// turbine protections holds.
struct FullPowerUnit {
    FullPowerUnit()
    {
        b.SetOutlets(out, faults);
        b.CasSimulace = 100;
        b.CerpadlaHCC.Init(4, 4, 4, 27);
        b.CerpadlaNC.Init(2, 2, 3, 27);
        b.CerpadlaKC.Init(3, 3, 4, 27);
        b.CerpadlaCHC.Init(2, 2, 2, 27);
        b.PRe = 3e9L;
        b.PReHCC = b.PReHCCDost = 3e9L;
        b.PocetHCCVykon = 4;
        b.PeriodaRe = 99999;
        b.pPO = 15.7e6L;
        b.TCRe2 = 300;
        b.TKO = 345;
        b.RZVTG = true;
        b.GenVyp = true;
        b.hKond = 0.8L;
        b.hNN = 2.5L;
        b.pSO = 6.3e6L;
        b.hPG = 2.55L;
        b.QCv = 20000;
        b.QKond = 1000;
        b.nTG = 3000;
        b.WElGen = 1e9L;
        b.RegulatorR.CreateGroups(5);
        b.LimitSystem.Reset();
        b.OchranyTG.Reset();
    }

    // The watchers' part of one control step at time t: evaluate, levels,
    // protections, actions.
    void Krok(Real t)
    {
        b.CasSimulace = t;
        b.LimitSystem.Vyhodnot(b);
        b.LimitSystem.UrciUrovne();
        b.OchranyTG.Vyhodnot(b);
    }

    std::set<int> AktivniLS() const { return Aktivni(b.LimitSystem.Priciny); }
    std::set<int> AktivniOTG() const { return Aktivni(b.OchranyTG.Priciny); }

    // The codes of the causes that act.
    template <class P>
    static std::set<int> Aktivni(const std::vector<P>& priciny)
    {
        std::set<int> a;
        for (const auto& p : priciny)
            if (p.Aktivni)
                a.insert(p.Kod);
        return a;
    }

    Blok b;
    OutputRecorder out;
    IgnoreFaults faults;
};

// Cause i of a list has code i and the texts zaklad + i, 10000 + zaklad + i and
// 20000 + zaklad + i of the three languages.
template <class P>
void OcekavejTextyPricin(const std::vector<P>& priciny, int zaklad, const OutputRecorder& out)
{
    for (std::size_t i = 0; i < priciny.size(); ++i) {
        const P& p = priciny[i];
        const int id = zaklad + static_cast<int>(i);
        EXPECT_EQ(p.Kod, static_cast<int>(i));
        EXPECT_EQ(p.Text[0], out.TextById(id)) << id;
        EXPECT_EQ(p.Text[1], out.TextById(10000 + id)) << id;
        EXPECT_EQ(p.Text[2], out.TextById(20000 + id)) << id;
    }
}

} // namespace jaderna::test
