#pragma once

#include "plant/Real.h"

#include <cstdint>
#include <optional>
#include <string>

namespace jaderna {

// One operator event of a scenario file.
struct ScriptedEvent {
    Real time = 0;              // s of simulated time
    std::uint16_t code = 0;     // event code
    std::uint8_t priority = 128;
};

// Parses one line "seconds code [priority]"; '#' starts a comment. Returns
// nothing for a blank or comment line; throws std::invalid_argument with a
// one-line reason for a malformed one.
std::optional<ScriptedEvent> ParseEventLine(const std::string& line);

} // namespace jaderna
