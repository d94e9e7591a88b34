// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace jaderna {

class TJeLog;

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

// ---- where the programs write
//
// An installed program never writes below its installation prefix. The
// protocol files (MASTER.LOG, MASTER.LO$, MASTER.ERR) go to
//  1. the folder given by --log-dir;
//  2. else beside the program, but only in its build tree (the build puts
//     the file kBuildTreeMarker beside the programs; nothing installs it);
//  3. else the user's state folder, $XDG_STATE_HOME/jaderna or
//     ~/.local/state/jaderna.

inline constexpr std::string_view kBuildTreeMarker = "jaderna-build-tree";

// Does the program in `programDirectory` run from its build tree?
bool InBuildTree(const std::filesystem::path& programDirectory);

// The user's state folder of the program, and the folder that must already
// exist before any of it is created: the home folder when the state folder
// lies in it, else $XDG_STATE_HOME itself. The program never creates a home
// folder (with HOME=/nonexistent it writes nothing at all).
struct StateFolder {
    std::filesystem::path folder;
    std::filesystem::path mustExist;
};

// From the values of XDG_STATE_HOME and HOME (either may be null): a
// relative XDG_STATE_HOME is ignored, as the XDG rules say; without HOME the
// account's home folder from the password database is taken.
StateFolder SlozkaStavu(const char* xdgStateHome, const char* home);
// From the environment.
StateFolder SlozkaStavu();

// The folder of the situations the user saves: $XDG_DATA_HOME/jaderna/
// situations or ~/.local/share/jaderna/situations, with the folder that must
// exist before any of it is created (as for the state folder).
StateFolder SlozkaSituaci(const char* xdgDataHome, const char* home);
StateFolder SlozkaSituaci();

// Creates `f.folder` with its missing parents, only below `f.mustExist`.
// Returns empty when the folder is there, else one line saying why not.
std::string PripravSlozku(const StateFolder& f);

// The program's version ("1.0").
std::string_view ProgramVersion();

// The chosen protocol folder; `state` is set when it is the state folder,
// which is created at start when missing.
struct ProtocolFolder {
    std::filesystem::path folder;
    std::optional<StateFolder> state;
};

ProtocolFolder SlozkaProtokolu(const std::optional<std::filesystem::path>& logDir, bool inBuildTree,
                               const std::filesystem::path& programDirectory, const StateFolder& state);
// For the running program (its own folder, the environment).
ProtocolFolder SlozkaProtokolu(const std::optional<std::filesystem::path>& logDir);

// Prepares the protocol folder (creates the state folder with its missing
// parents, only below the folder that must exist) and the files in it, in
// `files`. Returns the one warning for the user when the protocol cannot be
// written (the program then runs on without it), empty when all is well.
std::string OtevriProtokol(const ProtocolFolder& kam, std::optional<TJeLog>& files);

// What `--version` prints, the same for both programs: the version, then
// the folders of the help pages, the spoken messages and the protocol.
std::string TextVerze(const ProtocolFolder& protokol);

} // namespace jaderna
