// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/SituationFile.h"

#include "core/FormatSimTime.h"
#include "core/InputFile.h"
#include "core/Promenne.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <utility>
#include <unistd.h>
#include <fcntl.h>

namespace jaderna {

namespace {

constexpr std::string_view kTime = "time";
constexpr std::string_view kSaved = "saved";
constexpr std::string_view kChecksum = "checksum";
constexpr std::string_view kCount = ".Count";

// CRC-32 (IEEE 802.3, reflected, as zip and PNG use it).
std::uint32_t Crc32(std::string_view bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string Hex8(std::uint32_t x)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08x", x);
    return text;
}

// ---- values as text ------------------------------------------------------

std::string Format(long double x)
{
    // Writes the shortest decimal text that reads back to the same long double, which is how the
    // reader restores every real bit for bit.
    std::array<char, 64> text{};
    const auto r = std::to_chars(text.data(), text.data() + text.size(), x); // shortest round trip
    return std::string(text.data(), r.ptr);
}
// This non-template overload is an exact match for bool and wins over the integral template, so
// booleans are written only as "0" or "1".
std::string Format(bool x) { return x ? "1" : "0"; }
template <class I>
    requires std::is_integral_v<I>
std::string Format(I x)
{
    // Unary plus promotes char-sized types to int, so a std::uint8_t holding 65 is written "65".
    return std::to_string(+x); // a byte as a number, not a character
}

// False when `text` is not wholly a value of the member's type.
bool Parse(std::string_view text, long double& x)
{
    // Parses into a local so `x` stays untouched on failure; the end pointer must reach the end of
    // `text`, so "12x", "1 " and an empty value all fail.
    long double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        return false;
    x = v;
    return true;
}
bool Parse(std::string_view text, bool& x)
{
    // Only exactly "0" or "1"; "true" or "01" are refused.
    if (text != "0" && text != "1")
        return false;
    x = text == "1";
    return true;
}
template <class I>
    requires std::is_integral_v<I>
bool Parse(std::string_view text, I& x)
{
    // Reads through long long, then range-checks for the member's type: "300" for a std::uint8_t
    // fails instead of wrapping to 44.
    long long v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() ||
        !std::in_range<I>(v))
        return false;
    x = static_cast<I>(v);
    return true;
}

template <class T>
bool Finite(const T& x)
{
    // from_chars accepts "inf" and "nan", so the Reader needs this check to refuse them for
    // floating types; integers and booleans always pass.
    if constexpr (std::is_floating_point_v<T>)
        return std::isfinite(x);
    else
        return true;
}

std::string IndexName(const char* name, std::size_t i)
{
    // IndexName("Regulator", 2) gives "Regulator[2]", the same segment for names written and names
    // looked up.
    return std::string(name) + "[" + std::to_string(i) + "]";
}

// ---- the whole situation, for a visitor ----------------------------------

// Every value of a situation in the file's order: the plant state, then the
// control objects under their names in the unit.
template <class S, class V>
void SituationFields(S& s, V& v)
{
    // S is deduced as const for the Writer and mutable for the Reader, so both walk identical
    // names in identical order. Each Promenna holds a pointer to member in a variant, and visit
    // hands the visitor the member it selects.
    for (const Promenna& p : PromenneStavu())
        std::visit([&](auto member) { v(std::string(p.name).c_str(), s.*member); }, p.member);
    v("PReStart", s.PReStart);
    v("PocetHCCStart", s.PocetHCCStart);

    v.Object("RegulatorBloku", s.RegulatorBloku);
    v.Object("RegulatorR", s.RegulatorR);
    // One object per element ("Regulator[0].", "Regulator[1]." ...), with no count line, so the
    // number read is the size `s` already has, which for the Reader is base's.
    for (std::size_t i = 0; i < s.Regulator.size(); ++i)
        v.Object(IndexName("Regulator", i).c_str(), s.Regulator[i]);
    v.Object("RegPSK", s.RegPSK);
    v.Object("RegTlakTG", s.RegTlakTG);
    v.Object("StepSprch", s.StepSprch);
    v.Object("StepEOKO", s.StepEOKO);
    v.Object("CerpadlaHCC", s.CerpadlaHCC);
    v.Object("CerpadlaNC", s.CerpadlaNC);
    v.Object("CerpadlaKC", s.CerpadlaKC);
    v.Object("CerpadlaCHC", s.CerpadlaCHC);
    v.Object("LimitSystem", s.LimitSystem);
    v.Object("EventCalendar", s.EventCalendar);
    v.Object("OchranyTG", s.OchranyTG);
    // The coordinator keeps nothing between control steps.
}

// Writes "name value" lines.
class Writer {
public:
    // `out_` is the caller's string, appended to; `prefix_` holds the dotted path of the objects
    // being written.
    explicit Writer(std::string& out) : out_(out) {}

    template <class T>
    void operator()(const char* name, const T& value)
    {
        // Inside Object("RegulatorR") and then Object("Group[4]"), the field Poloha comes out as
        // "RegulatorR.Group[4].Poloha 246".
        out_ += prefix_;
        out_ += name;
        out_ += ' ';
        out_ += Format(value);
        out_ += '\n';
    }
    template <class T>
    void Object(const char* name, const T& object)
    {
        // Keeps the old length and cuts back to it after T::Fields, so nesting extends the prefix
        // and a sibling object does not inherit the names before it.
        const std::size_t length = prefix_.size();
        prefix_ += name;
        prefix_ += '.';
        T::Fields(object, *this);
        prefix_.resize(length);
    }
    // The bounds matter only to the Reader. The count line comes first, then each element as an
    // indexed object, e.g. "EventCalendar.Event.Count 1" followed by lines starting
    // "EventCalendar.Event[0].".
    template <class T>
    void List(const char* name, const std::vector<T>& list, std::size_t, std::size_t)
    {
        (*this)((std::string(name) + std::string(kCount)).c_str(), list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            Object(IndexName(name, i).c_str(), list[i]);
    }

private:
    std::string& out_;
    std::string prefix_;
};

[[noreturn]] void FailAt(const std::string& file, int line, const std::string& text)
{
    // Every error reads "file:line: text", the form SituationFileError promises.
    throw SituationFileError(file + ":" + std::to_string(line) + ": " + text);
}

// One value line of a file being parsed. `value` views into the parsed text, which must outlive
// the map; `used` is set when a member takes the line, and a line left unused is an unknown name.
struct Line {
    std::string_view value;
    int number = 0;
    bool used = false;
};

// Takes every value from the lines of a file.
class Reader {
public:
    // `lastLine` is where absent names are reported; ParseSituationFile passes the checksum line's
    // number.
    Reader(std::map<std::string, Line, std::less<>>& lines, const std::string& file, int lastLine)
        : lines_(lines), file_(file), lastLine_(lastLine)
    {
    }

    template <class T>
    void operator()(const char* name, T& value)
    {
        const std::string full = prefix_ + name;
        Line& line = Find(full);
        // Reads into a fresh T, so `value` changes only after both checks pass; either failure
        // throws.
        T read{};
        if (!Parse(line.value, read))
            Fail(line.number, "cannot read the value of '" + full + "': '" + QuoteInput(line.value) + "'");
        if (!Finite(read))
            Fail(line.number, "'" + full + "' is not a finite number: '" + QuoteInput(line.value) + "'");
        value = read;
    }
    template <class T>
    void Object(const char* name, T& object)
    {
        const std::size_t length = prefix_.size();
        prefix_ += name;
        prefix_ += '.';
        T::Fields(object, *this);
        prefix_.resize(length);
    }
    template <class T>
    void List(const char* name, std::vector<T>& list, std::size_t least, std::size_t most)
    {
        // The count is read as a size_t, and `least` and `most` are inclusive: with 0 to 4, a
        // count of 5 fails. resize drops any elements of base beyond the count, and new elements
        // are value-initialised before their Fields fill them.
        const std::string full = prefix_ + name + std::string(kCount);
        Line& line = Find(full);
        std::size_t count = 0;
        if (!Parse(line.value, count))
            Fail(line.number, "cannot read the count '" + full + "': '" + QuoteInput(line.value) + "'");
        if (count < least || count > most)
            Fail(line.number, "the count '" + full + "' is " + std::to_string(count) + ", not " +
                                  std::to_string(least) + " to " + std::to_string(most));
        list.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            Object(IndexName(name, i).c_str(), list[i]);
    }

    [[noreturn]] void Fail(int line, const std::string& text) const { FailAt(file_, line, text); }

private:
    Line& Find(const std::string& name)
    {
        // Marks the line taken so the unknown-name check after the walk skips it; an absent name
        // throws at `lastLine_`.
        const auto it = lines_.find(name);
        if (it == lines_.end())
            Fail(lastLine_, "'" + name + "' is missing");
        it->second.used = true;
        return it->second;
    }

    std::map<std::string, Line, std::less<>>& lines_;
    const std::string& file_;
    int lastLine_;
    std::string prefix_;
};

} // namespace

std::string SituationFileText(const Situation& s, std::string_view savedAt)
{
    std::string text;
    text.reserve(32 * 1024);
    // The header lines come first, then the values. The checksum covers every byte written so far,
    // including the header and the newline ending the last value line. ParseSituationFile sums the
    // same span, from offset 0 to the checksum line's start.
    text += std::string(kSituationFormat) + " " + std::to_string(kSituationVersion) + "\n";
    text += std::string(kTime) + " " + FormatSimTime(s.CasSimulace, true) + "\n";
    text += std::string(kSaved) + " " + std::string(savedAt) + "\n";
    Writer writer(text);
    SituationFields(s, writer);
    text += std::string(kChecksum) + " " + Hex8(Crc32(text)) + "\n";
    return text;
}

Situation ParseSituationFile(std::string_view text, const std::string& name, const Situation& base)
{
    auto fail = [&](int line, const std::string& what) { FailAt(name, line, what); };
    if (text.empty())
        throw SituationFileError(name + ": the file is empty");

    // The lines, each with its number.
    std::vector<std::pair<std::string_view, std::size_t>> lines; // text, offset
    // Each line is recorded with its byte offset into the original text. A trailing '\r' is
    // dropped from the view only, so CRLF files parse while the checksum still covers the bytes as
    // stored. A text ending in '\n' yields no empty last line.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(at), at); // a last line without its end
            break;
        }
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line, at);
        at = end + 1;
    }
    // Entry i of `lines` is line i + 1 of the file.
    const auto number = [](std::size_t i) { return static_cast<int>(i + 1); };

    // The first line: the format and its version.
    const std::string format = std::string(kSituationFormat) + " ";
    // The text is not empty, so `lines` has at least one entry here.
    if (lines[0].first.substr(0, format.size()) != format)
        fail(1, "not a situation file (it does not begin with \"" + std::string(kSituationFormat) + "\")");
    // "jaderna situation 1" parses to 1, an earlier version, and gets the message about an earlier
    // program. "jaderna situation 3" or "jaderna situation x" gets the general message.
    if (lines[0].first != format + std::to_string(kSituationVersion)) {
        const std::string_view version = lines[0].first.substr(format.size());
        int older = 0;
        const auto [end, ec] = std::from_chars(version.data(), version.data() + version.size(), older);
        if (ec == std::errc() && end == version.data() + version.size() && older >= 1 &&
            older < kSituationVersion)
            fail(1, "version " + std::to_string(older) +
                        " of the situation format, from an earlier program, can no longer be "
                        "continued; this program reads version " +
                        std::to_string(kSituationVersion));
        fail(1, "version '" + QuoteInput(version) + "' of the situation format; this program reads version " +
                    std::to_string(kSituationVersion));
    }

    // The last line: the checksum of everything before it.
    std::size_t last = lines.size() - 1;
    // Blank lines after the checksum are ignored. The loop stops at 0, so a file of only a header
    // ends up testing its first line, which then fails the checksum prefix.
    while (last > 0 && lines[last].first.empty())
        --last;
    const std::string checksum = std::string(kChecksum) + " ";
    if (lines[last].first.substr(0, checksum.size()) != checksum)
        fail(number(last), "the file is cut short (its last line is not the checksum)");
    // The checksum is compared as text, so a sum in uppercase hex digits counts as wrong.
    const std::string expected = Hex8(Crc32(text.substr(0, lines[last].second)));
    if (lines[last].first.substr(checksum.size()) != expected)
        fail(number(last), "wrong checksum: the file is damaged");

    // Every "name value" line between them, each name once.
    std::map<std::string, Line, std::less<>> values;
    for (std::size_t i = 1; i < last; ++i) {
        const std::string_view line = lines[i].first;
        const std::size_t space = line.find(' ');
        if (space == 0 || space == std::string_view::npos || space + 1 == line.size())
            fail(number(i), "not a line 'name value': '" + QuoteInput(line) + "'");
        const std::string key(line.substr(0, space));
        // try_emplace keeps the first occurrence, so a repeat can name the line of both.
        const auto [it, fresh] = values.try_emplace(key, Line{line.substr(space + 1), number(i)});
        if (!fresh)
            fail(number(i), "'" + key + "' is repeated (first at line " + std::to_string(it->second.number) + ")");
    }
    // The header values are not parsed here; they are only marked used so the unknown-name check
    // passes. A missing one is reported at the checksum line.
    for (const std::string_view header : {kTime, kSaved}) {
        const auto it = values.find(header);
        if (it == values.end())
            fail(number(last), "'" + std::string(header) + "' is missing");
        it->second.used = true;
    }

    // Starts from base, so anything SituationFields does not visit keeps base's value; every
    // visited member is overwritten or throws.
    Situation s = base;
    Reader reader(values, name, number(last));
    SituationFields(s, reader);
    // The map is ordered by name, so the alphabetically first unknown name is reported, not the
    // earliest line.
    for (const auto& [key, line] : values)
        if (!line.used)
            fail(line.number, "unknown name '" + QuoteInput(key) + "'");
    return s;
}

void WriteSituationFile(const std::filesystem::path& path, const Situation& s, std::string_view savedAt)
{
    const std::string text = SituationFileText(s, savedAt);
    std::filesystem::path temporary = path;
    // Writing to "<path>.part" beside the target keeps it in the same directory, so the final
    // rename stays within one filesystem.
    temporary += ".part";
    // `created` lets fail remove the temporary only once open has made it; a removal error is
    // ignored so that the thrown message is the original failure.
    bool created = false;
    const auto fail = [&](const std::string& what) {
        std::error_code ec;
        if (created)
            std::filesystem::remove(temporary, ec);
        throw SituationFileError(path.string() + ": " + what);
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        fail(std::generic_category().message(errno));
    created = true;
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop resumes at `written`; a write interrupted
    // by a signal is retried.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // errno is saved before close, which may change it.
            const int e = errno;
            ::close(fd);
            fail(std::generic_category().message(e));
        }
        written += static_cast<std::size_t>(n);
    }
    // fsync puts the bytes on disk before the rename makes `path` name them, so a crash in between
    // leaves the old file and not a partial one.
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        fail(std::generic_category().message(errno));
    std::error_code ec;
    // rename replaces an existing `path` in one step. If it fails, `path` is unchanged and the
    // temporary is removed.
    std::filesystem::rename(temporary, path, ec);
    if (ec)
        fail(ec.message());
}

namespace {

std::string ReadText(const std::filesystem::path& path)
{
    InputFile file = ReadInputFile(path.string(), "situation file");
    // A failed read becomes a SituationFileError carrying the InputFile's own error text.
    if (!file.Ok())
        throw SituationFileError(file.error);
    return std::move(file.text);
}

} // namespace

Situation ReadSituationFile(const std::filesystem::path& path, const Situation& base)
{
    // Messages name the file as QuotePath renders it.
    return ParseSituationFile(ReadText(path), QuotePath(path.string()), base);
}

SituationHeader ReadSituationHeader(const std::filesystem::path& path)
{
    const std::string text = ReadText(path);
    // Reads the whole file but checks only the first three lines, not the checksum.
    std::istringstream in(text);
    std::string first, time, saved;
    std::getline(in, first);
    std::getline(in, time);
    std::getline(in, saved);
    const std::string format = std::string(kSituationFormat) + " " + std::to_string(kSituationVersion);
    const std::string timeKey = std::string(kTime) + " ";
    const std::string savedKey = std::string(kSaved) + " ";
    // rfind(key, 0) == 0 is a prefix test, so "time 00:02:03,45" yields "00:02:03,45". Every other
    // version, older ones included, gets the same message.
    if (first != format || time.rfind(timeKey, 0) != 0 || saved.rfind(savedKey, 0) != 0)
        throw SituationFileError(path.string() + ": not a situation file of version " +
                                 std::to_string(kSituationVersion));
    return {time.substr(timeKey.size()), saved.substr(savedKey.size())};
}

} // namespace jaderna
