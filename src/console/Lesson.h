// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/ScriptedEvents.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace jaderna {

// A lesson: an events file (the lines jaderna-batch --events reads) whose
// '#' header tells the teacher and the trainee what it is about:
//
//   # title.cs: Výpadek jednoho hlavního cirkulačního čerpadla
//   # title.en: One main circulation pump trips
//   # title.de: ...
//   # about.cs: A paragraph; further about.cs lines go on with it.
//   # help: lesson-hcc-one.html      (optional: its page in each help set)
//   # situation: start.situation     (optional: the run starts from it;
//                                     a relative path is the lesson's folder's)
//
// Every other comment is a comment. A title in each of the three languages
// is required; the paragraphs may be missing.
struct Lesson {
    std::filesystem::path path;
    std::array<std::string, 3> title; // by Jazyk: 0 Czech, 1 English, 2 German
    std::array<std::string, 3> about;
    std::string help;                 // a page of the help sets, "" none
    std::filesystem::path situation;  // "" the built-in start state
    std::vector<ScriptedEvent> events; // sorted by time

    const std::string& Title(std::uint8_t jazyk) const;
    const std::string& About(std::uint8_t jazyk) const;
};

// The lesson in `text`, read from `path`. Throws std::invalid_argument with
// one line naming the file and the line ("path:7: ..."), or the file alone
// for what is missing ("path: no title.en").
Lesson ParseLesson(const std::string& text, const std::filesystem::path& path);

// The lesson file at `path` (refused as ReadInputFile refuses, in one line).
Lesson ReadLesson(const std::filesystem::path& path);

// The lessons of a folder: every "*.events" file in it, in the order of
// their file names; a file that is no lesson is left out and its one line
// goes to `errors` (when given).
std::vector<Lesson> ReadLessonFolder(const std::filesystem::path& folder,
                                     std::vector<std::string>* errors = nullptr);

} // namespace jaderna
