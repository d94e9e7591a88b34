// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The console as a whole: the flows between its windows and the run loop
// served from inside Qt's event handling.

#include "ConsoleFixture.h"

#include "ui/widgets/EndQuestion.h"
#include "ui/protocol/JeLogForm.h"
#include "ui/scheme/fposoto.h"
#include "ui/start/je_start.h"
#include "ui/panel/je_tool.h"

#include <QtTest>

using namespace jaderna;
using jaderna::test::ConsoleFixture;

class TestConsole : public QObject {
    Q_OBJECT
private slots:
    // The run has to end by itself within the five seconds given. It must leave the simulated
    // clock at five seconds or more, put both its start and end lines into the console's protocol,
    // and hand at least five snapshots to the link.
    void aRunInsideTheConsoleWritesItsProtocol()
    {
        ConsoleFixture f;
        f.console->EnterSimulator();
        f.RunFor(5);
        QVERIFY(!f.sim->RunActive());
        QVERIFY(f.sim->CasSimulace >= 5);
        const QString text = f.console->Log().Text();
        QVERIFY(text.contains("Start běhu simulace"));
        QVERIFY(text.contains("Konec běhu simulace"));
        QVERIFY(f.link.snapshots >= 5);
    }

    void theAnimationRunsOnlyWhileARunGoesUnpaused()
    {
        ConsoleFixture f;
        f.console->EnterSimulator();
        QTimer& anim = f.console->StartForm().TimerAnim();
        // The animation timer stays idle until a run starts.
        QVERIFY(!anim.isActive());
        // The flags start opposite to the expected results, so the assertions fail if the
        // scheduled callback never runs.
        bool activeDuringRun = false;
        bool activeWhilePaused = true;
        f.At(2, [&] {
            activeDuringRun = anim.isActive();
            f.sim->SetPause(true);
            activeWhilePaused = anim.isActive();
            f.sim->SetPause(false);
        });
        f.RunFor(4);
        QVERIFY(activeDuringRun);
        QVERIFY(!activeWhilePaused);
        QVERIFY(!anim.isActive());
    }

    // On the desktop, closing first asks and needs Return on the scheme; in kiosk mode, closing
    // ends the run without asking.
    void closingDuringARunEndsTheRunFirst_data()
    {
        QTest::addColumn<bool>("kiosk");
        QTest::newRow("desktop: asked, confirmed with Return") << false;
        QTest::newRow("kiosk: at once") << true;
    }

    void closingDuringARunEndsTheRunFirst()
    {
        QFETCH(bool, kiosk);
        ConsoleFixture f;
        f.console->SetKiosk(kiosk);
        f.console->show();
        f.console->EnterSimulator();
        bool asked = !kiosk;
        f.At(3, [&] {
            f.console->close();
            // This counts as asked only while the question is up and the run is still going, that
            // is, when close() alone did not end the run.
            asked = f.console->Question().Asking() && f.sim->RunActive();
            if (!kiosk)
                QTest::keyClick(&f.console->Schema(), Qt::Key_Return);
        });
        f.StartAndWait();
        QCOMPARE(asked, !kiosk);
        QVERIFY(f.console->Log().Text().contains("Konec běhu simulace"));
        // Polled, since the window goes away only once the run has ended.
        QTRY_VERIFY(!f.console->isVisible());
    }
};

QTEST_MAIN(TestConsole)
#include "test_console.moc"
