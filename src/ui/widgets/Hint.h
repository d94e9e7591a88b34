// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QString>

#include <string>

namespace jaderna {

// A hint (tool tip) text broken into lines by the hint wrapping rule, with
// the line breaks a tool tip understands.
QString TextHintu(const std::string& text);

} // namespace jaderna
