// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/InputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jaderna {

namespace {

// Why a file of this type is not read; nothing for a regular file.
const char* RefusedType(mode_t mode)
{
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISDIR(mode))
        return "it is a directory";
    if (S_ISFIFO(mode))
        return "it is a pipe (FIFO), not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a file";
    return "it is not a regular file";
}

std::string TooLarge()
{
    return "it is larger than " + std::to_string(kMaxInputFile / (1024 * 1024)) + " MiB";
}

// The length of the UTF-8 sequence at the start of `s` if it is a valid
// encoding of a printable character, else 0.
std::size_t PrintableUtf8(std::string_view s)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c >= 0x20 && c < 0x7f)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf; // the range of the second byte
    if (c >= 0xc2 && c <= 0xdf) {
        length = 2;
        if (c == 0xc2)
            low = 0xa0; // U+0080 .. U+009F are control characters
    } else if (c >= 0xe0 && c <= 0xef) {
        length = 3;
        if (c == 0xe0)
            low = 0xa0; // overlong
        if (c == 0xed)
            high = 0x9f; // surrogates
    } else if (c >= 0xf0 && c <= 0xf4) {
        length = 4;
        if (c == 0xf0)
            low = 0x90; // overlong
        if (c == 0xf4)
            high = 0x8f; // beyond U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < length || b(1) < low || b(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (b(i) < 0x80 || b(i) > 0xbf)
            return 0;
    return length;
}

std::string Escape(std::string_view input, std::size_t maxCharacters)
{
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < input.size(); ++characters) {
        if (characters == maxCharacters) {
            out += "...";
            break;
        }
        const std::size_t n = PrintableUtf8(input.substr(i));
        if (n > 0 && input[i] != '\\') {
            out.append(input, i, n);
            i += n;
            continue;
        }
        if (input[i] == '\\') {
            out += "\\\\";
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(input[i]));
            out += hex;
        }
        ++i;
    }
    return out;
}

} // namespace

std::string QuoteInput(std::string_view input, std::size_t maxCharacters)
{
    return Escape(input, maxCharacters);
}

std::string QuotePath(std::string_view path)
{
    return Escape(path, std::string_view::npos);
}

InputFile ReadInputFile(const std::string& path, std::string_view what)
{
    InputFile result;
    const auto fail = [&](const std::string& reason) {
        result.error = "cannot read " + std::string(what) + " '" + QuotePath(path) + "': " + reason;
        return result;
    };

    // The type is known before the file is opened: opening a device or a
    // FIFO may already do something (wait for a writer, reset a line).
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return fail(std::strerror(errno));
    if (const char* refused = RefusedType(st.st_mode))
        return fail(refused);
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxInputFile)
        return fail(TooLarge());

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return fail(std::strerror(errno));
    // What was opened may not be what was looked at a moment ago.
    const char* refused = ::fstat(fd, &st) != 0 ? std::strerror(errno) : RefusedType(st.st_mode);
    if (refused) {
        ::close(fd);
        return fail(refused);
    }

    // Read until the end, and one byte past the limit at most: a file that
    // grows while it is read (or reports no size, as /proc does) is cut off
    // there and refused.
    std::string text(kMaxInputFile + 1, '\0');
    std::size_t used = 0;
    while (used < text.size()) {
        const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return fail(std::strerror(err));
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (used > kMaxInputFile)
        return fail(TooLarge());
    text.resize(used);
    result.text = std::move(text);
    return result;
}

} // namespace jaderna
