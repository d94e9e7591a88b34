// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <string>

namespace jaderna {

// Breaks a hint (tool tip) into lines: walking the text character by
// character and counting the characters of the current line, a blank met
// when the count has reached 30 becomes a line break (CR LF) and the count
// starts again; every other character is copied. The text is UTF-8 and the
// count is of characters, not bytes.
std::string ZalomHint(const std::string& text);

} // namespace jaderna
