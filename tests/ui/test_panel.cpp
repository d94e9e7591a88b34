// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The control panel: its buttons drive the run and show its state, its
// display step shows times, LEDs and clears the message line.

#include "ConsoleFixture.h"

#include "ui/widgets/EndQuestion.h"

#include "control/KodyUdalosti.h"
#include "ui/widgets/Barvy.h"
#include "ui/graphs/Graf_f.h"
#include "ui/protocol/JeLogForm.h"
#include "ui/widgets/LED.h"
#include "ui/scheme/fposoto.h"
#include "ui/start/je_start.h"
#include "ui/panel/je_tool.h"

#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSignalSpy>
#include <QToolButton>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

using namespace jaderna;
using jaderna::test::ConsoleFixture;

namespace {

// What the run-control buttons and the animation timer show.
struct Stav {
    // Checked state of the Start, Stop and Pause buttons, plus whether the start form's animation
    // timer runs. The defaulted == lets QCOMPARE compare a whole snapshot at once.
    bool start, stop, pause, animace;
    bool operator==(const Stav&) const = default;
};

// Builds the text that QCOMPARE prints for a Stav on a mismatch. QTest::toString returns a
// new[]-allocated string, which QTest frees after printing it.
char* Popis(const Stav& s)
{
    return QTest::toString(QString("start %1 stop %2 pause %3 anim %4")
                               .arg(s.start).arg(s.stop).arg(s.pause).arg(s.animace));
}

// Stopped means only Stop is down. Running means Start is down and the animation runs. Paused
// means Start and Pause are both down and the animation is halted.
constexpr Stav kZastaveno{false, true, false, false};
constexpr Stav kBezi{true, false, false, true};
constexpr Stav kPozastaveno{true, false, true, false};

// The constructor shows the console and waits for it to be exposed before entering the simulator.
// This lets later mouse clicks and isVisible checks act on a mapped window. The bool result of the
// wait is dropped on purpose.
struct Panel : ConsoleFixture {
    Panel()
    {
        console->show();
        (void)QTest::qWaitForWindowExposed(console.get());
        console->EnterSimulator();
    }

    // Widgets are looked up by object name among the panel's children, so each helper depends on
    // the names the panel gives its widgets.
    Tf_je_tool& panel() { return console->Panel(); }
    QToolButton* Tlacitko(const char* jmeno) { return panel().findChild<QToolButton*>(jmeno); }
    QLabel* Pole(const char* jmeno) { return panel().findChild<QLabel*>(jmeno); }
    void Klik(const char* jmeno) { QTest::mouseClick(Tlacitko(jmeno), Qt::LeftButton); }
    // Takes a snapshot of the current state. The tests store snapshots taken inside run hooks and
    // compare them only after the run has ended.
    Stav Ted()
    {
        return {Tlacitko("btnStart")->isChecked(), Tlacitko("btnStop")->isChecked(),
                Tlacitko("btnPause")->isChecked(), console->StartForm().TimerAnim().isActive()};
    }
    // Counts the messages the fixture's link has recorded whose first member, the message code,
    // equals typ.
    int Pocet(std::int32_t typ)
    {
        return static_cast<int>(std::count_if(link.messages.begin(), link.messages.end(),
                                              [typ](const auto& m) { return m.first == typ; }));
    }
};

} // namespace

namespace QTest {
// Specialisation that QCOMPARE picks up for Stav, so a failed comparison shows the four flags
// instead of raw bytes.
template <>
char* toString(const Stav& s)
{
    return Popis(s);
}
} // namespace QTest

class TestPanel : public QObject {
    Q_OBJECT
private slots:
    // The hooks registered with At fire during the run at the given simulated times. Each one
    // records snapshots into locals that are checked after WaitForRunEnd. The snapshots cover the
    // cycle running, paused, running again, and stopped at time 5.
    void theButtonsShowStoppedRunningAndPaused()
    {
        Panel f;
        QCOMPARE(f.Ted(), kZastaveno);
        Stav bezi{}, pozastaveno{}, znovuBezi{};
        f.At(2, [&] {
            bezi = f.Ted();
            f.Klik("btnPause");
            pozastaveno = f.Ted();
            // Released from inside the pause wait.
            QTimer::singleShot(0, [&] {
                f.Klik("btnPause");
                znovuBezi = f.Ted();
            });
        });
        f.At(5, [&] { f.Klik("btnStop"); });
        // The Start click begins the run. WaitForRunEnd returns once the Stop at time 5 has ended
        // it.
        f.Klik("btnStart");
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        QCOMPARE(bezi, kBezi);
        QCOMPARE(pozastaveno, kPozastaveno);
        QCOMPARE(znovuBezi, kBezi);
        QCOMPARE(f.Ted(), kZastaveno);
        QVERIFY(f.sim->CasSimulace >= 5);
    }

    // A second Start click in the middle of a run leaves Start down. It begins no new run: the log
    // holds one start line, and the link gets one end-of-run message.
    void startDuringARunChangesNothing()
    {
        Panel f;
        Stav poKliku{};
        f.At(2, [&] {
            f.Klik("btnStart");
            poKliku = f.Ted();
        });
        f.At(4, [&] { f.Klik("btnStop"); });
        f.Klik("btnStart");
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        QCOMPARE(poKliku, kBezi);
        QVERIFY(f.sim->CasSimulace >= 4); // the run went on to the Stop
        QCOMPARE(f.console->Log().Text().count("Start běhu simulace"), 1);
        QCOMPARE(f.Pocet(kZpravaKonecBehu), 1);
    }

    // Clicking Stop while already stopped must not release the button. It also sets KonecSimulace.
    void clickingStopWhileStoppedKeepsItDown()
    {
        Panel f;
        f.Klik("btnStop");
        QCOMPARE(f.Ted(), kZastaveno);
        QVERIFY(f.sim->KonecSimulace);
    }

    // A Pause click with no run sets Pauza and sends kZpravaPauza with value 0 over the link. The
    // panel then shows Stop and Pause down together, a state that none of the three constants
    // describes.
    void pauseWhileStoppedHoldsTheNextRunUntilReleased()
    {
        Panel f;
        f.Klik("btnPause");
        QVERIFY(f.sim->Pauza);
        QVERIFY(!f.link.messages.empty());
        QCOMPARE(f.link.messages.back(), (std::pair<std::int32_t, std::uint16_t>(kZpravaPauza, 0)));
        QCOMPARE(f.Ted(), (Stav{false, true, true, false}));

        Stav naZacatku{}, poUvolneni{};
        // The run waits in its first pass; the pause is released from there.
        QTimer::singleShot(0, [&] {
            naZacatku = f.Ted();
            f.Klik("btnPause");
            poUvolneni = f.Ted();
        });
        // The Stop at time 3 is there only so that the run ends and WaitForRunEnd returns.
        f.At(3, [&] { f.Klik("btnStop"); });
        f.Klik("btnStart");
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        QCOMPARE(naZacatku, kPozastaveno);
        QCOMPARE(poUvolneni, kBezi);
        QCOMPARE(f.Ted(), kZastaveno);
    }

    // The click slots are called with no sender, as a keyboard shortcut would call them, and must
    // still set the buttons as real clicks do. Pause twice gives exactly one pause message and one
    // continue message. The Stop inside the same hook ends the run before time 4.
    void theActionsWithoutSenderPressTheirButtons()
    {
        Panel f;
        Stav bezi{}, pozastaveno{}, pokracuje{}, zastaveno{};
        f.At(2, [&] {
            bezi = f.Ted();
            f.panel().btnPauseClick(); // the keyboard's pause
            pozastaveno = f.Ted();
            f.panel().btnPauseClick();
            pokracuje = f.Ted();
            f.panel().btnStopClick();
            zastaveno = f.Ted();
        });
        f.panel().btnStartClick(); // the keyboard's start
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        QCOMPARE(bezi, kBezi);
        QCOMPARE(pozastaveno, kPozastaveno);
        QCOMPARE(pokracuje, kBezi);
        QCOMPARE(zastaveno, kZastaveno);
        QCOMPARE(f.Pocet(kZpravaPauza), 1);
        QCOMPARE(f.Pocet(kZpravaPokracovani), 1);
        QVERIFY(f.sim->CasSimulace < 4);
    }

    // SetTimeOfDay replaces the panel's clock with milliseconds since midnight. desetHodin is 10 ×
    // 3600 × 1000 = 36,000,000. The message is set at that clock value. At +5000 ms it survives
    // the display step, at +5001 ms the next display step clears it, so it must be more than 5000
    // ms old to be removed.
    void theMessageLineIsClearedByTheFirstDisplayStepMoreThanFiveSecondsLater()
    {
        Panel f;
        int hodiny = 0;
        f.panel().SetTimeOfDay([&] { return hodiny; });
        const int desetHodin = 10 * 3600 * 1000;
        QString po5s, po5001ms;
        QColor barvaZpravy, barvaPoSmazani;
        f.At(2, [&] {
            hodiny = desetHodin;
            f.sim->Zprava("Zapůsobení limitačního systému A", 13, 0);
            // Zprava's second argument picks the colour: the line shows SystemovaBarva(13), and
            // after clearing it goes back to SystemovaBarva(8).
            barvaZpravy = f.panel().MessageColour();
        });
        f.At(4, [&] {
            hodiny = desetHodin + 5000; // the display step of this pass keeps it
        });
        f.At(6, [&] {
            po5s = f.panel().MessageText();
            hodiny = desetHodin + 5001; // this one clears it
        });
        f.At(8, [&] {
            po5001ms = f.panel().MessageText();
            barvaPoSmazani = f.panel().MessageColour();
            f.sim->Stop();
        });
        f.StartAndWait();
        QCOMPARE(barvaZpravy, SystemovaBarva(13));
        QCOMPARE(po5s, QString("Zapůsobení limitačního systému A"));
        QCOMPARE(po5001ms, QString());
        QCOMPARE(barvaPoSmazani, SystemovaBarva(8));
    }

    // 36,000,000 ms is the clock value at which the message is set while stopped. After exactly
    // +5000 ms and 600 ms of real waiting the message stays. One more millisecond lets it go, and
    // the test polls for up to 2 s for that.
    void aMessageGoesAfterFiveSecondsAlsoWhileStoppedOrPaused()
    {
        // No display step comes then: the line clears by itself.
        Panel f;
        int hodiny = 36000000;
        f.panel().SetTimeOfDay([&] { return hodiny; });
        QVERIFY(!f.sim->RunActive());
        f.sim->Zprava("Uloženo: situace", 8, 0);
        hodiny += 5000;
        QTest::qWait(600);
        QCOMPARE(f.panel().MessageText(), QString("Uloženo: situace"));
        hodiny += 1;
        QTRY_COMPARE_WITH_TIMEOUT(f.panel().MessageText(), QString(), 2000);

        QString poPauze;
        // The same rule during a pause. Hook 2 pauses the run and sets a message. The timers fire
        // from the pause wait: at 100 ms the clock jumps 5001 ms, at 1000 ms the line is read,
        // then the pause is released and the run stopped.
        f.At(2, [&] {
            f.Klik("btnPause");
            f.sim->Zprava("Zapůsobení limitačního systému A", 13, 0);
            // Once the run waits in its pause (its last display step done).
            QTimer::singleShot(100, [&] { hodiny += 5001; });
            QTimer::singleShot(1000, [&] {
                poPauze = f.panel().MessageText();
                f.Klik("btnPause");
                f.sim->Stop();
            });
        });
        f.StartAndWait();
        QCOMPARE(poPauze, QString());
    }

    // Elapsed time is counted modulo one day (86,400,000 ms). From den−2000 to 2000 that is 2000 +
    // 2000 = 4000 ms, so the message is kept. To 3100 it is 2000 + 3100 = 5100 ms, so it is
    // cleared. The first two rows pin the boundary: exactly 5000 ms is kept.
    void theFiveSecondsCountAcrossMidnight_data()
    {
        QTest::addColumn<int>("nastaveno");
        QTest::addColumn<int>("ted");
        QTest::addColumn<bool>("smazano");
        const int den = 86400000;
        QTest::newRow("5.000 s") << 36000000 << 36005000 << false;
        QTest::newRow("5.001 s") << 36000000 << 36005001 << true;
        QTest::newRow("4 s over midnight") << den - 2000 << 2000 << false;
        QTest::newRow("5.1 s over midnight") << den - 2000 << 3100 << true;
    }

    void theFiveSecondsCountAcrossMidnight()
    {
        QFETCH(int, nastaveno);
        QFETCH(int, ted);
        QFETCH(bool, smazano);
        Panel f;
        int hodiny = nastaveno;
        f.panel().SetTimeOfDay([&] { return hodiny; });
        f.sim->Zprava("Zpráva", 8, 0);
        hodiny = ted;
        // RefreshPanel is called directly as one display step, without any run.
        f.panel().RefreshPanel();
        QCOMPARE(f.panel().MessageText().isEmpty(), smazano);
    }

    // Hook 2 opens a graph window and the log so the test can check afterwards that End hid them.
    // Hook 4 clicks End, answers the end question with btnEndRun, and notes the message count at
    // that moment. The message just before that count is kZpravaKonecObrazovky, and
    // kZpravaKonecBehu comes later, once the loop has ended.
    void endDuringARunStopsItAndReturnsToTheStartScreen()
    {
        Panel f;
        f.At(2, [&] {
            f.Klik("btnGraph1");
            f.console->ShowLog();
        });
        std::size_t poKonci = 0;
        f.At(4, [&] {
            f.Klik("btnKonec");
            // A desktop asks first; its first button ends the run.
            QVERIFY(f.console->Question().Asking());
            QTest::mouseClick(f.console->Question().findChild<QPushButton*>("btnEndRun"), Qt::LeftButton);
            poKonci = f.link.messages.size();
        });
        f.Klik("btnStart");
        jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        QVERIFY(!f.sim->RunActive());
        QVERIFY(f.sim->CasSimulace < 6);
        // Link code 1 from End, then 4 when the loop has ended.
        QVERIFY(poKonci >= 1);
        QCOMPARE(f.link.messages[poKonci - 1], (std::pair<std::int32_t, std::uint16_t>(kZpravaKonecObrazovky, 0)));
        QCOMPARE(f.link.messages.back(), (std::pair<std::int32_t, std::uint16_t>(kZpravaKonecBehu, 0)));
        QCOMPARE(f.Ted(), kZastaveno);
        QVERIFY(!f.panel().isVisible());
        QVERIFY(!f.console->Schema().isVisible());
        QVERIFY(!f.console->Log().isVisible());
        // Okno may return null for a window that was never created, so only existing windows are
        // checked.
        for (int n = 1; n <= TGrafy::kOken; ++n)
            if (TGrafForm* g = f.console->Grafy().Okno(n))
                QVERIFY(!g->isVisible());
        QVERIFY(f.console->StartForm().isVisible());
    }

    // Five clicks cycle the shown graph through windows 1 to 4, then wrap back to 1. AktivniGraf
    // holds the number of the window shown.
    void theGraphButtonGoesThroughTheFourWindows()
    {
        Panel f;
        std::vector<int> ukazano;
        for (int i = 0; i < 5; ++i) {
            f.Klik("btnGraph1");
            const int n = f.sim->AktivniGraf;
            ukazano.push_back(n);
            QVERIFY(f.console->Grafy().Okno(n)->isVisible());
        }
        QCOMPARE(ukazano, (std::vector<int>{1, 2, 3, 4, 1}));
    }

    // 3725.5 s is 1 h, 2 min and 5.5 s, shown as 01:02:05 with the fraction dropped. CasRealny is
    // given in days (3725.5 / 86400), so it shows the same text.
    void theTimeFieldsShowHoursMinutesSeconds()
    {
        Panel f;
        f.sim->CasSimulace = 3725.5L;
        f.sim->CasRealny = 3725.5 / 86400;
        f.panel().RefreshPanel();
        QCOMPARE(f.Pole("lblCasCelk")->text(), QString("01:02:05"));
        QCOMPARE(f.Pole("lblrealTime")->text(), QString("01:02:05"));
    }

    // The four Pusobi flags map in order to LEDLSa to LEDLSd. PortOtevren lights LEDMasterCom and
    // SlaveAktivni lights LEDSlaveCom. The second round flips every input to show the LEDs follow
    // both ways.
    void theLEDsShowTheLinkAndTheLimitSystemLevels()
    {
        Panel f;
        f.sim->LimitSystem.Pusobi = {true, false, true, false};
        f.sim->PortOtevren = true;
        f.sim->SlaveAktivni = false;
        f.panel().RefreshPanel();
        auto lit = [&](const char* jmeno) { return f.panel().findChild<TLED*>(jmeno)->Lit(); };
        QVERIFY(lit("LEDLSa"));
        QVERIFY(!lit("LEDLSb"));
        QVERIFY(lit("LEDLSc"));
        QVERIFY(!lit("LEDLSd"));
        QVERIFY(lit("LEDMasterCom"));
        QVERIFY(!lit("LEDSlaveCom"));
        f.sim->LimitSystem.Pusobi = {false, false, false, true};
        f.sim->PortOtevren = false;
        f.sim->SlaveAktivni = true;
        f.panel().RefreshPanel();
        QVERIFY(!lit("LEDLSa"));
        QVERIFY(lit("LEDLSd"));
        QVERIFY(!lit("LEDMasterCom"));
        QVERIFY(lit("LEDSlaveCom"));
    }

    void logPostsEvent10000AndTheProtocolComesUpAtTheNextControlStep()
    {
        Panel f;
        bool jeUdalost = false;
        bool viditelnyHned = true;
        bool viditelnyPak = false;
        // The command waits for the control step's window messages, which
        // post it into the calendar stamped with that step's time.
        struct Tape : CommandRecorder {
            // Each posted command is recorded as its time stamp, code and priority.
            std::vector<std::tuple<Real, std::uint16_t, std::uint8_t>> entries;
            void CommandPosted(Real time, std::uint16_t code, std::uint8_t priority) override
            {
                entries.emplace_back(time, code, priority);
            }
        } tape;
        // The recorder sees every command the simulator posts during the run.
        f.sim->SetCommandRecorder(&tape);
        Real klikCas = -1;
        f.At(2, [&] {
            f.Klik("btnLog");
            klikCas = f.sim->CasSimulace;
            // Right after the click the calendar is still empty: the command waits for the control
            // step's window messages.
            jeUdalost = f.sim->EventCalendar.Size() == 0; // queued, not yet in the calendar
            viditelnyHned = f.console->Log().isVisible();
        });
        f.At(4, [&] {
            viditelnyPak = f.console->Log().isVisible();
            f.sim->Stop();
        });
        f.StartAndWait();
        // tape is declared after f, so it is destroyed first. Detaching it here keeps the
        // simulator from holding a pointer to a destroyed recorder.
        f.sim->SetCommandRecorder(nullptr);
        QVERIFY(jeUdalost);
        // Exactly one command is posted: kZobrazProtokol with priority 128, stamped with the
        // simulated time at the click. The log window is still hidden at the click and visible by
        // time 4.
        QCOMPARE(tape.entries.size(), std::size_t{1});
        QCOMPARE(std::get<1>(tape.entries[0]), std::uint16_t{kZobrazProtokol});
        QCOMPARE(std::get<2>(tape.entries[0]), std::uint8_t{128});
        // clicked at a control step's window messages: that step's stamp
        QCOMPARE(static_cast<double>(std::get<0>(tape.entries[0])), static_cast<double>(klikCas));
        QVERIFY(!viditelnyHned);
        QVERIFY(viditelnyPak);
    }

    // The hints start in Czech. Setting Jazyk to 1 with JazykPredchozi 0 makes the next paint
    // switch the hints of the buttons and of lblComm to English.
    void theHintsFollowTheLanguageOnTheNextPaint()
    {
        Panel f;
        QToolButton* schema = f.Tlacitko("btnPOSOTO");
        QCOMPARE(schema->toolTip(), QString("Přepnutí zobrazení na technologické\nschéma"));
        f.sim->JazykPredchozi = 0;
        f.sim->Jazyk = 1;
        f.panel().repaint();
        QCOMPARE(schema->toolTip(), QString("Switch-over of representation\nto technological scheme"));
        QCOMPARE(f.Tlacitko("btnHelp")->toolTip(), QString("Help"));
        QCOMPARE(f.panel().findChild<QWidget*>("lblComm")->toolTip(),
                 QString("Signalling of communication between\ncomputers MASTER and SLAVE"));
    }

    // ImgSound is visible exactly while ZvukZapnut is set. The flag is read on repaint, and
    // processEvents lets the visibility change take effect before the check.
    void theLoudspeakerShowsExactlyWhileSoundIsOn()
    {
        Panel f;
        QWidget* repro = f.panel().findChild<QWidget*>("ImgSound");
        QVERIFY(!repro->isVisible());
        f.sim->ZvukZapnut = true;
        f.panel().repaint();
        QCoreApplication::processEvents();
        QVERIFY(repro->isVisible());
        f.sim->ZvukZapnut = false;
        f.panel().repaint();
        QCoreApplication::processEvents();
        QVERIFY(!repro->isVisible());
    }

    void aPressOnTheBackgroundRestartsTheInactivityTimeout()
    {
        Panel f;
        // The activity timer is stopped first so that its restart by the panel can be seen.
        f.console->SetKiosk(true); // the inactivity timeout is the kiosk's
        QTimer& timeout = f.console->StartForm().TimerActivity();
        timeout.stop();
        QSignalSpy spy(&f.panel(), &Tf_je_tool::backgroundPressed);
        // A press on the time label is not a background press: no signal is emitted and the timer
        // stays stopped.
        QTest::mouseClick(f.Pole("lblCasCelk"), Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        QVERIFY(!timeout.isActive());
        QTest::mouseClick(&f.panel(), Qt::LeftButton, {}, QPoint(700, 20)); // between Stop and Help
        QCOMPARE(spy.count(), 1);
        QVERIFY(timeout.isActive());
    }

    void theScrollBarMovesTheScheme()
    {
        Panel f;
        auto* bar = f.panel().findChild<QScrollBar*>("ScrollBar1");
        // The maximum is 1860. The page step is 792: the 800 px visible width less one small step
        // of 8.
        QCOMPARE(bar->maximum(), 1860);
        QCOMPARE(bar->pageStep(), 800 - 8);
        f.console->ShowNextGraph(); // the scheme is behind a graph window
        // The right arrow: one small step.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
        QCOMPARE(bar->value(), 8);
        QCOMPARE(f.console->Schema().ScrollPosition(), 8);
        // The scheme came to the front: above the graph window.
        const QObjectList& deti = f.console->children();
        // Raising a widget moves it to the end of its parent's children list, so a higher index
        // means it is drawn on top.
        QVERIFY(deti.indexOf(&f.console->Schema()) > deti.indexOf(f.console->Grafy().Okno(1)));

        // A click in the track beside the slider: a page, the visible width
        // less one step; the last page stops at the end.
        auto stopa = [&] {
            // Mirrors the bar's current settings into a style option so the style can report the
            // add-page area to the right of the slider. It is recomputed before each click because
            // the slider moves.
            QStyleOptionSlider opt;
            opt.initFrom(bar);
            opt.orientation = bar->orientation();
            opt.minimum = bar->minimum();
            opt.maximum = bar->maximum();
            opt.sliderPosition = bar->sliderPosition();
            opt.sliderValue = bar->value();
            opt.singleStep = bar->singleStep();
            opt.pageStep = bar->pageStep();
            opt.subControls = QStyle::SC_All;
            return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddPage, bar);
        };
        // Pages from 8 are 8 + 792 = 800, then 8 + 1584 = 1592. The next page, 1592 + 792 = 2384,
        // is clamped to the maximum of 1860.
        for (int ocekavano : {8 + 792, 8 + 2 * 792, 1860}) {
            QVERIFY(!stopa().isEmpty());
            QTest::mouseClick(bar, Qt::LeftButton, {}, stopa().center());
            QCOMPARE(bar->value(), ocekavano);
            QCOMPARE(f.console->Schema().ScrollPosition(), ocekavano);
        }
    }

    // The mouse wheel over the scheme, plain or with Shift, and tilted:
    // a notch moves the desktop's lines per notch in scroll increments of
    // 16, down or tilted right moves right; the panel's scroll bar follows.
    void theWheelOverTheSchemeMovesIt_data()
    {
        // A notch is 120 units of angle delta. A negative y (wheel down) or a negative x (tilted
        // right) counts as a positive notch, that is, a move to the right.
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("notches");
        QTest::newRow("down") << QPoint(0, -120) << int(Qt::NoModifier) << 1;
        QTest::newRow("up") << QPoint(0, 120) << int(Qt::NoModifier) << -1;
        QTest::newRow("Shift, down") << QPoint(0, -120) << int(Qt::ShiftModifier) << 1;
        QTest::newRow("tilted right") << QPoint(-120, 0) << int(Qt::NoModifier) << 1;
        QTest::newRow("two notches at once") << QPoint(0, -240) << int(Qt::NoModifier) << 2;
    }
    void theWheelOverTheSchemeMovesIt()
    {
        QFETCH(QPoint, angle);
        QFETCH(int, modifiers);
        QFETCH(int, notches);
        Panel f;
        // Starting at 800 leaves room on both sides for up and down moves.
        f.console->ScrollScheme(800);
        QWidget* plocha = f.console->Schema().Plocha();
        const QPointF kde(1000, 300); // over the picture, on the canvas
        auto tocit = [&](QPoint uhel) {
            QWheelEvent e(kde, plocha->mapToGlobal(kde), QPoint(), uhel, Qt::NoButton,
                          Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
            QApplication::sendEvent(plocha, &e);
        };
        tocit(angle);
        // For example, with 3 scroll lines per notch one notch moves 3 × 16 = 48 px, and the
        // two-notch row moves 96 px.
        const int posun = notches * QApplication::wheelScrollLines() * 16;
        QCOMPARE(f.console->Schema().ScrollPosition(), 800 + posun);
        QCOMPARE(f.panel().ScrollPosition(), 800 + posun);
        // A touchpad's small deltas add up to whole notches.
        for (int i = 0; i < 4; ++i)
            tocit(angle / 4);
        QCOMPARE(f.console->Schema().ScrollPosition(), 800 + 2 * posun);
        QCOMPARE(f.panel().ScrollPosition(), 800 + 2 * posun);
    }

    void draggingTheSchemesBackgroundPansIt()
    {
        Panel f;
        // Starting at 400, and bringing the scheme back in front of the graph window, so the drag
        // goes to the scheme's canvas.
        f.console->ScrollScheme(400);
        f.console->ShowNextGraph();
        f.console->ShowScheme();
        QWidget* plocha = f.console->Schema().Plocha();
        QSignalSpy pozadi(&f.console->Schema(), &TformPOSOTO::backgroundPressed);
        // Events go straight to the canvas, so positions are canvas coordinates: window x plus the
        // scroll position.
        auto mys = [&](QEvent::Type typ, QPointF kde, Qt::MouseButtons tlacitka) {
            QMouseEvent e(typ, kde, plocha->mapToGlobal(kde), Qt::LeftButton, tlacitka, Qt::NoModifier);
            QApplication::sendEvent(plocha, &e);
        };
        // Grabbed at window x 500 (picture x 900) and pulled 150 px to the
        // left: the picture follows the pointer.
        mys(QEvent::MouseButtonPress, QPointF(900, 300), Qt::LeftButton);
        QCOMPARE(pozadi.count(), 1);
        // At scroll 400, canvas 800 is window x 400. That is 100 px left of the window x 500 where
        // the press was, so the scroll becomes 400 + 100 = 500.
        mys(QEvent::MouseMove, QPointF(800, 300), Qt::LeftButton);
        QCOMPARE(f.console->Schema().ScrollPosition(), 500);
        QCOMPARE(f.panel().ScrollPosition(), 500);
        // Back to window x 450 (the canvas has moved with the picture: that
        // is canvas x 950 now): 50 px left of the press.
        mys(QEvent::MouseMove, QPointF(950, 300), Qt::LeftButton);
        QCOMPARE(f.console->Schema().ScrollPosition(), 450);
        mys(QEvent::MouseButtonRelease, QPointF(900, 300), Qt::NoButton);
        QCOMPARE(f.panel().ScrollPosition(), 450);
        // Released, moving the pointer moves nothing.
        mys(QEvent::MouseMove, QPointF(400, 300), Qt::NoButton);
        QCOMPARE(f.console->Schema().ScrollPosition(), 450);
        // Pulled far beyond the end it stops there.
        mys(QEvent::MouseButtonPress, QPointF(900, 300), Qt::LeftButton);
        // A pull of 5000 px would pass the end, so the position stops at the maximum of 1860.
        mys(QEvent::MouseMove, QPointF(900 - 5000, 300), Qt::LeftButton);
        QCOMPARE(f.console->Schema().ScrollPosition(), 1860);
        QCOMPARE(f.panel().ScrollPosition(), 1860);
        mys(QEvent::MouseButtonRelease, QPointF(0, 300), Qt::NoButton);
    }

    // Clickable controls and the scroll bar show the pointing hand. Labels and LEDs keep the
    // arrow.
    void buttonsAndTheScrollBarShowTheHandCursor()
    {
        Panel f;
        for (const char* jmeno : {"btnPOSOTO", "btnGraph1", "btnLog", "btnStart", "btnPause", "btnStop",
                                  "btnHelp", "btnKonec", "ScrollBar1"})
            QCOMPARE(f.panel().findChild<QWidget*>(jmeno)->cursor().shape(), Qt::PointingHandCursor);
        for (const char* jmeno : {"lblCasCelk", "lblMainMessage", "LEDLSa", "LEDMasterCom"})
            QCOMPARE(f.panel().findChild<QWidget*>(jmeno)->cursor().shape(), Qt::ArrowCursor);
    }
};

QTEST_MAIN(TestPanel)
#include "test_panel.moc"
