// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/HelpText.h"

#include <algorithm>

namespace jaderna {

namespace {

// Characters as a terminal shows them: every UTF-8 sequence is one.
std::size_t Width(std::string_view text)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "á", two bytes,
    // counts as one.
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

constexpr std::size_t kOptionIndent = 2;
constexpr std::size_t kTextColumn = 18;

} // namespace

std::string Wrapped(std::string_view text, std::size_t first, std::size_t next)
{
    std::string out(first, ' ');
    std::size_t column = first;
    bool lineEmpty = true;
    std::size_t i = 0;
    while (i < text.size()) {
        // When there is no further space, find gives npos and min clamps it to the end, so the
        // last word runs to the end and i passes the size, ending the loop.
        const std::size_t space = std::min(text.find(' ', i), text.size());
        const std::string_view word = text.substr(i, space - i);
        i = space + 1;
        // A word moves to a new line only if the line already holds one, so a word wider than the
        // limit stands alone. Example: at column 70, a 9-character word gives 70 + 1 + 9 = 80 >
        // 79, so it wraps.
        if (!lineEmpty && column + 1 + Width(word) > kHelpWidth) {
            out += "\n" + std::string(next, ' ');
            column = next;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += Width(word);
        lineEmpty = false;
    }
    return out + "\n";
}

std::string OptionsHelp(std::span<const HelpOption> options)
{
    std::string out;
    for (const HelpOption& o : options) {
        std::string name(kOptionIndent, ' ');
        name += o.name;
        // The name is padded to column 18, or one space past a longer name. Example: "  --seconds
        // N" is 13 characters and is padded to 18.
        name.resize(std::max(kTextColumn, name.size() + 1), ' ');
        // The name stands in the first line's indentation.
        std::string text = Wrapped(o.text, name.size(), kTextColumn);
        // Wrapped's first-line spaces are overwritten by the name, which has exactly that length.
        text.replace(0, name.size(), name);
        out += text;
    }
    return out;
}

} // namespace jaderna
