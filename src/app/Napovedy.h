// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

class QApplication;

namespace jaderna {

// The hint (tool tip) settings of the whole program, made once at start-up:
// a yellow background; a hint shows kProdlevaNapovedy ms after the pointer
// rests on a control, and kProdlevaSouseda ms after it moved on to a
// neighbouring control while a hint shows; every hint hides after
// kTrvaniNapovedy ms.
void NastavNapovedy(QApplication& app);

inline constexpr int kProdlevaNapovedy = 750;
inline constexpr int kProdlevaSouseda = 50;
inline constexpr int kTrvaniNapovedy = 5000;

} // namespace jaderna
