// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/Real.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace jaderna {

// The decimal separator of a language (0 Czech, 1 English, 2 German): a
// comma in Czech and German, a point in English. Numbers the console shows
// (the scheme's value fields, the graphs' scales) follow the language chosen,
// not the computer's locale.
char DesetinnyOddelovac(std::uint8_t jazyk);

// A plant value as the scheme writes it: fixed point with `desetinnych`
// decimals (rounded half away from zero), at least one digit before the
// separator; when the integer part needs more than `platnych` digits the
// value is written in exponent form instead (at most `platnych` significant
// digits, trailing zeros dropped: 123456 with 4 digits -> "1,235E5").
// `oddelovac` is the user's decimal separator; `jednotka` follows the number.
// A result that rounds to zero carries no minus sign.
std::string FormatHodnoty(Real hodnota, int platnych, int desetinnych, std::string_view oddelovac,
                          std::string_view jednotka);

} // namespace jaderna
