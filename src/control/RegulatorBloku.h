// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <cstdint>
#include <string>

namespace jaderna {

struct Blok;

// Unit regulation modes of the reactor and the turbine.
class TRegulatorBloku {
public:
    enum RezimReaktoru : std::uint8_t { RucniR = 0, VykonR = 1, TlakR = 2, TeplotaR = 3 };
    enum RezimTurbiny : std::uint8_t { RucniTG = 0, VykonTG = 1, TlakTG = 2 };
    // Text and run message of a refused combination of modes.
    static constexpr std::uint16_t kTextKombinace = 907;

    // Both return whether the mode was accepted. A refused combination (turbine
    // pressure mode with reactor pressure or mean-temperature mode) is reported
    // as run message 907; the reactor is refused manual mode silently while any
    // limit-system level acts. A mode number outside the enums is refused
    // silently and changes nothing.
    bool SetRezimR(Blok& b, std::uint8_t mode);
    bool SetRezimTG(Blok& b, std::uint8_t mode);
    void SetRezimy(Blok& b, std::uint8_t reactorMode, std::uint8_t turbineMode);
    std::uint8_t GetRezimR() const { return RezimR; }
    std::uint8_t GetRezimTG() const { return RezimTG; }
    // Name of a mode in the current language (the turbine uses modes 0..2).
    static std::string RezimText(const Blok& b, std::uint8_t mode);

    std::uint8_t RezimR = 0;
    std::uint8_t RezimTG = 0;

    bool operator==(const TRegulatorBloku&) const = default;
    // Every member by name, for a visitor `v` (the situation files):
    // v(name, member) for a value, v.Object(name, object), v.List(name, list, ...).
    template <class Self, class V>
    static void Fields(Self& self, V& v)
    {
        v("RezimR", self.RezimR);
        v("RezimTG", self.RezimTG);
    }
};

} // namespace jaderna
