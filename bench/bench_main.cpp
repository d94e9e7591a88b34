// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The benchmark program's main: Google Benchmark's own, and the Qt
// application of the window benchmarks ended before the program exits.

#ifdef JADERNA_BENCH_QT
#include "QtAplikace.h"
#endif

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef JADERNA_BENCH_QT
    jaderna::bench::UkonciQtAplikaci();
#endif
    return 0;
}
