// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jaderna {

// The built-in three-language string table. A logical text n (0 <= n < 10000)
// has the full id n in Czech, n + 10000 in English and n + 20000 in German.
// Texts are UTF-8 and may carry printf-style placeholders ("%s", "%4.2f")
// that the caller fills.

// Text of a full id; empty when the table has no such entry.
std::string TextById(int fullId);

// Text of logical id `id` in language `jazyk` (0 Czech, 1 English, 2 German):
// the entry jazyk * 10000 + id. Empty when the table lacks it.
std::string LangStr(std::uint8_t jazyk, int id);

// `text` with its first "%s" replaced by `value` (unchanged without one).
std::string FillPlaceholder(std::string text, std::string_view value);

// The code of a language, as the command line and the help sets name it:
// "cs" 0, "en" 1, "de" 2 ("cs" for any other number); and the language of a
// code (nothing for any other text).
const char* KodJazyka(std::uint8_t jazyk);
std::optional<std::uint8_t> JazykKodu(std::string_view code);

// Every logical id the table holds, ascending.
std::vector<int> LogicalIds();

} // namespace jaderna
