// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// A console run driven by real key and mouse events, at several speeds, with
// a pump trip, a valve in manual and a limit-system button; then its command
// log replayed by jaderna-batch: the same protocol lines and the same CSV as
// the console's own export. Once more with a rewind in the middle, the log
// after it replayed from the situation written beside it.

#include "ConsoleFixture.h"

#include "control/KodyUdalosti.h"
#include "core/ScriptedEvents.h"
#include "core/fjelog.h"
#include "ui/instructor/Instructor.h"
#include "ui/protocol/JeLogForm.h"
#include "ui/scheme/fposoto.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <optional>

using namespace jaderna;
using jaderna::test::ConsoleFixture;

namespace {

// X11 key codes of the keys used.
constexpr quint32 k0 = 19, k1 = 10, k2 = 11, k8 = 17, kE = 26, kQ = 24, kX = 53, kF1 = 67, kF3 = 69;
constexpr quint32 kKpPlus = 86, kLeft = 113;

void Key(ConsoleFixture& f, int key, quint32 scan, Qt::KeyboardModifiers mods = Qt::NoModifier,
         const QString& text = {})
{
    QWidget* target = &f.console->Schema();
    QKeyEvent press(QEvent::KeyPress, key, mods, scan, 0, 0, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, scan, 0, 0, text);
    QApplication::sendEvent(target, &release);
}

void Ctrl(ConsoleFixture& f, int key, quint32 scan)
{
    Key(f, key, scan, Qt::ControlModifier);
}

// A mouse click on a control of the scheme (the scheme scrolled to its left end).
void Click(ConsoleFixture& f, const char* name)
{
    f.console->ScrollScheme(0);
    auto* w = f.console->Schema().findChild<QWidget*>(QLatin1String(name));
    QVERIFY2(w, name);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The protocol lines (those with a simulated time stamp) of a text.
QStringList ProtocolLines(const QStringList& lines)
{
    static const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d,\\d\\d  "));
    QStringList out;
    for (const QString& l : lines)
        if (stamp.match(l).hasMatch())
            out << l;
    return out;
}

// The last line of a command log: "# end <time> <way>".
struct End {
    Real time = 0;
    QString way;
};
std::optional<End> EndOf(const QStringList& log)
{
    if (log.isEmpty() || !log.last().startsWith(QStringLiteral("# end ")))
        return std::nullopt;
    const QStringList parts = log.last().split(QLatin1Char(' '));
    if (parts.size() != 4)
        return std::nullopt;
    // The events parser reads the time as the batch does.
    const std::optional<ScriptedEvent> e = ParseEventLine(parts[2].toStdString() + " 1");
    if (!e)
        return std::nullopt;
    return End{e->time, parts[3]};
}

struct BatchRun {
    QStringList protocol; // stamped lines of its standard output
    QStringList csv;
    int exitCode = -1;
};

// jaderna-batch replaying a command log from its start, up to the last
// control step of the log (--seconds a little less than the time from the
// start to it: the batch stops at the first control step at or after it).
BatchRun Replay(const QString& work, const QString& log, const std::optional<QString>& situation,
                Real start, Real lastControl)
{
    const QString csv = work + QStringLiteral("/batch.csv");
    QDir().mkpath(work + QStringLiteral("/batchlog"));
    QStringList args{QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--events"), log,
                     QStringLiteral("--seconds"),
                     QString::number(std::floor(static_cast<double>(lastControl - start - 0.5L) * 100) / 100, 'f', 2),
                     QStringLiteral("--csv"), csv, QStringLiteral("--log-dir"), work + QStringLiteral("/batchlog")};
    if (situation)
        args << QStringLiteral("--load") << *situation;
    QProcess p;
    p.start(QStringLiteral(JADERNA_BATCH), args);
    BatchRun r;
    if (!p.waitForFinished(120000))
        return r;
    r.exitCode = p.exitCode();
    r.protocol = ProtocolLines(QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')));
    r.csv = ReadLines(csv);
    return r;
}

// Without the start and end lines (they carry the wall clock's date and time).
QStringList Inner(QStringList lines)
{
    if (!lines.isEmpty())
        lines.removeFirst();
    if (!lines.isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class InstructorReplay : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::optional<TJeLog> files_;

    QString Logs() const { return dir_.path() + QStringLiteral("/logs-") + QString::fromLatin1(QTest::currentTestFunction()); }

    void Prepare(ConsoleFixture& f)
    {
        QDir().mkpath(Logs());
        files_.emplace(std::filesystem::path(Logs().toStdString()));
        f.sim->SetProtocolFiles(*files_);
        f.sim->Jazyk = 1; // English
        f.console->Teacher().SetLogFolder(std::filesystem::path(Logs().toStdString()));
        f.console->show();
        f.console->EnterSimulator();
    }

    QStringList ConsoleProtocol() const { return ProtocolLines(ReadLines(Logs() + QStringLiteral("/MASTER.LOG"))); }

private slots:
    void ReplaysTheConsolesRunExactly()
    {
        ConsoleFixture f;
        Prepare(f);
        Ctrl(f, Qt::Key_0, k0); // as fast as the machine goes
        QCOMPARE(f.sim->GetSpeed(), Speed::Max);
        // At the paced speeds a click lands mostly while the loop waits
        // for its pace, after a control step: it acts at the next one.
        f.At(8, [&] {
            Click(f, "btnHCCMinus"); // a main circulation pump trips
            Ctrl(f, Qt::Key_8, k8);   // 8x, paced
        });
        f.At(14, [&] {
            QTimer::singleShot(40, f.console.get(), [&] {
                Click(f, "btnQDoplnAR"); // the primary make-up valve to manual...
                Key(f, Qt::Key_Q, kQ, Qt::NoModifier, QStringLiteral("q"));
                Key(f, Qt::Key_Plus, kKpPlus, Qt::KeypadModifier); // ...and a step up
                Ctrl(f, Qt::Key_2, k2); // 2x
            });
        });
        f.At(16, [&] {
            Ctrl(f, Qt::Key_1, k1);                              // 1x
            Key(f, Qt::Key_X, kX, Qt::NoModifier, QStringLiteral("x")); // the protocol window
        });
        f.At(17, [&] {
            QTimer::singleShot(300, f.console.get(), [&] {
                Click(f, "btnLSa"); // the limit-system A button
                Ctrl(f, Qt::Key_0, k0);
            });
        });
        f.At(90, [&] { Key(f, Qt::Key_F3, kF3); }); // stop
        Key(f, Qt::Key_F1, kF1);                    // start
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        Ctrl(f, Qt::Key_E, kE); // the run as CSV, beside the log

        const QString log = QString::fromStdString(f.console->Teacher().Log().Path().string());
        const QStringList lines = ReadLines(log);
        QVERIFY(lines.size() > 6);
        QCOMPARE(lines[2], QStringLiteral("# language en"));
        QCOMPARE(lines[3], QStringLiteral("# start start state"));
        // Every command of the plant, with its code and priority, as it went
        // into the calendar (showing the protocol window is none).
        QStringList codes;
        for (const QString& l : lines)
            if (!l.startsWith(QLatin1Char('#')))
                codes << l.section(QLatin1Char(' '), 1);
        QCOMPARE(codes, (QStringList{QStringLiteral("1021 128"), QStringLiteral("1051 128"),
                                     QStringLiteral("1052 128"), QStringLiteral("1070 64")}));
        const std::optional<End> end = EndOf(lines);
        QVERIFY(end);
        QCOMPARE(end->way, QStringLiteral("stopped"));
        QCOMPARE(static_cast<double>(end->time), static_cast<double>(f.sim->LastControlTime()));

        const BatchRun batch = Replay(dir_.path() + QStringLiteral("/r1"), log, std::nullopt, 0, end->time);
        QCOMPARE(batch.exitCode, 0);
        QVERIFY(f.console->Log().isVisible());
        const QStringList mine = Inner(ConsoleProtocol());
        QVERIFY(mine.size() >= 2); // the limit system's answers to the pump and to the button
        QCOMPARE(Inner(batch.protocol), mine);
        const QString base = QString::fromStdString(f.console->Teacher().Log().Base().string());
        const QStringList exported = ReadLines(base + QStringLiteral(".csv"));
        QVERIFY(exported.size() > 80);
        QCOMPARE(batch.csv.size(), exported.size());
        QCOMPARE(batch.csv, exported);
    }

    void ReplaysTheRunAfterARewind()
    {
        ConsoleFixture f;
        Prepare(f);
        Ctrl(f, Qt::Key_0, k0);
        f.At(30, [&] { Click(f, "btnQDoplnAR"); });
        Real rewoundTo = -1;
        f.At(125, [&] {
            Key(f, Qt::Key_Left, kLeft, Qt::ControlModifier); // 60 s back
            rewoundTo = f.sim->CasSimulace;
        });
        f.At(130, [&] { Click(f, "btnHCCMinus"); });
        f.At(134, [&] {
            Ctrl(f, Qt::Key_8, k8);
            Key(f, Qt::Key_Q, kQ, Qt::NoModifier, QStringLiteral("q"));
            Key(f, Qt::Key_Plus, kKpPlus, Qt::KeypadModifier);
        });
        f.At(140, [&] {
            Click(f, "btnLSa");
            Ctrl(f, Qt::Key_0, k0);
        });
        f.At(200, [&] { Key(f, Qt::Key_F3, kF3); });
        Key(f, Qt::Key_F1, kF1);
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        Ctrl(f, Qt::Key_E, kE);
        QVERIFY(rewoundTo >= 60 && rewoundTo <= 70);

        // Two logs: the first ended by the rewind, the second from the
        // situation written beside it.
        QStringList logs = QDir(Logs()).entryList({QStringLiteral("run-*.events")}, QDir::Files, QDir::Name);
        QCOMPARE(logs.size(), 2);
        // Both begun within a second: the second one's name has "-2" added.
        if (!logs[1].endsWith(QStringLiteral("-2.events")) && logs[0].endsWith(QStringLiteral("-2.events")))
            logs.swapItemsAt(0, 1);
        const QString first = Logs() + QLatin1Char('/') + logs[0];
        const QString second = Logs() + QLatin1Char('/') + logs[1];
        const QStringList firstLines = ReadLines(first);
        const std::optional<End> firstEnd = EndOf(firstLines);
        QVERIFY(firstEnd);
        QCOMPARE(firstEnd->way, QStringLiteral("rewind"));
        const QStringList secondLines = ReadLines(second);
        QString situation = second;
        situation.replace(QStringLiteral(".events"), QStringLiteral(".situation"));
        QCOMPARE(secondLines[3], QStringLiteral("# start ") + QFileInfo(situation).fileName());
        const std::optional<End> secondEnd = EndOf(secondLines);
        QVERIFY(secondEnd);
        QCOMPARE(secondEnd->way, QStringLiteral("stopped"));

        // The console's protocol: the first part, the line of the rewind, the rest.
        const QStringList all = ConsoleProtocol();
        qsizetype back = -1;
        for (qsizetype i = 0; i < all.size(); ++i)
            if (all[i].contains(QStringLiteral("Run went back to")))
                back = i;
        QVERIFY(back > 0);

        // The first log replays the run up to the rewind.
        const BatchRun one = Replay(dir_.path() + QStringLiteral("/r1"), first, std::nullopt, 0, firstEnd->time);
        QCOMPARE(one.exitCode, 0);
        QCOMPARE(Inner(one.protocol), all.mid(1, back - 1));

        // The second one, from its situation, the rest of the run.
        const BatchRun two = Replay(dir_.path() + QStringLiteral("/r2"), second, situation, rewoundTo,
                                    secondEnd->time);
        QCOMPARE(two.exitCode, 0);
        QCOMPARE(Inner(two.protocol), all.mid(back + 1, all.size() - back - 2));
        // The export holds the run cut back to the rewind: its rows from the
        // rewind on are the replay's.
        const QString base = QString::fromStdString(f.console->Teacher().Log().Base().string());
        const QStringList exported = ReadLines(base + QStringLiteral(".csv"));
        QVERIFY(!exported.isEmpty());
        QStringList fromRewind{exported.first()};
        for (const QString& row : exported.mid(1))
            if (row.section(QLatin1Char(','), 0, 0).toDouble() >= static_cast<double>(rewoundTo) - 1e-9)
                fromRewind << row;
        QVERIFY(fromRewind.size() > 50);
        QCOMPARE(two.csv, fromRewind);
    }
};

QTEST_MAIN(InstructorReplay)
#include "test_instructor_replay.moc"
