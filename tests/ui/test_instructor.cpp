// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The teacher's keys and controls on a running console: the speeds (and no
// speed above 8x while a slave is connected), Ctrl+S saving the situation at
// once into the situations folder and loading it again, a file that does not
// load, going back with the run paused, and files that cannot be written:
// one message on the message line, and the run goes on.

#include "ConsoleFixture.h"

#include "console/Lesson.h"
#include "control/KodyUdalosti.h"
#include "core/FormatSimTime.h"
#include "core/Simulator.h"
#include "core/SituationFile.h"
#include "ui/instructor/Instructor.h"
#include "ui/instructor/InstructorControls.h"
#include "ui/instructor/SituationDialogs.h"
#include "ui/scheme/fposoto.h"
#include "ui/panel/je_tool.h"

#include <QDir>
#include <QLabel>
#include <QTreeWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>

using namespace jaderna;
using jaderna::test::ConsoleFixture;
namespace fs = std::filesystem;

namespace {

// X11 key codes.
constexpr quint32 k0 = 19, k1 = 10, k2 = 11, k4 = 13, k8 = 17, kMinus = 20, kEqual = 21;
constexpr quint32 kS = 39, kO = 32, kLeft = 113, kF2 = 68;

void Key(ConsoleFixture& f, int key, quint32 scan, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, scan, 0, 0);
    QApplication::sendEvent(&f.console->Schema(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, scan, 0, 0);
    QApplication::sendEvent(&f.console->Schema(), &release);
}
void Ctrl(ConsoleFixture& f, int key, quint32 scan) { Key(f, key, scan, Qt::ControlModifier); }

QString MessageLine(ConsoleFixture& f)
{
    auto* l = f.console->Panel().findChild<QLabel*>(QStringLiteral("lblMainMessage"));
    return l ? l->text() : QString();
}

QString SpeedField(ConsoleFixture& f)
{
    return f.console->SpeedField().text();
}

} // namespace

class TestInstructor : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    void Prepare(ConsoleFixture& f, const QString& situations)
    {
        f.sim->Jazyk = 1; // English
        f.console->Teacher().SetSituationsFolder(
            SlozkaSituaci(situations.toUtf8().constData(), dir_.path().toUtf8().constData()));
        f.console->LanguageChanged();
        f.console->show();
        f.console->EnterSimulator();
    }

private slots:
    void SpeedKeysAndTheSlave()
    {
        ConsoleFixture f;
        Prepare(f, dir_.path());
        QCOMPARE(f.sim->GetSpeed(), Speed::X8); // the default
        struct Step {
            int key;
            quint32 scan;
            Speed expected;
            const char* shown; // the panel's speed field
        };
        const Step steps[] = {
            {Qt::Key_1, k1, Speed::X1, "1\u00d7"},          {Qt::Key_Minus, kMinus, Speed::Half, "\u00bd\u00d7"},
            {Qt::Key_Minus, kMinus, Speed::Half, "\u00bd\u00d7"}, {Qt::Key_Equal, kEqual, Speed::X1, "1\u00d7"},
            {Qt::Key_4, k4, Speed::X4, "4\u00d7"},          {Qt::Key_Equal, kEqual, Speed::X8, "8\u00d7"},
            {Qt::Key_Equal, kEqual, Speed::X16, "16\u00d7"}, {Qt::Key_Equal, kEqual, Speed::X32, "32\u00d7"},
            {Qt::Key_Equal, kEqual, Speed::X64, "64\u00d7"}, {Qt::Key_Equal, kEqual, Speed::Max, "fastest"},
            {Qt::Key_Minus, kMinus, Speed::X64, "64\u00d7"}, {Qt::Key_2, k2, Speed::X2, "2\u00d7"},
            {Qt::Key_0, k0, Speed::Max, "fastest"},         {Qt::Key_8, k8, Speed::X8, "8\u00d7"},
        };
        for (const Step& s : steps) {
            Ctrl(f, s.key, s.scan);
            QCOMPARE(f.sim->GetSpeed(), s.expected);
            QCOMPARE(SpeedField(f), QString::fromUtf8(s.shown) + QStringLiteral(" \u00b7 stopped"));
        }
        // The same keys without Ctrl are the key table's (they do nothing).
        Key(f, Qt::Key_1, k1);
        QCOMPARE(f.sim->GetSpeed(), Speed::X8);

        // The run state in words beside the speed.
        f.At(5, [&] {
            QCOMPARE(SpeedField(f), QStringLiteral("8\u00d7 \u00b7 running"));
            Key(f, Qt::Key_F2, kF2); // pause
            QCOMPARE(SpeedField(f), QStringLiteral("8\u00d7 \u00b7 paused"));
            Key(f, Qt::Key_F2, kF2);
            f.sim->Stop();
        });
        f.console->Driver().SetPaced(false);
        f.sim->Start();
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);

        // A slave connected: nothing above 8x, and a run at the fastest
        // speed drops to 8x.
        Ctrl(f, Qt::Key_0, k0);
        QCOMPARE(f.sim->GetSpeed(), Speed::Max);
        f.sim->SlaveAktivni = true;
        f.console->Teacher().RunStateChanged(); // as the link window tells it
        QCOMPARE(f.sim->GetSpeed(), Speed::X8);
        Ctrl(f, Qt::Key_0, k0);
        QCOMPARE(f.sim->GetSpeed(), Speed::X8);
        Ctrl(f, Qt::Key_Equal, kEqual);
        QCOMPARE(f.sim->GetSpeed(), Speed::X8);
        // The panel's control offers it disabled.
        QTest::mouseClick(&f.console->SpeedField(), Qt::LeftButton);
        auto* menu = f.console->SpeedField().findChild<QMenu*>(QStringLiteral("SpeedMenu"));
        QVERIFY(menu);
        auto* fastest = menu->findChild<QAction*>(QStringLiteral("speed_max"));
        auto* half = menu->findChild<QAction*>(QStringLiteral("speed_0.5"));
        QVERIFY(fastest && half);
        QVERIFY(!fastest->isEnabled());
        QVERIFY(half->isEnabled());
        for (const char* name : {"speed_16", "speed_32", "speed_64"}) {
            auto* a = menu->findChild<QAction*>(QLatin1String(name));
            QVERIFY2(a && !a->isEnabled(), name);
        }
        QVERIFY(menu->findChild<QAction*>(QStringLiteral("speed_8"))->isEnabled());
        half->trigger();
        menu->close();
        QCOMPARE(f.sim->GetSpeed(), Speed::Half);
        f.sim->SlaveAktivni = false;
    }

    // The speed field shows every speed and run state whole in every
    // language ("nejrychleji · pozastaveno" is long).
    void TheSpeedFieldShowsWhole()
    {
        ConsoleFixture f;
        Prepare(f, dir_.path());
        SpeedControl& field = f.console->SpeedField();
        auto* shown = field.findChild<QLabel*>(QStringLiteral("lblSpeed"));
        QVERIFY(shown);
        for (std::uint8_t jazyk = 0; jazyk < 3; ++jazyk) {
            f.sim->Jazyk = jazyk;
            f.console->LanguageChanged();
            for (const SpeedRow& r : kSpeeds) {
                f.console->Teacher().SetSpeed(r.speed);
                for (const auto& [stopped, paused] : {std::pair{true, false}, {false, false}, {false, true}}) {
                    f.sim->KonecSimulace = stopped;
                    f.sim->Pauza = paused;
                    field.Refresh();
                    QVERIFY2(jaderna::test::ShowsWhole(*shown, field.text()), qPrintable(field.text()));
                    QVERIFY(shown->geometry().right() < field.width() - 9); // left of the arrow
                }
            }
        }
        f.sim->KonecSimulace = true;
        f.sim->Pauza = false;
    }

    void CtrlSSavesAtOnceAndTheFileLoadsBack()
    {
        ConsoleFixture f;
        const QString data = dir_.path() + QStringLiteral("/data");
        QDir().mkpath(data);
        Prepare(f, data);
        Ctrl(f, Qt::Key_0, k0);
        std::optional<Situation> saved;
        QString message;
        f.At(30, [&] {
            Ctrl(f, Qt::Key_S, kS);
            saved = f.sim->GetSituation();
            message = MessageLine(f);
            f.sim->Stop();
        });
        f.sim->Start();
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        QVERIFY(saved);

        const QString folder = data + QStringLiteral("/jaderna/situations");
        const QStringList files = QDir(folder).entryList({QStringLiteral("*.situation")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        // Named by the date, the time and the simulated time; the message
        // line names it.
        QVERIFY2(files[0].contains(QStringLiteral("_sim-00-00-")), qPrintable(files[0]));
        QCOMPARE(message, QStringLiteral("Saved: ") + files[0]);
        const fs::path file = (folder + QLatin1Char('/') + files[0]).toStdString();
        QVERIFY(ReadSituationFile(file, f.sim->GetSituation()) == *saved);

        // Loaded again: a run from that very moment.
        QVERIFY(f.console->Teacher().Load(QString::fromStdString(file.string())));
        QVERIFY(f.sim->RunActive());
        QVERIFY(f.sim->RunFromSituation());
        QCOMPARE(static_cast<double>(f.sim->CasSimulace), static_cast<double>(saved->CasSimulace));
        f.sim->Stop();
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
    }

    void AFileThatDoesNotLoadChangesNothing()
    {
        ConsoleFixture f;
        Prepare(f, dir_.path());
        const QString bad = dir_.path() + QStringLiteral("/bad.situation");
        {
            std::ofstream out(bad.toStdString());
            out << "this is not a situation\n";
        }
        std::optional<Situation> before;
        bool loaded = true;
        f.At(20, [&] {
            Key(f, Qt::Key_F2, kF2); // paused: nothing moves while we look
            before = f.sim->GetSituation();
            loaded = f.console->Teacher().Load(bad);
            f.sim->Stop();
        });
        f.sim->Start();
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        QVERIFY(!loaded);
        auto* box = f.console->findChild<QMessageBox*>(QStringLiteral("LoadErrorBox"));
        QVERIFY(box);
        QVERIFY(!box->text().isEmpty());
        QVERIFY(!box->text().contains(QLatin1Char('\n')));
        // The run went on to its own end from where it was, not from a file.
        QVERIFY(!f.sim->RunFromSituation());
        QCOMPARE(f.sim->LastRunEnd(), Simulator::RunEnd::Stopped);
        QCOMPARE(static_cast<double>(f.sim->CasSimulace), static_cast<double>(before->CasSimulace));
        box->close();
    }

    void GoingBackWhilePausedStaysPaused()
    {
        ConsoleFixture f;
        Prepare(f, dir_.path());
        Real at = -1, back = -1, timelinePick = -1;
        bool pausedAfter = false;
        f.At(150, [&] {
            Key(f, Qt::Key_F2, kF2);
            at = f.sim->CasSimulace;
            Key(f, Qt::Key_Left, kLeft, Qt::ControlModifier);
            back = f.sim->CasSimulace;
            pausedAfter = f.sim->GetRunState() == Simulator::RunState::Paused;
            // The timeline: pick its oldest entry.
            f.console->Teacher().ShowTimeline();
            auto* d = f.console->findChild<TimelineDialog*>(QStringLiteral("TimelineDialog"));
            QVERIFY(d);
            d->List()->setCurrentItem(d->List()->topLevelItem(0));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("GoBackButton")), Qt::LeftButton);
            timelinePick = f.sim->CasSimulace;
            f.sim->Stop();
        });
        f.sim->Start();
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        // 60 s back: the kept situation (one every 10 s) at or before that.
        QVERIFY2(back <= at - 60 && back > at - 70, qPrintable(QString::number(static_cast<double>(back))));
        QVERIFY(pausedAfter);
        QVERIFY(timelinePick >= 0 && timelinePick < 11);
    }

    // The open list: when each situation was saved, written the language's
    // way; the file names whole, their underscores inside their rows.
    void TheOpenListSpeaksTheLanguage_data()
    {
        QTest::addColumn<int>("jazyk");
        QTest::addColumn<QString>("saved");
        QTest::newRow("cs") << 0 << "13.12.2026 00:05:09";
        QTest::newRow("en") << 1 << "13/12/2026 00:05:09";
        QTest::newRow("de") << 2 << "13.12.2026 00:05:09";
    }

    void TheOpenListSpeaksTheLanguage()
    {
        QFETCH(int, jazyk);
        QFETCH(QString, saved);
        ConsoleFixture f;
        const QString data = dir_.path() + QStringLiteral("/open-") + QString::number(jazyk);
        Prepare(f, data);
        f.sim->Jazyk = static_cast<std::uint8_t>(jazyk);
        f.console->LanguageChanged();
        const fs::path folder = f.console->Teacher().SituationsFolder().folder;
        fs::create_directories(folder);
        const QString name = QStringLiteral("2026-12-13_00-05-09_sim-00-10-00.situation");
        WriteSituationFile(folder / name.toStdString(), f.sim->GetSituation(), "13.12.2026 00:05:09");
        f.console->Teacher().OpenDialog();
        auto* d = f.console->findChild<OpenSituationDialog*>(QStringLiteral("OpenSituationDialog"));
        QVERIFY(d);
        QTreeWidget* list = d->List();
        QCOMPARE(list->topLevelItemCount(), 1);
        QTreeWidgetItem* item = list->topLevelItem(0);
        QCOMPARE(item->text(0), name);
        QCOMPARE(item->text(2), saved);
        (void)QTest::qWaitForWindowExposed(d);
        // The row holds the underscore's glyph, which stands below the
        // letters, clear of its edge (where the selection's frame goes), and
        // the column the whole name.
        const QFontMetrics fm(list->font());
        const QRect row = list->visualItemRect(item);
        const int textTop = row.top() + (row.height() - fm.height()) / 2;
        QVERIFY2(textTop + fm.ascent() + fm.boundingRect(QLatin1Char('_')).bottom() < row.bottom(),
                 qPrintable(QStringLiteral("row %1..%2, text top %3, ascent %4, underscore to %5")
                                .arg(row.top()).arg(row.bottom()).arg(textTop).arg(fm.ascent())
                                .arg(fm.boundingRect(QLatin1Char('_')).bottom())));
        QVERIFY(list->columnWidth(0) >= fm.horizontalAdvance(name));
        d->close();
    }

    // Past half an hour the ring keeps one situation a minute further back:
    // the timeline heads each tier with its span, the older one folded, and
    // going back into it works.
    void TheTimelineShowsTheSparserTierUnderItsHeading()
    {
        ConsoleFixture f;
        Prepare(f, dir_.path());
        Ctrl(f, Qt::Key_0, k0); // as fast as the machine goes
        f.console->Driver().SetPaced(false);
        QStringList headings;
        QString newestKept;
        int dense = -1;
        bool olderFolded = false, newestOpen = false, headingGoesNowhere = false;
        Real picked = -1;
        f.At(2520, [&] { // 42 minutes
            Key(f, Qt::Key_F2, kF2);
            f.console->Teacher().ShowTimeline();
            auto* d = f.console->findChild<TimelineDialog*>(QStringLiteral("TimelineDialog"));
            QVERIFY(d);
            QTreeWidget* list = d->List();
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                headings << list->topLevelItem(i)->text(0);
            const RewindRing& ring = f.sim->Rewind();
            newestKept = QString::fromStdString(FormatSimTime(ring.At(ring.Size() - 1).CasSimulace, false));
            if (list->topLevelItemCount() != 2)
                return;
            QTreeWidgetItem* older = list->topLevelItem(0);
            QTreeWidgetItem* newest = list->topLevelItem(1);
            olderFolded = !older->isExpanded();
            newestOpen = newest->isExpanded() && list->currentItem() == newest->child(newest->childCount() - 1);
            dense = newest->childCount();
            auto* back = d->findChild<QPushButton*>(QStringLiteral("GoBackButton"));
            list->setCurrentItem(older);
            headingGoesNowhere = !back->isEnabled();
            list->setCurrentItem(older->child(5)); // the sixth minute
            QTest::mouseClick(back, Qt::LeftButton);
            picked = f.sim->CasSimulace;
            f.sim->Stop();
        });
        f.sim->Start();
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        QCOMPARE(headings.size(), 2);
        QVERIFY2(headings[0].startsWith(QStringLiteral("Every minute   00:00:00 \u2013 00:1")), qPrintable(headings[0]));
        QVERIFY2(headings[1].startsWith(QStringLiteral("Every 10 seconds   00:1")), qPrintable(headings[1]));
        QVERIFY2(headings[1].endsWith(QStringLiteral(" \u2013 ") + newestKept), qPrintable(headings[1]));
        QCOMPARE(dense, 180);
        QVERIFY(olderFolded);
        QVERIFY(newestOpen);
        QVERIFY(headingGoesNowhere);
        QVERIFY2(picked >= 300 && picked < 301, qPrintable(QString::number(static_cast<double>(picked))));
    }

    // The message line leaves room for the clocks and the speed, and for a
    // lesson's title: a long message still shows whole.
    void AMessageShowsWholeBesideTheClocks()
    {
        ConsoleFixture f;
        Prepare(f, dir_.path());
        auto* l = f.console->Panel().findChild<QLabel*>(QStringLiteral("lblMainMessage"));
        QVERIFY(l);
        const QString texts[] = {
            QStringLiteral("Saved: 2026-12-13_00-05-09_sim-00-10-00.situation"),
            QStringLiteral("Působení limitačního systému A: Výpadek jednoho hlavního cirkulačního čerpadla ze čtyř"),
            QStringLiteral("Působení limitačního systému B: Vysoký tlak v parogenerátoru"),
            QStringLiteral("Působení limitačního systému A: Minimální hladina v parogenerátoru"),
            QStringLiteral("Působení limitačního systému A: Vypnutí generátorového vypínače"),
            QStringLiteral("Eingriff des Begrenzungssystems A: Ausfall einer von vier Hauptkühlmittelpumpen"),
            QStringLiteral("Cannot write the command log (the run goes on): '/home/teacher/.local/state/jaderna/"
                           "run-20261213-000509.events': No space left on device"),
        };
        for (const bool lesson : {false, true}) {
            Lesson l6;
            l6.title = {"Doplňování primárního okruhu uvízne v ručním režimu",
                        "The primary make-up valve sticks in manual",
                        "Die Einspeisung in den Primärkreis bleibt auf Hand stehen"};
            f.console->ChooseLesson(lesson ? std::optional<Lesson>(l6) : std::nullopt);
            for (const QString& t : texts) {
                f.console->Panel().ShowMessage(t, 13);
                QVERIFY2(jaderna::test::ShowsWhole(*l, t), qPrintable(t));
            }
        }
    }

    void FilesThatCannotBeWrittenLeaveTheRunGoing()
    {
        ConsoleFixture f;
        // The situations folder under a plain file: it cannot be made.
        const QString blocker = dir_.path() + QStringLiteral("/blocker");
        {
            std::ofstream out(blocker.toStdString());
            out << "x";
        }
        Prepare(f, blocker);
        // The command log's folder disappears during the run.
        const QString logs = dir_.path() + QStringLiteral("/logs");
        QDir().mkpath(logs);
        f.console->Teacher().SetLogFolder(fs::path(logs.toStdString()));
        QString saveMessage, logMessage;
        f.At(10, [&] {
            Ctrl(f, Qt::Key_S, kS);
            saveMessage = MessageLine(f);
            QDir(logs).removeRecursively();
        });
        f.At(12, [&] {
            f.sim->PostCommand(kDoplnPORucne); // make-up to manual: a command for the log
        });
        f.At(20, [&] {
            logMessage = MessageLine(f);
            f.sim->Stop();
        });
        f.sim->Start();
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        QVERIFY2(saveMessage.startsWith(QStringLiteral("Cannot save the situation: ")), qPrintable(saveMessage));
        QVERIFY2(logMessage.startsWith(QStringLiteral("Cannot write the command log (the run goes on): ")),
                 qPrintable(logMessage));
        QCOMPARE(f.sim->LastRunEnd(), Simulator::RunEnd::Stopped);
        QVERIFY(f.sim->CasSimulace >= 20);
        QVERIFY(!QFileInfo::exists(logs)); // not made again
        QVERIFY(QFileInfo(blocker).isFile());
    }
};

QTEST_MAIN(TestInstructor)
#include "test_instructor.moc"
