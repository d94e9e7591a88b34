// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

namespace jaderna {

struct Blok;

// Regulator drive, once per control step at the end of the control chain:
// feeds the measured plant values to the regulators in automatic and steps the
// pressurizer heaters and spray. RegulacePO first, then RegulaceSO.
void RegulacePO(Blok& b);
void RegulaceSO(Blok& b);

} // namespace jaderna
