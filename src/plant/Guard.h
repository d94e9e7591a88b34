// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/FaultSink.h"
#include "plant/Real.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace jaderna {

// An arithmetic fault found by a check of a result (a value that must be finite).
class ArithmeticError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The texts under which faults are reported.
inline constexpr const char* kDivByZeroText = "Floating point division by zero";
inline constexpr const char* kInvalidOpText = "Invalid floating point operation";
inline constexpr const char* kOverflowText = "Floating point overflow";

// Clears the floating-point exception flags (division by zero, invalid, overflow).
void ClearArithmeticFlags();

// The text of the first fault whose flag is raised since the last clear, or "".
std::string RaisedArithmeticFault();

// Throws ArithmeticError when any of the values is not finite.
void RequireFinite(std::initializer_list<Real> values);

// Runs one calculation step under its own guard: any error thrown inside it and
// any arithmetic fault raised by it is reported to `sink` under the name `misto`.
// Returns true when the step completed without a fault.
template <class Step>
bool Guarded(FaultSink& sink, const char* misto, Step&& step)
{
    ClearArithmeticFlags();
    try {
        step();
    } catch (const std::exception& e) {
        sink.ObsluhaVyjimky(e.what(), misto);
        return false;
    }
    const std::string fault = RaisedArithmeticFault();
    if (!fault.empty()) {
        sink.ObsluhaVyjimky(fault, misto);
        return false;
    }
    return true;
}

} // namespace jaderna
