// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace jaderna {

// The spoken run messages. A run message with an id (Simulator::Zprava) plays
// the jingle and then the recording of that id in the current language, from
// the WAV folder of the program. The recordings are made at build time from
// the string table (data/wav); this unit is what both sides agree on.

// The sound played before every spoken message.
inline constexpr std::string_view kZvukJingle = "JINGLE.WAV";

// Every id a caller gives to a run message, ascending, each once: the
// limit-system causes, the turbogenerator protections, the generator breaker,
// the end of a run by limit system D, the automatic mode switching and the
// refused regulator mode. Taken from the callers' own tables.
std::vector<std::uint16_t> IdsMluvenychZprav();

// The file of the spoken message `id` in language `jazyk` (0 Czech, 1 English,
// 2 German; Czech for any other): "CZ", "EN" or "DE", the id in decimal
// left-padded with "0" to five digits, ".WAV" ("CZ00907.WAV").
std::string SoundFileOfMessage(std::uint8_t jazyk, std::uint16_t id);

// What a spoken message plays, in this order, from the folder `wavDir`: the
// jingle, then the file of message `id` in language `jazyk`.
std::array<std::filesystem::path, 2> SoundsOfMessage(const std::filesystem::path& wavDir,
                                                     std::uint8_t jazyk, std::uint16_t id);

// Whether `wavDir` holds the recordings of language `jazyk`: the jingle and
// the file of every spoken message. The start screen switches the sound on
// for a language only when they are there.
bool NahravkyJazyka(std::uint8_t jazyk, const std::filesystem::path& wavDir);

// What the recording of message `id` says in language `jazyk` (UTF-8): the
// message as the callers build it, made fit for a speech synthesiser. Empty
// when `id` is not a spoken message.
std::string MluvenyText(std::uint8_t jazyk, std::uint16_t id);

} // namespace jaderna
