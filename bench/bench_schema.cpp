// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/Blok.h"
#include "ui/scheme/SchemaObraz.h"

#include "QtAplikace.h"

#include <benchmark/benchmark.h>


#include <memory>

using namespace jaderna;

namespace {

// The whole static picture with its initial dynamic state.
void SchemaStatickyObraz(benchmark::State& state)
{
    bench::QtAplikace(); // painting needs fonts, and those a GUI application
    for (auto _ : state) {
        auto obraz = std::make_unique<TSchemaObraz>();
        benchmark::DoNotOptimize(obraz->Index(100, 100));
    }
}
BENCHMARK(SchemaStatickyObraz)->Unit(benchmark::kMillisecond);

// One animation tick at full power: the palette step and the conversion of
// the visible window through the live palette.
void SchemaTikAnimace(benchmark::State& state)
{
    bench::QtAplikace(); // painting needs fonts, and those a GUI application
    TSchemaObraz obraz;
    auto b = std::make_unique<Blok>();
    b->QPO = 17600;
    b->QNv = b->QKond = 1636;
    b->QVt = 1426;
    b->QCv = 35000;
    b->nTG = 3000;
    b->GenVyp = true;
    b->CerpadlaHCC.Init(4, 4, 4, 0);
    b->CerpadlaNC.Init(2, 2, 3, 0);
    b->CerpadlaKC.Init(2, 2, 3, 0);
    b->CerpadlaCHC.Init(2, 2, 3, 0);
    QImage okno;
    int scroll = 0;
    for (auto _ : state) {
        obraz.Animuj(*b, true);
        obraz.Prezentuj(scroll, okno);
        scroll = (scroll + 16) % 1861;
        benchmark::DoNotOptimize(okno.constBits());
    }
}
BENCHMARK(SchemaTikAnimace)->Unit(benchmark::kMicrosecond);

} // namespace
