// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/sound/Zvuk.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace jaderna {

namespace {

// How much longer than the file a sound may take to load, start and drain
// before the output is taken to have failed. An output reports the end once
// its buffer has drained; a sound server may buffer up to 2 s.
constexpr double kRezerva = 5.0; // s

// Little-endian integers of a wave file.
std::uint32_t Cti32(const char* b)
{
    std::uint32_t x = 0;
    for (int i = 3; i >= 0; --i)
        x = (x << 8) | static_cast<unsigned char>(b[i]);
    return x;
}

std::uint16_t Cti16(const char* b)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[0]) |
                                      (static_cast<unsigned char>(b[1]) << 8));
}

} // namespace

std::optional<double> TZvuk::DelkaWav(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return std::nullopt;
    f.seekg(0, std::ios::end);
    const auto velikost = static_cast<std::uint64_t>(f.tellg());
    f.seekg(0);

    std::array<char, 8> hlavicka{};
    std::array<char, 4> wave{};
    if (!f.read(hlavicka.data(), 8) || !f.read(wave.data(), 4) ||
        std::string_view(hlavicka.data(), 4) != "RIFF" || std::string_view(wave.data(), 4) != "WAVE")
        return std::nullopt;

    // The chunks: "fmt " (format) must come before "data" (the samples).
    std::uint32_t bajtuZaSekundu = 0;
    std::uint64_t pozice = 12;
    while (f.read(hlavicka.data(), 8)) {
        const std::string_view id(hlavicka.data(), 4);
        const std::uint32_t delka = Cti32(&hlavicka[4]);
        pozice += 8;
        if (id == "fmt ") {
            std::array<char, 16> fmt{};
            if (delka < fmt.size() || !f.read(fmt.data(), fmt.size()))
                return std::nullopt;
            const std::uint16_t format = Cti16(&fmt[0]);  // 1 PCM, 3 float, 0xFFFE extensible
            const std::uint16_t kanaly = Cti16(&fmt[2]);
            const std::uint32_t vzorkovani = Cti32(&fmt[4]);
            const std::uint16_t blok = Cti16(&fmt[12]);   // bytes per frame
            const std::uint16_t bity = Cti16(&fmt[14]);
            if ((format != 1 && format != 3 && format != 0xFFFE) || kanaly == 0 || vzorkovani == 0 ||
                blok == 0 || (bity != 8 && bity != 16 && bity != 24 && bity != 32))
                return std::nullopt;
            bajtuZaSekundu = vzorkovani * blok;
        } else if (id == "data") {
            if (bajtuZaSekundu == 0)
                return std::nullopt;
            // A writer that streamed the file may leave a size larger than the
            // file; what is there counts.
            const std::uint64_t data = std::min<std::uint64_t>(delka, velikost - pozice);
            return static_cast<double>(data) / bajtuZaSekundu;
        }
        pozice += delka + (delka & 1); // chunks are padded to even sizes
        if (pozice > velikost)
            return std::nullopt;
        f.seekg(static_cast<std::streamoff>(pozice));
    }
    return std::nullopt;
}

bool TZvuk::MaZarizeni()
{
    if (!zarizeni_)
        zarizeni_ = !QMediaDevices::defaultAudioOutput().isNull();
    return *zarizeni_;
}

// The sound that plays: its effect, the timer of the file's length and the
// watchdog. The sound has ended when the output says so and, since an output
// may report that once its buffer has taken the last samples, not before the
// file's length has passed since it started.
struct TZvuk::Prehravani {
    QSoundEffect efekt;
    QTimer delka;
    QTimer hlidac;
    bool hraje = false;
    bool dohral = false;
    std::function<void()> konec;
};

TZvuk::TZvuk() = default;

TZvuk::~TZvuk()
{
    if (hraje_)
        hraje_->efekt.stop();
}

bool TZvuk::Play(const std::string& path, std::function<void()> ended)
{
    if (hraje_) {
        hraje_->konec = nullptr; // the caller starts anew: no word of the old one
        Skonci(Vysledek::Dohrano);
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        posledni_ = Vysledek::ChybiSoubor;
        return false;
    }
    const std::optional<double> delka = DelkaWav(path);
    if (!delka) {
        posledni_ = Vysledek::VadnySoubor;
        return false;
    }
    if (!MaZarizeni()) {
        posledni_ = Vysledek::BezZarizeni;
        return false;
    }
    if (*delka <= 0) {
        posledni_ = Vysledek::Dohrano;
        return false;
    }

    hraje_ = std::make_unique<Prehravani>();
    Prehravani& p = *hraje_;
    p.konec = std::move(ended);
    posledni_ = Vysledek::Hraje;
    p.efekt.setAudioDevice(QMediaDevices::defaultAudioOutput());
    p.delka.setSingleShot(true);
    QObject::connect(&p.delka, &QTimer::timeout, &p.delka, [this, &p] {
        if (p.dohral)
            Skonci(Vysledek::Dohrano);
    });
    const auto hraj = [&p, delka] {
        if (!p.hraje) {
            p.hraje = true;
            p.delka.start(static_cast<int>(std::ceil(*delka * 1000)));
            p.efekt.play();
        }
    };
    // Loading is asynchronous: play once the file is ready.
    QObject::connect(&p.efekt, &QSoundEffect::statusChanged, &p.delka, [this, &p, hraj] {
        if (p.efekt.status() == QSoundEffect::Ready)
            hraj();
        else if (p.efekt.status() == QSoundEffect::Error)
            Skonci(Vysledek::VadnySoubor);
    });
    QObject::connect(&p.efekt, &QSoundEffect::playingChanged, &p.delka, [this, &p] {
        if (p.hraje && !p.efekt.isPlaying()) {
            p.dohral = true;
            if (!p.delka.isActive())
                Skonci(Vysledek::Dohrano);
        }
    });
    p.hlidac.setSingleShot(true);
    QObject::connect(&p.hlidac, &QTimer::timeout, &p.delka, [this] { Skonci(Vysledek::Selhalo); });
    p.hlidac.start(static_cast<int>(std::ceil((*delka + kRezerva) * 1000)));

    p.efekt.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    if (p.efekt.status() == QSoundEffect::Ready)
        hraj();
    return true;
}

void TZvuk::Skonci(Vysledek v)
{
    if (!hraje_)
        return;
    posledni_ = v;
    if (v == Vysledek::Selhalo) {
        hraje_->efekt.stop();
        zarizeni_ = false; // an output that hangs once is not waited for again
    }
    // The sound's objects may be in one of their own signals: they go once
    // the event loop is back.
    std::shared_ptr<Prehravani> konci(hraje_.release());
    konci->delka.stop();
    konci->hlidac.stop();
    QObject::disconnect(&konci->efekt, nullptr, nullptr, nullptr);
    std::function<void()> konec = std::move(konci->konec);
    QTimer::singleShot(0, [konci] {});
    if (konec)
        konec();
}

} // namespace jaderna
