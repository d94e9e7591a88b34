// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/DataPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace jaderna;
namespace fs = std::filesystem;

namespace {

class DataPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("jaderna-data-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "bin");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

} // namespace

TEST_F(DataPaths, BesideTheProgramComesFirstThenTheInstalledDataFolder)
{
    EXPECT_EQ(NajdiDataProgramu("WAV", root / "bin"), root / "bin" / "WAV"); // none: beside
    fs::create_directories(root / "share" / "jaderna" / "WAV");
    EXPECT_EQ(NajdiDataProgramu("WAV", root / "bin"), root / "share" / "jaderna" / "WAV");
    fs::create_directories(root / "bin" / "WAV");
    EXPECT_EQ(NajdiDataProgramu("WAV", root / "bin"), root / "bin" / "WAV");
}
