// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// Build-time helper of the recordings in the program's WAV folder.
//
//   jaderna-nahravky texty FILE     one line per recording:
//                                   file <TAB> espeak-ng voice <TAB> text
//                                   (FILE is left untouched when it holds
//                                   that already, so nothing downstream
//                                   is redone)
//   jaderna-nahravky jingle FILE    writes the chime played before every
//                                   spoken message
//
// The list of recordings and what each says come from the program itself
// (console/MluveneZpravy.h): every spoken run message in Czech, English and
// German. nahraj.sh speaks the texts.

#include "console/MluveneZpravy.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace jaderna;

// espeak-ng's voices of the languages 0 Czech, 1 English, 2 German.
constexpr std::array<std::string_view, 3> kHlas{"cs", "en-gb", "de"};

int Texty(const char* soubor)
{
    std::string seznam;
    for (std::uint8_t jazyk = 0; jazyk < kHlas.size(); ++jazyk) {
        for (std::uint16_t id : IdsMluvenychZprav()) {
            const std::string text = MluvenyText(jazyk, id);
            if (text.empty() || text.find_first_of("\t\n") != std::string::npos) {
                std::cerr << "message " << id << " has no speakable text\n";
                return 1;
            }
            seznam += SoundFileOfMessage(jazyk, id) + '\t' + std::string(kHlas[jazyk]) + '\t' + text + '\n';
        }
    }
    std::ifstream stary(soubor, std::ios::binary);
    const std::string obsah{std::istreambuf_iterator<char>(stary), std::istreambuf_iterator<char>()};
    if (stary.is_open() && obsah == seznam)
        return 0;
    std::ofstream f(soubor, std::ios::binary | std::ios::trunc);
    f << seznam;
    f.close();
    return f ? 0 : 1;
}

// --- the chime -------------------------------------------------------------------
//
// Three descending bell tones (G5, E5, C5), as a public-address chime: each
// rises in 12 ms along a raised cosine and dies away exponentially; its
// second and third partials are softer and die faster. The whole ends with a
// 60 ms raised-cosine fade to exact silence, so it neither starts nor ends
// with a click. 16-bit PCM mono at 22050 Hz, peak at -1 dBFS.

constexpr int kVzorkovani = 22050;       // Hz
constexpr double kDelka = 0.85;          // s
constexpr double kNabeh = 0.012;         // s, attack
constexpr double kDozvuk = 0.20;         // s, decay time constant of the fundamental
constexpr double kZaver = 0.060;         // s, closing fade
constexpr double kSpicka = 0.891;        // -1 dBFS

struct Ton {
    double zacatek; // s
    double f;       // Hz
};
constexpr std::array<Ton, 3> kTony{{{0.00, 783.99}, {0.17, 659.26}, {0.34, 523.25}}};

struct Alikvot {
    double nasobek;  // of the fundamental
    double amplituda;
    double dozvuk;   // share of kDozvuk
};
constexpr std::array<Alikvot, 3> kAlikvoty{{{1, 1.0, 1.0}, {2, 0.30, 0.55}, {3, 0.10, 0.35}}};

double RaisedCosine(double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * x); } // 0 -> 1 over [0, 1]

std::vector<double> Zvonek()
{
    const int n = static_cast<int>(kDelka * kVzorkovani);
    std::vector<double> s(n, 0.0);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kVzorkovani;
        for (const Ton& ton : kTony) {
            const double u = t - ton.zacatek;
            if (u < 0)
                continue;
            const double nabeh = u < kNabeh ? RaisedCosine(u / kNabeh) : 1.0;
            for (const Alikvot& a : kAlikvoty)
                s[i] += nabeh * a.amplituda * std::exp(-u / (kDozvuk * a.dozvuk)) *
                        std::sin(2 * std::numbers::pi * ton.f * a.nasobek * u);
        }
        const double doKonce = kDelka - t;
        if (doKonce < kZaver)
            s[i] *= RaisedCosine(doKonce / kZaver);
    }
    double max = 0;
    for (double x : s)
        max = std::max(max, std::abs(x));
    for (double& x : s)
        x *= kSpicka / max;
    return s;
}

void Zapis32(std::ofstream& f, std::uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        f.put(static_cast<char>((x >> (8 * i)) & 0xff));
}
void Zapis16(std::ofstream& f, std::uint16_t x)
{
    f.put(static_cast<char>(x & 0xff));
    f.put(static_cast<char>(x >> 8));
}

int Jingle(const char* soubor)
{
    const std::vector<double> s = Zvonek();
    const auto data = static_cast<std::uint32_t>(s.size() * 2);
    std::ofstream f(soubor, std::ios::binary);
    f.write("RIFF", 4);
    Zapis32(f, 36 + data);
    f.write("WAVEfmt ", 8);
    Zapis32(f, 16);
    Zapis16(f, 1); // PCM
    Zapis16(f, 1); // mono
    Zapis32(f, kVzorkovani);
    Zapis32(f, kVzorkovani * 2);
    Zapis16(f, 2);
    Zapis16(f, 16);
    f.write("data", 4);
    Zapis32(f, data);
    for (double x : s)
        Zapis16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(x * 32767))));
    f.close();
    return f ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view prikaz = argc > 1 ? argv[1] : "";
    if (prikaz == "texty" && argc == 3)
        return Texty(argv[2]);
    if (prikaz == "jingle" && argc == 3)
        return Jingle(argv[2]);
    std::cerr << "usage: jaderna-nahravky texty FILE | jingle FILE\n";
    return 2;
}
