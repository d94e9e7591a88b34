// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <span>
#include <string>
#include <string_view>

namespace jaderna {

// The programs' --help texts, laid out for a terminal of 80 columns.

// The width the texts keep to.
inline constexpr std::size_t kHelpWidth = 79;

// `text` broken at spaces into lines of at most kHelpWidth characters (a
// UTF-8 sequence counts as one), the first indented by `first` spaces, the
// others by `next`; ends with a line break.
std::string Wrapped(std::string_view text, std::size_t first, std::size_t next);

// One option of a program and what it does.
struct HelpOption {
    std::string_view name; // "--seconds N"
    std::string text;
};

// The options, one under the other: the name indented by two, the text
// beside it from column 18 and wrapped there.
std::string OptionsHelp(std::span<const HelpOption> options);

} // namespace jaderna
