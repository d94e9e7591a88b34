// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <string>

namespace jaderna {

// Receives the report of a failed calculation step: `zprava` is the failure's
// message, `misto` the name of the step that failed. The run loop implements it.
class FaultSink {
public:
    virtual ~FaultSink() = default;
    virtual void ObsluhaVyjimky(const std::string& zprava, const std::string& misto) = 0;
};

// A sink that drops every report (for code run outside a simulator).
class IgnoreFaults final : public FaultSink {
public:
    void ObsluhaVyjimky(const std::string&, const std::string&) override {}
};

} // namespace jaderna
