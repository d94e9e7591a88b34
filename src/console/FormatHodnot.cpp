// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "console/FormatHodnot.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace jaderna {

namespace {

// By language: Czech, English, German.
constexpr std::array<char, 3> kOddelovace{',', '.', ','};

std::string NahradTecku(std::string text, std::string_view oddelovac)
{
    // The snprintf output holds at most one point, so replacing the first one is enough.
    const auto tecka = text.find('.');
    if (tecka != std::string::npos)
        text.replace(tecka, 1, oddelovac);
    return text;
}

// d.ddd...E<exponent>: the mantissa rounded half away from zero to
// `platnych` significant digits, trailing zeros dropped.
std::string Exponencialne(Real hodnota, int platnych, std::string_view oddelovac)
{
    const Real abs = std::fabs(hodnota);
    // The kept digits must lie in [horni / 10, horni); the two checks below shift the exponent
    // when they do not.
    const Real horni = std::pow(10.0L, platnych);
    int exponent = static_cast<int>(std::floor(std::log10(abs)));
    // For 12345 with 3 digits: exponent 4, round(123.45) = 123, printed as 1,23E4 with a comma
    // separator.
    Real cifry = std::round(abs / std::pow(10.0L, exponent - platnych + 1));
    if (cifry < horni / 10) { // log10 came out one too high
        --exponent;
        cifry = std::round(abs / std::pow(10.0L, exponent - platnych + 1));
    }
    // For 9.96 with 1 digit: exponent 0 gives cifry 10, which carries to exponent 1 and cifry 1,
    // so the result is 1E1.
    if (cifry >= horni) { // rounding carried into one more digit
        ++exponent;
        cifry = std::round(cifry / 10);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0Lf", cifry);
    std::string mantisa(buf);
    // 120 becomes 12, giving 1,2E4 for 12000; a single digit gets no separator.
    while (mantisa.size() > 1 && mantisa.back() == '0')
        mantisa.pop_back();
    if (mantisa.size() > 1)
        mantisa.insert(1, oddelovac);
    return (hodnota < 0 ? "-" : "") + mantisa + "E" + std::to_string(exponent);
}

} // namespace

char DesetinnyOddelovac(std::uint8_t jazyk)
{
    // Languages beyond the table fall back to the Czech comma.
    return kOddelovace[jazyk < kOddelovace.size() ? jazyk : 0];
}

std::string FormatHodnoty(Real hodnota, int platnych, int desetinnych, std::string_view oddelovac,
                          std::string_view jednotka)
{
    // NaN and infinities are spelled out, with the unit still appended.
    if (std::isnan(hodnota))
        return "NAN" + std::string(jednotka);
    if (std::isinf(hodnota))
        return (hodnota < 0 ? "-INF" : "INF") + std::string(jednotka);
    if (platnych < 1)
        platnych = 1;
    if (desetinnych < 0)
        desetinnych = 0;

    const Real rad = std::pow(10.0L, desetinnych);
    // Rounding happens once, on the scaled value, and that value decides both the digit count and
    // the printed digits.
    const Real zaokrouhleno = std::round(std::fabs(hodnota) * rad); // half away from zero
    const Real celaCast = std::floor(zaokrouhleno / rad);
    // Counts integer digits after rounding: 999.96 with 1 decimal rounds to 1000.0, which has four
    // digits, so a limit of 3 significant digits switches to 1E3.
    int cifer = 1;
    for (Real c = celaCast; c >= 10; c /= 10)
        ++cifer;
    if (cifer > platnych)
        return Exponencialne(hodnota, platnych, oddelovac) + std::string(jednotka);

    char buf[64];
    // The minus sign is kept only if something nonzero remains: -0.004 with 2 decimals prints
    // 0,00, not -0,00.
    const bool zaporne = hodnota < 0 && zaokrouhleno > 0;
    std::snprintf(buf, sizeof buf, "%s%.*Lf", zaporne ? "-" : "", desetinnych, zaokrouhleno / rad);
    return NahradTecku(buf, oddelovac) + std::string(jednotka);
}

} // namespace jaderna
