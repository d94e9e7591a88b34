// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The serial devices offered for connecting the slave.

#include "link/SerialDevices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace jaderna;

namespace {

// A /dev and a /sys/class/tty of our own.
class SerialDevicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The root name carries the process id and the test name, so concurrent runs and separate
        // tests never share a directory.
        root_ = fs::temp_directory_path() /
                ("jaderna-serialdevices-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever a previous run with the same process id and test name left behind.
        fs::remove_all(root_);
        fs::create_directories(Dev());
        fs::create_directories(Sys());
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path Dev() const { return root_ / "dev"; }
    fs::path Sys() const { return root_ / "sys"; }
    void Device(const fs::path& relative) const
    {
        // Nested names such as serial/by-id/... need their parent directories first.
        fs::create_directories((Dev() / relative).parent_path());
        // One NUL byte is enough for the name to exist as a regular file.
        std::ofstream(Dev() / relative).put('\0');
    }
    void Uart(const std::string& name, const std::string& type) const
    {
        fs::create_directories(Sys() / name);
        // Writes the type value the listing reads; the test treats "0" as a port with no UART
        // behind it.
        std::ofstream(Sys() / name / "type") << type << "\n";
    }
    // The listing returns full paths under Dev(), so expectations are built the same way.
    std::string D(const std::string& relative) const { return (Dev() / relative).string(); }

    fs::path root_;
};

TEST_F(SerialDevicesTest, ListsStableNamesThenAdaptersThenUartsInNaturalOrder)
{
    // Of these names, only ttyUSB*, ttyACM0 and the ttyS ports with a non-zero sys type appear in
    // the expected list below.
    for (const char* name : {"ttyS0", "ttyS1", "ttyS2", "ttyS10", "ttyS3", "ttyUSB10", "ttyUSB2",
                             "ttyACM0", "tty0", "tty1", "ttyprintk", "ttySAC0", "console", "pts"})
        Device(name);
    Device("serial/by-id/usb-FTDI_FT232R_A5XK3RJT-if00-port0");
    Uart("ttyS0", "4");   // 16550A
    Uart("ttyS1", "0");   // no UART behind it
    Uart("ttyS2", "4");
    Uart("ttyS10", "4");
    // ttyS3 has no entry under sys: the kernel knows no port there.

    const std::vector<std::string> expected{
        D("serial/by-id/usb-FTDI_FT232R_A5XK3RJT-if00-port0"),
        D("ttyUSB2"),
        D("ttyUSB10"),
        D("ttyACM0"),
        D("ttyS0"),
        D("ttyS2"),
        D("ttyS10"),
    };
    EXPECT_EQ(SeznamSeriovychPortu(Dev(), Sys()), expected);
}

TEST_F(SerialDevicesTest, NothingFoundGivesAnEmptyList)
{
    Device("tty0");
    Device("ttyS0");   // no sys entry
    EXPECT_TRUE(SeznamSeriovychPortu(Dev(), Sys()).empty());
    // Missing directories must yield an empty list, not an exception.
    EXPECT_TRUE(SeznamSeriovychPortu(root_ / "missing", root_ / "missing").empty());
}

} // namespace
