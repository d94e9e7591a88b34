// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The player of the run messages' sounds: files it cannot play are skipped
// at once, no audio output skips every sound, and with an output a sound
// plays to its end and is reported from the event loop.
//
// CI has no sound server, so the test with an output is skipped there; to run
// it, start a PulseAudio server with a null sink (module-null-sink) for the
// test's XDG_RUNTIME_DIR.

#include "ui/sound/Zvuk.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

using namespace jaderna;

namespace {

// A single RIFF chunk: its four-character id and its payload; Riff adds the size field and any pad
// byte.
struct Chunk {
    std::string id;
    std::string data;
};

// Appends the low `bajtu` bytes of x in little-endian order, the order RIFF uses: Le(s, 0x5622, 2)
// appends 0x22, then 0x56.
void Le(std::string& s, std::uint32_t x, int bajtu)
{
    for (int i = 0; i < bajtu; ++i)
        s += static_cast<char>((x >> (8 * i)) & 0xff);
}

// Builds the 16-byte body of a "fmt " chunk: format tag, channels, sample rate, byte rate, block
// size, bits. For mono 16-bit at 22050 Hz, blok = 1 × 16 / 8 = 2 and the byte rate is 44100.
std::string Fmt(std::uint16_t format, std::uint16_t kanaly, std::uint32_t vzorkovani, std::uint16_t bity)
{
    std::string s;
    const std::uint16_t blok = static_cast<std::uint16_t>(kanaly * bity / 8);
    Le(s, format, 2);
    Le(s, kanaly, 2);
    Le(s, vzorkovani, 4);
    Le(s, vzorkovani * blok, 4);
    Le(s, blok, 2);
    Le(s, bity, 2);
    return s;
}

// A 440 Hz tone of `sekund` in 16-bit PCM.
std::string Ton(std::uint16_t kanaly, std::uint32_t vzorkovani, double sekund)
{
    std::string s;
    // n = round(seconds × rate): 0.5 s at 22050 Hz gives 11025 frames, each made of kanaly
    // identical samples at 0.3 of full scale.
    const auto n = static_cast<std::uint32_t>(std::lround(sekund * vzorkovani));
    for (std::uint32_t i = 0; i < n; ++i) {
        const double x = 0.3 * std::sin(2 * std::numbers::pi * 440 * i / vzorkovani);
        for (int k = 0; k < kanaly; ++k)
            Le(s, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(x * 32767))), 2);
    }
    return s;
}

// RIFF <size> WAVE and the chunks; `dataNavic` is added to the size the
// "data" chunk claims (a writer that streamed the file).
std::string Riff(const std::vector<Chunk>& chunky, const char* typ = "WAVE", std::uint32_t dataNavic = 0)
{
    // The RIFF size counts from the type onwards: the type, each chunk header, the payload and any
    // pad byte, but not the leading "RIFF" and the size field itself.
    std::string telo = typ;
    for (const Chunk& c : chunky) {
        telo += c.id;
        Le(telo, static_cast<std::uint32_t>(c.data.size()) + (c.id == "data" ? dataNavic : 0), 4);
        telo += c.data;
        // An odd payload gets a pad byte that its own size leaves out, as with the 7-byte
        // "INFOabc" of the LIST row.
        if (c.data.size() % 2)
            telo += '\0';
    }
    std::string s = "RIFF";
    Le(s, static_cast<std::uint32_t>(telo.size()), 4);
    return s + telo;
}

std::string Zapis(const QTemporaryDir& dir, const char* jmeno, const std::string& obsah)
{
    const std::string path = dir.filePath(jmeno).toStdString();
    std::ofstream(path, std::ios::binary) << obsah;
    return path;
}

const char* Nazev(TZvuk::Vysledek v)
{
    switch (v) {
    case TZvuk::Vysledek::Zadny: return "none";
    case TZvuk::Vysledek::Hraje: return "playing";
    case TZvuk::Vysledek::Dohrano: return "played to its end";
    case TZvuk::Vysledek::ChybiSoubor: return "missing file";
    case TZvuk::Vysledek::VadnySoubor: return "unreadable file";
    case TZvuk::Vysledek::BezZarizeni: return "no audio output";
    case TZvuk::Vysledek::Selhalo: return "output failed";
    }
    return "?";
}

} // namespace

class TestZvuk : public QObject {
    Q_OBJECT

private slots:
    void delkaWav_data()
    {
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<double>("delka"); // s; negative: not a playable wave file

        const auto radek = [](const char* nazev, const std::string& obsah, double delka) {
            QTest::newRow(nazev) << QByteArray(obsah.data(), static_cast<qsizetype>(obsah.size())) << delka;
        };
        const std::string mono = Fmt(1, 1, 22050, 16);
        radek("mono 22050 Hz, 0.5 s", Riff({{"fmt ", mono}, {"data", Ton(1, 22050, 0.5)}}), 0.5);
        radek("stereo 44100 Hz, 0.25 s",
              Riff({{"fmt ", Fmt(1, 2, 44100, 16)}, {"data", Ton(2, 44100, 0.25)}}), 0.25);
        radek("odd chunk and a list before the data",
              Riff({{"fmt ", mono}, {"LIST", "INFOabc"}, {"data", Ton(1, 22050, 0.2)}}), 0.2);
        radek("fmt chunk with an extension",
              Riff({{"fmt ", mono + std::string(2, '\0')}, {"data", Ton(1, 22050, 0.1)}}), 0.1);
        // The data chunk claims 1 000 000 more bytes than the file holds, yet the length must come
        // out as the 0.3 s of samples that are actually present.
        radek("streamed: data size beyond the file",
              Riff({{"fmt ", mono}, {"data", Ton(1, 22050, 0.3)}}, "WAVE", 1'000'000), 0.3);
        radek("no samples", Riff({{"fmt ", mono}, {"data", ""}}), 0);

        radek("empty file", "", -1);
        radek("text", "Nepovolená kombinace režimů regulátorů", -1);
        radek("RIFF of another type", Riff({{"fmt ", mono}, {"data", Ton(1, 22050, 0.1)}}, "AVI "), -1);
        radek("data before fmt", Riff({{"data", Ton(1, 22050, 0.1)}, {"fmt ", mono}}), -1);
        radek("no data", Riff({{"fmt ", mono}}), -1);
        radek("compressed (ADPCM)", Riff({{"fmt ", Fmt(2, 1, 22050, 4)}, {"data", "abcd"}}), -1);
        radek("short fmt", Riff({{"fmt ", mono.substr(0, 10)}, {"data", Ton(1, 22050, 0.1)}}), -1);
        // 30 bytes end inside the fmt chunk, which needs 12 + 8 + 16 = 36.
        radek("cut in the header", Riff({{"fmt ", mono}, {"data", Ton(1, 22050, 0.1)}}).substr(0, 30), -1);
    }

    void delkaWav()
    {
        QFETCH(QByteArray, obsah);
        QFETCH(double, delka);
        QTemporaryDir dir;
        const std::string path = Zapis(dir, "X.WAV", obsah.toStdString());
        const std::optional<double> d = TZvuk::DelkaWav(path);
        if (delka < 0) {
            QVERIFY2(!d, qPrintable(QString::number(d.value_or(0))));
        } else {
            QVERIFY(d);
            // Lengths are compared rounded to the millisecond.
            QCOMPARE(std::round(*d * 1000) / 1000, delka);
        }
    }

    void aMissingFileIsSkipped()
    {
        TZvuk zvuk;
        QElapsedTimer t;
        t.start();
        // Play returns false for a sound it skips and must not call the end callback; Posledni
        // then says why. The elapsed time is only logged.
        QVERIFY(!zvuk.Play("/nonexistent/WAV/CZ00907.WAV", [] { QFAIL("no end of a skipped sound"); }));
        qInfo("missing file: %s after %lld ms", Nazev(zvuk.Posledni()), static_cast<long long>(t.elapsed()));
        QCOMPARE(zvuk.Posledni(), TZvuk::Vysledek::ChybiSoubor);

        QTemporaryDir dir;
        QVERIFY(!zvuk.Play(dir.path().toStdString(), {})); // a folder is no file either
        QCOMPARE(zvuk.Posledni(), TZvuk::Vysledek::ChybiSoubor);
    }

    void anUnreadableFileIsSkipped()
    {
        QTemporaryDir dir;
        TZvuk zvuk;
        QVERIFY(!zvuk.Play(Zapis(dir, "CZ00907.WAV", "not a wave file at all"), {}));
        QCOMPARE(zvuk.Posledni(), TZvuk::Vysledek::VadnySoubor);
    }

    // CI and a classroom computer with sound off: every sound is skipped
    // without waiting for it.
    void withoutAnAudioOutputEverySoundIsSkipped()
    {
        TZvuk zvuk;
        if (zvuk.MaZarizeni())
            QSKIP("this machine has an audio output");
        QTemporaryDir dir;
        const std::string path =
            Zapis(dir, "CZ00201.WAV", Riff({{"fmt ", Fmt(1, 1, 22050, 16)}, {"data", Ton(1, 22050, 3.0)}}));
        // The 3 s sound is tried twice on the same TZvuk, and each attempt must be skipped as
        // BezZarizeni; the time is logged, not checked.
        for (int i = 0; i < 2; ++i) {
            QElapsedTimer t;
            t.start();
            QVERIFY(!zvuk.Play(path, {}));
            qInfo("3 s sound without an output: %s after %lld ms", Nazev(zvuk.Posledni()),
                  static_cast<long long>(t.elapsed()));
            QCOMPARE(zvuk.Posledni(), TZvuk::Vysledek::BezZarizeni);
        }
    }

    void withAnAudioOutputASoundPlaysToItsEnd()
    {
        TZvuk zvuk;
        if (!zvuk.MaZarizeni())
            QSKIP("no audio output (no sound server)");
        QTemporaryDir dir;
        const std::string path =
            Zapis(dir, "JINGLE.WAV", Riff({{"fmt ", Fmt(1, 1, 22050, 16)}, {"data", Ton(1, 22050, 0.6)}}));
        // Two rounds check that the same TZvuk plays again once a sound has ended. QTRY keeps the
        // event loop running for up to 10 s, the loop that delivers the end callback, and the end
        // must take at least the sound's 600 ms.
        for (int i = 0; i < 2; ++i) {
            QElapsedTimer t;
            t.start();
            bool ended = false;
            QVERIFY(zvuk.Play(path, [&] { ended = true; }));
            QVERIFY(zvuk.Playing());
            QTRY_VERIFY_WITH_TIMEOUT(ended, 10000);
            qInfo("0.6 s sound: %s after %lld ms", Nazev(zvuk.Posledni()), static_cast<long long>(t.elapsed()));
            QCOMPARE(zvuk.Posledni(), TZvuk::Vysledek::Dohrano);
            QVERIFY(t.elapsed() >= 600);
        }
    }
};

QTEST_MAIN(TestZvuk)
#include "test_zvuk.moc"
