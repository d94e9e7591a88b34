// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QColor>

namespace jaderna {

// Colour codes of text fields and of the message line: indexes into the
// standard 20-entry system palette (0 black, 8 pale green, 10 cream, 11 grey,
// 13 red, ...). Codes outside 0..19 give black.
QColor SystemovaBarva(int code);

// An entry of the scheme's palette, which the scheme, the graphs and the
// protocol draw with; its entries 0..15 are the 16 standard colours (0 black,
// 1 maroon, ... 7 grey, 8 silver, 9 red, 10 lime, 11 yellow, 12 blue,
// 13 fuchsia, 14 aqua, 15 white). Outside the palette black.
QColor BarvaSchematu(int index);

} // namespace jaderna
