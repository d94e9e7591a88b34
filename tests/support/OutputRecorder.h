// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/RunOutput.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace jaderna::test {

// A RunOutput that records everything the control logic reports. Texts are
// recognisable stand-ins: LangStr(id) is "L<id>" unless a test put a text of
// its own into `texty`; TextById(id) is "T<id>".
class OutputRecorder : public RunOutput {
public:
    struct Zprava_ {
        std::string text;
        int barva;
        std::uint16_t id;
        bool operator==(const Zprava_&) const = default;
        friend void PrintTo(const Zprava_& z, std::ostream* os)
        {
            *os << "{\"" << z.text << "\", " << z.barva << ", " << z.id << "}";
        }
    };

    std::uint8_t Language() const override { return jazyk; }
    std::string LangStr(int id) const override
    {
        const auto it = texty.find(id);
        return it != texty.end() ? it->second : std::string("L").append(std::to_string(id));
    }
    std::string TextById(int fullId) const override { return std::string("T").append(std::to_string(fullId)); }
    void Zprava(const std::string& text, int colour, std::uint16_t id) override
    {
        zpravy.push_back({text, colour, id});
    }
    void PridejRadek(const std::string& text) override { radky.push_back(text); }
    void ZapisChybu(const std::string& text) override { chyby.push_back(text); }
    void ShowProtocol() override { ++protokol; }
    void RestartInactivityTimer() override { ++restarty; }

    // The ids of the run messages, in order.
    std::vector<std::uint16_t> Id() const
    {
        std::vector<std::uint16_t> id;
        for (const Zprava_& z : zpravy)
            id.push_back(z.id);
        return id;
    }

    // Forgets what was reported; the texts stay.
    void Smaz()
    {
        zpravy.clear();
        radky.clear();
        chyby.clear();
        protokol = 0;
        restarty = 0;
    }

    std::map<int, std::string> texty;
    std::uint8_t jazyk = 0; // the language the outlet reports

    std::vector<Zprava_> zpravy;
    std::vector<std::string> radky;
    std::vector<std::string> chyby;
    int protokol = 0;
    int restarty = 0;
};

} // namespace jaderna::test
