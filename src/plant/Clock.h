#pragma once

#include "plant/Real.h"

namespace jaderna {

// The wall clock as a date-time value: days since 30 December 1899, local time,
// the fraction being the time of day.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const;
};

} // namespace jaderna
