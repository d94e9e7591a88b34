// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/RealTime.h"

#include "control/Blok.h"

namespace jaderna {

void RenewRealTime(Blok& b)
{
    b.CasRealny = b.GetClock().Now() - b.RealnyStart;
}

} // namespace jaderna
