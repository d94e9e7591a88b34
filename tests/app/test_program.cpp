// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The windowed program's pieces: the splash over the creation of the
// windows, the main window (closing, signals, the screen check, the kiosk),
// one copy per user, and scripted runs.

#include "app/HlavniOkno.h"
#include "app/JedinaInstance.h"
#include "app/Napovedy.h"
#include "app/SignalyUkonceni.h"
#include "app/SkriptBehu.h"
#include "app/jesplash.h"
#include "control/RunOutput.h"
#include "core/Simulator.h"
#include "core/fjelog.h"
#include "core/jestring.h"
#include "ui/widgets/EndQuestion.h"
#include "ui/scheme/fposoto.h"
#include "ui/graphs/Graf_f.h"
#include "ui/protocol/JeLogForm.h"
#include "ui/start/je_start.h"
#include "ui/widgets/Barvy.h"
#include "ui/panel/je_tool.h"
#include "ui/ConsoleFixture.h"

#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QStyle>
#include <QToolTip>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <future>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace jaderna;
using jaderna::test::RecordingLink;

namespace {

// Answers the next modal box with OK and hands over its title and text.
void AnswerTheNextBox(QString* title, QString* text)
{
    // A zero timer runs once the caller has entered the box's modal loop; until a box is active it
    // tries again on each turn. The two pointers must outlive the answer.
    QTimer::singleShot(0, [title, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            AnswerTheNextBox(title, text); // not up yet
            return;
        }
        *title = box->windowTitle();
        *text = box->text();
        // accept() closes the box as OK would.
        box->accept();
    });
}

// A simulator with the program's main window around it, unpaced.
struct Program {
    // The window is built from *sim before the link is set on the simulator.
    explicit Program(bool kiosk = false)
    {
        okno = std::make_unique<HlavniOkno>(*sim, kiosk);
        okno->Konzole().Driver().SetPaced(false);
        sim->SetLink(link);
    }
    Console& console() { return okno->Konzole(); }
    // Starts a run and returns when it has ended.
    void StartAndWait()
    {
        sim->Start();
        jaderna::test::WaitForRunEnd(console(), *sim);
    }
    // Calls `action` once a run has reached `seconds`.
    void At(Real seconds, std::function<void()> action)
    {
        jaderna::test::AtSimulatedTime(okno.get(), *sim, seconds, std::move(action));
    }

    // Declared before okno, so the simulator is constructed first and destroyed last, after the
    // window that refers to it.
    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
    RecordingLink link;
    std::unique_ptr<HlavniOkno> okno;
};

} // namespace

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void theSplashFollowsTheCreationOfTheWindows()
    {
        TfrmSplash splash;
        // The splash has a fixed size and starts with an empty bar.
        QCOMPARE(splash.size(), QSize(392, 273));
        QCOMPARE(splash.Position(), 0);
        // The Czech start text becomes the prefix of every progress text below.
        const QString s = QString::fromStdString(LangStr(0, 8));
        QCOMPARE(s, QStringLiteral("Start aplikace ..."));
        splash.SetText(s);
        splash.ShowNow();

        QSignalSpy zmeny(&splash, &TfrmSplash::zmena);
        // PrubehStartu moves the splash on as each window name is reported.
        PrubehStartu prubeh(splash);
        QStringList poradi;
        QList<QPair<QString, int>> predOknem;
        auto sim = std::make_unique<Simulator>();
        // The console calls this with each window's name as it creates it, and with "" once all
        // exist.
        Console console(*sim, nullptr, [&](const char* okno) {
            prubeh(okno);
            poradi << QString::fromLatin1(okno);
            // The bar is read after prubeh has handled the name.
            predOknem << qMakePair(QString::fromLatin1(okno), splash.Position());
        });

        // The windows in the start-up order, "" once all exist.
        QCOMPARE(poradi, (QStringList{"StartForm", "Buble", "F_JE_Tool", "JeLogForm", "FormPOSOTO",
                                      "FJE_Comm", ""}));
        // The bar before each window: 60 before the panel, 65 before the
        // protocol window, 70 before the scheme, 90 before the link window,
        // 100 at the end.
        const QList<QPair<QString, int>> expected{{"StartForm", 0}, {"Buble", 0},   {"F_JE_Tool", 60},
                                                  {"JeLogForm", 65}, {"FormPOSOTO", 70},
                                                  {"FJE_Comm", 90},  {"", 100}};
        // The pairs are compared in order, so both the order of creation and the positions are
        // checked.
        QCOMPARE(predOknem, expected);
        // Each text at the bar's position when it was shown.
        QList<QPair<QString, int>> texty;
        QString posledni;
        for (const QList<QVariant>& z : zmeny) {
            // Argument 0 of zmena is the position and argument 1 is the text; only changes of text
            // count, with the prefix and one blank cut off, so "Start aplikace ... JeLogForm"
            // gives "JeLogForm".
            const QString text = z.at(1).toString();
            if (text != posledni)
                texty << qMakePair(text.mid(s.size() + 1), z.at(0).toInt());
            posledni = text;
        }
        const QList<QPair<QString, int>> expectedTexts{
            {"StartForm", 0}, {"JeLogForm", 35}, {"InForm", 55},       {"F_JE_Tool", 60},
            {"FormPOSOTO", 70}, {"FJE_Comm", 90}, {"ProgressForm", 95}};
        // The splash also reports texts of its own at 35, 55 and 95, besides the window callbacks.
        QCOMPARE(texty, expectedTexts);
        QCOMPARE(splash.Position(), 100);
        // The last text stays up when the bar reaches 100.
        QCOMPARE(splash.Text(), s + QStringLiteral(" ProgressForm"));
    }

    void theSplashShowsTheNameSubtitleVersionAndCopyright()
    {
        TfrmSplash splash;
        // Every label on the splash is searched, whatever its position.
        QStringList texts;
        for (QLabel* l : splash.findChildren<QLabel*>())
            texts << l->text();
        QVERIFY(texts.contains(QStringLiteral("Jaderná elektrárna")));
        QVERIFY(texts.contains(QStringLiteral("(master)")));
        // JADERNA_VERSION is a string literal joined to "verze " at compile time.
        QVERIFY(texts.contains(QStringLiteral("verze " JADERNA_VERSION)));
        QVERIFY(texts.contains(QStringLiteral("© 2026 jaderna developers")));
    }

    void theSplashSpeaksTheLanguageOfTheStart_data()
    {
        QTest::addColumn<int>("jazyk");
        QTest::addColumn<QString>("titul");
        QTest::addColumn<QString>("verze");
        QTest::addColumn<QString>("start");
        // The first column is the language index: 0 Czech, 1 English, 2 German.
        QTest::newRow("Czech") << 0 << "Jaderná elektrárna" << "verze " JADERNA_VERSION << "Start aplikace ...";
        QTest::newRow("English") << 1 << "Nuclear power plant" << "version " JADERNA_VERSION
                                 << "Start of application";
        QTest::newRow("German") << 2 << "Kernkraftwerk" << "Version " JADERNA_VERSION
                                << "Start eines Anwendungsfalles";
    }
    void theSplashSpeaksTheLanguageOfTheStart()
    {
        QFETCH(int, jazyk);
        QFETCH(QString, titul);
        QFETCH(QString, verze);
        QFETCH(QString, start);
        // The language is passed to the constructor; no Console is involved here.
        TfrmSplash splash(static_cast<std::uint8_t>(jazyk));
        QStringList texts;
        for (QLabel* l : splash.findChildren<QLabel*>())
            texts << l->text();
        // On failure, all the label texts are printed, joined by '|'.
        QVERIFY2(texts.contains(titul), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(verze), qPrintable(texts.join('|')));
        QCOMPARE(splash.StartText(), start);
        // The progress texts as the windows are created.
        PrubehStartu prubeh(splash);
        // prubeh is called directly, each text being the start text, a blank and the window's
        // name.
        prubeh("StartForm");
        QCOMPARE(splash.Text(), start + QStringLiteral(" StartForm"));
        prubeh("F_JE_Tool");
        QCOMPARE(splash.Text(), start + QStringLiteral(" F_JE_Tool"));
    }

    void theWindowsTitleFollowsTheLanguage()
    {
        Program p(false);
        QCOMPARE(p.okno->windowTitle(), QStringLiteral("Jaderná elektrárna"));
        // Choosing a language on the start form retitles both the window and the application's
        // display name.
        p.console().StartForm().ChooseLanguage(1);
        QCOMPARE(p.okno->windowTitle(), QStringLiteral("Nuclear power plant"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Nuclear power plant"));
        p.console().StartForm().ChooseLanguage(2);
        QCOMPARE(p.okno->windowTitle(), QStringLiteral("Kernkraftwerk"));
        // A program started in English has its English title from the start.
        Simulator sim;
        // Both fields are set before the window is built, so its first title is already English.
        sim.Jazyk = sim.JazykPredchozi = 1;
        HlavniOkno anglicky(sim, false);
        QCOMPARE(anglicky.windowTitle(), QStringLiteral("Nuclear power plant"));
    }

    void closingTheWindowDuringARunEndsTheRunFirst()
    {
        Program p;
        p.okno->Ukaz();
        QSignalSpy zavreno(p.okno.get(), &HlavniOkno::zavreno);
        p.console().EnterSimulator();
        bool openDuringRun = false;
        bool asked = false;
        // At 3 s of simulated time, closing asks first and Return confirms.
        p.At(3, [&] {
            p.okno->close();
            // A desktop window asks first; Return confirms.
            asked = p.console().Question().Asking() && p.sim->RunActive();
            QTest::keyClick(&p.console().Schema(), Qt::Key_Return);
            // Still visible right after the answer: the window closes only once the run has ended.
            openDuringRun = p.okno->isVisible();
        });
        p.StartAndWait();
        QVERIFY(asked);
        QVERIFY(openDuringRun);
        QVERIFY(p.console().Log().Text().contains(QStringLiteral("Konec běhu simulace")));
        // QTRY, because the close comes later through the event loop.
        QTRY_COMPARE(zavreno.count(), 1);
        QVERIFY(!p.okno->isVisible());
    }

    void closingTheWindowOnTheStartScreenClosesAtOnce()
    {
        Program p;
        p.okno->Ukaz();
        QSignalSpy zavreno(p.okno.get(), &HlavniOkno::zavreno);
        // Pauza is set so as to check that closing clears it.
        p.sim->Pauza = true;
        // close() reports true: on the start screen nothing is asked.
        QVERIFY(p.okno->close());
        QCOMPARE(zavreno.count(), 1);
        QVERIFY(!p.sim->Pauza);
    }

    void theStartScreensCloseClosesTheWindow()
    {
        Program p;
        p.okno->Ukaz();
        QSignalSpy zavreno(p.okno.get(), &HlavniOkno::zavreno);
        // Ctrl+C on the start form closes the window, later through the event loop.
        QTest::keyClick(&p.console().StartForm(), Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(zavreno.count(), 1);
        QVERIFY(!p.okno->isVisible());
    }

    void sigtermDuringAPausedRunEndsItCleanly()
    {
        Program p;
        p.okno->Ukaz();
        // SignalyUkonceni turns SIGTERM into its ukoncit signal, connected here as the program
        // connects it.
        SignalyUkonceni signaly;
        // As the program wires it: a signal closes without asking.
        connect(&signaly, &SignalyUkonceni::ukoncit, p.okno.get(), [&p] { p.console().CloseProgram(); });
        QSignalSpy zavreno(p.okno.get(), &HlavniOkno::zavreno);
        p.console().EnterSimulator();
        p.At(3, [&] {
            // The pause comes first, so the signal arrives while the run is paused.
            p.sim->SetPause(true);
            ::raise(SIGTERM);
        });
        p.StartAndWait();
        // The run still writes its end line before the window closes.
        QVERIFY(p.console().Log().Text().contains(QStringLiteral("Konec běhu simulace")));
        QTRY_COMPARE(zavreno.count(), 1);
    }

    void theScreenCheck_data()
    {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<bool>("passes");
        // The screen in the console's (scaled) pixels.
        QTest::newRow("800x600") << QSizeF(800, 600) << true;
        QTest::newRow("1024x768") << QSizeF(1024, 768) << true;
        QTest::newRow("1024x576") << QSizeF(1024, 576) << false;
        QTest::newRow("640x480") << QSizeF(640, 480) << false;
    }
    void theScreenCheck()
    {
        QFETCH(QSizeF, screen);
        QFETCH(bool, passes);
        Program p;
        p.okno->Ukaz();
        p.okno->HlidejObrazovku();
        QSignalSpy zavreno(p.okno.get(), &HlavniOkno::zavreno);
        QString title, text;
        // Armed only when a warning is expected, since it keeps trying until some box appears.
        if (!passes)
            AnswerTheNextBox(&title, &text);
        QCOMPARE(p.okno->ZkontrolujObrazovku(screen), passes);
        // GrafikaOK records the result of the check.
        QCOMPARE(p.sim->GrafikaOK, passes);
        // The window closes once the warning has been answered.
        QTRY_COMPARE(zavreno.count(), passes ? 0 : 1);
        QCOMPARE(p.okno->isVisible(), passes);
        // A failed check leaves exit code 1.
        QCOMPARE(p.okno->KodUkonceni(), passes ? 0 : 1);
        if (!passes) {
            // Without a language chosen, the title and text are Czech.
            QCOMPARE(title, QStringLiteral("Jaderná elektrárna"));
            QCOMPARE(text, QStringLiteral("Pro běh programu je požadován grafický mód 800x600 256 barev.\n"
                                          "Nastavte tento mód a program znovu spusťte."));
        }
    }

    void aScreenTooSmallDuringARunEndsTheRunThenTheProgram()
    {
        Program p;
        p.okno->Ukaz();
        QSignalSpy zavreno(p.okno.get(), &HlavniOkno::zavreno);
        p.console().EnterSimulator();
        QString title, text;
        p.At(3, [&] {
            AnswerTheNextBox(&title, &text);
            // Checked in the middle of a run; the warning is answered and the run ends before the
            // program closes.
            p.okno->ZkontrolujObrazovku(QSizeF(640, 480));
        });
        p.StartAndWait();
        QVERIFY(!text.isEmpty());
        QVERIFY(p.console().Log().Text().contains(QStringLiteral("Konec běhu simulace")));
        QTRY_COMPARE(zavreno.count(), 1);
        QCOMPARE(p.okno->KodUkonceni(), 1);
    }

    void theScreenWarningSpeaksTheLanguageChosen()
    {
        QString title, text;
        AnswerTheNextBox(&title, &text);
        bool closed = false;
        // No parent and language 1; the callback runs once the warning has been answered.
        VarovaniObrazovky(nullptr, 1, [&] { closed = true; });
        QTRY_VERIFY(closed);
        QCOMPARE(title, QString::fromStdString(LangStr(1, 7)));
        // The text is two language strings joined by a newline.
        QCOMPARE(text, QString::fromStdString(LangStr(1, 900) + "\n" + LangStr(1, 901)));
    }

    void theKioskCentresTheConsoleOnBlack()
    {
        Program p(true);
        // The kiosk window is frameless and stays on top.
        QVERIFY(p.okno->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(p.okno->windowFlags() & Qt::WindowStaysOnTopHint);
        // Only the kiosk window's own palette is black.
        QCOMPARE(p.okno->palette().color(QPalette::Window), QColor(Qt::black));
        // Only the border: the windows inside keep the program's colours.
        QCOMPARE(p.console().Grafy().Okno(1)->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Window));
        // The start form's foreground timer runs only in the kiosk; the desktop test below checks
        // that it is idle.
        QVERIFY(p.console().StartForm().TimerForeground().isActive());
        p.okno->setGeometry(0, 0, 1024, 768);
        p.okno->show();
        // Centred: (1024-800)/2 = 112 and (768-600)/2 = 84.
        QCOMPARE(p.console().geometry(), QRect(112, 84, 800, 600));
    }

    void theDesktopWindowIsTheConsolesSize()
    {
        Program p(false);
        p.okno->Ukaz();
        // The desktop window takes the console's 800 x 600.
        QCOMPARE(p.okno->size(), QSize(800, 600));
        QCOMPARE(p.okno->windowTitle(), QStringLiteral("Jaderná elektrárna"));
        QVERIFY(!(p.okno->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(!p.console().StartForm().TimerForeground().isActive());
    }

    void aSecondCopyAsksTheFirstToComeToTheFront()
    {
        QTemporaryDir dir;
        // Both instances live in this one process and use the same folder, so the lock names this
        // process.
        JedinaInstance prvni(dir.path());
        QCOMPARE(prvni.Prevezmi(QStringLiteral("/log")), JedinaInstance::Claim::Held);
        QSignalSpy vpredu(&prvni, &JedinaInstance::activationRequested);

        JedinaInstance druha(dir.path());
        // The second copy reads the holder's pid and protocol folder from the lock.
        QCOMPARE(druha.Prevezmi(QStringLiteral("/other")), JedinaInstance::Claim::OtherCopy);
        QCOMPARE(druha.HolderPid(), QCoreApplication::applicationPid());
        QCOMPARE(druha.HolderProtocolFolder(), QStringLiteral("/log"));
        // The second copy's request blocks; the first answers from its
        // event loop.
        auto odpoved = std::async(std::launch::async, [&] { return druha.PozadejPopredi(10000); });
        QTRY_COMPARE(vpredu.count(), 1);
        // true once the first copy has answered.
        QVERIFY(odpoved.get());
    }

    void aCrashedCopysLockAndSocketAreTakenOver()
    {
        QTemporaryDir dir;
        JedinaInstance vzor(dir.path());
        // A process that has ended: its lock is stale.
        QProcess mrtvy;
        mrtvy.start(QStringLiteral("true"));
        QVERIFY(mrtvy.waitForFinished());
        // If no pid is reported after the process ends, a fixed one is used instead.
        const qint64 pid = mrtvy.processId() ? mrtvy.processId() : 999999;
        QFile zamek(vzor.CestaZamku());
        QVERIFY(zamek.open(QIODevice::WriteOnly));
        // The lock holds pid, program name and host, one to a line; this host's name makes it look
        // like a local lock.
        zamek.write(QByteArray::number(pid) + "\njaderna\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        zamek.close();
        // A socket file is left behind as well; the new holder has to get past both.
        QFile soket(vzor.CestaSoketu());
        QVERIFY(soket.open(QIODevice::WriteOnly));
        soket.close();

        JedinaInstance nova(dir.path());
        // An empty protocol folder is enough to claim the lock.
        QCOMPARE(nova.Prevezmi(QString()), JedinaInstance::Claim::Held);
        QSignalSpy vpredu(&nova, &JedinaInstance::activationRequested);
        JedinaInstance dalsi(dir.path());
        QCOMPARE(dalsi.Prevezmi(QString()), JedinaInstance::Claim::OtherCopy);
        auto odpoved = std::async(std::launch::async, [&] { return dalsi.PozadejPopredi(10000); });
        QTRY_COMPARE(vpredu.count(), 1);
        QVERIFY(odpoved.get());
    }

    // Whatever stands at the lock's name when no live copy holds it, the
    // next copy takes it over at once.
    void aLockNoLiveCopyHoldsIsTakenOver_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("an empty file") << "empty";
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("another host's lock") << "host";
        QTest::newRow("a read-only file") << "readonly";
        QTest::newRow("a directory") << "directory";
        QTest::newRow("a dangling link") << "link";
        QTest::newRow("a FIFO") << "fifo";
    }
    void aLockNoLiveCopyHoldsIsTakenOver()
    {
        QFETCH(QString, what);
        QTemporaryDir dir;
        // Whatever is prepared below stands at the lock's own name.
        const QString zamek = dir.filePath(QStringLiteral("jaderna.lock"));
        QFile f(zamek);
        if (what == "empty" || what == "garbage" || what == "host" || what == "readonly") {
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (what == "garbage")
                f.write(QByteArray("\x7f\x45LF\0\0\xff garbage", 15));
            if (what == "host")
                f.write("1\njaderna\nanother-host.example\n");
            f.close();
            // Only the owner may read it; no one may write it.
            if (what == "readonly")
                f.setPermissions(QFile::ReadOwner);
        } else if (what == "directory") {
            QVERIFY(QDir().mkdir(zamek));
        } else if (what == "link") {
            // The link's target does not exist.
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), zamek));
        } else {
            // mkfifo returns 0 on success.
            QCOMPARE(::mkfifo(QFile::encodeName(zamek).constData(), 0600), 0);
        }

        JedinaInstance prvni(dir.path());
        QCOMPARE(prvni.Prevezmi(QStringLiteral("/log")), JedinaInstance::Claim::Held);
        // Afterwards a regular file stands there, whatever was there before.
        QVERIFY(QFileInfo(zamek).isFile());
        JedinaInstance druha(dir.path());
        QCOMPARE(druha.Prevezmi(QStringLiteral("/log")), JedinaInstance::Claim::OtherCopy);
        // The second copy reads this process's pid, so the new lock was written in full.
        QCOMPARE(druha.HolderPid(), QCoreApplication::applicationPid());
    }

    void aHolderThatDoesNotAnswerIsTakenOver()
    {
        QTemporaryDir dir;
        auto tichy = std::make_unique<JedinaInstance>(dir.path());
        QCOMPARE(tichy->Prevezmi(QStringLiteral("/a")), JedinaInstance::Claim::Held);
        // No event loop runs here: the holder cannot answer.
        JedinaInstance nova(dir.path());
        // The holder still counts as present, although it cannot answer.
        QCOMPARE(nova.Prevezmi(QStringLiteral("/b")), JedinaInstance::Claim::OtherCopy);
        // Without an event loop no answer comes within 300 ms, so the request fails.
        QVERIFY(!nova.PozadejPopredi(300));
        // TakeOver claims the lock anyway, now for "/b".
        QCOMPARE(nova.TakeOver(QStringLiteral("/b")), JedinaInstance::Claim::Held);
        // The silent one ending removes nothing of the new holder's.
        tichy.reset();
        // Destroying the silent holder leaves the new holder's lock and socket in place.
        QVERIFY(QFileInfo::exists(nova.CestaZamku()));
        QVERIFY(QFileInfo::exists(nova.CestaSoketu()));
        JedinaInstance dalsi(dir.path());
        QCOMPARE(dalsi.Prevezmi(QStringLiteral("/c")), JedinaInstance::Claim::OtherCopy);
        // The lock now names the new holder's folder.
        QCOMPARE(dalsi.HolderProtocolFolder(), QStringLiteral("/b"));
    }

    // The lock lives only in a folder of this user that no one else can
    // write; without one the program runs unguarded.
    void theRuntimeFolder_data()
    {
        QTest::addColumn<QString>("xdg");      // "@" a folder made here, with the mode below
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("usable");
        QTest::newRow("the session's folder") << "@" << 0700 << true;
        // Others may read it: only write access for others makes a folder unusable.
        QTest::newRow("readable by others") << "@" << 0755 << true;
        QTest::newRow("writable by others") << "@" << 0777 << false;
        QTest::newRow("not there") << "/nonexistent-runtime" << 0 << false;
        QTest::newRow("a file") << "/dev/null" << 0 << false;
        QTest::newRow("relative") << "runtime" << 0 << false;
        // With XDG_RUNTIME_DIR unset, the folder is jaderna-<effective uid> under TMPDIR.
        QTest::newRow("unset: a private folder in the temporary folder") << "" << 0 << true;
    }
    void theRuntimeFolder()
    {
        QFETCH(QString, xdg);
        QFETCH(int, mode);
        QFETCH(bool, usable);
        QTemporaryDir dir;
        QString expected = xdg;
        if (xdg == "@") {
            expected = dir.filePath(QStringLiteral("runtime"));
            QVERIFY(QDir().mkdir(expected));
            QCOMPARE(::chmod(QFile::encodeName(expected).constData(), mode), 0);
        }
        // Both variables are saved and put back after the call.
        const QByteArray xdgBefore = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray tmpBefore = qgetenv("TMPDIR");
        if (xdg.isEmpty()) {
            qunsetenv("XDG_RUNTIME_DIR");
            qputenv("TMPDIR", QFile::encodeName(dir.path()));
            expected = dir.filePath(QStringLiteral("jaderna-%1").arg(::geteuid()));
        } else {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(expected));
        }
        QString proc;
        // proc receives the reason a folder is refused; it stays empty when the folder is usable.
        const QString found = JedinaInstance::VychoziSlozka(&proc);
        qputenv("XDG_RUNTIME_DIR", xdgBefore);
        qputenv("TMPDIR", tmpBefore);
        QCOMPARE(found, usable ? expected : QString());
        QCOMPARE(proc.isEmpty(), usable);
        if (xdg.isEmpty())
            QCOMPARE(QFileInfo(expected).permissions() & 0x0077, QFileDevice::Permissions());
        // A refusal's reason stays on one line.
        if (!usable)
            QVERIFY(!proc.contains('\n'));
    }

    void noLockWhereTheFolderRefusesFiles()
    {
        // /proc takes no new files, not even from root.
        JedinaInstance instance(QStringLiteral("/proc"));
        // Without a lock the result is NoGuard, and Reason names the lock path that failed.
        QCOMPARE(instance.Prevezmi(QString()), JedinaInstance::Claim::NoGuard);
        QVERIFY(instance.Reason().contains(QStringLiteral("/proc/jaderna.lock")));
        // An empty folder gives NoGuard as well.
        JedinaInstance zadna{QString()};
        QCOMPARE(zadna.Prevezmi(QString()), JedinaInstance::Claim::NoGuard);
    }

    void aProtocolFileThatCannotBeWrittenIsSaidOnceOnTheMessageLine_data()
    {
        QTest::addColumn<int>("jazyk");
        QTest::newRow("cs") << 0;
        QTest::newRow("en") << 1;
        QTest::newRow("de") << 2;
    }
    void aProtocolFileThatCannotBeWrittenIsSaidOnceOnTheMessageLine()
    {
        QFETCH(int, jazyk);
        QTemporaryDir dir;
        TJeLog soubory(dir.path().toStdString());
        Program p;
        p.sim->Jazyk = static_cast<std::uint8_t>(jazyk);
        p.sim->SetProtocolFiles(soubory);
        // The window reports a failure to write the protocol files on the panel's message line.
        p.okno->HlasSelhaniProtokolu(soubory);
        // No line can be added to a log that has become a folder.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("MASTER.LOG"))));
        // Replacing MASTER.LOG with a folder makes every later write fail.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("MASTER.LOG")));

        p.sim->PridejRadek("LS: D 8");
        // The message is the language string, then the file name and the system's reason in
        // parentheses.
        const QString said = QString::fromStdString(LangStr(jazyk, 982)) + QStringLiteral(" MASTER.LOG (Is a directory)");
        QCOMPARE(p.console().Panel().MessageText(), said);
        // Shown in the colour of kBarvaLimit.
        QCOMPARE(p.console().Panel().MessageColour(), SystemovaBarva(kBarvaLimit));
        // Once: the next failures leave the message line to the run.
        p.console().Panel().ShowMessage(QStringLiteral("run message"), kBarvaZprava);
        p.sim->PridejRadek("LS: C 1");
        // The second failure leaves the run's own message in place.
        QCOMPARE(p.console().Panel().MessageText(), QStringLiteral("run message"));
        // The line still reaches the console's log, although the file cannot be written.
        QVERIFY(p.console().Log().Text().contains(QStringLiteral("LS: C 1")));
    }

    void hintsAreYellowAndComeAfter750ms()
    {
        // NastavNapovedy sets the tool tips' yellow base colour and a wake-up delay of 750 ms.
        NastavNapovedy(*qApp);
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 255, 0));
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 750);
    }

    // A hint that shows hides by itself after 5 s; while it is up, the
    // pointer moved on to a neighbour brings that one's hint after 50 ms.
    void aHintHidesAfter5sAndANeighboursComesAfter50ms()
    {
        NastavNapovedy(*qApp);
        QWidget okno;
        okno.resize(200, 100);
        auto* prvni = new QLabel(QStringLiteral("A"), &okno);
        prvni->setGeometry(0, 0, 100, 100);
        prvni->setToolTip(QStringLiteral("first hint"));
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        QVERIFY(!QToolTip::isVisible());

        // A help event sent directly shows the tip without waiting for the delay.
        QHelpEvent napoveda(QEvent::ToolTip, QPoint(10, 10), prvni->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(prvni, &napoveda);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("first hint"));
        // While a tip is up the wake-up delay drops to 50 ms, so a neighbour's tip comes quickly.
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 50);
        // Qt's own shortcut (20 ms within a "fall asleep" time) stays off.
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_FallAsleepDelay), 0);

        // Still up after 4 s; within the next 4 s it has to disappear by itself.
        QTest::qWait(4000);
        QVERIFY(QToolTip::isVisible());
        // Qt's own default would keep it for 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 4000);
        // Once hidden, the delay is back to 750 ms.
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 750);
    }

    void aScriptPostsItsEventsAndLimitSystemDEndsTheRun()
    {
        Program p;
        p.okno->Ukaz();
        // One scripted event at 5 s and an end time far beyond the run, so the run ends through
        // the event and not through the script's end.
        SkriptBehu skript(p.console(), {ScriptedEvent{5, 1073, 32}}, 100000);
        bool ended = false;
        skript.Spust([&] { ended = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        // Exit code 3 for a run the limit system D ended; the script's own end gives 0 below.
        QCOMPARE(skript.KodUkonceni(), 3);
        const QString log = p.console().Log().Text();
        QVERIFY(log.contains(QStringLiteral("Start běhu simulace")));
        // Carried out at the first control step after 5 s, as jaderna-batch
        // carries out its events.
        QVERIFY2(log.contains(QRegularExpression(QStringLiteral("00:00:05,[0-9][0-9]  LS: D 8"))),
                 qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("Konec běhu simulace")));
        // It entered the simulator first: the slave heard 0 and 5/201.
        QVERIFY(p.link.messages.size() >= 2);
        // The first two messages the link recorded, in the order they were sent.
        QCOMPARE(p.link.messages[0], (std::pair<std::int32_t, std::uint16_t>{0, 0}));
        QCOMPARE(p.link.messages[1], (std::pair<std::int32_t, std::uint16_t>{5, 201}));
        QVERIFY(skript.Souhrn().startsWith(QStringLiteral("simulated ")));
    }

    void aScriptStopsTheRunAtItsEnd()
    {
        Program p;
        // No events and an end at 3 s of simulated time.
        SkriptBehu skript(p.console(), {}, 3);
        bool ended = false;
        skript.Spust([&] { ended = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        QCOMPARE(skript.KodUkonceni(), 0);
        // At the first control step at or after 3 s.
        QVERIFY(p.sim->CasSimulace >= 3);
        QVERIFY(p.sim->CasSimulace < 3 + 1.1);
        QVERIFY(!p.sim->RunActive());
    }
};

// QTEST_MAIN creates the application and runs every private slot, each _data function feeding its
// test's rows.
QTEST_MAIN(TestProgram)
#include "test_program.moc"
