// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/Real.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jaderna {

// One pump group: which pumps run, start up or run down, and the group's
// delivery as a fraction of its nominal flow. Start-up and run-down follow a
// square-root curve over CasNabehu seconds.
class TCerpadla {
public:
    enum Stav : std::uint8_t { Bezi = 0, Stoji = 1, Nabiha = 2, Dobiha = 3 };

    struct Cerpadlo {
        std::uint8_t Stav = Stoji;
        Real CasZmeny = 0; // simulated time of the last start or stop, s

        bool operator==(const Cerpadlo&) const = default;
        template <class Self, class V>
        static void Fields(Self& self, V& v)
        {
            v("Stav", self.Stav);
            v("CasZmeny", self.CasZmeny);
        }
    };

    // `running` first pumps run, the rest stand.
    void Init(std::uint8_t running, std::uint8_t nominal, std::uint8_t count, Real time);

    // Starts the lowest-numbered standing pump (nothing when none stands).
    void Zapni(Real casSimulace);
    // Stops the lowest-numbered running or starting pump, or all of them.
    void Vypni(bool all, Real casSimulace);

    // Delivery fraction; also completes finished start-ups and run-downs.
    Real Prutok(Real casSimulace);

    std::uint8_t PocetBezicich() const { return PocetBezicich_; }
    std::uint8_t PocetNominal() const { return PocetNominal_; }
    std::uint8_t PocetCerpadel() const { return PocetCerpadel_; }
    Real CasNabehu() const { return CasNabehu_; }
    // Pumps whose state is running or running down.
    std::uint8_t PocetBezicichADobihajicich() const;
    const Cerpadlo& Pump(std::size_t i) const { return Cerpadla_.at(i); }

private:
    std::uint8_t PocetBezicich_ = 0;
    std::uint8_t PocetNominal_ = 1;
    std::uint8_t PocetCerpadel_ = 0;
    Real CasNabehu_ = 27;
    std::vector<Cerpadlo> Cerpadla_;

public:
    bool operator==(const TCerpadla&) const = default;
    // Every member by name, for a visitor `v` (the situation files):
    // v(name, member) for a value, v.Object(name, object), v.List(name, list, ...).
    template <class Self, class V>
    static void Fields(Self& self, V& v)
    {
        v("PocetBezicich", self.PocetBezicich_);
        v("PocetNominal", self.PocetNominal_);
        v("PocetCerpadel", self.PocetCerpadel_);
        v("CasNabehu", self.CasNabehu_);
        v.List("Pump", self.Cerpadla_, 0, kNejviceCerpadel);
    }
    static constexpr std::size_t kNejviceCerpadel = 16; // pumps a group may have
};

} // namespace jaderna
