// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The technological scheme: one display step (three refresh parts, the
// repaint they cause) and one animation tick (colour table, presenting the
// visible window, repaint), both under Qt's offscreen platform.

#include "core/IniCykl.h"
#include "core/Simulator.h"
#include "model/So_vyp.h"
#include "ui/scheme/fposoto.h"


#include "QtAplikace.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace jaderna;

namespace {

struct Schema {
    Schema()
    {
        bench::QtAplikace();
        IniCyklPO(sim);
        IniCyklSO(sim);
        IniCyklRizeni(sim);
        sim.QCv = 30000;
        sim.GenVyp = true;
        form = std::make_unique<TformPOSOTO>(sim, nullptr);
        form->show();
        Krok();
        QCoreApplication::processEvents();
    }
    void Krok()
    {
        form->RefreshPrimary();
        form->RefreshSecondary();
        form->RefreshTurbineAndCooling();
    }
    Simulator sim;
    std::unique_ptr<TformPOSOTO> form;
};

// A display step as in a run: every value changes a little, the pressurizer
// level moves by a row or two, now and then a valve opens or closes.
void BM_SchemaDisplayStep(benchmark::State& state)
{
    Schema s;
    s.form->SetScrollPosition(static_cast<int>(state.range(0)));
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        ++i;
        s.sim.pPO += (i % 2 ? 1 : -1) * 1234.5L;
        s.sim.TCRe1 += (i % 2 ? 1 : -1) * 0.05L;
        s.sim.hKO += (i % 2 ? 1 : -1) * 0.15L;
        s.sim.hNN += (i % 2 ? 1 : -1) * 0.05L;
        s.sim.nTG += (i % 2 ? 1 : -1) * 0.7L;
        s.sim.RegQNN.SetPosition(s.sim.RegQNN.GetPosition() + (i % 2 ? 1 : -1));
        s.sim.RegCB0.SetPosition(i % 8 == 0 ? 5 : 0);
        s.Krok();
        QCoreApplication::processEvents(); // the repaint it caused
    }
}
BENCHMARK(BM_SchemaDisplayStep)->Arg(0)->Arg(900)->Unit(benchmark::kMicrosecond);

// One animation tick: the live colour table, the visible window presented,
// the picture area repainted.
void BM_SchemaAnimationTick(benchmark::State& state)
{
    Schema s;
    s.form->SetScrollPosition(static_cast<int>(state.range(0)));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        s.form->AnimateScheme();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SchemaAnimationTick)->Arg(0)->Arg(900)->Unit(benchmark::kMicrosecond);

} // namespace
