// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The time graphs' share of a display step, and a complete redraw of one
// graph window, on the whole console under Qt's offscreen platform.

#include "core/IniCykl.h"
#include "core/Simulator.h"
#include "model/So_vyp.h"
#include "ui/host/Console.h"
#include "ui/graphs/Graf_f.h"


#include "QtAplikace.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace jaderna;

namespace {

// A simulator in its start state with the whole console around it.
struct Konzole {
    Konzole()
    {
        bench::QtAplikace();
        IniCyklPO(*sim);
        IniCyklSO(*sim);
        IniCyklRizeni(*sim);
        console = std::make_unique<Console>(*sim);
    }
    // One display step's graph work at second t (2..420): the sample, then
    // the newest segment of every window.
    void Krok(int t)
    {
        sim->CasGraf = t;
        console->GrafData().VzorekGrafu(*sim);
        console->Grafy().KresliPosledniVse();
    }

    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
    std::unique_ptr<Console> console;
};

void GraphDisplayStep(benchmark::State& state)
{
    Konzole k;
    int t = 1;
    for (auto _ : state) {
        t = t % TGrafData::kPocetVzorku + 1; // 1..420: the store never scrolls
        k.sim->PRe += 1e6L;                   // a trace that moves
        k.Krok(t);
    }
}
BENCHMARK(GraphDisplayStep)->Unit(benchmark::kMicrosecond);

// The same with graph window 1 in front and repainted, as the trainee sees it.
void GraphDisplayStepShown(benchmark::State& state)
{
    Konzole k;
    k.console->show();
    k.console->EnterSimulator();
    k.console->ShowNextGraph();
    QApplication::processEvents();
    int t = 1;
    for (auto _ : state) {
        t = t % TGrafData::kPocetVzorku + 1;
        k.sim->PRe += 1e6L;
        k.Krok(t);
        QApplication::processEvents();
    }
}
BENCHMARK(GraphDisplayStepShown)->Unit(benchmark::kMicrosecond);

// StartGrafu of one window with a full store (420 samples of every trace).
void GraphStartWindow(benchmark::State& state)
{
    Konzole k;
    for (int t = 1; t <= TGrafData::kPocetVzorku; ++t) {
        k.sim->PRe = 3e9L * (0.5L + 0.4L * (t % 60) / 60);
        k.Krok(t);
    }
    TGrafForm& okno = *k.console->Grafy().Okno(1);
    for (auto _ : state)
        okno.StartGrafu();
}
BENCHMARK(GraphStartWindow)->Unit(benchmark::kMillisecond);

} // namespace
