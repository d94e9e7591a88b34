// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// One run-control state behind the keys, the panel's End and the inactivity
// timeout: a run stopped while paused ends at once, once, and the next Start
// begins a run of its own, never one inside another.

#include "ConsoleFixture.h"

#include "core/fjelog.h"
#include "ui/scheme/fposoto.h"
#include "ui/start/je_start.h"

#include <QtTest>

#include <filesystem>
#include <fstream>

using namespace jaderna;
using jaderna::test::ConsoleFixture;

namespace {

constexpr quint32 kEsc = 9, kF1 = 67, kReturn = 36; // X11 key codes

// A key of the top row (F1 .. F10) or Esc, as the keyboard gives it.
void Key(ConsoleFixture& f, int key, quint32 scan)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, scan, 0, 0);
    QApplication::sendEvent(&f.console->Schema(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, scan, 0, 0);
    QApplication::sendEvent(&f.console->Schema(), &release);
}
void F(ConsoleFixture& f, int n) { Key(f, Qt::Key_F1 + n - 1, kF1 + static_cast<quint32>(n) - 1); }

// The lines of a protocol file that start and end runs, in order.
std::vector<std::string> StartAndEndLines(const std::filesystem::path& log)
{
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.find("Start běhu simulace") != std::string::npos)
            lines.push_back("start");
        else if (line.find("Konec běhu simulace") != std::string::npos)
            lines.push_back("end");
    }
    return lines;
}

int Count(const ConsoleFixture& f, std::int32_t type)
{
    return static_cast<int>(std::count_if(f.link.messages.begin(), f.link.messages.end(),
                                          [type](const auto& m) { return m.first == type; }));
}

} // namespace

class TestRunControl : public QObject {
    Q_OBJECT
private slots:
    void stoppingAPausedRunEndsItOnceBeforeTheNextStart_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("kiosk");
        QTest::newRow("Stop (F3)") << 0 << false;
        QTest::newRow("End (Esc), kiosk") << 1 << true;
        QTest::newRow("End (Esc), desktop, confirmed with Return") << 1 << false;
        QTest::newRow("the inactivity timeout, kiosk") << 2 << true;
    }

    void stoppingAPausedRunEndsItOnceBeforeTheNextStart()
    {
        QFETCH(int, how);
        QFETCH(bool, kiosk);
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "jaderna-run-control";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        TJeLog files(dir);
        ConsoleFixture f;
        f.console->Driver().SetPaced(true); // the keys come between paced control steps
        f.sim->SetProtocolFiles(files);
        f.console->SetKiosk(kiosk);
        f.console->show();
        f.console->EnterSimulator();

        F(f, 1); // Start
        QTRY_VERIFY(f.sim->CasSimulace > 2);
        F(f, 2); // Pause
        QTRY_COMPARE(f.sim->GetRunState(), Simulator::RunState::Paused);
        QTRY_COMPARE(Count(f, kZpravaPauza), 1);
        const Real pausedAt = f.sim->CasSimulace;
        QTest::qWait(300); // the run waits
        QCOMPARE(f.sim->CasSimulace, pausedAt);

        QTimer& inactivity = f.console->StartForm().TimerActivity();
        const int tenMinutes = inactivity.interval();
        switch (how) {
        case 0: F(f, 3); break;
        case 1:
            Key(f, Qt::Key_Escape, kEsc);
            if (!kiosk) {
                QVERIFY(f.sim->RunActive()); // asked, not ended
                Key(f, Qt::Key_Return, kReturn);
            }
            break;
        case 2: inactivity.start(1); break;
        }
        // The paused run ends at once, with its end lines and message 4.
        QTRY_VERIFY(!f.sim->RunActive());
        inactivity.setInterval(tenMinutes);
        QCOMPARE(f.sim->GetRunState(), Simulator::RunState::Stopped);
        QCOMPARE(Count(f, kZpravaKonecBehu), 1);
        QCOMPARE(StartAndEndLines(dir / "MASTER.LOG"), (std::vector<std::string>{"start", "end"}));

        // Start again (from the start screen, where End and the timeout went).
        if (how != 0)
            f.console->EnterSimulator();
        F(f, 2); // the pause is left before the next run
        QVERIFY(!f.sim->Pauza);
        F(f, 1);
        QTRY_VERIFY(f.sim->RunActive() && f.sim->CasSimulace > 2);
        F(f, 1); // a Start while it runs does nothing
        F(f, 3);
        QTRY_VERIFY(!f.sim->RunActive());
        QCOMPARE(StartAndEndLines(dir / "MASTER.LOG"),
                 (std::vector<std::string>{"start", "end", "start", "end"}));
        QCOMPARE(Count(f, kZpravaKonecBehu), 2);
        std::filesystem::remove_all(dir);
    }
};

QTEST_MAIN(TestRunControl)
#include "test_run_control.moc"
