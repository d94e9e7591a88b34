// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/DataPaths.h"

#include "core/fjelog.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

#ifndef JADERNA_VERSION
// Used when the build does not define a version, so ProgramVersion and TextVerze report "0"; it
// must stay a string literal, because TextVerze splices it into adjacent literals at compile time.
#define JADERNA_VERSION "0"
#endif

namespace jaderna {

namespace fs = std::filesystem;

// The places are tried in order, for example with programDirectory /usr/bin and name "help", first
// /usr/bin/help and then /usr/share/jaderna/help; the error_code overload of is_directory makes a
// place that cannot be examined count as absent instead of throwing.
fs::path NajdiDataProgramu(std::string_view name, const fs::path& programDirectory)
{
    const std::array<fs::path, 2> mista{
        programDirectory / name,
        programDirectory.parent_path() / "share" / "jaderna" / name,
    };
    for (const fs::path& misto : mista) {
        std::error_code ec;
        if (fs::is_directory(misto, ec))
            return misto;
    }
    // With neither place present, the one beside the program is returned, not an empty path.
    return mista.front();
}

fs::path NajdiDataProgramu(std::string_view name)
{
    return NajdiDataProgramu(name, TJeLog::ProgramDirectory());
}

bool InBuildTree(const fs::path& programDirectory)
{
    std::error_code ec;
    // Only a regular file counts as the marker; a directory of that name, or an error while
    // checking, yields false.
    return fs::is_regular_file(programDirectory / kBuildTreeMarker, ec);
}

namespace {

// Is `path` `folder` itself or inside it (compared by name, component by
// component)?
bool Inside(const fs::path& path, const fs::path& folder)
{
    // lexically_normal removes "." and ".." by text alone, without following symbolic links, so a
    // link into the home folder is not seen as inside it.
    const fs::path p = path.lexically_normal();
    const fs::path f = folder.lexically_normal();
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        // A folder given with a trailing slash, such as "/home/u/", normalizes to a path whose
        // last element is empty; that element must not be matched against the path.
        if (fi->empty() && std::next(fi) == f.end())
            break; // a trailing slash
        // The path is outside when it runs out before the folder does or when any component
        // differs; a path equal to the folder is inside.
        if (pi == p.end() || *pi != *fi)
            return false;
    }
    return true;
}

} // namespace

namespace {

// A folder of the program under an XDG base folder: $<xdg>/jaderna when the
// variable holds an absolute path, else ~/<fallback>/jaderna.
StateFolder XdgFolder(const char* xdg, const char* home, const fs::path& fallback)
{
    // An unset or empty HOME falls back to the account's entry in the password database, and to
    // "/" when that lookup fails or gives no home folder.
    if (!home || !*home) {
        const passwd* uzivatel = ::getpwuid(::getuid());
        home = uzivatel && uzivatel->pw_dir ? uzivatel->pw_dir : "/";
    }
    // A null or relative value skips this branch and uses the fallback under the home folder.
    if (xdg && fs::path(xdg).is_absolute()) {
        const fs::path base(xdg);
        // For example, XDG_STATE_HOME=/home/u/st with HOME=/home/u gives /home/u/st/jaderna, which
        // must be created only when /home/u exists; XDG_STATE_HOME=/var/st gives /var/st/jaderna,
        // which needs /var/st itself.
        return {base / "jaderna", Inside(base, home) ? fs::path(home) : base};
    }
    return {fs::path(home) / fallback / "jaderna", fs::path(home)};
}

} // namespace

StateFolder SlozkaStavu(const char* xdgStateHome, const char* home)
{
    return XdgFolder(xdgStateHome, home, fs::path(".local") / "state");
}

StateFolder SlozkaStavu()
{
    return SlozkaStavu(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

StateFolder SlozkaSituaci(const char* xdgDataHome, const char* home)
{
    StateFolder f = XdgFolder(xdgDataHome, home, fs::path(".local") / "share");
    // The subfolder is appended after the choice, so mustExist is the same as for the data folder.
    f.folder /= "situations";
    return f;
}

StateFolder SlozkaSituaci()
{
    return SlozkaSituaci(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string PripravSlozku(const StateFolder& f)
{
    std::error_code ec;
    if (fs::is_directory(f.folder, ec))
        return {};
    // Refusing here keeps any creation below mustExist: a missing home folder is reported, never
    // made.
    if (!fs::is_directory(f.mustExist, ec))
        return "'" + f.mustExist.string() + "' does not exist";
    // Creates every missing parent between mustExist and the folder; a failure is reported with
    // the system's message.
    fs::create_directories(f.folder, ec);
    if (ec)
        return "cannot create '" + f.folder.string() + "': " + ec.message();
    return {};
}

std::string_view ProgramVersion()
{
    return JADERNA_VERSION;
}

ProtocolFolder SlozkaProtokolu(const std::optional<fs::path>& logDir, bool inBuildTree,
                               const fs::path& programDirectory, const StateFolder& state)
{
    // Precedence is the option, then the build tree, then the state folder; only the last carries
    // `state`, so only it may be created by OtevriProtokol.
    if (logDir)
        return {*logDir, std::nullopt};
    if (inBuildTree)
        return {programDirectory, std::nullopt};
    return {state.folder, state};
}

ProtocolFolder SlozkaProtokolu(const std::optional<fs::path>& logDir)
{
    const fs::path program = TJeLog::ProgramDirectory();
    return SlozkaProtokolu(logDir, InBuildTree(program), program, SlozkaStavu());
}

std::string OtevriProtokol(const ProtocolFolder& kam, std::optional<TJeLog>& files)
{
    std::string varovani;
    std::error_code ec;
    // A folder from --log-dir or the build tree is used as it is, never created.
    if (kam.state && !fs::is_directory(kam.folder, ec)) {
        // A failure of create_directories is not reported here; it shows up below as files that
        // cannot be written.
        if (fs::is_directory(kam.state->mustExist, ec))
            fs::create_directories(kam.folder, ec);
        else
            varovani = "no protocol files: '" + kam.state->mustExist.string() + "' does not exist";
    }
    // The log object is made even when a warning is already set, so `files` always holds a value
    // afterwards.
    files.emplace(kam.folder);
    // Only one warning is returned; a missing mustExist folder takes precedence over unwritable
    // files.
    if (varovani.empty() && (!files->LoggingOn() || !files->ErrorFileOk()))
        varovani = "cannot write the protocol files in '" + kam.folder.string() + "'";
    return varovani;
}

std::string TextVerze(const ProtocolFolder& protokol)
{
    return "jaderna " JADERNA_VERSION "\n"
           "help pages: " + NajdiDataProgramu("help").string() + "\n"
           "spoken messages: " + NajdiDataProgramu("WAV").string() + "\n"
           "protocol files: " + protokol.folder.string() + "\n";
}

} // namespace jaderna
