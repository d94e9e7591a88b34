// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The console before, during and after a run as a teacher uses it: the
// desktop asks before a run is thrown away (the kiosk does not), the
// protocol of the last run stays to be discussed and saved, a lesson chosen
// in the picker drives the next run, the graph windows reach back through
// the whole run, and the simulator shows its start state before any run.

#include "ConsoleFixture.h"

#include "core/SituationFile.h"
#include "core/jestring.h"
#include "console/Lesson.h"
#include "ui/widgets/EndQuestion.h"
#include "ui/instructor/Instructor.h"
#include "ui/graphs/Graf_f.h"
#include "ui/protocol/JeLogForm.h"
#include "ui/lessons/LessonPicker.h"
#include "ui/help/Popisek.h"
#include "ui/scheme/fposoto.h"
#include "ui/start/je_start.h"
#include "ui/panel/je_tool.h"

#include <QAbstractButton>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

using namespace jaderna;
using jaderna::test::ConsoleFixture;

namespace {

// X11 key codes of the keys used here.
constexpr quint32 kEsc = 9, kF1 = 67, kReturn = 36, kX = 53;

// Sends a press and a release with the X11 key code as native scan code and no modifiers, like a
// real keyboard click.
void Key(QWidget& to, int key, quint32 scan, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, scan, 0, 0, text);
    QApplication::sendEvent(&to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, scan, 0, 0, text);
    QApplication::sendEvent(&to, &release);
}
// Keys for the console go to the scheme, whose key routing reaches the dispatcher.
void Key(ConsoleFixture& f, int key, quint32 scan, const QString& text = {})
{
    Key(f.console->Schema(), key, scan, text);
}
// The key code is kF1 + n − 1, used here only with F1 and F3 (n=3 gives Qt::Key_F3 and code 69).
void F(ConsoleFixture& f, int n) { Key(f, Qt::Key_F1 + n - 1, kF1 + static_cast<quint32>(n) - 1); }

// Finds the button by object name. On a missing button QVERIFY2 records the failure and returns
// from Click only, so the caller goes on.
void Click(QWidget& parent, const char* name)
{
    auto* b = parent.findChild<QAbstractButton*>(QLatin1String(name));
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// A lesson in `dir`: the main circulation pump 1 trips at 3 s.
std::string WriteLesson(const QTemporaryDir& dir, const char* name, const std::string& events = "3 1021\n")
{
    const std::string path = dir.filePath(QLatin1String(name)).toStdString();
    std::ofstream(path) << "# title.cs: Jedno čerpadlo\n# title.en: One pump\n# title.de: Eine Pumpe\n"
                           "# about.cs: Odstavec.\n# about.en: The paragraph.\n# about.de: Der Absatz.\n"
                        << events;
    return path;
}

} // namespace

class TestLessons : public QObject {
    Q_OBJECT
private slots:
    // The three ways a run can be asked to end: Esc, the panel's End button and closing the
    // window.
    void aDesktopAsksBeforeARunIsEndedAndTheRunGoesOn_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Esc") << 0;
        QTest::newRow("the panel's End") << 1;
        QTest::newRow("closing the window") << 2;
    }

    void aDesktopAsksBeforeARunIsEndedAndTheRunGoesOn()
    {
        QFETCH(int, how);
        ConsoleFixture f;
        f.console->Driver().SetPaced(true);
        f.console->show();
        f.console->EnterSimulator();
        QVERIFY(!f.console->StartForm().TimerActivity().isActive()); // a desktop never times out
        // ask is called twice: once to refuse the question and once to accept it.
        auto ask = [&] {
            switch (how) {
            case 0: Key(f, Qt::Key_Escape, kEsc); break;
            case 1: Click(f.console->Panel(), "btnKonec"); break;
            case 2: f.console->close(); break;
            }
        };
        F(f, 1);
        // QTRY_VERIFY polls, so the run is well under way before the question is asked.
        QTRY_VERIFY(f.sim->CasSimulace > 2);

        ask();
        QVERIFY(f.console->Question().isVisible());
        QCOMPARE(f.sim->GetRunState(), Simulator::RunState::Running); // not paused
        // The simulation time must go on more than 2 s past the time of asking, which shows the
        // question does not hold the run.
        const Real asked = f.sim->CasSimulace;
        QTRY_VERIFY(f.sim->CasSimulace > asked + 2);                 // and it goes on
        QVERIFY(f.console->isVisible());
        // Esc answers the question by keeping the run; the panel stays.
        Key(f, Qt::Key_Escape, kEsc); // keeps the run
        QVERIFY(!f.console->Question().isVisible());
        QVERIFY(f.sim->RunActive());
        QVERIFY(f.console->Panel().isVisible());

        ask();
        QVERIFY(f.console->Question().isVisible());
        // Return accepts. When the question came from closing the window, the console itself then
        // hides; otherwise the start form returns.
        Key(f, Qt::Key_Return, kReturn); // ends it
        QTRY_VERIFY(!f.sim->RunActive());
        QVERIFY(!f.console->Question().isVisible());
        if (how == 2)
            QTRY_VERIFY(!f.console->isVisible());
        else
            QVERIFY(f.console->StartForm().isVisible());
    }

    void theQuestionSpeaksTheChosenLanguage_data()
    {
        QTest::addColumn<int>("jazyk");
        QTest::addColumn<QString>("question");
        QTest::newRow("cs") << 0 << QStringLiteral("Ukončit běh simulace?");
        QTest::newRow("en") << 1 << QStringLiteral("End the run?");
        QTest::newRow("de") << 2 << QStringLiteral("Den Lauf beenden?");
    }

    void theQuestionSpeaksTheChosenLanguage()
    {
        QFETCH(int, jazyk);
        QFETCH(QString, question);
        ConsoleFixture f;
        // Jazyk 0, 1 and 2 stand for Czech, English and German, as the data rows pair them.
        f.sim->Jazyk = static_cast<std::uint8_t>(jazyk);
        f.console->LanguageChanged();
        // Ask is given an empty action; only the shown text is checked.
        f.console->Question().Ask([] {});
        const QList<QLabel*> labels = f.console->Question().findChildren<QLabel*>();
        // Passes if any label of the question carries the exact text.
        QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == question; }));
    }

    void aKioskEndsARunAtOnceAndTimesOut()
    {
        ConsoleFixture f;
        f.console->SetKiosk(true);
        f.console->show();
        f.console->EnterSimulator();
        // Unlike the desktop, the kiosk's inactivity timer runs at entry; Esc ends the run with no
        // question.
        QVERIFY(f.console->StartForm().TimerActivity().isActive());
        F(f, 1);
        QTRY_VERIFY(f.sim->CasSimulace > 2);
        Key(f, Qt::Key_Escape, kEsc);
        QVERIFY(!f.console->Question().isVisible());
        QTRY_VERIFY(!f.sim->RunActive());
        QVERIFY(f.console->StartForm().isVisible());
    }

    void theProtocolOfTheLastRunShowsAndSavesAfterItEnded()
    {
        ConsoleFixture f;
        f.console->show();
        f.console->EnterSimulator();
        // F3 is scheduled at 20 s before the run starts, so the first run ends there.
        f.At(20, [&] { F(f, 3); });
        F(f, 1);
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        // The protocol does not open by itself at a run's end; X with no run going shows it.
        QVERIFY(!f.console->Log().isVisible());

        Key(f, Qt::Key_X, kX, QStringLiteral("x")); // X with no run going
        QTRY_VERIFY(f.console->Log().isVisible());
        const QString shown = f.console->Log().Text();
        QVERIFY(shown.contains(QStringLiteral("Start běhu simulace")));
        QVERIFY(shown.contains(QStringLiteral("Konec běhu simulace")));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("protokol.txt"));
        QVERIFY(f.console->Log().SaveText(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The saved file is UTF-8 and holds the shown text plus one closing newline.
        QCOMPARE(QString::fromUtf8(file.readAll()), shown + QLatin1Char('\n')); // UTF-8, the lines as shown
        // Saving into a folder that does not exist must report failure.
        QVERIFY(!f.console->Log().SaveText(dir.filePath(QStringLiteral("missing/protokol.txt"))));

        // The next run starts a protocol of its own.
        f.At(3, [&] { F(f, 3); });
        F(f, 1);
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        QCOMPARE(f.console->Log().Text().count(QStringLiteral("Start běhu simulace")), 1);
    }

    void beforeTheFirstRunTheStartStateShowsAndTheMessageSaysHowToStart_data()
    {
        QTest::addColumn<int>("jazyk");
        QTest::addColumn<QString>("message");
        QTest::newRow("cs") << 0 << QStringLiteral("Běh spustíte klávesou F1 nebo tlačítkem Start.");
        QTest::newRow("en") << 1 << QStringLiteral("F1 or the Start button starts the run.");
        QTest::newRow("de") << 2 << QStringLiteral("F1 oder die Start-Taste startet den Lauf.");
    }

    void beforeTheFirstRunTheStartStateShowsAndTheMessageSaysHowToStart()
    {
        QFETCH(int, jazyk);
        QFETCH(QString, message);
        ConsoleFixture f;
        f.sim->Jazyk = static_cast<std::uint8_t>(jazyk);
        f.console->LanguageChanged();
        f.console->show();
        auto* power = f.console->Schema().findChild<QLabel*>(QStringLiteral("lblPRe"));
        QVERIFY(power);
        // Before EnterSimulator the power label is blank; after it the start state shows 3000 MW
        // and 4 running pumps.
        QVERIFY(power->text().isEmpty());
        f.console->EnterSimulator();
        QCOMPARE(f.console->Panel().MessageText(), message);
        QCOMPARE(power->text(), QStringLiteral("3000 MW"));
        auto* pumps = f.console->Schema().findChild<QLabel*>(QStringLiteral("lblnHCC"));
        QVERIFY(pumps);
        QCOMPARE(pumps->text(), QStringLiteral("4"));
        QVERIFY(!f.sim->RunActive());
    }

    void theLessonsOpenFromThePanelsMenu()
    {
        ConsoleFixture f;
        f.console->show();
        f.console->EnterSimulator();
        Click(f.console->Panel(), "btnInstructor");
        auto* menu = f.console->Panel().findChild<QMenu*>(QStringLiteral("InstructorMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        auto* lessons = menu->findChild<QAction*>(QStringLiteral("actLessons"));
        QVERIFY(lessons);
        // A menu action is not a widget, so the click goes to the menu at the centre of the
        // action's rectangle.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(lessons).center());
        QTRY_VERIFY(f.console->LessonPicker().isVisible());
    }

    // Going back to before a lesson's fault lets the fault come again, so
    // that the trainee can try once more.
    void aLessonsEventsComeAgainAfterTheRunWentBack()
    {
        QTemporaryDir dir;
        // The trip at 20 s comes before both the rewind point at 40 s and the rewind target of 10
        // s.
        const std::string path = WriteLesson(dir, "a.events", "20 1021\n"); // a pump trips at 20 s
        QTemporaryDir logs;
        ConsoleFixture f;
        f.console->show();
        f.console->Teacher().SetLogFolder(logs.path().toStdString());
        f.console->ChooseLesson(ReadLesson(path));
        f.console->EnterSimulator();
        int pumpsBefore = -1;
        int pumpsBack = -1;
        // At 40 s the trip has happened, so 3 pumps run. RewindTo(10) reports whether it went
        // back; if it did, 4 pumps run again. The F3 scheduled for 30 s falls on the rewound
        // timeline, after the trip at 20 s repeats.
        f.At(40, [&] {
            pumpsBefore = f.sim->CerpadlaHCC.PocetBezicich();
            if (f.console->Teacher().RewindTo(10))
                pumpsBack = f.sim->CerpadlaHCC.PocetBezicich();
            f.At(30, [&] { F(f, 3); });
        });
        F(f, 1);
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        QCOMPARE(pumpsBefore, 3);
        QCOMPARE(pumpsBack, 4);                          // back before the trip
        QCOMPARE(f.sim->CerpadlaHCC.PocetBezicich(), 3); // and the pump tripped again
        // Both command logs (before and after going back) hold the lesson's
        // trip, as commands the replay posts again.
        const QStringList runs = QDir(logs.path()).entryList({QStringLiteral("run-*.events")}, QDir::Files, QDir::Name);
        QCOMPARE(runs.size(), 2);
        for (const QString& run : runs) {
            QFile file(logs.filePath(run));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            QVERIFY2(QRegularExpression(QStringLiteral("\\n20[.][0-9]+ 1021 ")).match(text).hasMatch(), qPrintable(text));
        }
    }

    // Every shipped lesson's title shows whole on the panel in every
    // language, beside a whole message, neither over the other.
    void everyLessonsTitleShowsWholeOnThePanel()
    {
        const std::vector<Lesson> lessons = ReadLessonFolder(JADERNA_LESSONS_DIR);
        // At least six lessons are expected in the shipped folder.
        QVERIFY(lessons.size() >= 6);
        ConsoleFixture f;
        f.console->show();
        f.console->EnterSimulator();
        auto* title = f.console->Panel().findChild<QLabel*>(QStringLiteral("lblLesson"));
        auto* message = f.console->Panel().findChild<QLabel*>(QStringLiteral("lblMainMessage"));
        QVERIFY(title && message);
        // Every lesson is checked in all three languages. Each time the label must show the title
        // whole and the tooltip must end with it.
        for (std::uint8_t jazyk = 0; jazyk < 3; ++jazyk) {
            f.sim->JazykPredchozi = f.sim->Jazyk;
            f.sim->Jazyk = jazyk;
            f.console->LanguageChanged();
            // The longest cause of the limit system, with its heading.
            const QString zprava = QString::fromStdString(f.sim->LangStr(200) + " A: " + f.sim->LangStr(203));
            for (const Lesson& l : lessons) {
                f.console->ChooseLesson(l);
                const QString nazev = QString::fromStdString(l.Title(jazyk));
                QVERIFY2(jaderna::test::ShowsWhole(*title, nazev), qPrintable(nazev));
                QVERIFY(title->toolTip().endsWith(nazev));
                f.console->Panel().ShowMessage(zprava, 13);
                QVERIFY2(jaderna::test::ShowsWhole(*message, zprava), qPrintable(zprava + " / " + nazev));
                // The message must end left of where the title begins, so neither covers the
                // other.
                QVERIFY(message->geometry().right() < title->geometry().left());
            }
        }
    }

    void aLessonChosenInThePickerDrivesTheNextRunOnly()
    {
        QTemporaryDir dir;
        WriteLesson(dir, "a.events");
        ConsoleFixture f;
        // English is chosen so the picker shows the lesson's English title and paragraph.
        f.sim->Jazyk = 1;
        f.console->LanguageChanged();
        f.console->show();
        TLessonPicker& picker = f.console->LessonPicker();
        picker.SetFolder(dir.path().toStdString());
        Click(f.console->StartForm(), "btnLessons");
        QVERIFY(picker.isVisible());
        QCOMPARE(picker.List().count(), 1);
        QCOMPARE(picker.List().item(0)->text(), QStringLiteral("One pump"));
        QCOMPARE(picker.Paragraph(), QStringLiteral("The paragraph."));
        // Return in the list uses the highlighted lesson and closes the picker.
        Key(picker.List(), Qt::Key_Return, kReturn);
        QVERIFY(!picker.isVisible());
        QCOMPARE(f.console->Panel().LessonTitle(), QStringLiteral("One pump"));

        f.console->EnterSimulator();
        // F3 at 8 s ends the run after the lesson's trip at 3 s.
        f.At(8, [&] { F(f, 3); });
        F(f, 1);
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        const QString protocol = f.console->Log().Text();
        QVERIFY2(protocol.contains(QStringLiteral("Lesson: One pump")), qPrintable(protocol));
        QCOMPARE(f.sim->CerpadlaHCC.PocetBezicich(), 3); // the lesson's pump tripped
        QVERIFY2(protocol.contains(QStringLiteral("LS: A")), qPrintable(protocol));
        // After its run the lesson is dropped: the panel title empties, and the next run has 4
        // pumps and no lesson line.
        QCOMPARE(f.console->Panel().LessonTitle(), QString()); // the lesson lasted its run

        // The next run is an ordinary one.
        f.At(8, [&] { F(f, 3); });
        F(f, 1);
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        QCOMPARE(f.sim->CerpadlaHCC.PocetBezicich(), 4);
        QVERIFY(!f.console->Log().Text().contains(QStringLiteral("Lesson:")));
    }

    void aLessonFileWithABadLineIsRefusedWithFileAndLine()
    {
        QTemporaryDir dir;
        const std::string bad = WriteLesson(dir, "bad.events", "3 1021\n5 pump\n");
        ConsoleFixture f;
        f.console->show();
        TLessonPicker& picker = f.console->LessonPicker();
        picker.SetFolder(dir.path().toStdString()); // the folder leaves it out
        f.console->ShowLessonPicker();
        QCOMPARE(picker.List().count(), 0);
        // Opening the file directly is refused too: the list stays empty, the error names file and
        // line, and no lesson is chosen.
        picker.OpenFile(QString::fromStdString(bad));
        QCOMPARE(picker.List().count(), 0);
        QVERIFY2(picker.Error().contains(QString::fromStdString(bad + ":8:")), qPrintable(picker.Error()));
        QVERIFY(!f.console->ChosenLesson());

        // A good file then clears the error and, once used, gives a lesson with its one event.
        picker.OpenFile(QString::fromStdString(WriteLesson(dir, "good.lesson")));
        QCOMPARE(picker.List().count(), 1);
        QVERIFY(picker.Error().isEmpty());
        Click(picker, "btnUseLesson");
        QVERIFY(f.console->ChosenLesson());
        QCOMPARE(f.console->ChosenLesson()->events.size(), 1u);
    }

    void aLessonStartsFromItsSituationAndOpensItsHelpPage()
    {
        QTemporaryDir dir;
        ConsoleFixture f;
        // The situation is taken 40 s into a run of this fixture and saved beside the lesson that
        // names it.
        f.RunFor(40); // a situation of 40 s into a run
        WriteSituationFile(dir.filePath(QStringLiteral("hot.situation")).toStdString(), f.sim->GetSituation(), "test");
        // The event at 20 s belongs to the run before the situation: skipped.
        WriteLesson(dir, "hot.events", "# situation: hot.situation\n# help: lesson-hcc-one.html\n20 1021\n45 1021\n");
        f.sim->Jazyk = 1;
        f.console->LanguageChanged();
        f.console->show();
        f.console->Help().SetHelpRoot(JADERNA_HELP_DIR);
        TLessonPicker& picker = f.console->LessonPicker();
        picker.SetFolder(dir.path().toStdString());
        f.console->ShowLessonPicker();
        QCOMPARE(picker.List().count(), 1);
        // The lesson's help line opens that page from the English folder, since Jazyk is 1.
        Click(picker, "btnLessonHelp");
        QVERIFY(f.console->Help().isVisible());
        QCOMPARE(f.console->Help().CurrentPage().fileName(), QStringLiteral("lesson-hcc-one.html"));
        QVERIFY(f.console->Help().CurrentPage().path().contains(QStringLiteral("/en/")));
        f.console->Help().CloseHelp();
        Click(picker, "btnUseLesson");

        f.console->EnterSimulator();
        Real first = -1;
        // The first scheduled callback records where the run began; from the situation, that is at
        // least 40 s.
        f.At(0, [&] { first = f.sim->CasSimulace; });
        f.At(50, [&] { F(f, 3); });
        F(f, 1);
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        QVERIFY2(first >= 40, qPrintable(QString::number(double(first))));
        // The 20-s trip lies before the situation and is skipped; only the 45-s trip acts, leaving
        // 3 pumps.
        QCOMPARE(f.sim->CerpadlaHCC.PocetBezicich(), 3); // the 45-s event only
    }

    void aGraphWindowShowsTheWholeRunAndMovesBackThroughIt()
    {
        ConsoleFixture f;
        f.console->show();
        f.console->EnterSimulator();
        // About one sample per second is expected: at least 990 for 1000 s.
        f.RunFor(1000);
        const TGrafData& data = f.console->GrafData();
        QVERIFY(data.PocetVzorkuBehu() >= 990);
        f.console->ShowNextGraph();
        TGrafForm& okno = *f.console->Grafy().Okno(1);
        QVERIFY(okno.isVisible());
        // A newly shown window starts on the latest-time view, with its right edge at or past the
        // newest sample.
        QCOMPARE(okno.AktualniPohled(), TGrafForm::Pohled::Posledni);
        const double newest = data.CasVzorku(data.PocetVzorkuBehu() - 1);
        QVERIFY(okno.CasVpravo() >= newest);

        Click(okno, "btnWholeRun");
        QCOMPARE(okno.AktualniPohled(), TGrafForm::Pohled::CelyBeh);
        QVERIFY(okno.CasVlevo() <= 1);
        QVERIFY(okno.CasVpravo() >= newest);

        // The wheel over the plot: the 420 s around the second pointed at.
        const QPoint stred(400, 250);
        // A wheel event with an angle delta of 120 (one notch) over the plot zooms to a 420-s
        // span.
        QWheelEvent wheel(stred, okno.mapToGlobal(stred), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&okno, &wheel);
        QCOMPARE(okno.AktualniPohled(), TGrafForm::Pohled::Zpet);
        QCOMPARE(okno.CasVpravo() - okno.CasVlevo(), 420.0);
        const double end = okno.CasVpravo();
        // A second notch at that span moves the view 60 s back.
        QApplication::sendEvent(&okno, &wheel); // a notch away: a minute back
        QCOMPARE(okno.CasVpravo(), end - 60);

        // Dragging the plot to the right shows earlier seconds.
        QTest::mousePress(&okno, Qt::LeftButton, {}, stred);
        QTest::mouseMove(&okno, stred + QPoint(100, 0));
        QTest::mouseRelease(&okno, Qt::LeftButton, {}, stred + QPoint(100, 0));
        QCOMPARE(okno.CasVpravo(), end - 160);

        // The shown 420 s export as such; on request the whole run.
        QTemporaryDir dir;
        // Counts newline characters in the file, or gives −1 if it cannot be opened.
        auto lines = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : -1;
        };
        // The shown-view export has one line per sample inside the view edges plus one more line.
        // Passing true exports every sample of the run, likewise with one extra line.
        QVERIFY(okno.UlozData(dir.filePath(QStringLiteral("shown.csv"))));
        qsizetype inView = 0;
        for (std::size_t i = 0; i < data.PocetVzorkuBehu(); ++i)
            inView += data.CasVzorku(i) >= okno.CasVlevo() && data.CasVzorku(i) <= okno.CasVpravo();
        QVERIFY(inView >= 400);
        QCOMPARE(lines(dir.filePath(QStringLiteral("shown.csv"))), inView + 1);
        QVERIFY(okno.UlozData(dir.filePath(QStringLiteral("run.csv")), true));
        QCOMPARE(lines(dir.filePath(QStringLiteral("run.csv"))), qsizetype(data.PocetVzorkuBehu() + 1));

        // Home moves the left edge to the first sample's time rounded down; End returns to the
        // latest view.
        Key(okno, Qt::Key_Home, 110);
        QCOMPARE(okno.CasVlevo(), std::floor(data.CasVzorku(0)));
        Key(okno, Qt::Key_End, 115);
        QCOMPARE(okno.AktualniPohled(), TGrafForm::Pohled::Posledni);

    }

    void aRunThatGoesBackCutsTheWholeRunBackInEveryView()
    {
        ConsoleFixture f;
        f.console->show();
        f.console->EnterSimulator();
        f.console->ShowNextGraph();
        TGrafForm& okno = *f.console->Grafy().Okno(1);
        const TGrafData& data = f.console->GrafData();
        std::optional<Real> back;
        double newestAfter = -1;
        // At 700 s the whole-run view is chosen, the run is rewound to 300 s, the newest sample is
        // noted and the run is stopped.
        f.At(700, [&] {
            Click(okno, "btnWholeRun");
            back = f.sim->RewindTo(300);
            newestAfter = data.CasVzorku(data.PocetVzorkuBehu() - 1);
            f.sim->Stop();
        });
        f.sim->Start();
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        // The rewind must land at or before 300 s and cut the run's samples to match. The
        // whole-run view must keep its mode and shrink its right edge to at most 420.
        QVERIFY(back && *back <= 300);
        QVERIFY2(newestAfter <= 300, qPrintable(QString::number(newestAfter)));
        QVERIFY(okno.CasVpravo() <= 420);
        QCOMPARE(okno.AktualniPohled(), TGrafForm::Pohled::CelyBeh);
        // After the 420-s view is chosen, its left edge must match the start of the data's period.
        Click(okno, "btnLast420");
        QVERIFY(data.IndexGrafu() > 0);
        QCOMPARE(okno.CasVlevo(), data.PocatekPeriody());
    }
};

QTEST_MAIN(TestLessons)
#include "test_lessons.moc"
