// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/jestring.h"

#include "core/strings_table.h"

#include <algorithm>
#include <array>

namespace jaderna {

namespace {

// Distance between the same logical text in two neighbouring languages.
constexpr int kLanguageStep = 10000;

} // namespace

std::string TextById(int fullId)
{
    // The table is ordered by full id (checked when it is generated), so a
    // bisection finds an entry in about eleven comparisons.
    const auto entries = texts::Entries();
    const auto it = std::ranges::lower_bound(entries, fullId, {}, &texts::Entry::id);
    if (it == entries.end() || it->id != fullId) {
        return {};
    }
    return std::string(it->text);
}

std::string LangStr(std::uint8_t jazyk, int id)
{
    // A logical id outside 0 ... 9999 would alias a text of another language.
    if (id < 0 || id >= kLanguageStep) {
        return {};
    }
    return TextById(static_cast<int>(jazyk) * kLanguageStep + id);
}

std::vector<int> LogicalIds()
{
    // Czech entries come first in the table and every logical id exists in
    // Czech, so the ids below the first language step are the logical ids.
    std::vector<int> ids;
    for (const texts::Entry& e : texts::Entries()) {
        if (e.id >= kLanguageStep) {
            break;
        }
        ids.push_back(e.id);
    }
    return ids;
}

namespace {
constexpr std::array<const char*, 3> kKodyJazyku{"cs", "en", "de"};
} // namespace

const char* KodJazyka(std::uint8_t jazyk)
{
    return kKodyJazyku[jazyk < kKodyJazyku.size() ? jazyk : 0];
}

std::optional<std::uint8_t> JazykKodu(std::string_view code)
{
    const auto& kKody = kKodyJazyku;
    for (std::size_t i = 0; i < kKody.size(); ++i)
        if (code == kKody[i])
            return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

std::string FillPlaceholder(std::string text, std::string_view value)
{
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

} // namespace jaderna
