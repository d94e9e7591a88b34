// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/Cerpadla.h"

#include <cmath>

namespace jaderna {

void TCerpadla::Init(std::uint8_t running, std::uint8_t nominal, std::uint8_t count, Real time)
{
    PocetBezicich_ = running;
    PocetNominal_ = nominal;
    PocetCerpadel_ = count;
    CasNabehu_ = time;
    Cerpadla_.clear();
    for (std::uint8_t i = 1; i <= count; ++i) {
        Cerpadlo pump;
        pump.Stav = i <= running ? Bezi : Stoji;
        pump.CasZmeny = 0;
        Cerpadla_.push_back(pump);
    }
}

void TCerpadla::Zapni(Real casSimulace)
{
    if (PocetBezicich_ >= PocetCerpadel_)
        return;
    for (auto& pump : Cerpadla_) {
        if (pump.Stav == Stoji) {
            pump.Stav = Nabiha;
            pump.CasZmeny = casSimulace;
            ++PocetBezicich_;
            return;
        }
    }
}

void TCerpadla::Vypni(bool all, Real casSimulace)
{
    if (PocetBezicich_ == 0)
        return;
    for (auto& pump : Cerpadla_) {
        if (pump.Stav != Bezi && pump.Stav != Nabiha)
            continue;
        if (pump.Stav == Nabiha)
            // A start-up stopped after e seconds runs down for e seconds: the
            // run-down curve is entered at elapsed time CasNabehu - e.
            pump.CasZmeny = 2 * casSimulace - CasNabehu_ - pump.CasZmeny;
        else
            pump.CasZmeny = casSimulace;
        pump.Stav = Dobiha;
        --PocetBezicich_;
        if (!all)
            return;
    }
}

Real TCerpadla::Prutok(Real casSimulace)
{
    // Called at every model step: the share of one running pump is divided
    // out once, and the time since a change is needed only while it lasts.
    Real fraction = 0;
    const Real T = CasNabehu_;
    const Real share = Real(1) / PocetNominal_;
    for (auto& pump : Cerpadla_) {
        switch (pump.Stav) {
        case Bezi:
            fraction += share;
            break;
        case Nabiha:
            if (const Real e = casSimulace - pump.CasZmeny; e <= T) {
                fraction += std::sqrt(e / T) / PocetNominal_;
            } else {
                fraction += share;
                pump.Stav = Bezi;
            }
            break;
        case Dobiha:
            if (const Real e = casSimulace - pump.CasZmeny; e <= T)
                fraction += (1 - std::sqrt(e / T)) / PocetNominal_;
            else
                pump.Stav = Stoji;
            break;
        default:
            break;
        }
    }
    return fraction;
}

std::uint8_t TCerpadla::PocetBezicichADobihajicich() const
{
    std::uint8_t n = 0;
    for (const auto& pump : Cerpadla_)
        if (pump.Stav == Bezi || pump.Stav == Dobiha)
            ++n;
    return n;
}

} // namespace jaderna
