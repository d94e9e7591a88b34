// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/Spousteni.h"

#include <algorithm>
#include <cmath>

namespace jaderna {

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

} // namespace jaderna
