// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace jaderna::texts {

// One text of the string table. The full id is the logical id n (below
// 10000) plus 10000 times the language: n Czech, n + 10000 English,
// n + 20000 German.
struct Entry {
    std::int32_t id;
    std::string_view text; // UTF-8, points into static storage
};

// Every entry of the built-in table, ordered by ascending full id, each id
// once. Generated at build time from strings.tsv.
std::span<const Entry> Entries() noexcept;

} // namespace jaderna::texts
