// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <optional>
#include <string>

namespace jaderna {

// Plays the wave files of the run messages (the jingle and the spoken
// message), each synchronously to its end: Play returns when the sound has
// ended. Meanwhile the window system keeps painting and running timers;
// keys and mouse clicks wait until the sound has ended.
//
// Whatever stands in the way is skipped at once and silently: a missing or
// unreadable file, no audio output (no sound server, as in CI or on a
// classroom computer with sound off). Whether there is an audio output is
// looked up at the first sound and remembered; a device that stops playing
// mid-way (no end within the file's length and a margin) is given up for
// the rest of the program.
class TZvuk {
public:
    // How the last Play ended.
    enum class Vysledek {
        Zadny,       // nothing played yet
        Dohrano,     // played to its end
        ChybiSoubor, // no such file: skipped
        VadnySoubor, // not a PCM wave file: skipped
        BezZarizeni, // no audio output: skipped
        Selhalo,     // the output failed to play it or to finish in time
    };

    TZvuk() = default;
    TZvuk(const TZvuk&) = delete;
    TZvuk& operator=(const TZvuk&) = delete;

    void Play(const std::string& path);
    Vysledek Posledni() const { return posledni_; }

    // Whether sounds can be played: an audio output was found (looked up once).
    bool MaZarizeni();

    // The length in seconds of a PCM wave file (RIFF/WAVE with a "fmt " and a
    // "data" chunk); none when the file cannot be read or is no such file.
    static std::optional<double> DelkaWav(const std::string& path);

private:
    std::optional<bool> zarizeni_;
    Vysledek posledni_ = Vysledek::Zadny;
};

} // namespace jaderna
