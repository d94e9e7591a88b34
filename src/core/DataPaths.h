// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <filesystem>
#include <string_view>

namespace jaderna {

// Where the program's side files are (the spoken messages in "WAV", the help
// pages in "help"): beside the program first, as in a build tree or a
// portable copy, then in the installed data folder <prefix>/share/jaderna
// (the program being <prefix>/bin/jaderna).
//
// Returns the first existing directory `name` among those places, or the one
// beside the program when none exists (a caller then finds its files missing
// and skips them, as it would any missing file).
std::filesystem::path NajdiDataProgramu(std::string_view name);

// The same search from a given program directory (for tests).
std::filesystem::path NajdiDataProgramu(std::string_view name, const std::filesystem::path& programDirectory);

} // namespace jaderna
