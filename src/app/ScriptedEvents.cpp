/*
 * Turns one scenario line into a ScriptedEvent. Everything from the first '#' on is dropped, and
 * the rest is split on whitespace into at most three words. The time is read as a finite,
 * non-negative long double, and the code and priority as whole numbers within their ranges through
 * ParseWhole. A malformed line throws std::invalid_argument naming the word at fault.
 */
#include "app/ScriptedEvents.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace jaderna {

namespace {

long long ParseWhole(const std::string& word, const char* what, long long max)
{
    std::size_t used = 0;
    long long value = -1;
    try {
        value = std::stoll(word, &used, 10);
    } catch (const std::exception&) {
        used = 0;
    }
    // used != word.size() rejects trailing text: "12x" stops after 2 characters and fails. A
    // negative word such as "-3" fails on value < 0, and an out-of-range word fails through the
    // caught exception.
    if (used != word.size() || value < 0 || value > max)
        throw std::invalid_argument(std::string(what) + " must be a whole number from 0 to " +
                                    std::to_string(max) + ", not '" + word + "'");
    return value;
}

} // namespace

std::optional<ScriptedEvent> ParseEventLine(const std::string& line)
{
    const std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::string timeWord, codeWord, priorityWord, extra;
    if (!(in >> timeWord))
        return std::nullopt;
    if (!(in >> codeWord))
        throw std::invalid_argument("expected 'seconds code [priority]'");
    in >> priorityWord;
    if (in >> extra)
        throw std::invalid_argument("unexpected '" + extra + "' after the priority");

    ScriptedEvent e;
    std::size_t used = 0;
    long double time = -1;
    try {
        time = std::stold(timeWord, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // "1e3" reads as 1000 seconds. "inf" and "nan" parse fully but fail std::isfinite.
    if (used != timeWord.size() || !std::isfinite(time) || time < 0)
        throw std::invalid_argument("the time must be a number of seconds, not '" + timeWord + "'");
    e.time = time;
    e.code = static_cast<std::uint16_t>(ParseWhole(codeWord, "the event code", 65535));
    // Without a priority word, the default priority of 128 stays.
    if (!priorityWord.empty())
        e.priority = static_cast<std::uint8_t>(ParseWhole(priorityWord, "the priority", 255));
    return e;
}

} // namespace jaderna
