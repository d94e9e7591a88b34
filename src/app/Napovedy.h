// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

class QApplication;

namespace jaderna {

// The hint (tool tip) settings of the whole program, made once at start-up:
// a yellow background, shown 750 ms after the pointer rests on a control.
// (Moving on to a neighbouring control while a hint shows brings its hint
// almost at once, as Qt does anyway.)
void NastavNapovedy(QApplication& app);

} // namespace jaderna
