// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "link/SerialDevices.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <string_view>
#include <system_error>

namespace jaderna {

namespace {

namespace fs = std::filesystem;

// Groups of plain device names, in the order they are listed.
constexpr std::array<std::string_view, 3> kSkupiny{"ttyUSB", "ttyACM", "ttyS"};

// Natural order: the trailing number compares as a number.
bool PredchaziPrirozene(const std::string& a, const std::string& b)
{
    const auto cislo = [](const std::string& s) {
        // Returns where the trailing run of digits starts, for example 4 for ttyS10, and the full
        // length when the name ends in no digit.
        std::size_t i = s.size();
        while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1])))
            --i;
        return i;
    };
    const std::size_t ia = cislo(a);
    const std::size_t ib = cislo(b);
    const std::string_view pa(a.data(), ia);
    const std::string_view pb(b.data(), ib);
    if (pa != pb)
        return pa < pb;
    const std::string_view na(a.data() + ia, a.size() - ia);
    const std::string_view nb(b.data() + ib, b.size() - ib);
    // Digit runs compare by length first, so ttyS2 sorts before ttyS10; runs of equal length
    // compare as text, which matches their numeric order.
    if (na.size() != nb.size())
        return na.size() < nb.size();
    return na < nb;
}

// True when the kernel reports a UART behind a ttyS device.
bool MaUart(const fs::path& sysTty, const std::string& name)
{
    std::ifstream in(sysTty / name / "type");
    int type = 0;
    // A missing or unreadable type file, or a type of 0, counts as no UART.
    return static_cast<bool>(in >> type) && type != 0;
}

bool ZacinaNa(std::string_view s, std::string_view prefix)
{
    // At least one character must follow the prefix and all of them must be digits, so ttyS alone
    // or ttyS0a is not taken.
    return s.size() > prefix.size() && s.substr(0, prefix.size()) == prefix &&
           std::all_of(s.begin() + static_cast<std::ptrdiff_t>(prefix.size()), s.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

std::vector<std::string> Seradit(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end(), PredchaziPrirozene);
    return v;
}

} // namespace

std::vector<std::string> SeznamSeriovychPortu(const fs::path& dev, const fs::path& sysTty)
{
    std::vector<std::string> seznam;
    std::error_code ec;

    std::vector<std::string> podleId;
    // A missing by-id directory sets ec and the loop does not run; an error part way ends it with
    // the entries read so far kept.
    for (fs::directory_iterator it(dev / "serial" / "by-id", ec), end; !ec && it != end; it.increment(ec))
        podleId.push_back(it->path().string());
    for (auto& p : Seradit(std::move(podleId)))
        seznam.push_back(std::move(p));

    std::array<std::vector<std::string>, kSkupiny.size()> skupiny;
    // Cleared so that the /dev listing is judged by its own result.
    ec.clear();
    for (fs::directory_iterator it(dev, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (std::size_t g = 0; g < kSkupiny.size(); ++g) {
            if (!ZacinaNa(name, kSkupiny[g]))
                continue;
            // A ttyS name without a UART is skipped rather than tried against the other groups.
            if (kSkupiny[g] == "ttyS" && !MaUart(sysTty, name))
                break;
            skupiny[g].push_back(name);
            break;
        }
    }
    // Groups are appended in kSkupiny order, each sorted, after the by-id paths.
    for (auto& skupina : skupiny)
        for (const auto& name : Seradit(std::move(skupina)))
            seznam.push_back((dev / name).string());
    return seznam;
}

} // namespace jaderna
