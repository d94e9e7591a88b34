// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The control panel's display step, on Qt's offscreen platform.

#include "core/Simulator.h"
#include "ui/host/Console.h"
#include "ui/panel/je_tool.h"


#include "QtAplikace.h"

#include <benchmark/benchmark.h>

using namespace jaderna;

namespace {

// What changes from one display step to the next: both times, and now and
// then a limit-system LED and the message line.
void DalsiKrok(Simulator& sim, int krok)
{
    sim.CasSimulace += 1;
    sim.CasRealny += 1.0 / 86400 / 8;
    sim.LimitSystem.Pusobi[0] = (krok / 10) % 2 == 1;
}

// RefreshPanel alone (the LEDs that change repaint at once, the fields
// schedule their paint).
void BM_RefreshPanel(benchmark::State& state)
{
    bench::QtAplikace();
    Simulator sim;
    Console console(sim);
    console.show();
    console.EnterSimulator();
    int krok = 0;
    for (auto _ : state) {
        DalsiKrok(sim, ++krok);
        console.Panel().RefreshPanel();
    }
}
BENCHMARK(BM_RefreshPanel)->Unit(benchmark::kMicrosecond);

// RefreshPanel and the painting it causes.
void BM_RefreshPanelPainted(benchmark::State& state)
{
    bench::QtAplikace();
    Simulator sim;
    Console console(sim);
    console.show();
    console.EnterSimulator();
    QCoreApplication::processEvents();
    int krok = 0;
    for (auto _ : state) {
        DalsiKrok(sim, ++krok);
        console.Panel().RefreshPanel();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_RefreshPanelPainted)->Unit(benchmark::kMicrosecond);

} // namespace
