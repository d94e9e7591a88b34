// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The scheme's controls: real mouse clicks at their places post their events
// into the calendar; the display step shows the modes without posting.

#include "SchemaFixture.h"

#include "ui/widgets/OvalBtn.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QtTest>

using namespace jaderna;
using jaderna::test::SchemaFixture;

namespace {

// Which part of a control a click aims at: the whole of it, the up arrow or the down arrow of a
// pair.
enum Cast { Cele, Nahoru, Dolu };

// Clicks the control at picture rectangle (x, y, w, h): the whole control, or
// the up or down arrow of an arrow pair; the scheme is scrolled so that the
// control is in view. Returns the widget that got the click.
QWidget* Klikni(SchemaFixture& f, QRect r, Cast cast)
{
    // Scrolls so the control's centre sits about 400 px from the left edge, clamped to 0..1860.
    // For the TAtm arrows, centre 2576 gives 2176, which is clamped to 1860; for HRK, centre 114
    // gives -286, which is clamped to 0.
    f.form->SetScrollPosition(std::clamp(r.center().x() - 400, 0, 1860));
    // A pair wider than tall has its arrows side by side: up at three quarters of the width, down
    // at one quarter. A pair taller than wide has up in the top quarter and down in the bottom
    // quarter. For HRK (94, 394, 41, 20), up is at (124, 404) and down at (104, 404).
    const bool vodorovne = r.width() > r.height();
    QPoint bod = r.center();
    if (cast == Nahoru)
        bod = vodorovne ? QPoint(r.x() + 3 * r.width() / 4, r.center().y())
                        : QPoint(r.center().x(), r.y() + r.height() / 4);
    else if (cast == Dolu)
        bod = vodorovne ? QPoint(r.x() + r.width() / 4, r.center().y())
                        : QPoint(r.center().x(), r.y() + 3 * r.height() / 4);
    // Only the x axis scrolls, so picture coordinates become form coordinates by subtracting the
    // scroll position from x.
    const QPoint vOkne = bod - QPoint(f.form->ScrollPosition(), 0);
    // childAt returns the topmost widget at the point, which may be a part inside the control
    // rather than the named control itself.
    QWidget* cil = f.form->childAt(vOkne);
    // Nothing under the point: no click is sent, and the caller sees null.
    if (!cil)
        return nullptr;
    // The click is delivered in the hit widget's own coordinates.
    QTest::mouseClick(cil, Qt::LeftButton, {}, cil->mapFrom(f.form.get(), vOkne));
    return cil;
}

// Walks from w up through its parents and is true if any of them has the given object name. A null
// w gives false.
bool JeUvnitr(const QWidget* w, const QString& jmeno)
{
    for (; w; w = w->parentWidget())
        if (w->objectName() == jmeno)
            return true;
    return false;
}

} // namespace

class TestSchemaOvladace : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a control's object name, its rectangle in picture coordinates, the part to
    // click, and the event code and priority it must post. All rows but the three LS buttons use
    // priority 128.
    void everyControlPostsItsEventAtItsPlace_data()
    {
        QTest::addColumn<QString>("jmeno");
        QTest::addColumn<QRect>("misto");
        QTest::addColumn<int>("cast");
        QTest::addColumn<int>("kod");
        QTest::addColumn<int>("priorita");
        // A row of the literal table below. Rows are named by name and code because each arrow
        // pair appears twice.
        struct R {
            const char* jmeno;
            int x, y, w, h;
            Cast cast;
            int kod;
            int priorita;
        };
        // clang-format off
        const R radky[] = {
            {"btnRezimR_R", 86, 422, 16, 16, Cele, 1000, 128},
            {"btnRezimR_N", 102, 422, 16, 16, Cele, 1002, 128},
            {"btnRezimR_P", 118, 422, 16, 16, Cele, 1003, 128},
            {"btnRezimR_T", 134, 422, 16, 16, Cele, 1004, 128},
            {"UpDownHRK", 94, 394, 41, 20, Nahoru, 1005, 128},
            {"UpDownHRK", 94, 394, 41, 20, Dolu, 1006, 128},
            // an A/R switch starts up ("A"): the click sets it down and posts the manual code
            {"btnQSprchAR", 254, 64, 16, 16, Cele, 1031, 128},
            {"UpDownQSprch", 246, 44, 33, 16, Nahoru, 1032, 128},
            {"UpDownQSprch", 246, 44, 33, 16, Dolu, 1033, 128},
            {"btnEOKOAR", 254, 206, 16, 16, Cele, 1041, 128},
            {"UpDownEOKO", 246, 186, 33, 16, Nahoru, 1042, 128},
            {"UpDownEOKO", 246, 186, 33, 16, Dolu, 1043, 128},
            {"btnHCCPlus", 409, 326, 16, 16, Cele, 1020, 128},
            {"btnHCCMinus", 370, 326, 16, 16, Cele, 1021, 128},
            {"btnQDoplnAR", 624, 390, 16, 16, Cele, 1051, 128},
            {"UpDownQDopln", 604, 380, 16, 33, Nahoru, 1052, 128},
            {"UpDownQDopln", 604, 380, 16, 33, Dolu, 1053, 128},
            {"UpDownCB15", 502, 422, 33, 16, Nahoru, 1054, 128},
            {"UpDownCB15", 502, 422, 33, 16, Dolu, 1055, 128},
            {"UpDownCB0", 586, 422, 33, 16, Nahoru, 1056, 128},
            {"UpDownCB0", 586, 422, 33, 16, Dolu, 1057, 128},
            {"btnQOdpustAR", 364, 412, 16, 16, Cele, 1061, 128},
            {"UpDownQOdpust", 344, 402, 16, 33, Nahoru, 1062, 128},
            {"UpDownQOdpust", 344, 402, 16, 33, Dolu, 1063, 128},
            {"btnLSa", 54, 450, 40, 40, Cele, 1070, 64},
            {"btnLSc", 94, 450, 40, 40, Cele, 1072, 48},
            {"btnLSd", 134, 450, 40, 40, Cele, 1073, 32},
            {"btnRezimTG_R", 1050, 26, 16, 16, Cele, 1010, 128},
            {"btnRezimTG_N", 1066, 26, 16, 16, Cele, 1011, 128},
            {"btnRezimTG_P", 1082, 26, 16, 16, Cele, 1012, 128},
            {"btnRZVTGMinus", 1110, 26, 16, 16, Cele, 2111, 128},
            {"btnRZVTGPlus", 1127, 26, 16, 16, Cele, 2110, 128},
            {"UpDownRVTG", 1172, 26, 33, 16, Nahoru, 2070, 128},
            {"UpDownRVTG", 1172, 26, 33, 16, Dolu, 2071, 128},
            {"btnPSAAR", 928, 94, 16, 16, Cele, 2131, 128},
            {"UpDownPSA", 952, 84, 16, 33, Nahoru, 2132, 128},
            {"UpDownPSA", 952, 84, 16, 33, Dolu, 2133, 128},
            {"btnPSKAR", 1076, 234, 16, 16, Cele, 2061, 128},
            {"UpDownPSK", 1096, 224, 16, 33, Nahoru, 2062, 128},
            {"UpDownPSK", 1096, 224, 16, 33, Dolu, 2063, 128},
            {"btnQNNAR", 916, 286, 16, 16, Cele, 2021, 128},
            {"UpDownQNN", 936, 278, 16, 33, Nahoru, 2022, 128},
            {"UpDownQNN", 936, 278, 16, 33, Dolu, 2023, 128},
            {"UpDownVTO", 937, 393, 33, 16, Nahoru, 2090, 128},
            {"UpDownVTO", 937, 393, 33, 16, Dolu, 2091, 128},
            {"btnNCPlus", 1020, 498, 16, 16, Cele, 2000, 128},
            {"btnNCMinus", 986, 498, 16, 16, Cele, 2001, 128},
            {"UpDownTUV", 1195, 316, 16, 33, Nahoru, 2100, 128},
            {"UpDownTUV", 1195, 316, 16, 33, Dolu, 2101, 128},
            {"UpDownNTO", 1289, 380, 16, 33, Nahoru, 2080, 128},
            {"UpDownNTO", 1289, 380, 16, 33, Dolu, 2081, 128},
            {"btnKCPlus", 1441, 370, 16, 16, Cele, 2010, 128},
            {"btnKCMinus", 1441, 394, 16, 16, Cele, 2011, 128},
            {"btnQKondAR", 1433, 422, 16, 16, Cele, 2031, 128},
            {"UpDownQKond", 1451, 412, 16, 33, Nahoru, 2032, 128},
            {"UpDownQKond", 1451, 412, 16, 33, Dolu, 2033, 128},
            {"btnQDoplnSOAR", 1484, 339, 16, 16, Cele, 2051, 128},
            {"UpDownQDoplnSO", 1503, 339, 33, 16, Nahoru, 2052, 128},
            {"UpDownQDoplnSO", 1503, 339, 33, 16, Dolu, 2053, 128},
            {"btnQOdpustSOAR", 1445, 502, 16, 16, Cele, 2041, 128},
            {"UpDownQOdpustSO", 1464, 502, 33, 16, Nahoru, 2042, 128},
            {"UpDownQOdpustSO", 1464, 502, 33, 16, Dolu, 2043, 128},
            {"btnGenVypMinus", 1755, 230, 16, 16, Cele, 2121, 128},
            {"btnGenVypPlus", 1775, 230, 16, 16, Cele, 2120, 128},
            {"btnCHCMinus", 2100, 510, 16, 16, Cele, 3001, 128},
            {"btnCHCPlus", 2141, 510, 16, 16, Cele, 3000, 128},
            {"UpDownTAtm", 2560, 450, 33, 16, Nahoru, 3010, 128},
            {"UpDownTAtm", 2560, 450, 33, 16, Dolu, 3011, 128},
        };
        // clang-format on
        for (const R& r : radky)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(r.jmeno).arg(r.kod)))
                << QString::fromLatin1(r.jmeno) << QRect(r.x, r.y, r.w, r.h) << int(r.cast) << r.kod << r.priorita;
    }

    void everyControlPostsItsEventAtItsPlace()
    {
        QFETCH(QString, jmeno);
        QFETCH(QRect, misto);
        QFETCH(int, cast);
        QFETCH(int, kod);
        QFETCH(int, priorita);
        SchemaFixture f;
        // A distinctive simulation time, so the posted event's time can be recognised as the time
        // of the click.
        f.sim->CasSimulace = 1234.5L;
        // An empty calendar means exactly one event must come from the click.
        f.sim->EventCalendar.Clear();
        QWidget* cil = Klikni(f, misto, Cast(cast));
        // On failure, the message names the widget that was actually hit.
        QVERIFY2(JeUvnitr(cil, jmeno),
                 qPrintable(QStringLiteral("the click hit %1").arg(cil ? cil->objectName() : QStringLiteral("nothing"))));
        QCOMPARE(f.sim->EventCalendar.Size(), std::size_t(1));
        const TEvent& e = f.sim->EventCalendar.Udalost(0);
        QCOMPARE(int(e.EventCode), kod);
        QCOMPARE(int(e.Priority), priorita);
        // The event is stamped with the current simulation time, not a later one.
        QCOMPARE(e.Time, Real(1234.5L));
        // the hand cursor over every control
        QCOMPARE(cil->cursor().shape(), Qt::PointingHandCursor);
    }

    // The breaker (priority 128) is clicked before LSd (priority 32), yet LSd is expected at index
    // 0. The lower priority value goes ahead of the earlier event.
    void theLimitSystemButtonLSdGoesAheadOfOperatorEvents()
    {
        SchemaFixture f;
        f.sim->EventCalendar.Clear();
        Klikni(f, QRect(1755, 230, 16, 16), Cele); // the breaker off, priority 128
        Klikni(f, QRect(134, 450, 40, 40), Cele);  // LSd
        QCOMPARE(f.sim->EventCalendar.Size(), std::size_t(2));
        QCOMPARE(int(f.sim->EventCalendar.Udalost(0).EventCode), 1073);
        QCOMPARE(int(f.sim->EventCalendar.Udalost(0).Priority), 32);
        QCOMPARE(int(f.sim->EventCalendar.Udalost(1).EventCode), 2121);
    }

    // Point (2, 2) is in the corner of the 40×40 button, outside the ellipse inscribed in it, so
    // no event may be posted.
    void anOvalButtonTakesNoClickOutsideItsEllipse()
    {
        SchemaFixture f;
        f.sim->EventCalendar.Clear();
        auto* ls = f.Prvek<TOvalButton>("btnLSa");
        QTest::mouseClick(ls, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(f.sim->EventCalendar.Size(), std::size_t(0));
    }

    void theDisplayShowsAnAutomaticSwitchUpAndAClickMakesItManual()
    {
        SchemaFixture f;
        auto* b = f.Prvek<QAbstractButton>("btnQDoplnAR");
        // Setting the button down with "R" first makes the display step prove that it changes the
        // button, not merely leaves it alone.
        b->setChecked(true);
        b->setText("R");
        f.sim->RegDoplnPO.SetAuto();
        f.Zobraz();
        QVERIFY(!b->isChecked());
        QCOMPARE(b->text(), QStringLiteral("A"));
        f.sim->EventCalendar.Clear();
        // A click on a switch shown up as "A" sets it down as "R" and posts code 1051.
        Klikni(f, QRect(624, 390, 16, 16), Cele);
        QVERIFY(b->isChecked());
        QCOMPARE(b->text(), QStringLiteral("R"));
        QCOMPARE(f.sim->EventCalendar.Size(), std::size_t(1));
        QCOMPARE(int(f.sim->EventCalendar.Udalost(0).EventCode), 1051);
        // and a manual regulator is shown down with "R"
        f.sim->RegQNN.SetManual();
        f.Zobraz();
        QVERIFY(f.Prvek<QAbstractButton>("btnQNNAR")->isChecked());
        QCOMPARE(f.Prvek<QAbstractButton>("btnQNNAR")->text(), QStringLiteral("R"));
    }

    // Each ToggleARSwitch(1030) call flips the switch first and then posts by the new state. Down
    // posts 1031, and up again posts 1030.
    void theKeyboardTogglesASwitchFirstThenPosts()
    {
        SchemaFixture f;
        f.sim->StepSprch.SetAuto();
        f.Zobraz();
        f.sim->EventCalendar.Clear();
        auto* b = f.Prvek<QAbstractButton>("btnQSprchAR");
        f.form->ToggleARSwitch(1030);
        QVERIFY(b->isChecked());
        QCOMPARE(b->text(), QStringLiteral("R"));
        f.form->ToggleARSwitch(1030);
        QVERIFY(!b->isChecked());
        QCOMPARE(b->text(), QStringLiteral("A"));
        QCOMPARE(f.sim->EventCalendar.Size(), std::size_t(2));
        QCOMPARE(int(f.sim->EventCalendar.Udalost(0).EventCode), 1031);
        QCOMPARE(int(f.sim->EventCalendar.Udalost(1).EventCode), 1030);
    }

    // PressArrow posts the up code for true and the next code for false: 1052 then 1053.
    // PressButton on LSc keeps its priority of 48.
    void theKeyboardPressesButtonsAndArrowsWithTheirPriorities()
    {
        SchemaFixture f;
        f.sim->EventCalendar.Clear();
        f.form->PressButton(1072);     // LSc
        f.form->PressArrow(1052, true);  // make-up up
        f.form->PressArrow(1052, false); // make-up down
        f.form->PressButton(1012);     // turbine mode P
        QCOMPARE(f.sim->EventCalendar.Size(), std::size_t(4));
        QCOMPARE(int(f.sim->EventCalendar.Udalost(0).EventCode), 1072);
        QCOMPARE(int(f.sim->EventCalendar.Udalost(0).Priority), 48);
        QCOMPARE(int(f.sim->EventCalendar.Udalost(1).EventCode), 1052);
        QCOMPARE(int(f.sim->EventCalendar.Udalost(2).EventCode), 1053);
        QCOMPARE(int(f.sim->EventCalendar.Udalost(3).EventCode), 1012);
    }

    // Goes through all 12 pairs of RezimR 0..3 and RezimTG 0..2. After each display step, only the
    // button at that index is down in each group, and the calendar stays empty.
    void modeButtonsShowTheModesWithoutPosting()
    {
        SchemaFixture f;
        f.sim->EventCalendar.Clear();
        const QStringList r{"btnRezimR_R", "btnRezimR_N", "btnRezimR_P", "btnRezimR_T"};
        const QStringList tg{"btnRezimTG_R", "btnRezimTG_N", "btnRezimTG_P"};
        QVERIFY(f.Prvek<QAbstractButton>("btnRezimTG_P")->isChecked()); // "P" down at creation
        for (int rezimR = 0; rezimR < 4; ++rezimR)
            for (int rezimTG = 0; rezimTG < 3; ++rezimTG) {
                f.sim->RegulatorBloku.RezimR = std::uint8_t(rezimR);
                f.sim->RegulatorBloku.RezimTG = std::uint8_t(rezimTG);
                f.Zobraz();
                for (int i = 0; i < 4; ++i)
                    QCOMPARE(f.Prvek<QAbstractButton>(r[i])->isChecked(), i == rezimR);
                for (int i = 0; i < 3; ++i)
                    QCOMPARE(f.Prvek<QAbstractButton>(tg[i])->isChecked(), i == rezimTG);
            }
        QCOMPARE(f.sim->EventCalendar.Size(), std::size_t(0));
    }

    // No run is active. Clicks change the mode buttons only until the next display step, which
    // brings back N (RezimR 1) and P (RezimTG 2).
    void aModeButtonClickedWhileNoRunGoesStaysUntilTheNextDisplayStep()
    {
        SchemaFixture f;
        QVERIFY(!f.sim->RunActive());
        f.sim->RegulatorBloku.RezimR = 1;
        f.sim->RegulatorBloku.RezimTG = 2;
        f.Zobraz();
        auto* T = f.Prvek<QAbstractButton>("btnRezimR_T");
        auto* N = f.Prvek<QAbstractButton>("btnRezimR_N");
        Klikni(f, QRect(134, 422, 16, 16), Cele);
        // Lets any queued handling of the click finish before the buttons are read.
        QCoreApplication::processEvents();
        QVERIFY(T->isChecked());
        QVERIFY(!N->isChecked());
        // the reactor group may have every button up: a click on the down one raises it
        Klikni(f, QRect(134, 422, 16, 16), Cele);
        QVERIFY(!T->isChecked());
        QVERIFY(!N->isChecked());
        // the turbine group keeps one down
        auto* P = f.Prvek<QAbstractButton>("btnRezimTG_P");
        // A click on the turbine button that is already down leaves it down; a click on R then
        // moves the down position to R.
        Klikni(f, QRect(1082, 26, 16, 16), Cele);
        QVERIFY(P->isChecked());
        Klikni(f, QRect(1050, 26, 16, 16), Cele);
        QVERIFY(f.Prvek<QAbstractButton>("btnRezimTG_R")->isChecked());
        QVERIFY(!P->isChecked());
        // the next display step shows the regulator's modes again
        f.Zobraz();
        QVERIFY(N->isChecked());
        QVERIFY(P->isChecked());
        QVERIFY(!f.Prvek<QAbstractButton>("btnRezimTG_R")->isChecked());
    }

    void arrowsNeverLimitAnything()
    {
        SchemaFixture f;
        f.sim->EventCalendar.Clear();
        // Forty clicks on the same up arrow post forty events; no value limit stops any of them.
        for (int i = 0; i < 40; ++i)
            Klikni(f, QRect(2560, 450, 33, 16), Nahoru);
        QCOMPARE(f.sim->EventCalendar.Size(), std::size_t(40));
    }

    void aPressOnAControlIsNotABackgroundPress()
    {
        SchemaFixture f;
        // Clicks on an arrow, an A/R switch and an oval LS button must not emit backgroundPressed.
        // One press on Plocha at (700, 500), with the scheme scrolled to 0, emits it once.
        QSignalSpy pozadi(f.form.get(), &TformPOSOTO::backgroundPressed);
        Klikni(f, QRect(604, 380, 16, 33), Nahoru);
        Klikni(f, QRect(624, 390, 16, 16), Cele);
        Klikni(f, QRect(54, 450, 40, 40), Cele);
        QCOMPARE(pozadi.size(), 0);
        f.form->SetScrollPosition(0);
        QTest::mousePress(f.form->Plocha(), Qt::LeftButton, {}, QPoint(700, 500)); // the picture's background
        QCOMPARE(pozadi.size(), 1);
    }
};

QTEST_MAIN(TestSchemaOvladace)
#include "test_schema_ovladace.moc"
