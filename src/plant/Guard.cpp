#include "plant/Guard.h"

#include <cfenv>
#include <cmath>

namespace jaderna {

void ClearArithmeticFlags()
{
    std::feclearexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
}

std::string RaisedArithmeticFault()
{
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    if (raised & FE_DIVBYZERO)
        return kDivByZeroText;
    if (raised & FE_INVALID)
        return kInvalidOpText;
    if (raised & FE_OVERFLOW)
        return kOverflowText;
    return {};
}

void RequireFinite(std::initializer_list<Real> values)
{
    for (Real v : values)
        if (!std::isfinite(v))
            throw ArithmeticError(kInvalidOpText);
}

} // namespace jaderna
