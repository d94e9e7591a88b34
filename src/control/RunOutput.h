// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <cstdint>
#include <string>

namespace jaderna {

// Colour codes of the run-message line (indexes into the 20-entry system palette).
inline constexpr int kBarvaZprava = 8;  // pale green, ordinary messages
inline constexpr int kBarvaLimit = 13;  // red, limit system and protections
inline constexpr int kBarvaChyba = 13;  // red too, a file or folder that failed

// What the control and protection logic needs from around it: the texts of the
// current language, the run messages, the protocol and the error protocol.
// The default implementation does nothing and knows no texts.
class RunOutput {
public:
    virtual ~RunOutput() = default;

    // The current language: 0 Czech, 1 English, 2 German.
    virtual std::uint8_t Language() const { return 0; }
    // Text of logical id `id` in the current language ("" when missing).
    virtual std::string LangStr(int id) const { (void)id; return {}; }
    // Text by full id (n, n + 10000, n + 20000).
    virtual std::string TextById(int fullId) const { (void)fullId; return {}; }

    // Run message on the control panel (with bubble and sound while enabled).
    virtual void Zprava(const std::string& text, int colour, std::uint16_t id)
    {
        (void)text; (void)colour; (void)id;
    }
    // One time-stamped protocol line.
    virtual void PridejRadek(const std::string& text) { (void)text; }
    // One entry of the error protocol.
    virtual void ZapisChybu(const std::string& text) { (void)text; }
    // Shows the protocol window and brings it to the front.
    virtual void ShowProtocol() {}
    // Restarts the operator-inactivity timer.
    virtual void RestartInactivityTimer() {}
};

} // namespace jaderna
