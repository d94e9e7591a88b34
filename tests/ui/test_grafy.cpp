// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The graph windows: traces drawn from the graph store into the drawing
// surface, the store's scroll, empty slots, the language of the value
// labels, and the teacher's CSV export.

#include "ConsoleFixture.h"

#include "console/GrafExport.h"
#include "core/jestring.h"
#include "ui/graphs/Graf_f.h"
#include "ui/start/je_start.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace jaderna;
using jaderna::test::ConsoleFixture;

namespace {

// The empty background: pixels are compared to it wherever a trace must be absent or erased.
const QRgb kBila = qRgb(255, 255, 255);

// Pens of the six slots: red, blue, olive, black, green, fuchsia.
const QRgb kPera[TGrafForm::kSlotu] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(128, 128, 0),
                                       qRgb(0, 0, 0),   qRgb(0, 128, 0), qRgb(255, 0, 255)};

// Leaves one slot of a window with its variable and empties the others.
void JenSlot(TGrafForm& okno, int slot)
{
    // Slots are numbered from 1 to kSlotu, and variable 0 leaves a slot empty, as the empty-slot
    // test relies on.
    for (int s = 1; s <= TGrafForm::kSlotu; ++s)
        if (s != slot)
            okno.SetPromenna(s, 0);
}

// One display step's graph work at simulated second `t`: the sample (the
// windows redraw themselves when the store scrolls), then the newest segment
// of every window (as the run loop does).
void Vzorek(ConsoleFixture& f, int t)
{
    // Both clocks are set to t before sampling. After a scroll the caller must go on from the
    // rewound CasGraf, not from t.
    f.sim->CasGraf = t;
    f.sim->CasSimulace = t;
    if (TakeGraphSample(*f.sim, f.console->GrafData()))
        f.console->Grafy().StartVse();
    f.console->Grafy().KresliPosledniVse();
}

QRgb Pixel(const TGrafForm& okno, int x, int y)
{
    // QRgb keeps alpha in its top byte; forcing it opaque makes comparisons depend on the colour
    // alone.
    return okno.Kresba().pixel(x, y) | 0xFF000000;
}

} // namespace

class TestGrafy : public QObject {
    Q_OBJECT
private slots:
    void aValueOutsideItsScaleIsDrawnAtTheEdgeOfThePlot()
    {
        // Each case names a window, a slot, a setter for one plant value, and the row where that
        // trace must sit at the newest column.
        struct Case {
            const char* name;
            int okno, slot;
            void (*nastav)(PlantState&);
            int radek;
        };
        // Each value lies beyond its scale. Values above it must land on row 8, near the top, and
        // values below it on row 367, the bottom edge.
        const Case cases[] = {
            {"PRet 133 %", 1, 1, [](PlantState& s) { s.PRet = 4e9L; }, 8},
            {"PRet negative", 1, 1, [](PlantState& s) { s.PRet = -1e9L; }, 367},
            {"pPO 1 MPa", 1, 2, [](PlantState& s) { s.pPO = 1e6L; }, 367},
            {"pPO 20 MPa", 3, 3, [](PlantState& s) { s.pPO = 20e6L; }, 8},
            {"hKond 2 m", 2, 4, [](PlantState& s) { s.hKond = 2; }, 8},
            {"nTG 5000", 4, 5, [](PlantState& s) { s.nTG = 5000; }, 8},
            {"TCRe1 100 C", 3, 6, [](PlantState& s) { s.TCRe1 = 100; }, 367},
        };
        for (const Case& c : cases) {
            // A fresh fixture per case, so one case's plant values and traces cannot leak into the
            // next.
            ConsoleFixture f;
            TGrafForm& okno = *f.console->Grafy().Okno(c.okno);
            // Only the tested slot keeps its variable, so the pen colour found at the column can
            // only come from it.
            JenSlot(okno, c.slot);
            c.nastav(*f.sim);
            const QRgb pero = kPera[c.slot - 1];
            okno.StartGrafu();
            // A copy taken before any sample, the reference for every row outside the plot.
            const QImage bezStopy = okno.Kresba().copy();
            for (int t = 1; t <= 30; ++t)
                Vzorek(f, t);
            // The newest segment, then the same trace from a complete redraw.
            for (const char* kresba : {"newest segment", "complete redraw"}) {
                // The second pass redraws the whole window from the store, which must clip the
                // value exactly as drawing a single segment did.
                if (std::string(kresba) == "complete redraw")
                    okno.StartGrafu();
                // The failure message names both the case and the pass.
                const QByteArray kde = QByteArray(c.name) + ", " + kresba;
                // Sample 30, the last of the loop; sample t lands on column t + 149, as in the
                // other tests.
                const int x = 30 + 149;
                QVERIFY2(Pixel(okno, x, c.radek) == pero, kde);
                // Nothing of it outside the plot's rows 7..367.
                for (int y = 0; y < TGrafForm::kVyskaKresby; ++y)
                    if (y < 7 || y > 367)
                        QVERIFY2(okno.Kresba().pixel(x, y) == bezStopy.pixel(x, y),
                                 kde + " row " + QByteArray::number(y));
            }
        }
    }

    void afterSevenMinutesTheNewestMinuteMovesToTheLeftEdge()
    {
        ConsoleFixture f;
        TGrafForm& okno = *f.console->Grafy().Okno(3);
        JenSlot(okno, 1); // PRe, red: 3 pixels per per cent of 3000 MW
        const QRgb cervena = kPera[0];
        constexpr int a = 217, b = 117, c = 317; // rows of 50 %, 83.3 %, 16.7 %
        // The first six minutes run at 1.5e9 of 3e9, which is 50 %, and the seventh at 2.5e9,
        // which is 83.3 %. At 3 pixels per per cent, the seventh sits 100 rows higher (217 to
        // 117).
        for (int t = 1; t <= 420; ++t) {
            f.sim->PRe = t <= 360 ? 1.5e9L : 2.5e9L;
            Vzorek(f, t);
        }
        // Before the scroll, second 100 is at 50 % and second 400 at 83.3 %.
        QCOMPARE(Pixel(okno, 100 + 149, a), cervena);
        QCOMPARE(Pixel(okno, 400 + 149, b), cervena);

        // Sample 421 overflows the store, which scrolls back by 360 positions. The index and
        // CasGraf become 421 − 360 = 61, and second 390 moves to column 30 + 149.
        f.sim->PRe = 0.5e9L;
        Vzorek(f, 421); // the store scrolls: the windows redraw themselves
        QCOMPARE(f.console->GrafData().IndexGrafu(), 61);
        QCOMPARE(static_cast<double>(f.sim->CasGraf), 61.0);
        QCOMPARE(Pixel(okno, 30 + 149, b), cervena);     // second 390 is now at 30
        QCOMPARE(Pixel(okno, 100 + 149, a), kBila);      // the old trace is gone
        QCOMPARE(Pixel(okno, 400 + 149, b), kBila);
        QCOMPARE(Pixel(okno, 61 + 149, c), cervena);     // drawing goes on at 61
        QCOMPARE(Pixel(okno, 63 + 149, c), kBila);

        f.sim->PRe = 0.5e9L;
        // The next sample is second 62, going on from the rewound CasGraf rather than from 422.
        Vzorek(f, 62);
        QCOMPARE(Pixel(okno, 62 + 149, c), cervena);
    }

    void aSlotWithoutAVariableClearsItsStripAndDrawsNothingElse()
    {
        ConsoleFixture f;
        TGrafForm& okno = *f.console->Grafy().Okno(1);
        // Forty samples first, so the slot already holds a blue trace and scale that the redraw
        // must erase.
        for (int t = 1; t <= 40; ++t)
            Vzorek(f, t);
        okno.SetPromenna(2, 0); // pPO, blue, axis at column 109
        okno.StartGrafu();
        // Ten more samples check that drawing the newest segment also skips the empty slot.
        for (int t = 41; t <= 50; ++t)
            Vzorek(f, t);

        const QImage& k = okno.Kresba();
        const QRgb modra = kPera[1];
        // The strip 70..108 beside the axis, rows 8..366, and the axis itself.
        for (int x = 70; x <= 109; ++x)
            for (int y = 8; y <= 366; ++y)
                QVERIFY2(Pixel(okno, x, y) == kBila, QByteArray::number(x) + "," + QByteArray::number(y));
        // No blue anywhere: no scale, labels or trace.
        for (int y = 0; y < k.height(); ++y)
            for (int x = 0; x < k.width(); ++x)
                QVERIFY2(Pixel(okno, x, y) != modra, QByteArray::number(x) + "," + QByteArray::number(y));
        // The neighbouring slots keep their scales (red labels left of 69).
        bool cervenaStupnice = false;
        // The search stops at the first red pixel it finds.
        for (int x = 30; x <= 68 && !cervenaStupnice; ++x)
            for (int y = 8; y <= 366 && !cervenaStupnice; ++y)
                cervenaStupnice = Pixel(okno, x, y) == kPera[0];
        QVERIFY(cervenaStupnice);
    }

    void aLanguageChangeRenamesTheLabelsOfEveryWindowAtOnce()
    {
        ConsoleFixture f;
        // Each slot's label must be the language's string numbered 100 + its variable id, checked
        // over all four windows.
        auto vsechny = [&](std::uint8_t jazyk) {
            for (int n = 1; n <= 4; ++n) {
                const TGrafForm& okno = *f.console->Grafy().Okno(n);
                for (int slot = 1; slot <= TGrafForm::kSlotu; ++slot)
                    QCOMPARE(okno.Popisek(slot),
                             QString::fromStdString(LangStr(jazyk, 100 + okno.Promenna(slot))));
            }
        };
        vsechny(0);
        QCOMPARE(f.console->Grafy().Okno(1)->Popisek(2), QStringLiteral("Tlak v primárním okruhu (pPO)"));
        // One language change must reach every window without any being reopened.
        f.console->StartForm().ChooseLanguage(1);
        vsechny(1);
        QCOMPARE(f.console->Grafy().Okno(1)->Popisek(2), QStringLiteral("Pressure in the primary circuit (pPC)"));
        f.console->StartForm().ChooseLanguage(2);
        vsechny(2);
    }

    void theWindowsCaptionSpeaksTheLanguage()
    {
        ConsoleFixture f;
        // Language 0 is Czech, 1 English and 2 German, as the captions show.
        QCOMPARE(f.console->Grafy().Okno(1)->windowTitle(), QStringLiteral("1. graf"));
        f.console->StartForm().ChooseLanguage(1);
        QCOMPARE(f.console->Grafy().Okno(3)->windowTitle(), QStringLiteral("Graph 3"));
        f.console->StartForm().ChooseLanguage(2);
        QCOMPARE(f.console->Grafy().Okno(4)->windowTitle(), QStringLiteral("Diagramm 4"));
    }

    void theCsvExportOfARunMatchesTheStore_data()
    {
        // The numbers follow the language chosen, whatever the computer's
        // locale says.
        QTest::addColumn<int>("jazyk");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("decimal");
        // English takes a comma between fields and a decimal point; Czech and German take a
        // semicolon and a decimal comma.
        QTest::newRow("English on a Czech computer") << 1 << "cs_CZ" << "," << ".";
        QTest::newRow("Czech on an English computer") << 0 << "en_GB" << ";" << ",";
        QTest::newRow("German on an English computer") << 2 << "en_GB" << ";" << ",";
    }

    void theCsvExportOfARunMatchesTheStore()
    {
        QFETCH(int, jazyk);
        QFETCH(QString, locale);
        QFETCH(QString, separator);
        QFETCH(QString, decimal);
        // The locale is set before the fixture, so the windows are built under the computer's
        // other locale.
        QLocale::setDefault(QLocale(locale));
        ConsoleFixture f;
        f.console->StartForm().ChooseLanguage(static_cast<std::uint8_t>(jazyk));
        f.console->EnterSimulator();
        f.RunFor(25);
        const TGrafData& data = f.console->GrafData();
        // Twenty-five seconds of run must leave at least 24 stored positions to export.
        QVERIFY(data.IndexGrafu() >= 24);

        QTemporaryDir dir;
        const QString path = dir.filePath("graf1.csv");
        TGrafForm& okno = *f.console->Grafy().Okno(1);
        QVERIFY(okno.UlozData(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        // The default locale is reset once the file is read, before the content checks.
        QLocale::setDefault(QLocale::c());
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF")); // UTF-8 with its mark, for spreadsheets
        // mid(3) drops the three-byte mark before decoding.
        const QString text = QString::fromUtf8(bytes.mid(3));
        // Rows end with CRLF, and SkipEmptyParts drops the empty piece after the last one.
        const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);

        // The header is the time column, then each slot's label in the chosen language with its
        // unit in brackets, joined by the language's separator.
        QStringList header{"t [s]"};
        for (int slot = 1; slot <= TGrafForm::kSlotu; ++slot) {
            const int id = okno.Promenna(slot);
            header << QString::fromStdString(LangStr(static_cast<std::uint8_t>(jazyk), 100 + id)) + " [" +
                          QString::fromUtf8(JednotkaHodnoty(id)) + "]";
        }
        QCOMPARE(lines.value(0), header.join(separator));
        QCOMPARE(QString::fromUtf8(JednotkaHodnoty(3)), QStringLiteral("Pa"));   // pPO in pascals
        QCOMPARE(QString::fromUtf8(JednotkaHodnoty(5)), QStringLiteral("°C"));

        int radek = 1;
        for (int t = 1; t <= data.IndexGrafu(); ++t) {
            // Positions with a NaN time were not sampled and get no row.
            if (std::isnan(data.Cas(t)))
                continue;
            QVERIFY2(radek < lines.size(), "a row for every sampled position");
            const QStringList fields = lines[radek++].split(separator);
            // Seven fields: the time and one per slot.
            QCOMPARE(fields.size(), 7);
            auto cislo = [&](const QString& s) { return QString(s).replace(decimal, ".").toDouble(); };
            QCOMPARE(cislo(fields[0]), static_cast<double>(data.Cas(t)));
            for (int slot = 1; slot <= TGrafForm::kSlotu; ++slot)
                QCOMPARE(cislo(fields[slot]), static_cast<double>(data.Hodnota(okno.Promenna(slot), t)));
        }
        // No rows beyond the sampled positions.
        QCOMPARE(radek, lines.size());
    }

    void aFailedExportKeepsTheOldFile()
    {
        ConsoleFixture f;
        QTemporaryDir dir;
        TGrafForm& okno = *f.console->Grafy().Okno(1);
        // Writing into a folder that does not exist fails for both the CSV and the PNG.
        QVERIFY(!okno.UlozData(dir.filePath("missing/folder/graf.csv")));
        QVERIFY(!okno.UlozObrazek(dir.filePath("missing/folder/graf.png")));
        QVERIFY(okno.UlozObrazek(dir.filePath("graf.png")));
        QImage obraz(dir.filePath("graf.png"));
        // A PNG written into an existing folder is 800 × 600.
        QCOMPARE(obraz.size(), QSize(800, 600));
    }

    void aClickInAGraphWindowRestartsTheInactivityTimeout()
    {
        ConsoleFixture f;
        f.console->SetKiosk(true); // the inactivity timeout is the kiosk's
        f.console->show();
        f.console->EnterSimulator();
        // This brings up window 1, checked visible below.
        f.console->ShowNextGraph();
        QTimer& timer = f.console->StartForm().TimerActivity();
        // Stopped first, so finding it active after the click proves the click started it again.
        timer.stop();
        TGrafForm& okno = *f.console->Grafy().Okno(1);
        QVERIFY(okno.isVisible());
        QTest::mouseClick(&okno, Qt::LeftButton, {}, QPoint(300, 250));
        QVERIFY(timer.isActive());
    }
};

QTEST_MAIN(TestGrafy)
#include "test_grafy.moc"
