// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/BatchOutside.h"

#include <exception>

namespace jaderna {

void RunPortCalls(CallQueue& ui, std::chrono::milliseconds wait, std::ostream& log)
{
    try {
        if (wait.count() > 0)
            ui.WaitAndRun(wait);
        else
            ui.Drain();
    } catch (const std::exception& e) {
        log << "PORT ERROR: " << e.what() << '\n';
    }
}

} // namespace jaderna
