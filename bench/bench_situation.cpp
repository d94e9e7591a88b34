// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The unit as a value: taking a situation in memory (what the rewind ring
// does every 10 simulated seconds, at the 8x pace once every 1.25 s of wall
// time), and writing and reading a situation file.

#include "core/SituationFile.h"
#include "core/Simulator.h"

#include "UnpacedHost.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace jaderna;

namespace {

// A simulator 60 s into a run in which the turbine tripped at 30 s: events
// pending, pumps running down, the limit system's timers running.
std::unique_ptr<Simulator> AfterATrip()
{
    auto sim = std::make_unique<Simulator>();
    bench::UnpacedHost host(*sim, 60);
    sim->SetHost(host);
    sim->EventCalendar.Add(2111, kPrioritaOperator, 30);
    sim->Start();
    // The run has ended; the simulator keeps a host that lives on.
    static Host idle;
    sim->SetHost(idle);
    return sim;
}

void TakeSituation(benchmark::State& state)
{
    const auto sim = AfterATrip();
    for (auto _ : state) {
        Situation s = sim->GetSituation();
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(TakeSituation)->Unit(benchmark::kMicrosecond);

void WriteAndReadSituationFile(benchmark::State& state)
{
    const auto sim = AfterATrip();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "jaderna-bench.situation";
    for (auto _ : state) {
        WriteSituationFile(file, sim->GetSituation(), "12.12.2026 10:00:00");
        Situation s = ReadSituationFile(file, sim->GetSituation());
        benchmark::DoNotOptimize(s);
    }
    std::filesystem::remove(file);
}
BENCHMARK(WriteAndReadSituationFile)->Unit(benchmark::kMillisecond);

} // namespace
