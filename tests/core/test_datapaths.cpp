// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/DataPaths.h"
#include "core/fjelog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

using namespace jaderna;
namespace fs = std::filesystem;

namespace {

// Each test gets a scratch tree named after the process id, so test processes running at once do
// not share files; root/bin plays the program's folder throughout.
class DataPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("jaderna-data-" + std::to_string(::getpid()));
        // Clearing first removes anything left by an earlier process with the same id that never
        // reached TearDown, so each test starts from bin alone.
        fs::remove_all(root);
        fs::create_directories(root / "bin");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

} // namespace

TEST_F(DataPaths, BesideTheProgramComesFirstThenTheInstalledDataFolder)
{
    // With no WAV folder anywhere, the path beside the program is still returned. Once
    // share/jaderna/WAV exists (beside bin, below the common parent), it is chosen instead. A real
    // folder beside the program then wins over both.
    EXPECT_EQ(NajdiDataProgramu("WAV", root / "bin"), root / "bin" / "WAV"); // none: beside
    fs::create_directories(root / "share" / "jaderna" / "WAV");
    EXPECT_EQ(NajdiDataProgramu("WAV", root / "bin"), root / "share" / "jaderna" / "WAV");
    fs::create_directories(root / "bin" / "WAV");
    EXPECT_EQ(NajdiDataProgramu("WAV", root / "bin"), root / "bin" / "WAV");
}

// ---- where the programs write

TEST_F(DataPaths, TheBuildTreeIsKnownByTheMarkerBesideThePrograms)
{
    EXPECT_FALSE(InBuildTree(root / "bin"));
    // The marker file placed in bin is what makes bin count as part of the build tree.
    std::ofstream(root / "bin" / std::string(kBuildTreeMarker)) << "build tree\n";
    EXPECT_TRUE(InBuildTree(root / "bin"));
    // The marker sits in root/bin, not in root, so the check looks only in the given folder and
    // not below it.
    EXPECT_FALSE(InBuildTree(root)); // only beside the programs
}

TEST(ProtocolFolder, LogDirThenTheBuildTreeThenTheStateFolder)
{
    const StateFolder state{"/home/u/.local/state/jaderna", "/home/u"};
    const fs::path program = "/usr/bin";
    struct Case {
        std::optional<fs::path> logDir;
        bool buildTree;
        fs::path expected;
        bool isState;
    };
    // Without a log dir, an installed program writes to the state folder and reports it in state.
    // A build tree writes beside the program. An explicit log dir wins in both cases, and state
    // stays empty.
    const Case cases[] = {
        {std::nullopt, false, "/home/u/.local/state/jaderna", true}, // installed: never /usr/bin
        {std::nullopt, true, "/usr/bin", false},                      // the build tree
        {fs::path("/srv/logs"), false, "/srv/logs", false},
        {fs::path("/srv/logs"), true, "/srv/logs", false},
    };
    for (const Case& c : cases) {
        const ProtocolFolder got = SlozkaProtokolu(c.logDir, c.buildTree, program, state);
        EXPECT_EQ(got.folder, c.expected) << c.buildTree;
        EXPECT_EQ(got.state.has_value(), c.isState) << c.expected;
    }
}

TEST(StateFolder, FromXdgStateHomeOrTheHomeFolder)
{
    struct Case {
        const char* xdg;
        const char* home;
        fs::path folder;
        fs::path mustExist;
    };
    // An absolute XDG_STATE_HOME gives XDG/jaderna. mustExist is the home when XDG lies inside it,
    // else the XDG path itself. For example, /home/trainee/st is not inside /home/tr. A relative
    // or empty value falls back to home/.local/state/jaderna.
    const Case cases[] = {
        {nullptr, "/home/tr", "/home/tr/.local/state/jaderna", "/home/tr"},
        {"/var/st", "/home/tr", "/var/st/jaderna", "/var/st"},
        {"/home/tr/.st", "/home/tr", "/home/tr/.st/jaderna", "/home/tr"},
        {"/home/tr/.st", "/home/tr/", "/home/tr/.st/jaderna", "/home/tr/"},
        // Inside means component by component, not by the letters.
        {"/home/trainee/st", "/home/tr", "/home/trainee/st/jaderna", "/home/trainee/st"},
        // A relative XDG_STATE_HOME is ignored.
        {"st", "/home/tr", "/home/tr/.local/state/jaderna", "/home/tr"},
        {"", "/home/tr", "/home/tr/.local/state/jaderna", "/home/tr"},
        {nullptr, "/nonexistent", "/nonexistent/.local/state/jaderna", "/nonexistent"},
    };
    for (const Case& c : cases) {
        const StateFolder got = SlozkaStavu(c.xdg, c.home);
        EXPECT_EQ(got.folder, c.folder) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(got.mustExist, c.mustExist) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(DataPaths, TheStateFolderIsMadeInAnExistingHome)
{
    fs::create_directories(root / "home");
    // nullptr stands for an unset XDG_STATE_HOME, so the default below the home is used.
    const StateFolder state = SlozkaStavu(nullptr, (root / "home").c_str());
    std::optional<TJeLog> files;
    // An empty warning means success. The missing .local/state/jaderna chain is created because
    // the home it must lie in exists.
    const std::string warning = OtevriProtokol({state.folder, state}, files);
    EXPECT_EQ(warning, "");
    ASSERT_TRUE(files.has_value());
    EXPECT_TRUE(files->LoggingOn());
    EXPECT_TRUE(fs::is_regular_file(root / "home/.local/state/jaderna/MASTER.LOG"));
    EXPECT_TRUE(fs::is_regular_file(root / "home/.local/state/jaderna/MASTER.ERR"));
}

TEST_F(DataPaths, AMissingHomeIsNotCreatedAndLoggingIsOffWithOneWarning)
{
    const fs::path home = root / "nonexistent";
    // The default below the missing home, and an XDG_STATE_HOME inside it.
    const std::string inside = (home / ".state").string();
    // In both cases mustExist is the missing home, so the warning names the home, not the deeper
    // folder.
    for (const char* xdg : {static_cast<const char*>(nullptr), inside.c_str()}) {
        const StateFolder state = SlozkaStavu(xdg, home.c_str());
        std::optional<TJeLog> files;
        const std::string warning = OtevriProtokol({state.folder, state}, files);
        EXPECT_EQ(warning, "no protocol files: '" + home.string() + "' does not exist");
        ASSERT_TRUE(files.has_value());
        EXPECT_FALSE(files->LoggingOn());
        // A log that is off takes the line without creating the home or any file.
        files->ZapisRadek("a line that goes nowhere");
        EXPECT_FALSE(fs::exists(home));
    }
    // A missing XDG_STATE_HOME outside the home is not created either.
    const fs::path xdg = root / "gone" / "state";
    // The XDG path lies outside root/bin, so mustExist is the XDG path itself, and the warning
    // names it.
    const StateFolder state = SlozkaStavu(xdg.c_str(), (root / "bin").c_str());
    std::optional<TJeLog> files;
    EXPECT_EQ(OtevriProtokol({state.folder, state}, files),
              "no protocol files: '" + xdg.string() + "' does not exist");
    EXPECT_FALSE(fs::exists(root / "gone"));
}

TEST_F(DataPaths, AFolderThatCannotBeWrittenGivesAWarning)
{
    // /proc takes no new files, not even from root.
    std::optional<TJeLog> files;
    // With no state part, the folder is used as given. A create failure there gives the "cannot
    // write" warning, while files is still filled but off.
    EXPECT_EQ(OtevriProtokol({"/proc", std::nullopt}, files),
              "cannot write the protocol files in '/proc'");
    ASSERT_TRUE(files.has_value());
    EXPECT_FALSE(files->LoggingOn());
}

TEST(VersionText, NamesTheVersionAndTheFolders)
{
    // The protocol line shows the folder passed in, ended by a newline, after the leading "jaderna
    // " and the other folder lines.
    const std::string text = TextVerze({"/home/u/.local/state/jaderna", std::nullopt});
    EXPECT_EQ(text.rfind("jaderna ", 0), 0u) << text;
    EXPECT_NE(text.find("\nhelp pages: "), std::string::npos) << text;
    EXPECT_NE(text.find("\nspoken messages: "), std::string::npos) << text;
    EXPECT_NE(text.find("\nprotocol files: /home/u/.local/state/jaderna\n"), std::string::npos) << text;
}
