// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The start screen: language choice, its keys, START, and the three timers
// it owns for the whole console.

#include "ConsoleFixture.h"

#include "control/KodyUdalosti.h"
#include "console/MluveneZpravy.h"
#include "core/jestring.h"
#include "ui/protocol/JeLogForm.h"
#include "ui/widgets/OvalBtn.h"
#include "ui/scheme/fposoto.h"
#include "ui/start/je_start.h"
#include "ui/panel/je_tool.h"

#include <QAbstractButton>
#include <QLabel>
#include <QCursor>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace jaderna;
using jaderna::test::ConsoleFixture;
using Messages = std::vector<std::pair<std::int32_t, std::uint16_t>>;

// Registers std::vector<int> with the meta-type system so it can serve as a QTest data column read
// back with QFETCH; without it, addColumn<std::vector<int>> would not compile.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Empty stand-ins of the recordings of the given languages and the jingle.
void Nahravky(const QString& folder, std::initializer_list<std::uint8_t> jazyky)
{
    // Opening a file for writing creates it empty, and the temporary QFile closes it at the end of
    // the statement. Calling this again for the same folder recreates the jingle, which stays
    // empty.
    QFile(QDir(folder).filePath(QString::fromLatin1(kZvukJingle))).open(QIODevice::WriteOnly);
    // Each language gets one empty file for every spoken-message id, named by SoundFileOfMessage,
    // so the folder looks as if that language's full set of recordings were present.
    for (std::uint8_t jazyk : jazyky)
        for (std::uint16_t id : IdsMluvenychZprav())
            QFile(QDir(folder).filePath(QString::fromStdString(SoundFileOfMessage(jazyk, id))))
                .open(QIODevice::WriteOnly);
}

// Looks the button up by object name anywhere under the start form. A missing name calls qFatal,
// which aborts the whole test run rather than failing one test, so renaming a button stops every
// test.
QAbstractButton* Button(ConsoleFixture& f, const char* name)
{
    auto* b = f.console->StartForm().findChild<QAbstractButton*>(QLatin1String(name));
    if (!b)
        qFatal("no button %s on the start screen", name);
    return b;
}

// Clicks at the button's own centre, so the press always lands inside it whatever its size.
void Click(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
}

// Which flag is down, by language.
int FlagDown(ConsoleFixture& f)
{
    // Maps each flag's object name to its language number: Czech 0, English 1, German 2. On screen
    // the order from left to right is Czech, German, English, so screen position and number
    // differ.
    const std::pair<const char*, int> flags[] = {
        {"btnLangCzech", 0}, {"btnLangEnglish", 1}, {"btnLangGerman", 2}};
    // Returns -1 when no flag is checked and -2 when two are. Neither is a language number, so a
    // QCOMPARE against a language fails in both cases.
    int down = -1;
    for (const auto& [name, jazyk] : flags) {
        if (Button(f, name)->isChecked()) {
            if (down != -1)
                return -2; // two flags down
            down = jazyk;
        }
    }
    return down;
}

} // namespace

class TestStartForm : public QObject {
    Q_OBJECT
private slots:
    // Each row lists the language expected after each of three clicks, starting from Czech (0).
    // Left: Czech wraps to English (1), then German (2), then Czech (0). Right: German (2),
    // English (1), then wraps to Czech (0).
    void theArrowsWalkTheFlagsAroundWithWrapping_data()
    {
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<std::vector<int>>("jazyky");
        // Flags from left to right: Czech, German, English.
        QTest::newRow("left: Czech, English, German, Czech")
            << "btnLangLeft" << std::vector<int>{1, 2, 0};
        QTest::newRow("right: Czech, German, English, Czech")
            << "btnLangRight" << std::vector<int>{2, 1, 0};
    }
    void theArrowsWalkTheFlagsAroundWithWrapping()
    {
        QFETCH(QString, arrow);
        QFETCH(std::vector<int>, jazyky);
        ConsoleFixture f;
        QSignalSpy changed(&f.console->StartForm(), &TStartForm::languageChanged);
        int before = f.sim->Jazyk;
        // Every click is checked four ways: the new language, the previous language equals the one
        // before this click, exactly that flag is down, and the signal count has grown by exactly
        // one.
        for (std::size_t i = 0; i < jazyky.size(); ++i) {
            Click(Button(f, arrow.toLatin1().constData()));
            QCOMPARE(int(f.sim->Jazyk), jazyky[i]);
            QCOMPARE(int(f.sim->JazykPredchozi), before);
            QCOMPARE(FlagDown(f), jazyky[i]);
            QCOMPARE(changed.count(), int(i) + 1);
            before = jazyky[i];
        }
    }

    void aFlagSetsTheLanguageTheHelpSetAndTheSound_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("jazyk");
        QTest::addColumn<QString>("helpFile");
        QTest::addColumn<QString>("helpFolder");
        QTest::addColumn<bool>("sound");
        // The sound folder of the test holds the Czech and the German
        // recordings, not the English ones.
        QTest::newRow("English") << "btnLangEnglish" << 1 << "JeHelpA" << "en" << false;
        QTest::newRow("German") << "btnLangGerman" << 2 << "JeHelpD" << "de" << true;
    }
    void aFlagSetsTheLanguageTheHelpSetAndTheSound()
    {
        QFETCH(QString, flag);
        QFETCH(int, jazyk);
        QFETCH(QString, helpFile);
        QFETCH(QString, helpFolder);
        QFETCH(bool, sound);
        ConsoleFixture f;
        // The QTemporaryDir deletes its folder when the test returns, so each row starts with
        // fresh, empty recordings.
        const QTemporaryDir wav;
        Nahravky(wav.path(), {0, 2});
        f.sim->SetSoundDirectory(wav.path().toStdString());
        TStartForm& start = f.console->StartForm();
        QSignalSpy changed(&start, &TStartForm::languageChanged);
        Click(Button(f, flag.toLatin1().constData()));
        QCOMPARE(int(f.sim->Jazyk), jazyk);
        QCOMPARE(changed.count(), 1);
        // HelpFile() returns a file name (soubor) and a folder (slozka). Both must follow the
        // language.
        QCOMPARE(QString(start.HelpFile().soubor), helpFile);
        QCOMPARE(QString(start.HelpFile().slozka), helpFolder);
        QCOMPARE(f.sim->ZvukZapnut, sound);
        // Back to Czech: the Czech help and the sound (its recordings are there).
        Click(Button(f, "btnLangCzech"));
        QCOMPARE(int(f.sim->Jazyk), 0);
        QCOMPARE(QString(start.HelpFile().soubor), QStringLiteral("JeHelp"));
        QCOMPARE(QString(start.HelpFile().slozka), QStringLiteral("cs"));
        QVERIFY(f.sim->ZvukZapnut);
        QCOMPARE(changed.count(), 2);
    }

    // Only the start language's own recordings decide the sound. For example, English with
    // recordings {0, 2} gives false, although two other languages are recorded.
    void theStartLanguagesRecordingsDecideTheSoundFromTheStart_data()
    {
        QTest::addColumn<int>("jazyk");
        QTest::addColumn<std::vector<int>>("recorded");
        QTest::addColumn<bool>("sound");
        QTest::newRow("Czech, recorded") << 0 << std::vector<int>{0, 1, 2} << true;
        QTest::newRow("English, recorded") << 1 << std::vector<int>{1} << true;
        QTest::newRow("German, recorded") << 2 << std::vector<int>{0, 2} << true;
        QTest::newRow("English, not recorded") << 1 << std::vector<int>{0, 2} << false;
        QTest::newRow("Czech, not recorded") << 0 << std::vector<int>{1} << false;
    }
    void theStartLanguagesRecordingsDecideTheSoundFromTheStart()
    {
        QFETCH(int, jazyk);
        QFETCH(std::vector<int>, recorded);
        QFETCH(bool, sound);
        const QTemporaryDir wav;
        // Nahravky runs once per language. Each call rewrites the same empty jingle, which is
        // harmless.
        for (int j : recorded)
            Nahravky(wav.path(), {static_cast<std::uint8_t>(j)});
        // As the program starts with --lang: the language is set before the
        // console exists, and no flag is clicked.
        Simulator sim;
        // Setting the previous language equal to the current one mirrors a start with no language
        // change. The Simulator is declared before the Console, so it is destroyed after it.
        sim.Jazyk = static_cast<std::uint8_t>(jazyk);
        sim.JazykPredchozi = sim.Jazyk;
        sim.SetSoundDirectory(wav.path().toStdString());
        Console console(sim);
        // The sound state is read right after the Console is built, before any flag or key, so the
        // decision must happen during construction.
        QCOMPARE(sim.ZvukZapnut, sound);
        console.EnterSimulator();
        auto* loudspeaker = console.Panel().findChild<QLabel*>("ImgSound");
        QVERIFY(loudspeaker);
        // isVisibleTo the panel checks the loudspeaker's own visibility, independent of whether
        // the top-level window is shown.
        QCOMPARE(loudspeaker->isVisibleTo(&console.Panel()), sound);
    }

    void everyWindowReadsItsTextsAgainWhenTheLanguageChanged()
    {
        ConsoleFixture f;
        Click(Button(f, "btnLangEnglish"));
        // Forcing an update and processing events lets any queued retranslation reach the protocol
        // window's labels before they are read.
        f.console->Log().update();
        QCoreApplication::processEvents();
        // The protocol window's title follows the language.
        QVERIFY(f.console->Log().findChildren<QLabel*>().size() > 0);
        bool english = false;
        // Any label may carry the text, so every label is compared with LangStr(1, 13), the
        // English string at that index.
        for (QLabel* l : f.console->Log().findChildren<QLabel*>())
            english = english || l->text() == QString::fromStdString(LangStr(1, 13));
        QVERIFY(english);
        // The flags' hints are in English now.
        QCOMPARE(Button(f, "btnLangGerman")->toolTip(), QStringLiteral("German"));
    }

    void choosingTheChosenLanguageRepaintsNothing()
    {
        ConsoleFixture f;
        TStartForm& start = f.console->StartForm();
        Click(Button(f, "btnLangGerman"));
        // Sound is forced on after the first click, and the spy is created only now, so any work
        // repeated by the second click on the same flag would show up here.
        f.sim->ZvukZapnut = true; // stays as it is: nothing follows
        QSignalSpy changed(&start, &TStartForm::languageChanged);
        Click(Button(f, "btnLangGerman"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(int(f.sim->Jazyk), 2);
        QCOMPARE(int(f.sim->JazykPredchozi), 2);
        QCOMPARE(FlagDown(f), 2);
        QCOMPARE(QString(start.HelpFile().soubor), QStringLiteral("JeHelpD"));
        QVERIFY(f.sim->ZvukZapnut);
    }

    void theStartLanguageIsTheOneDown()
    {
        // A language chosen before the console exists (--lang): its flag is
        // down and its help set is in place.
        auto sim = std::make_unique<Simulator>();
        sim->Jazyk = 2;
        sim->JazykPredchozi = 2;
        Console console(*sim);
        auto* german = console.StartForm().findChild<QAbstractButton*>(QStringLiteral("btnLangGerman"));
        QVERIFY(german && german->isChecked());
        QCOMPARE(QString(console.StartForm().HelpFile().soubor), QStringLiteral("JeHelpD"));
    }

    void enterEntersTheSimulatorWithoutARun_data()
    {
        QTest::addColumn<int>("jazyk");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("kiosk");
        // Both Return and Enter are accepted, on the kiosk and on the desktop, in each language.
        QTest::newRow("Czech, Return, desktop") << 0 << int(Qt::Key_Return) << false;
        QTest::newRow("English, Enter, kiosk") << 1 << int(Qt::Key_Enter) << true;
        QTest::newRow("German, Return, kiosk") << 2 << int(Qt::Key_Return) << true;
    }
    void enterEntersTheSimulatorWithoutARun()
    {
        QFETCH(int, jazyk);
        QFETCH(int, key);
        QFETCH(bool, kiosk);
        ConsoleFixture f;
        f.console->SetKiosk(kiosk);
        f.console->show();
        TStartForm& start = f.console->StartForm();
        start.ChooseLanguage(static_cast<std::uint8_t>(jazyk));
        // Both scroll positions start at 500 so that the reset to 0 on entering is visible.
        f.console->Panel().SetScrollPosition(500);
        f.console->Schema().SetScrollPosition(500);
        // The inactivity timer must be idle on the start screen and start only on entry.
        QVERIFY(!start.TimerActivity().isActive());
        QTest::keyClick(&start, Qt::Key(key));
        QVERIFY(f.console->Panel().isVisible());
        QVERIFY(f.console->Schema().isVisible());
        QVERIFY(!start.isVisible());
        QVERIFY(!f.sim->RunActive());
        QCOMPARE(f.console->Schema().ScrollPosition(), 0);
        QCOMPARE(f.console->Panel().ScrollPosition(), 0);
        QCOMPARE(start.TimerActivity().isActive(), kiosk); // only the kiosk times out
        // The link receives {0, 0} and then {5, 201 + language}. For German (2) that is {5, 203}.
        QCOMPARE(f.link.messages, (Messages{{0, 0}, {5, std::uint16_t(201 + jazyk)}}));
    }

    void theStartButtonEntersTheSimulator()
    {
        ConsoleFixture f;
        f.console->show();
        auto* start = Button(f, "btnStart");
        // START keeps the designed 80×80 square at (360, 500).
        QCOMPARE(start->geometry(), QRect(360, 500, 80, 80));
        Click(start);
        QVERIFY(f.console->Panel().isVisible());
        QVERIFY(!f.console->StartForm().isVisible());
        // Without a language choice the language is Czech (0), so the second message carries 201.
        QCOMPARE(f.link.messages, (Messages{{0, 0}, {5, 201}}));
    }

    void ctrlCClosesTheProgram()
    {
        ConsoleFixture f;
        f.console->show();
        // Pauza is set beforehand so that clearing it on Ctrl+C is observable.
        f.sim->Pauza = true;
        QTest::keyClick(&f.console->StartForm(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!f.console->isVisible());
        QVERIFY(!f.sim->Pauza);
    }

    void otherKeysDoNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Plain C and Shift+C must not close; only Control with C does. Ctrl+X, and the Left key,
        // which does not move the flags, also do nothing.
        QTest::newRow("C") << int(Qt::Key_C) << int(Qt::NoModifier);
        QTest::newRow("Shift+C") << int(Qt::Key_C) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier);
        QTest::newRow("F11") << int(Qt::Key_F11) << int(Qt::NoModifier);
        QTest::newRow("Left") << int(Qt::Key_Left) << int(Qt::NoModifier);
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
        QTest::newRow("S") << int(Qt::Key_S) << int(Qt::NoModifier);
    }
    void otherKeysDoNothing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ConsoleFixture f;
        f.console->show();
        TStartForm& start = f.console->StartForm();
        QTest::keyClick(&start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(f.console->isVisible());
        QVERIFY(start.isVisible());
        QVERIFY(!f.console->Panel().isVisible());
        // An empty message list proves no key reached the link. A language still at 0 proves no
        // key changed it.
        QVERIFY(f.link.messages.empty());
        QCOMPARE(int(f.sim->Jazyk), 0);
        QVERIFY(!f.sim->RunActive());
    }

    void theLayoutIsAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("shown");
        // The flags are 40 wide at a 44-pixel pitch from x = 40. The arrows sit above them, over
        // the leftmost and rightmost flags.
        QTest::newRow("START") << "btnStart" << QRect(360, 500, 80, 80) << true;
        QTest::newRow("Czech") << "btnLangCzech" << QRect(40, 536, 40, 32) << true;
        QTest::newRow("German") << "btnLangGerman" << QRect(84, 536, 40, 32) << true;
        QTest::newRow("English") << "btnLangEnglish" << QRect(128, 536, 40, 32) << true;
        QTest::newRow("left arrow") << "btnLangLeft" << QRect(40, 512, 23, 22) << true;
        QTest::newRow("right arrow") << "btnLangRight" << QRect(145, 512, 23, 22) << true;
        // Close exists with its geometry but is not shown.
        QTest::newRow("Close") << "btnClose" << QRect(475, 550, 75, 25) << false;
    }
    void theLayoutIsAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(bool, shown);
        ConsoleFixture f;
        f.console->show();
        QAbstractButton* b = Button(f, name.toLatin1().constData());
        QCOMPARE(b->geometry(), geometry);
        // isVisible is meaningful only because the console was shown before the lookup.
        QCOMPARE(b->isVisible(), shown);
    }

    void theStartButtonIsGreenWithAYellowCaption()
    {
        ConsoleFixture f;
        auto* start = f.console->StartForm().findChild<TOvalButton*>(QStringLiteral("btnStart"));
        QVERIFY(start);
        QCOMPARE(start->text(), QStringLiteral("START"));
        // START must be an oval button drawn in green (0, 128, 0) with a bold 13-pixel caption.
        QCOMPARE(start->Color(), QColor(0, 128, 0));
        QVERIFY(start->font().bold());
        QCOMPARE(start->font().pixelSize(), 13);
    }

    void theLinkButtonAsksForTheLinkWindow()
    {
        ConsoleFixture f;
        f.console->show();
        QSignalSpy asked(&f.console->StartForm(), &TStartForm::linkWindowRequested);
        Click(Button(f, "btnLink"));
        // One click must give exactly one request for the link window.
        QCOMPARE(asked.count(), 1);
    }

    void theTimersAreAsDesigned()
    {
        ConsoleFixture f;
        TStartForm& start = f.console->StartForm();
        // The intervals are in milliseconds: 100 ms animation, 600000 ms (ten minutes) of
        // inactivity, 10000 ms (ten seconds) for the foreground.
        QCOMPARE(start.TimerAnim().interval(), 100);
        QCOMPARE(start.TimerActivity().interval(), 600000);
        QCOMPARE(start.TimerForeground().interval(), 10000);
        QVERIFY(!start.TimerAnim().isActive());
        QVERIFY(!start.TimerActivity().isActive());
        // The foreground keeper runs on the classroom computer only.
        QVERIFY(!start.TimerForeground().isActive());
        // SetKiosk both starts and stops the foreground timer, so it can be toggled at runtime.
        start.SetKiosk(true);
        QVERIFY(start.TimerForeground().isActive());
        start.SetKiosk(false);
        QVERIFY(!start.TimerForeground().isActive());
    }

    void theKioskParksThePointerWhenTheStartScreenIsShown_data()
    {
        QTest::addColumn<bool>("kiosk");
        QTest::newRow("kiosk") << true;
        QTest::newRow("desktop window") << false;
    }
    void theKioskParksThePointerWhenTheStartScreenIsShown()
    {
        QFETCH(bool, kiosk);
        ConsoleFixture f;
        TStartForm& start = f.console->StartForm();
        // The kiosk flag is set before showing. The pointer is moved while the simulator is up,
        // then End returns to the start screen.
        start.SetKiosk(kiosk);
        f.console->show();
        f.console->EnterSimulator();
        const QPoint elsewhere(100, 100);
        QCursor::setPos(elsewhere);
        f.console->End();
        QVERIFY(start.isVisible());
        const QPoint corner = f.console->screen()->geometry().bottomRight();
        // Only the kiosk moves the pointer, to the bottom-right corner of the screen's geometry.
        // The desktop leaves it where it was.
        QCOMPARE(QCursor::pos(), kiosk ? corner : elsewhere);
    }

    void inactivityDuringARunStopsItAndBringsBackTheStartScreen()
    {
        ConsoleFixture f;
        f.console->SetKiosk(true); // the unattended classroom computer times out
        f.console->show();
        f.console->EnterSimulator();
        QTimer& activity = f.console->StartForm().TimerActivity();
        activity.setInterval(20); // ten minutes, shortened
        activity.start();
        // Clearing the messages leaves only those produced during the run for the order check
        // below.
        f.link.messages.clear();
        constexpr Real kPojistka = 36000; // the run would go on this long
        // This backstop stops the run if the timeout never fires. A final simulation time below
        // kPojistka proves the timeout ended the run.
        f.At(kPojistka, [&] { f.sim->Stop(); });
        f.StartAndWait();
        QVERIFY(!f.sim->RunActive());
        QVERIFY(f.sim->CasSimulace < kPojistka);
        QVERIFY(f.console->StartForm().isVisible());
        QVERIFY(!f.console->Panel().isVisible());
        QVERIFY(!f.console->Schema().isVisible());
        // The expected log text is Czech because no other language was chosen.
        QVERIFY(f.console->Log().Text().contains(QStringLiteral("Konec běhu simulace")));
        // End told the slave; the run's end followed.
        const auto konecObrazovky = std::find(f.link.messages.begin(), f.link.messages.end(),
                                              std::pair<std::int32_t, std::uint16_t>{1, 0});
        QVERIFY(konecObrazovky != f.link.messages.end());
        QVERIFY(std::find(konecObrazovky, f.link.messages.end(),
                          std::pair<std::int32_t, std::uint16_t>{4, 0}) != f.link.messages.end());
        // End does not stop the timeout.
        QVERIFY(activity.isActive());
    }

    void aCarriedOutEventRestartsTheTimeout_data()
    {
        QTest::addColumn<bool>("event");
        QTest::newRow("an event carried out") << true;
        QTest::newRow("no event") << false;
    }
    void aCarriedOutEventRestartsTheTimeout()
    {
        QFETCH(bool, event);
        ConsoleFixture f;
        f.console->SetKiosk(true);
        f.console->EnterSimulator();
        QTimer& activity = f.console->StartForm().TimerActivity();
        // The starting value is the opposite of the expected result, so the test fails if the
        // callback at time 4 never runs.
        bool activeAfter = !event;
        f.At(2, [&] {
            // The timer is stopped first, so only the posted command can make it active again by
            // time 4.
            activity.stop();
            if (event)
                f.sim->PostCommand(kZobrazProtokol);
        });
        f.At(4, [&] {
            activeAfter = activity.isActive();
            f.sim->Stop();
        });
        f.StartAndWait();
        QCOMPARE(activeAfter, event);
    }
};

// QTEST_MAIN supplies main and the application object. The moc include below builds the Q_OBJECT
// class defined in this file.
QTEST_MAIN(TestStartForm)
#include "test_start.moc"
