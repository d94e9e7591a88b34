// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/Spousteni.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace jaderna {

namespace fs = std::filesystem;

double MeritkoProPlochu(QSizeF plocha)
{
    const double vejde = std::min(plocha.width() / kKonzole.width(),
                                  plocha.height() / kKonzole.height());
    // A hair of tolerance, so that an exact fit is not lost to rounding.
    const double kroky = std::floor(vejde / kKrokMeritka + 1e-9);
    return std::max(1.0, kroky * kKrokMeritka);
}

bool ObrazovkaStaci(QSizeF obrazovka, double meritko)
{
    return kKonzole.width() * meritko <= obrazovka.width() + 0.5 &&
           kKonzole.height() * meritko <= obrazovka.height() + 0.5;
}

fs::path SlozkaProtokolu(const std::optional<fs::path>& logDir, const fs::path& slozkaProgramu,
                         const fs::path& slozkaStavu,
                         const std::function<bool(const fs::path&)>& zapisovatelna)
{
    if (logDir)
        return *logDir;
    if (zapisovatelna(slozkaProgramu))
        return slozkaProgramu;
    return slozkaStavu;
}

fs::path SlozkaStavu()
{
    const char* xdg = std::getenv("XDG_STATE_HOME");
    if (xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "jaderna";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* uzivatel = ::getpwuid(::getuid());
        home = uzivatel && uzivatel->pw_dir ? uzivatel->pw_dir : "/";
    }
    return fs::path(home) / ".local" / "state" / "jaderna";
}

bool SlozkaZapisovatelna(const fs::path& slozka)
{
    std::error_code ec;
    if (!fs::is_directory(slozka, ec))
        return false;
    // Try it: permissions alone do not tell (root passes every permission
    // check, a read-only mount or /proc refuses files anyway).
    std::string vzor = (slozka / ".jaderna-XXXXXX").string();
    const int fd = ::mkstemp(vzor.data());
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(vzor.c_str());
    return true;
}

} // namespace jaderna
