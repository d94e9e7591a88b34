// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace jaderna {

// Plays the wave files of the run messages (the jingle and the spoken
// message), one at a time and without waiting: Play starts a sound and
// returns, and the caller hears of its end from the event loop.
//
// Whatever stands in the way is skipped at once and silently: a missing or
// unreadable file, no audio output (no sound server, as in CI or on a
// classroom computer with sound off). Whether there is an audio output is
// looked up at the first sound and remembered; a device that stops playing
// mid-way (no end within the file's length and a margin) is given up for
// the rest of the program.
class TZvuk {
public:
    // How the last sound ended.
    enum class Vysledek {
        Zadny,       // nothing played yet
        Hraje,       // playing
        Dohrano,     // played to its end
        ChybiSoubor, // no such file: skipped
        VadnySoubor, // not a PCM wave file: skipped
        BezZarizeni, // no audio output: skipped
        Selhalo,     // the output failed to play it or to finish in time
    };

    TZvuk();
    ~TZvuk();
    TZvuk(const TZvuk&) = delete;
    TZvuk& operator=(const TZvuk&) = delete;

    // Starts the wave file at `path`, ending a sound that still plays.
    // Returns true when it plays: `ended` is then called from the event loop
    // once it has ended (Posledni says how). Returns false when it was
    // skipped or is empty: nothing more follows.
    bool Play(const std::string& path, std::function<void()> ended);
    bool Playing() const { return posledni_ == Vysledek::Hraje; }
    Vysledek Posledni() const { return posledni_; }

    // Whether sounds can be played: an audio output was found (looked up once).
    bool MaZarizeni();

    // The length in seconds of a PCM wave file (RIFF/WAVE with a "fmt " and a
    // "data" chunk); none when the file cannot be read or is no such file.
    static std::optional<double> DelkaWav(const std::string& path);

private:
    struct Prehravani; // the sound that plays
    void Skonci(Vysledek v);

    std::optional<bool> zarizeni_;
    Vysledek posledni_ = Vysledek::Zadny;
    std::unique_ptr<Prehravani> hraje_;
};

} // namespace jaderna
