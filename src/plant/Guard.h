// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/FaultSink.h"
#include "plant/Real.h"

#include <cfenv>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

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

// The floating-point exception flags a guard reports: division by zero,
// invalid operation, overflow.
inline constexpr int kArithmeticFaults = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// Clears the floating-point exception flags (division by zero, invalid, overflow).
void ClearArithmeticFlags();

// Whether any of those flags is raised. On x86-64 the flags are read straight
// from the x87 status word and the SSE control and status register, where
// they sit in the bits of FE_*, without a call into the C library (the guards
// read them some ten times per model step). Like a call, the reading is
// ordered after every store before it.
inline bool ArithmeticFlagsRaised()
{
#if defined(__x86_64__) && defined(__GNUC__)
    unsigned short x87;
    unsigned int sse;
    __asm__ volatile("fnstsw %0" : "=m"(x87) : : "memory");
    __asm__ volatile("stmxcsr %0" : "=m"(sse) : : "memory");
    return ((x87 | sse) & kArithmeticFaults) != 0;
#else
    return std::fetestexcept(kArithmeticFaults) != 0;
#endif
}

// The text of the first fault whose flag is raised since the last clear, or "".
std::string RaisedArithmeticFault();

// Throws ArithmeticError(kInvalidOpText).
[[noreturn]] void ThrowInvalidOperation();

// Throws ArithmeticError when any of the values is not finite. Inline: the
// model's steps call it once each with their results, which are then still
// at hand.
inline void RequireFinite(std::initializer_list<Real> values)
{
    for (Real v : values)
        if (!std::isfinite(v))
            ThrowInvalidOperation();
}

// Runs one calculation step under its own guard, the flags being clear when it
// starts (as every guarded step leaves them): any error thrown inside it and
// any arithmetic fault raised by it is reported to `sink` under the name
// `misto`, and the flags are cleared again. Returns true when the step
// completed without a fault.
//
// Reading the flags waits for every floating-point operation in flight, so a
// chain of steps reads them once between two steps: the end of one is the
// start of the next.
template <class Step>
bool GuardedFromClear(FaultSink& sink, const char* misto, Step&& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        sink.ObsluhaVyjimky(e.what(), misto);
        ClearArithmeticFlags();
        return false;
    }
    if (ArithmeticFlagsRaised()) [[unlikely]] {
        sink.ObsluhaVyjimky(RaisedArithmeticFault(), misto);
        ClearArithmeticFlags();
        return false;
    }
    return true;
}

// The same for a step after unguarded code: flags raised before it are
// cleared first, so they are not taken for its own.
template <class Step>
bool Guarded(FaultSink& sink, const char* misto, Step&& step)
{
    ClearArithmeticFlags();
    return GuardedFromClear(sink, misto, std::forward<Step>(step));
}

} // namespace jaderna
