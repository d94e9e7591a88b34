// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/FaultSink.h"

#include <cfenv>
#include <ostream>
#include <string>
#include <vector>

namespace jaderna::test {

// One report of a failed calculation step.
struct Hlaseni {
    std::string zprava; // the failure's message
    std::string misto;  // the step that failed
    bool operator==(const Hlaseni&) const = default;
    friend void PrintTo(const Hlaseni& h, std::ostream* os)
    {
        *os << "{\"" << h.zprava << "\" in " << h.misto << "}";
    }
};

// A FaultSink that records every report; optionally raises a flag while
// reporting, as a sink that shows a window or writes a file may do.
class FaultRecorder final : public FaultSink {
public:
    void ObsluhaVyjimky(const std::string& zprava, const std::string& misto) override
    {
        hlaseni.push_back({zprava, misto});
        if (raiseWhileReporting)
            std::feraiseexcept(FE_DIVBYZERO);
    }

    std::vector<Hlaseni> hlaseni;
    bool raiseWhileReporting = false;
};

} // namespace jaderna::test
