// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

namespace jaderna {

struct Blok;

// The pressurizer step: coolant inventory, pressurizer water and steam, level,
// temperature and from it the primary pressure. The last sub-step of the
// primary-circuit step; the caller guards it.
void Kompenzator(Blok& b);

// Pressurizer start state: 62 m3 of water and 17 m3 of steam at 346 C, no
// make-up, let-down, heating or spray. Reads RoCRe, which the primary start
// state sets before.
void IniKompenzator(Blok& b);

} // namespace jaderna
