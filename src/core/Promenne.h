// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/PlantState.h"

#include <span>
#include <string_view>
#include <variant>

namespace jaderna {

// The plant variables by name, for the batch runner's CSV columns and other
// views that pick variables by name. SI units as in the plant state.
struct Promenna {
    std::string_view name;
    std::variant<Real PlantState::*, bool PlantState::*, std::uint8_t PlantState::*> member;

    long double Value(const PlantState& s) const;
};

// Every plant variable that the model computes, in the order of the state's groups.
std::span<const Promenna> PromenneStavu();

// The variable of the given name, or nullptr.
const Promenna* NajdiPromennou(std::string_view name);

} // namespace jaderna
