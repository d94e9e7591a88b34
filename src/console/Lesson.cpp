// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "console/Lesson.h"

#include "core/InputFile.h"
#include "core/jestring.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace jaderna {

namespace {

// The number of languages; Title and About treat any index at or above it as 0, the Czech entry.
constexpr std::size_t kJazyku = 3;

// Strips spaces, tabs and carriage returns from both ends, so " \tab \r" gives "ab"; an empty or
// all-blank text gives an empty string.
std::string Trim(const std::string& text)
{
    const std::size_t a = text.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const std::size_t b = text.find_last_not_of(" \t\r");
    return text.substr(a, b - a + 1);
}

// The header line "key: value" of a comment, or nothing when the comment is
// none (no colon, or a key with blanks in it).
bool Header(const std::string& comment, std::string& key, std::string& value)
{
    const std::size_t colon = comment.find(':');
    if (colon == std::string::npos)
        return false;
    key = Trim(comment.substr(0, colon));
    // A key with an inner blank, as in "see also: x", makes the line an ordinary comment rather
    // than a header.
    if (key.empty() || key.find_first_of(" \t") != std::string::npos)
        return false;
    value = Trim(comment.substr(colon + 1));
    return true;
}

// The language of "title.en" / "about.de" given the part before the dot.
// Returns false when the key is not of that part.
bool LanguageKey(const std::string& key, const std::string& part, std::size_t& jazyk)
{
    // The dot is required, so "titlex.en" or a bare "title" is not a language key. A known part
    // with an unknown language throws instead of passing as a comment.
    if (!key.starts_with(part + "."))
        return false;
    const auto j = JazykKodu(key.substr(part.size() + 1));
    if (!j)
        throw std::invalid_argument("unknown language in '" + QuoteInput(key) + "' (cs, en or de)");
    jazyk = *j;
    return true;
}

} // namespace

const std::string& Lesson::Title(std::uint8_t jazyk) const
{
    return title[jazyk < kJazyku ? jazyk : 0];
}

const std::string& Lesson::About(std::uint8_t jazyk) const
{
    return about[jazyk < kJazyku ? jazyk : 0];
}

Lesson ParseLesson(const std::string& text, const std::filesystem::path& path)
{
    Lesson lesson;
    lesson.path = path;
    // Called for each comment line of the events text; its first argument is not used here, and
    // keys other than the four below are ignored.
    auto header = [&](int, const std::string& comment) {
        std::string key, value;
        if (!Header(comment, key, value))
            return;
        std::size_t jazyk = 0;
        if (LanguageKey(key, "title", jazyk)) {
            if (value.empty())
                throw std::invalid_argument("an empty " + key);
            // A repeated title key throws even when both values are equal.
            if (!lesson.title[jazyk].empty())
                throw std::invalid_argument("a second " + key);
            lesson.title[jazyk] = value;
        } else if (LanguageKey(key, "about", jazyk)) {
            std::string& about = lesson.about[jazyk];
            // The about lines are joined with one space. An empty value adds nothing, and the
            // first value gets no leading space: "A;" then "B" gives "A; B".
            about += (about.empty() || value.empty() ? "" : " ") + value;
        } else if (key == "help") {
            // Help must be a bare page name: one with a slash or a leading dot is refused.
            if (value.empty() || value.find('/') != std::string::npos || value.starts_with("."))
                throw std::invalid_argument("help names a page of the help sets, not '" + QuoteInput(value) + "'");
            lesson.help = value;
        } else if (key == "situation") {
            if (value.empty())
                throw std::invalid_argument("an empty situation");
            const std::filesystem::path s(value);
            // A relative situation is taken from the lesson's folder, so "lessons/a.events" with
            // "start.situation" gives "lessons/start.situation".
            lesson.situation = s.is_absolute() ? s : path.parent_path() / s;
        }
    };
    lesson.events = ParseScriptedEvents(text, path.string(), header);
    // The titles are checked only after every line is read, so the title lines may stand in any
    // order.
    for (std::size_t j = 0; j < kJazyku; ++j)
        if (lesson.title[j].empty())
            throw std::invalid_argument(QuotePath(path.string()) + ": no title." +
                                        KodJazyka(static_cast<std::uint8_t>(j)));
    return lesson;
}

Lesson ReadLesson(const std::filesystem::path& path)
{
    const InputFile file = ReadInputFile(path.string(), "lesson");
    if (!file.Ok())
        throw std::invalid_argument(file.error);
    return ParseLesson(file.text, path);
}

std::vector<Lesson> ReadLessonFolder(const std::filesystem::path& folder, std::vector<std::string>* errors)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error_code overloads, a missing or unreadable folder ends the listing without
    // throwing, and no lessons or only those found so far are returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".events" && it->is_regular_file(ec))
            files.push_back(it->path());
    // The files are sorted by path, so the lessons follow their file names and not the directory's
    // order.
    std::sort(files.begin(), files.end());
    std::vector<Lesson> lessons;
    for (const std::filesystem::path& f : files) {
        try {
            lessons.push_back(ReadLesson(f));
        } catch (const std::invalid_argument& e) {
            if (errors)
                errors->push_back(e.what());
        }
    }
    return lessons;
}

} // namespace jaderna
