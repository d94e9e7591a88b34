#pragma once

#include "plant/Real.h"

#include <string>

namespace jaderna {

// Simulated time as hh:mm:ss, with ",cc" (hundredths) when asked. Each field
// has two characters, so times past 99 hours do not fit.
std::string FormatSimTime(Real seconds, bool hundredths);

} // namespace jaderna
