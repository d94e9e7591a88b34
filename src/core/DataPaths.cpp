// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/DataPaths.h"

#include "core/fjelog.h"

#include <array>

namespace jaderna {

namespace fs = std::filesystem;

fs::path NajdiDataProgramu(std::string_view name, const fs::path& programDirectory)
{
    const std::array<fs::path, 2> mista{
        programDirectory / name,
        programDirectory.parent_path() / "share" / "jaderna" / name,
    };
    for (const fs::path& misto : mista) {
        std::error_code ec;
        if (fs::is_directory(misto, ec))
            return misto;
    }
    return mista.front();
}

fs::path NajdiDataProgramu(std::string_view name)
{
    return NajdiDataProgramu(name, TJeLog::ProgramDirectory());
}

} // namespace jaderna
