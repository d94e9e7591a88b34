// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

namespace jaderna {

struct Blok;

// Renews CasRealny, the wall-clock time since the start of the run. The run
// loop calls it at the start of every display step: the panel and the
// snapshot to the slave, which show it, are the only readers, so the model
// step reads no clock.
void RenewRealTime(Blok& b);

} // namespace jaderna
