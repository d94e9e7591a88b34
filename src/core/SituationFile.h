// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/Situation.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace jaderna {

// Situation files: a situation as text a person can read. The first line
// names the format and its version ("jaderna situation 2"); then the
// simulated time of taking ("time 00:02:03,45") and when it was saved
// ("saved 12.12.2026 20:45:00"); then one value per line, "name value", in a
// fixed order: the plant state under its variables' names, then the control
// objects' members ("RegQNN.Position 50", "RegulatorR.Group[4].Poloha 246",
// lists with their count first: "EventCalendar.Event.Count 1"). Reals are
// written in the shortest decimal form that reads back to the same bits,
// booleans as 0 and 1. The last line is "checksum" and the CRC-32 of every
// byte before it, in eight hexadecimal digits, so that a damaged file is
// recognised.

// A situation file that cannot be read: one line naming the file and, where
// there is one, the line ("run.situation:17: ...").
class SituationFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kSituationFormat = "jaderna situation";
// Version 2: the plant state holds dtAccepted. A file of version 1 comes
// from a model that advanced the plant by another step than its clock and is
// refused.
inline constexpr int kSituationVersion = 2;

// What a situation file says of itself.
struct SituationHeader {
    std::string time;  // the simulated time of taking, hh:mm:ss,cc
    std::string saved; // the date and time it was saved
};

// The text of a situation file of `s`, saved at `savedAt`.
std::string SituationFileText(const Situation& s, std::string_view savedAt);

// The situation in `text` (named `name` in messages). Every member of the
// result comes from the text; `base` gives only what a situation does not
// store (the protections' cause texts). Throws SituationFileError for a
// missing, unknown, repeated or unreadable name, a value that is not finite, a
// count out of range, another format or version, a wrong checksum, a
// truncated or empty text.
Situation ParseSituationFile(std::string_view text, const std::string& name, const Situation& base);

// Writes the situation file atomically: into a temporary file beside `path`,
// then renamed over it. Throws SituationFileError (and leaves `path` as it
// was) when it cannot.
void WriteSituationFile(const std::filesystem::path& path, const Situation& s, std::string_view savedAt);

// Reads a situation file; throws SituationFileError as ParseSituationFile
// does, and for a path that is no regular file or too large to be an input
// file (before reading it).
Situation ReadSituationFile(const std::filesystem::path& path, const Situation& base);

// The header of a situation file, checked as far as its third line.
SituationHeader ReadSituationHeader(const std::filesystem::path& path);

} // namespace jaderna
