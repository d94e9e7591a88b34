// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/InputFile.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace jaderna;

class InputFiles : public ::testing::Test {
protected:
    // Each test gets an empty directory named by the process id; anything left under that name by
    // an earlier process is removed first.
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("jaderna-input-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        ASSERT_TRUE(fs::create_directories(dir));
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Writes the bytes in binary mode, so they reach the disk unchanged, and returns the full
    // path.
    std::string File(const std::string& name, const std::string& bytes)
    {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    fs::path dir;
};

TEST_F(InputFiles, OnlyARegularFileOfAtMostOneMiBIsRead)
{
    // A pipe and a socket are created on disk so that their kinds can be reported.
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = (dir / "socket").string();
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    // Binding the Unix socket creates its file at socketPath.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    struct Case {
        std::string path;
        std::string error; // empty: read
    };
    // A file of exactly kMaxInputFile bytes is read; one more byte is refused.
    const std::string limit(kMaxInputFile, 'x');
    // Each refusal has its own reason; a missing file and a path through a regular file give the
    // system's error text.
    const Case cases[] = {
        {File("small.events", "10 1021\n"), ""},
        {File("exactly.events", limit), ""},
        {File("empty.events", ""), ""},
        {File("over.events", limit + "x"), "it is larger than 1 MiB"},
        {dir.string(), "it is a directory"},
        {"/dev/zero", "it is a device, not a file"},
        {"/dev/null", "it is a device, not a file"},
        {fifo, "it is a pipe (FIFO), not a file"},
        {socketPath, "it is a socket, not a file"},
        {(dir / "none.events").string(), "No such file or directory"},
        {(dir / "small.events" / "x").string(), "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The second argument names what is being read and appears in the message as "cannot read
        // script '<path>': <reason>".
        const InputFile f = ReadInputFile(c.path, "script");
        if (c.error.empty()) {
            EXPECT_TRUE(f.Ok()) << f.error;
            std::ifstream in(c.path, std::ios::binary);
            // A read file's text must match its bytes exactly.
            EXPECT_EQ(f.text, std::string(std::istreambuf_iterator<char>(in), {}));
        } else {
            EXPECT_EQ(f.error, "cannot read script '" + c.path + "': " + c.error);
            EXPECT_TRUE(f.text.empty());
        }
    }
    ::close(sock);
}

TEST_F(InputFiles, ErrorsQuoteAtMostSixtyCharactersWithNonPrintingBytesEscaped)
{
    struct Case {
        const char* name;
        std::string input;
        std::string quoted;
    };
    // Quoting keeps at most 60 characters, counting a UTF-8 letter once, and appends "..." when it
    // cuts; control bytes, DEL and bytes that are not strict UTF-8 (overlong, surrogate, C1)
    // become uppercase \xHH, and a backslash is doubled.
    const Case cases[] = {
        {"plain", "ten", "ten"},
        {"sixty", std::string(60, 'a'), std::string(60, 'a')},
        {"sixty-one", std::string(61, 'a'), std::string(60, 'a') + "..."},
        {"a 5 MB line", std::string(5'000'000, 'z'), std::string(60, 'z') + "..."},
        {"control bytes", std::string("a\tb\r\n\0c\x1b[2J", 11), "a\\x09b\\x0D\\x0A\\x00c\\x1B[2J"},
        {"delete", "a\x7f", "a\\x7F"},
        {"backslash", "a\\b", "a\\\\b"},
        {"UTF-8 letters count once", "Konec běhu – Ř", "Konec běhu – Ř"},
        {"UTF-8 cut at a letter", std::string(59, 'a') + "řž", std::string(59, 'a') + "ř..."},
        {"bytes that are no UTF-8", "\xff\xfe" "a\xc3", "\\xFF\\xFEa\\xC3"},
        {"overlong and surrogate", "\xc0\xaf\xed\xa0\x80", "\\xC0\\xAF\\xED\\xA0\\x80"},
        {"C1 control character", "\xc2\x9b", "\\xC2\\x9B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuoteInput(c.input), c.quoted);
    }
    // A path is escaped, never cut.
    const std::string longPath = "/" + std::string(200, 'p') + "/a\nb.events";
    EXPECT_EQ(QuotePath(longPath), "/" + std::string(200, 'p') + "/a\\x0Ab.events");
}

} // namespace
