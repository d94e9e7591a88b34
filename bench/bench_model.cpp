// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/RegulatorDrive.h"
#include "core/IniCykl.h"
#include "core/Simulator.h"
#include "model/Po_vyp.h"
#include "model/So_vyp.h"

#include "UnpacedHost.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace jaderna;

namespace {

// Builds a simulator and runs IniCyklPO, IniCyklSO and IniCyklRizeni on it in that order;
// ModelStep and ControlStep both start from this state.
std::unique_ptr<Simulator> StartState()
{
    auto sim = std::make_unique<Simulator>();
    IniCyklPO(*sim);
    IniCyklSO(*sim);
    IniCyklRizeni(*sim);
    return sim;
}

void ModelStep(benchmark::State& state)
{
    // Built once, outside the timed loop, so each iteration carries the same simulator one step
    // further rather than repeating its first step.
    auto sim = StartState();
    for (auto _ : state) {
        PrimarniKrok(*sim);
        SekundarniKrok(*sim);
        // Keeps PRe observable so the compiler cannot drop the two steps as unused work.
        benchmark::DoNotOptimize(sim->PRe);
    }
}
BENCHMARK(ModelStep);

void ControlStep(benchmark::State& state)
{
    auto sim = StartState();
    for (auto _ : state) {
        RegulacePO(*sim);
        RegulaceSO(*sim);
        benchmark::DoNotOptimize(sim->RegQNN.Position);
    }
}
BENCHMARK(ControlStep);

void SimulatedHourUnpaced(benchmark::State& state)
{
    for (auto _ : state) {
        // A fresh simulator for each iteration; UnpacedHost stops it once CasSimulace reaches
        // 3600, so each run covers at least one simulated hour.
        auto sim = std::make_unique<Simulator>();
        bench::UnpacedHost host(*sim, 3600);
        sim->SetHost(host);
        sim->Start();
        state.counters["simulated_s"] = static_cast<double>(sim->CasSimulace);
        // kIsRate divides the simulated seconds by the iteration's wall time, giving simulated
        // seconds per wall second.
        state.counters["sim_s_per_wall_s"] =
            benchmark::Counter(static_cast<double>(sim->CasSimulace), benchmark::Counter::kIsRate);
    }
}
// One iteration only: a single hour-long run, reported in milliseconds.
BENCHMARK(SimulatedHourUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

