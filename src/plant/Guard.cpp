// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "plant/Guard.h"

#include <cfenv>

namespace jaderna {

void ClearArithmeticFlags()
{
    // Testing is cheap, clearing reloads the whole x87 environment: clear
    // only what is raised (normally nothing).
    if (ArithmeticFlagsRaised())
        std::feclearexcept(kArithmeticFaults);
}

std::string RaisedArithmeticFault()
{
    const int raised = std::fetestexcept(kArithmeticFaults);
    if (raised & FE_DIVBYZERO)
        return kDivByZeroText;
    if (raised & FE_INVALID)
        return kInvalidOpText;
    if (raised & FE_OVERFLOW)
        return kOverflowText;
    return {};
}

void ThrowInvalidOperation()
{
    throw ArithmeticError(kInvalidOpText);
}

} // namespace jaderna
