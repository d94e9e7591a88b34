// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/ScriptedEvents.h"

#include "core/InputFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace jaderna {

namespace {

long long ParseWhole(const std::string& word, const char* what, long long max)
{
    // A used count short of the word's length rejects trailing text such as '12x'; a number too
    // large for long long throws out_of_range, which the catch turns into the same rejection.
    std::size_t used = 0;
    long long value = -1;
    try {
        value = std::stoll(word, &used, 10);
    } catch (const std::exception&) {
        used = 0;
    }
    // '-0' parses to 0 and passes; '-1' fails the value < 0 test.
    if (used != word.size() || value < 0 || value > max)
        throw std::invalid_argument(std::string(what) + " must be a whole number from 0 to " +
                                    std::to_string(max) + ", not '" + QuoteInput(word) + "'");
    return value;
}

} // namespace

std::optional<ScriptedEvent> ParseEventLine(const std::string& line)
{
    // Everything from the first '#' on is dropped, so '12.5 300 # valve' is read as '12.5 300'.
    const std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::string timeWord, codeWord, priorityWord, extra;
    // A blank line, or one that was all comment, yields no event rather than an error.
    if (!(in >> timeWord))
        return std::nullopt;
    if (!(in >> codeWord))
        throw std::invalid_argument("expected 'seconds code [priority]'");
    in >> priorityWord;
    if (in >> extra)
        throw std::invalid_argument("unexpected '" + QuoteInput(extra) + "' after the priority");

    ScriptedEvent e;
    // Read the same under every locale (the console's follows the user's,
    // where a decimal comma may be the rule), to the last bit of a long
    // double, so that a command log's times are the very ones it wrote.
    long double time = -1;
    const auto [end, error] = std::from_chars(timeWord.data(), timeWord.data() + timeWord.size(), time);
    const bool whole = error == std::errc() && end == timeWord.data() + timeWord.size();
    // from_chars takes neither a leading '+' nor blanks; 'inf' and 'nan' parse but fail isfinite.
    if (!whole || !std::isfinite(time) || time < 0)
        throw std::invalid_argument("the time must be a number of seconds, not '" + QuoteInput(timeWord) + "'");
    e.time = time;
    // The range check in ParseWhole makes both narrowing casts lossless.
    e.code = static_cast<std::uint16_t>(ParseWhole(codeWord, "the event code", 65535));
    if (!priorityWord.empty())
        e.priority = static_cast<std::uint8_t>(ParseWhole(priorityWord, "the priority", 255));
    return e;
}

std::vector<ScriptedEvent> ReadScriptedEvents(const std::string& path, const std::string& what)
{
    const InputFile file = ReadInputFile(path, what);
    if (!file.Ok())
        throw std::invalid_argument(file.error);
    return ParseScriptedEvents(file.text, path);
}

std::vector<ScriptedEvent> ParseScriptedEvents(
    const std::string& text, const std::string& path,
    const std::function<void(int number, const std::string& comment)>& onComment)
{
    std::istringstream in(text);
    std::vector<ScriptedEvent> events;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        try {
            const std::size_t first = line.find_first_not_of(" \t\r");
            // Only whole-line comments reach onComment; a trailing '# note' after an event is
            // dropped without a word by ParseEventLine.
            if (first != std::string::npos && line[first] == '#') {
                if (onComment)
                    onComment(number, line.substr(first + 1));
                continue;
            }
            if (auto e = ParseEventLine(line))
                events.push_back(*e);
        } catch (const std::invalid_argument& e) {
            // Reasons from ParseEventLine and from onComment alike get the 'path:line: ' prefix;
            // other exception types pass through unprefixed.
            throw std::invalid_argument(QuotePath(path) + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    // Stable, so events with equal times keep their file order, e.g. two commands at 10 s stay in
    // the order written.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.time < b.time; });
    return events;
}

Real ParseSeconds(const std::string& text)
{
    std::size_t used = 0;
    long double value = 0;
    try {
        value = std::stold(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // !(value >= 0) also rejects NaN; unlike the event times, stold reads under the current C
    // locale.
    if (text.empty() || used != text.size() || !(value >= 0) || value > 360000)
        throw std::invalid_argument("--seconds needs a number of seconds from 0 to 360000, not '" +
                                    QuoteInput(text) + "'");
    return value;
}

} // namespace jaderna
