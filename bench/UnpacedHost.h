// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/Rozhrani.h"
#include "core/Simulator.h"

#include <cstdint>

namespace jaderna::bench {

// A host that runs unpaced and stops the run at a given simulated time.
class UnpacedHost : public Host {
public:
    UnpacedHost(Simulator& sim, Real until) : sim_(sim), until_(until) {}
    void ProcessMessages() override
    {
        if (sim_.CasSimulace >= until_)
            sim_.Stop();
    }
    void Sleep(std::uint32_t) override {}

private:
    Simulator& sim_;
    Real until_;
};

} // namespace jaderna::bench
