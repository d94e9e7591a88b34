// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The start-up decisions that need no window: the scale, the screen check,
// the command line (the protocol folder: tests/core/test_datapaths.cpp).

#include "app/Spousteni.h"
#include "app/ConsoleOptions.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

using namespace jaderna;
namespace fs = std::filesystem;

class TestSpousteni : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the area the console may use, whether it runs as a kiosk, the scale expected,
    // and whether the screen check then passes; the console's unscaled size, judged from the
    // screen-check rows, is 800 x 600.
    void theScaleIsTheLargestQuarterStepThatFits_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<bool>("kiosk");
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("screenCheck");
        // The desktop window's area is the available area less the frame
        // (16 x 48); the kiosk's the whole screen.
        QTest::newRow("kiosk 800x600") << QSizeF(800, 600) << true << 1.0 << true;
        // The factor is the largest multiple of 0.25 for which 800 x 600 still fits: 1.25 gives
        // 1000 x 750 inside 1024 x 768, while 1.5 would need 900 rows.
        QTest::newRow("kiosk 1024x768") << QSizeF(1024, 768) << true << 1.25 << true;
        QTest::newRow("kiosk 1600x1200 exactly 2") << QSizeF(1600, 1200) << true << 2.0 << true;
        // The height is the limit here: 1080 / 600 = 1.8, and the next quarter step down is 1.75.
        QTest::newRow("kiosk 1920x1080") << QSizeF(1920, 1080) << true << 1.75 << true;
        QTest::newRow("kiosk 3840x2160") << QSizeF(3840, 2160) << true << 3.5 << true;
        // After the frame is taken off, 1904 x 992 remains; 992 / 600 is about 1.65, so the factor
        // is 1.5.
        QTest::newRow("window 1920x1040") << QSizeF(1920, 1040) << false << 1.5 << true;
        QTest::newRow("window 2560x1400") << QSizeF(2560, 1400) << false << 2.25 << true;
        // After the frame comes off, only 680 rows remain, so the factor is 1; compare the 1024 x
        // 768 kiosk row, which reaches 1.25 because no frame is taken off.
        QTest::newRow("window 1366x728") << QSizeF(1366, 728) << false << 1.0 << true;
        QTest::newRow("window 1024x768") << QSizeF(1024, 768) << false << 1.0 << true;
        // Too small for the console even at 1: the check fails.
        QTest::newRow("kiosk 640x480") << QSizeF(640, 480) << true << 1.0 << false;
        // The factor never goes below 1 here, even where 0.75 would fit, so an area shorter than
        // 600 keeps 1 and fails the check instead.
        QTest::newRow("kiosk 1024x576") << QSizeF(1024, 576) << true << 1.0 << false;
    }
    void theScaleIsTheLargestQuarterStepThatFits()
    {
        QFETCH(QSizeF, area);
        QFETCH(bool, kiosk);
        QFETCH(double, factor);
        QFETCH(bool, screenCheck);
        // A window's factor is computed from the area less the frame kRamecOkna, but the screen
        // check below is given the whole area.
        const double f = MeritkoProPlochu(kiosk ? area : area - kRamecOkna);
        QCOMPARE(f, factor);
        // The screen itself (a window's frame does not count).
        QCOMPARE(ObrazovkaStaci(area, f), screenCheck);
    }

    // Each row asks whether the console, scaled by the factor, fits on a screen of the given size.
    void theScreenCheckAsksWhetherTheConsoleFitsAtTheScale_data()
    {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("passes");
        QTest::newRow("800x600 at 1") << QSizeF(800, 600) << 1.0 << true;
        QTest::newRow("800x600 at 1.25") << QSizeF(800, 600) << 1.25 << false;
        // One pixel short in either direction is enough to fail, so both dimensions are checked.
        QTest::newRow("799x600 at 1") << QSizeF(799, 600) << 1.0 << false;
        QTest::newRow("800x599 at 1") << QSizeF(800, 599) << 1.0 << false;
        QTest::newRow("1366x768 at 1.25") << QSizeF(1366, 768) << 1.25 << true;
        // At 1.5 the console would need 900 rows, more than the 768 the screen has.
        QTest::newRow("1366x768 at 1.5") << QSizeF(1366, 768) << 1.5 << false;
        // A factor below 1 is accepted by the check itself: 600 x 450 fits in 640 x 480.
        QTest::newRow("640x480 at 0.75") << QSizeF(640, 480) << 0.75 << true;
        // Scaled geometry is rounded to whole pixels: 1093 x 614 at 1.25.
        QTest::newRow("rounded 1366.25x767.5 at 1.25") << QSizeF(1366.25, 767.5) << 1.25 << true;
    }
    void theScreenCheckAsksWhetherTheConsoleFitsAtTheScale()
    {
        QFETCH(QSizeF, screen);
        QFETCH(double, factor);
        QFETCH(bool, passes);
        QCOMPARE(ObrazovkaStaci(screen, factor), passes);
    }

    void theCommandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        // An empty expected error means that parsing must finish without throwing OptionError.
        QTest::newRow("nothing") << QStringList{} << "";
        QTest::newRow("--lang de") << QStringList{"--lang", "de"} << "";
        QTest::newRow("--lang fr") << QStringList{"--lang", "fr"}
                                   << "--lang must be cs, en or de, not 'fr'";
        QTest::newRow("--lang without value") << QStringList{"--lang"} << "--lang needs a value";
        QTest::newRow("--scale 1.5") << QStringList{"--scale", "1.5"} << "";
        QTest::newRow("--scale 0") << QStringList{"--scale", "0"}
                                   << "--scale needs a factor from 0.25 to 8, not '0'";
        QTest::newRow("--scale 9") << QStringList{"--scale", "9"}
                                   << "--scale needs a factor from 0.25 to 8, not '9'";
        QTest::newRow("--scale 2x") << QStringList{"--scale", "2x"}
                                    << "--scale needs a factor from 0.25 to 8, not '2x'";
        // Each row expects the exact message text, so changing a message means changing its row
        // here.
        QTest::newRow("--log-dir missing") << QStringList{"--log-dir", "/nonexistent-dir"}
                                           << "--log-dir '/nonexistent-dir' is not a directory";
        QTest::newRow("--port empty") << QStringList{"--port", ""} << "--port needs a device path";
        // A valid --seconds on its own is refused because it needs --script; compare the empty
        // value below, which gets the range message, so the value is checked before the pairing.
        QTest::newRow("--seconds alone") << QStringList{"--seconds", "5"} << "--seconds goes with --script";
        QTest::newRow("--script missing") << QStringList{"--script", "/nonexistent.events"}
                                          << "cannot read script '/nonexistent.events': No such file or directory";
        QTest::newRow("--script a directory") << QStringList{"--script", "/"}
                                              << "cannot read script '/': it is a directory";
        QTest::newRow("--script a device") << QStringList{"--script", "/dev/zero"}
                                           << "cannot read script '/dev/zero': it is a device, not a file";
        QTest::newRow("--lesson missing") << QStringList{"--lesson", "/nonexistent.events"}
                                          << "cannot read lesson '/nonexistent.events': No such file or directory";
        QTest::newRow("--lesson a directory") << QStringList{"--lesson", "/"}
                                              << "cannot read lesson '/': it is a directory";
        QTest::newRow("--lesson without value") << QStringList{"--lesson"} << "--lesson needs a value";
        // JADERNA_LESSON_FILE has to name a lesson that can be read, so that the only failure left
        // is the combination with --load.
        QTest::newRow("--lesson with --load")
            << QStringList{"--lesson", JADERNA_LESSON_FILE, "--load", "x.situation"}
            << "--lesson does not go with --script or --load";
        // An empty string is not read as zero; it gets the range message.
        QTest::newRow("--seconds empty") << QStringList{"--seconds", ""}
                                         << "--seconds needs a number of seconds from 0 to 360000, not ''";
        QTest::newRow("unknown") << QStringList{"--fullscreen"} << "unknown argument '--fullscreen'";
        // The argument is 73 characters long. The message keeps its first 60 characters and
        // appends "...", so the line break at the end is cut off as well.
        QTest::newRow("unknown, long and with a line break")
            << QStringList{"--" + QString(70, QLatin1Char('x')) + "\n"}
            << "unknown argument '--" + QString(58, QLatin1Char('x')) + "...'";
        // Single-dash options of the kind Qt's own parser takes are not let through; they get the
        // same unknown-argument message.
        QTest::newRow("Qt's own style") << QStringList{"-platform", "xcb"} << "unknown argument '-platform'";
    }
    void theCommandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        // ParseConsoleOptions takes std::string values, so each QString is converted first.
        std::vector<std::string> argumenty;
        for (const QString& a : args)
            argumenty.push_back(a.toStdString());
        // got stays empty if nothing is thrown, which is what rows without an error expect.
        QString got;
        try {
            ParseConsoleOptions(argumenty);
        } catch (const OptionError& e) {
            got = QString::fromStdString(e.what());
        }
        QCOMPARE(got, error);
    }

    // Checks that every option lands in its field, and that an empty command line leaves every
    // field unset or at zero.
    void theCommandLineValues()
    {
        QTemporaryDir dir;
        QFile script(dir.filePath("demo.events"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Each event line holds a time and a code, with an optional priority. The line starting
        // with # is not counted as an event, and the lines are out of time order on purpose.
        script.write("# demo\n20 1021\n5 1073 32\n");
        script.close();
        const ConsoleOptions o = ParseConsoleOptions(
            {"--lang", "en", "--log-dir", dir.path().toStdString(), "--port", "/dev/ttyS0", "--kiosk",
             "--scale", "1.75", "--script", script.fileName().toStdString(), "--seconds", "90"});
        // Language index 1 is en; the default below is 0.
        QCOMPARE(int(o.language), 1);
        QCOMPARE(QString::fromStdString(o.logDir->string()), dir.path());
        QCOMPARE(QString::fromStdString(o.port), QStringLiteral("/dev/ttyS0"));
        QVERIFY(o.kiosk);
        QCOMPARE(*o.scale, 1.75);
        QCOMPARE(double(o.seconds), 90.0);
        // Sorted by time.
        QCOMPARE(o.events.size(), std::size_t(2));
        // The 5-second event comes first even though it is the second line of the file.
        QCOMPARE(int(o.events[0].code), 1073);
        QCOMPARE(int(o.events[0].priority), 32);
        QCOMPARE(int(o.events[1].code), 1021);
        // Defaults.
        const ConsoleOptions d = ParseConsoleOptions({});
        QCOMPARE(int(d.language), 0);
        QVERIFY(!d.logDir && !d.kiosk && !d.scale && !d.script && d.port.empty());
    }

    // A lesson is read whole before anything starts; a bad line is refused
    // with its file and line, in one line.
    void aLessonIsReadOnTheCommandLine()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pump.events");
        QFile lesson(path);
        QVERIFY(lesson.open(QIODevice::WriteOnly));
        // The title lines give one title per language; Title(1) below picks the English one,
        // matching the language index used for --lang en.
        lesson.write("# title.cs: Čerpadlo\n# title.en: A pump\n# title.de: Eine Pumpe\n30 1021\n");
        lesson.close();
        const ConsoleOptions o = ParseConsoleOptions({"--lesson", path.toStdString()});
        QVERIFY(o.lesson);
        QCOMPARE(QString::fromStdString(o.lesson->Title(1)), QStringLiteral("A pump"));
        QCOMPARE(o.lesson->events.size(), std::size_t(1));
        QVERIFY(!o.script); // a lesson is no demonstration: the program waits for the teacher

        // A fifth line is appended whose second field is not a number, so the whole lesson is
        // refused at parse time.
        QVERIFY(lesson.open(QIODevice::Append));
        lesson.write("45 pump\n");
        lesson.close();
        QString got;
        try {
            ParseConsoleOptions({"--lesson", path.toStdString()});
        } catch (const OptionError& e) {
            got = QString::fromStdString(e.what());
        }
        // The message starts with the path and line number, path:5:, so the teacher can find the
        // bad line.
        QVERIFY2(got.startsWith(path + ":5: "), qPrintable(got));
        QVERIFY(!got.contains(QLatin1Char('\n')));
    }

    // The help names the protocol folder it is given, the default folder, and each option listed
    // below.
    void theHelpSaysWhereTheProtocolGoes()
    {
        const std::string text = ConsoleHelp("/some/where");
        QVERIFY(text.find("here: /some/where") != std::string::npos);
        QVERIFY(text.find("~/.local/state/jaderna") != std::string::npos);
        for (const char* option : {"--lang", "--log-dir", "--port", "--kiosk", "--scale", "--lesson", "--script",
                                   "--help", "--version"})
            QVERIFY2(text.find(option) != std::string::npos, option);
    }
};

// Runs the test object under a QCoreApplication, without a GUI, as the start-up decisions tested
// here need no window.
QTEST_GUILESS_MAIN(TestSpousteni)
#include "test_spousteni.moc"
