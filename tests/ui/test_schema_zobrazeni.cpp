// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The scheme's display step: value fields, vessel levels, rods, valves and
// the other picture elements, scrolling and texts.

#include "SchemaFixture.h"

#include "ui/widgets/LED.h"
#include "ui/scheme/SchemaPrvky.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QtTest>

using namespace jaderna;
using jaderna::test::SchemaFixture;

// Drives a TformPOSOTO scheme window through SchemaFixture. Each test builds its own fixture, sets
// values on its simulator and calls Zobraz to run the display step. It then checks label texts,
// the flags recorded in Stav(), and the palette indexes or live colours of the Obraz() picture.
// Scrolling, animation ticks, caption clicks and language changes go through the form's own calls,
// so no state carries from one test to the next.
class TestSchemaZobrazeni : public QObject {
    Q_OBJECT
private slots:
    // Expected counts scale each vessel's level and clamp it to a per-vessel range. The steam
    // generator gives 80 rows for 3.65 m, so 1.0 m gives 21.9, rounded to 22. Anything below the
    // floor of 5 rows shows 5, zero and negative levels included. The caps are 75, 110, 55 and 75
    // rows for steam generator, pressurizer, feedwater tank and condenser.
    void vesselLevelsAreClampedRowCounts_data()
    {
        QTest::addColumn<int>("nadoba");
        QTest::addColumn<double>("hladina");
        QTest::addColumn<int>("radku");
        // The vessel travels as an int column and is cast back to Nadoba in the test.
        const int PG = static_cast<int>(Nadoba::Parogenerator), KO = static_cast<int>(Nadoba::Kompenzator);
        const int NN = static_cast<int>(Nadoba::NapajeciNadrz), K = static_cast<int>(Nadoba::Kondenzator);
        QTest::newRow("hPG 3.65 m: 80 rows cut to 75") << PG << 3.65 << 75;
        QTest::newRow("hPG 0: 5 rows") << PG << 0.0 << 5;
        QTest::newRow("hPG 1.825 m: 40 rows") << PG << 1.825 << 40;
        QTest::newRow("hPG 1.0 m: 21.9 rounds to 22") << PG << 1.0 << 22;
        QTest::newRow("hPG negative: 5 rows") << PG << -1.0 << 5;
        QTest::newRow("hKO 12 m: 120 rows cut to 110") << KO << 12.0 << 110;
        QTest::newRow("hKO 6.04 m: 60 rows") << KO << 6.04 << 60;
        QTest::newRow("hKO 0.2 m: 2 rows raised to 5") << KO << 0.2 << 5;
        QTest::newRow("hNN 3.5 m: 60 rows cut to 55") << NN << 3.5 << 55;
        QTest::newRow("hNN 1.75 m: 30 rows") << NN << 1.75 << 30;
        QTest::newRow("hNN 0: 5 rows") << NN << 0.0 << 5;
        QTest::newRow("hKond 1.6 m: 80 rows cut to 75") << K << 1.6 << 75;
        QTest::newRow("hKond 0.5 m: 25 rows") << K << 0.5 << 25;
        QTest::newRow("hKond 0.01 m: 5 rows") << K << 0.01 << 5;
    }

    void vesselLevelsAreClampedRowCounts()
    {
        QFETCH(int, nadoba);
        QFETCH(double, hladina);
        QFETCH(int, radku);
        SchemaFixture f;
        const auto n = static_cast<Nadoba>(nadoba);
        // Only the chosen vessel's level is set; the other three keep whatever the fixture starts
        // with.
        switch (n) {
        case Nadoba::Parogenerator: f.sim->hPG = hladina; break;
        case Nadoba::Kompenzator: f.sim->hKO = hladina; break;
        case Nadoba::NapajeciNadrz: f.sim->hNN = hladina; break;
        case Nadoba::Kondenzator: f.sim->hKond = hladina; break;
        }
        f.Zobraz();
        QCOMPARE(f.form->Obraz().Radky(n), radku);
        // From a full vessel down again, row by row.
        f.sim->hPG = f.sim->hKO = f.sim->hNN = f.sim->hKond = 100;
        f.Zobraz();
        f.sim->hPG = f.sim->hKO = f.sim->hNN = f.sim->hKond = hladina;
        f.Zobraz();
        QCOMPARE(f.form->Obraz().Radky(n), radku);
    }

    void fieldsShowTheirValuesInTheirFormats()
    {
        SchemaFixture f;
        Simulator& s = *f.sim;
        // Values go in as SI units (Pa, W) and come out scaled with a decimal comma: 15.7e6 Pa
        // shows as 15,70 MPa.
        s.pPO = 15.7e6L;
        s.PRe = 3000e6L;
        s.TCRe1 = 267.04L;
        s.TCRe2 = 297.06L;
        s.hKO = 6.0L;
        s.RegDoplnPO.SetPosition(37.5L);
        s.PEOKO = 1234567.0L; // W
        s.TAtm = 15;
        s.nTG = 3000;
        s.WElGen = 1.0e9L;
        s.RegTlakTG.SetPosition(99.96L);
        s.TCv1 = -3.25L;
        f.Zobraz();
        QCOMPARE(f.Text("lblPPO"), QStringLiteral("15,70 MPa"));
        QCOMPARE(f.Text("lblPRe"), QStringLiteral("3000 MW"));
        QCOMPARE(f.Text("lblTCRe1"), QStringLiteral("267,0 °C"));
        // lblDeltaTCRe is TCRe2 minus TCRe1: 297.06 - 267.04 = 30.02, shown to one decimal as
        // 30,0.
        QCOMPARE(f.Text("lblDeltaTCRe"), QStringLiteral("30,0 °C"));
        QCOMPARE(f.Text("lblHKO"), QStringLiteral("6,00 m"));
        // 37.5 rounds up to 38. 1234567 W is 1234.567 kW and rounds to 1235. 99.96 to one decimal
        // becomes 100,0.
        QCOMPARE(f.Text("lblQDopln"), QStringLiteral("38%"));
        QCOMPARE(f.Text("lblEOKO"), QStringLiteral("1235 kW"));
        QCOMPARE(f.Text("lblNTG"), QStringLiteral("3000 /min"));
        QCOMPARE(f.Text("lblSOWElGen"), QStringLiteral("1000 MWe"));
        QCOMPARE(f.Text("lblSOrRVTG"), QStringLiteral("100,0%"));
        // -3.25 rounds away from zero to -3,3.
        QCOMPARE(f.Text("lblSOTCv1"), QStringLiteral("-3,3 °C"));
        // The running pump count is read back from the simulator rather than fixed, so this check
        // holds for any starting count.
        QCOMPARE(f.Text("lblnHCC"), QString::number(s.CerpadlaHCC.PocetBezicich()));
        // A value too long for its format is written in exponent form.
        s.PRe = 12345e6L;
        f.Zobraz();
        QCOMPARE(f.Text("lblPRe"), QStringLiteral("1,235E4 MW"));
    }

    void everyFieldStandsAtItsPlaceInItsColours()
    {
        SchemaFixture f;
        QLabel* l = f.Pole("lblSOQNV");
        // Fields keep a fixed geometry in picture coordinates, with a pale green background and
        // black text. Exactly 52 objects have names starting with "lbl".
        QCOMPARE(l->geometry(), QRect(826, 276, 56, 17));
        QCOMPARE(l->palette().color(QPalette::Window), QColor(192, 220, 192));
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        QCOMPARE(f.form->findChildren<QLabel*>(QRegularExpression("^lbl")).size(), 52);
        // Captions are 126 x 38 at a fixed size, grey with bold light text and the WhatsThis
        // cursor. Exactly 29 objects have names starting with "Popisek_".
        auto* popisek = f.Prvek<QLabel>("Popisek_154");
        QCOMPARE(popisek->pos(), QPoint(370, 170));
        QCOMPARE(popisek->size(), QSize(126, 38)); // fixed size
        QCOMPARE(popisek->palette().color(QPalette::Window), QColor(160, 160, 164));
        QCOMPARE(popisek->palette().color(QPalette::WindowText), QColor(255, 251, 240));
        QVERIFY(popisek->font().bold());
        QCOMPARE(popisek->cursor().shape(), Qt::WhatsThisCursor);
        QCOMPARE(popisek->text(), QStringLiteral("Kompenzátor objemu"));
        QCOMPARE(f.form->findChildren<QLabel*>(QRegularExpression("^Popisek_")).size(), 29);
    }

    void valvesAreDrawnOpenAboveZero_data()
    {
        QTest::addColumn<double>("poloha");
        QTest::addColumn<bool>("otevren");
        // The boundary is strictly above zero: 0.001 is drawn open, while 0 and negative positions
        // are drawn closed.
        QTest::newRow("0 closed") << 0.0 << false;
        QTest::newRow("0.001 open") << 0.001 << true;
        QTest::newRow("1 open") << 1.0 << true;
        QTest::newRow("100 open") << 100.0 << true;
        QTest::newRow("negative closed") << -2.0 << false;
    }

    void valvesAreDrawnOpenAboveZero()
    {
        QFETCH(double, poloha);
        QFETCH(bool, otevren);
        SchemaFixture f;
        // make-up to the primary (vertical at 560, 396), boric acid (horizontal at 520, 451)
        f.sim->RegDoplnPO.SetPosition(100 - poloha); // the opposite first, so that it is redrawn
        f.sim->RegCB15.SetPosition(100 - poloha);
        f.Zobraz();
        f.sim->RegDoplnPO.SetPosition(poloha);
        f.sim->RegCB15.SetPosition(poloha);
        f.Zobraz();
        // Stav().ventil holds one int8 flag per valve. Element 0 is the make-up to the primary and
        // element 7 the boric acid valve, matching the two SetPosition calls.
        QCOMPARE(f.form->Stav().ventil[0], std::int8_t(otevren ? 1 : 0));
        QCOMPARE(f.form->Stav().ventil[7], std::int8_t(otevren ? 1 : 0));
        VYZADUJE_OBRAZ(f);
        // Palette index 140 is the open fill and 7 the closed one. Both are read 6 pixels from the
        // symbol's centre, inside the triangle that faces up or left.
        const int barva = otevren ? 140 : 7;
        QCOMPARE(int(f.form->Obraz().Index(560, 396 - 6)), barva); // upper triangle of a vertical symbol
        QCOMPARE(int(f.form->Obraz().Index(520 - 6, 451)), barva); // left triangle of a horizontal one
    }

    void quickClosingValveFollowsRZVTG()
    {
        SchemaFixture f;
        f.sim->RZVTG = true;
        f.Zobraz();
        // ventil[14] follows RZVTG directly, with no valve position involved. The pixel 6 left of
        // (1126, 53) shows the same closed index 7 as the other valves.
        QCOMPARE(f.form->Stav().ventil[14], std::int8_t(1));
        f.sim->RZVTG = false;
        f.Zobraz();
        QCOMPARE(f.form->Stav().ventil[14], std::int8_t(0));
        VYZADUJE_OBRAZ(f);
        QCOMPARE(int(f.form->Obraz().Index(1126 - 6, 53)), 7);
    }

    void rodBarsFollowTheGroupPositions_data()
    {
        QTest::addColumn<int>("poloha");
        QTest::addColumn<int>("dno");
        // The expected bottom is 340 minus the position divided by 5, rounded down. So 173 / 5 =
        // 34.6 gives 34 and a bottom of 306. Position 4 still gives 340, 5 gives 339, and the full
        // 350 lifts the bar 70 rows to 270.
        QTest::newRow("350 withdrawn: 270") << 350 << 270;
        QTest::newRow("0 inserted: 340") << 0 << 340;
        QTest::newRow("173: 340 - 34 = 306") << 173 << 306;
        QTest::newRow("4: 340") << 4 << 340;
        QTest::newRow("5: 339") << 5 << 339;
    }

    void rodBarsFollowTheGroupPositions()
    {
        QFETCH(int, poloha);
        QFETCH(int, dno);
        SchemaFixture f;
        f.sim->RegulatorR.SetGroupPosition(3, poloha);
        f.Zobraz();
        // SetGroupPosition numbers groups from 1, but dnoTyci is indexed from 0, so group 3 lands
        // in element 2.
        QCOMPARE(f.form->Stav().dnoTyci[2], dno);
        VYZADUJE_OBRAZ(f);
        const TSchemaObraz& o = f.form->Obraz();
        const QRgb bila = qRgb(255, 255, 255);
        // Samples are taken relative to the bottom. Ten rows above it is inside the bar, 35 rows
        // above at x 133 is its outline, and 3 rows below is no longer white.
        QCOMPARE(o.ZivaBarva(o.Index(133 + 2, dno - 10)), bila); // inside the white bar of group 3 (x 133)
        QCOMPARE(o.ZivaBarva(o.Index(133, dno - 35)), qRgb(0, 0, 0)); // its black outline
        QVERIFY(o.ZivaBarva(o.Index(133 + 2, dno + 3)) != bila);     // core water below it
    }

    void theGroupTableShowsPositionsAndTheWorkingGroup()
    {
        SchemaFixture f;
        f.sim->RegulatorR.SetGroupPosition(4, 120);
        f.sim->RegulatorR.SetGroupPosition(5, 17);
        f.sim->RegulatorR.SetWorkingGroup(4);
        f.Zobraz();
        auto* grid = f.Prvek<TMrizkaHRK>("GridHRK");
        // Text takes the column first. Column 0 holds the group number and column 1 its position,
        // and row 3 is group 4, so row r shows group r + 1.
        QCOMPARE(grid->geometry(), QRect(84, 80, 68, 89));
        QCOMPARE(grid->Text(0, 3), QStringLiteral("4"));
        QCOMPARE(grid->Text(1, 3), QStringLiteral("120"));
        QCOMPARE(grid->Text(1, 4), QStringLiteral("17"));
        QCOMPARE(grid->VybranyRadek(), 3);
        // the selected row is painted highlighted, the others on pale green
        const QImage img = grid->grab().toImage();
        // Rows are 17 pixels high after a 1-pixel top margin. So y = 1 + 3 * 17 + 3 = 55 lies in
        // the selected row 3, and y = 21 lies in row 1.
        QCOMPARE(img.pixelColor(50, 1 + 3 * 17 + 3), QColor(0, 0, 128));
        QCOMPARE(img.pixelColor(50, 1 + 1 * 17 + 3), QColor(192, 220, 192));
    }

    void thermometerFollowsTAtm()
    {
        SchemaFixture f;
        f.sim->TAtm = 20.4L;
        f.Zobraz();
        // 20.4 is stored rounded to 20 degrees. The column top is 303 minus 3 pixels per degree,
        // giving 243; at -10 degrees it moves down to 333.
        QCOMPARE(f.form->Stav().teplomer, 20);
        VYZADUJE_OBRAZ(f);
        const TSchemaObraz& o = f.form->Obraz();
        // column top at 303 - 3 x 20 = 243: blue below, white above
        QCOMPARE(int(o.Index(2576, 250)), 12);
        QCOMPARE(int(o.Index(2576, 390)), 12);
        QCOMPARE(int(o.Index(2576, 236)), 15);
        f.sim->TAtm = -10;
        f.Zobraz();
        QCOMPARE(int(o.Index(2576, 320)), 15); // top now at 333
        QCOMPARE(int(o.Index(2576, 340)), 12);
    }

    void breakerIsDrawnOpenOrClosed()
    {
        SchemaFixture f;
        f.sim->GenVyp = true;
        f.Zobraz();
        QVERIFY(f.form->Stav().vypinac);
        // The picture of the closed breaker is checked only when SkutecnyObraz is true; the state
        // flag is checked either way.
        const bool skutecny = f.SkutecnyObraz();
        if (skutecny) {
            const int c = f.form->Obraz().Index(1790, 222);
            // Any of the indexes 42 to 49 is accepted for the closed segment.
            QVERIFY2(c >= 42 && c <= 49, "a closed breaker's segment in the electric-line colours");
        }
        f.sim->GenVyp = false;
        f.Zobraz();
        QVERIFY(!f.form->Stav().vypinac);
        VYZADUJE_OBRAZ(f);
        QCOMPARE(int(f.form->Obraz().Index(1790, 222)), 8); // segment erased
        QCOMPARE(int(f.form->Obraz().Index(1790, 203)), 7); // grey blade
    }

    void heatersAndSprayFromStageTwo()
    {
        SchemaFixture f;
        // Both steppers switch on from position 2: positions 2 and 3 turn heater and spray on, and
        // position 1 turns both off.
        f.sim->StepEOKO.Position = 2;
        f.sim->StepSprch.Position = 3;
        f.Zobraz();
        QVERIFY(f.form->Stav().ohrevZapnut);
        QVERIFY(f.form->Stav().sprej);
        f.sim->StepEOKO.Position = 1;
        f.sim->StepSprch.Position = 1;
        f.Zobraz();
        QVERIFY(!f.form->Stav().ohrevZapnut);
        QVERIFY(!f.form->Stav().sprej);
        VYZADUJE_OBRAZ(f);
        // The heater is drawn through palette entry 131, so switching it changes that entry's live
        // colour rather than pixels: grey at position 1, yellow at position 5.
        QCOMPARE(f.form->Obraz().ZivaBarva(131), qRgb(128, 128, 128));
        f.sim->StepEOKO.Position = 5;
        f.Zobraz();
        QCOMPARE(f.form->Obraz().ZivaBarva(131), qRgb(255, 255, 0));
    }

    void coolingSprayFollowsTheCoolingFlow()
    {
        SchemaFixture f;
        // A flow of 30000 turns the tower spray on. Zero flow turns it off and is passed on
        // unchanged as prutokChlazeni.
        f.sim->QCv = 30000;
        f.Zobraz();
        QVERIFY(f.form->Stav().sprchaVeze);
        f.sim->QCv = 0;
        f.Zobraz();
        QVERIFY(!f.form->Stav().sprchaVeze);
        QCOMPARE(f.form->Stav().prutokChlazeni, Real(0));
    }

    void aScrollOf16ShiftsEveryFieldAndControlBy16()
    {
        SchemaFixture f;
        // Starting at 400 keeps both scroll positions away from the 0 and 1860 limits, so the
        // 16-pixel shift is never clamped.
        f.form->SetScrollPosition(400);
        const auto prvky = f.form->Plocha()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // The direct children of Plocha are the 52 fields, the 29 captions and more than 40 other
        // controls, so the loop covers far more than the labels.
        QVERIFY(prvky.size() > 52 + 29 + 40);
        std::vector<QPoint> predtim;
        for (QWidget* w : prvky)
            predtim.push_back(w->mapTo(f.form.get(), QPoint(0, 0)));
        f.form->SetScrollPosition(416);
        for (std::size_t i = 0; i < predtim.size(); ++i)
            QCOMPARE(prvky[int(i)]->mapTo(f.form.get(), QPoint(0, 0)), predtim[i] - QPoint(16, 0));
        // a thing at picture x stands at window x = x - scroll position
        QCOMPARE(f.Pole("lblSOQNV")->mapTo(f.form.get(), QPoint(0, 0)), QPoint(826 - 416, 276));
        f.form->SetScrollPosition(5000);
        // The picture is 2660 pixels wide and the window 800, so the scroll position is clamped to
        // the range 0..1860.
        QCOMPARE(f.form->ScrollPosition(), 1860);
        f.form->SetScrollPosition(-3);
        QCOMPARE(f.form->ScrollPosition(), 0);
    }

    void theWindowShowsThePictureShiftedByTheScrollPosition()
    {
        SchemaFixture f;
        f.Zobraz();
        // Tests both ends, one increment and an inner position, calling AnimateScheme before each
        // grab.
        for (int scroll : {0, 16, 1000, 1860}) {
            f.form->SetScrollPosition(scroll);
            f.form->AnimateScheme();
            const QImage okno = f.form->grab().toImage();
            const TSchemaObraz& o = f.form->Obraz();
            // points of the background not covered by any widget
            for (QPoint p : {QPoint(5, 5), QPoint(400, 575), QPoint(790, 300), QPoint(250, 250)}) {
                // A point covered by a child widget would show that widget, so only points where
                // Plocha itself is hit are compared.
                if (f.form->childAt(p) != f.form->Plocha())
                    continue;
                // The window shows the live colour of picture column x + scroll; for example,
                // window x 5 at scroll 1000 shows picture x 1005.
                QCOMPARE(okno.pixel(p), o.ZivaBarva(o.Index(p.x() + scroll, p.y())));
            }
        }
    }

    void theActiveLedBlinksEveryThirdTickAtItsGroup()
    {
        SchemaFixture f;
        auto* led = f.Prvek<TLED>("ActiveLed");
        QCOMPARE(led->pos(), QPoint(642, 392));
        QVERIFY(!led->Lit());
        std::vector<bool> svit;
        for (int i = 0; i < 7; ++i) {
            f.form->AnimateScheme();
            svit.push_back(led->Lit());
        }
        // The LED toggles on every third tick: lit at tick 1, dark at tick 4 and lit again at tick
        // 7. That gives three ticks on and three off.
        QCOMPARE(svit, (std::vector<bool>{true, true, true, false, false, false, true}));
        // PlaceActiveLed takes picture coordinates. With scroll 1000, the LED at picture x 1542
        // stands at window x 542.
        f.form->PlaceActiveLed(1542, 340);
        f.form->SetScrollPosition(1000);
        QCOMPARE(led->mapTo(f.form.get(), QPoint(0, 0)), QPoint(542, 340));
    }

    void aCaptionClickAsksForItsHelpTopic()
    {
        SchemaFixture f;
        QSignalSpy tema(f.form.get(), &TformPOSOTO::helpTopicRequested);
        QSignalSpy pozadi(f.form.get(), &TformPOSOTO::backgroundPressed);
        auto* popisek = f.Prvek<QLabel>("Popisek_151");
        // The click reports the number from the caption's object name, 151, and does not also
        // count as a background press. A click on the bare background at (700, 20) emits
        // backgroundPressed.
        QTest::mouseClick(popisek, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(tema.size(), 1);
        QCOMPARE(tema.at(0).at(0).toInt(), 151);
        QCOMPARE(pozadi.size(), 0);
        QTest::mouseClick(f.form->Plocha(), Qt::LeftButton, {}, QPoint(700, 20));
        QCOMPARE(pozadi.size(), 1);
    }

    void fieldsWriteTheDecimalSeparatorOfTheLanguage_data()
    {
        // The fixture's computer is Czech: the language alone decides.
        QTest::addColumn<int>("jazyk");
        QTest::addColumn<QString>("tlak");
        QTest::addColumn<QString>("teplota");
        // Only English uses a decimal point; German keeps the comma, like Czech.
        QTest::newRow("Czech") << 0 << "15,74 MPa" << "-3,3 °C";
        QTest::newRow("English") << 1 << "15.74 MPa" << "-3.3 °C";
        QTest::newRow("German") << 2 << "15,74 MPa" << "-3,3 °C";
    }
    void fieldsWriteTheDecimalSeparatorOfTheLanguage()
    {
        QFETCH(int, jazyk);
        QFETCH(QString, tlak);
        QFETCH(QString, teplota);
        SchemaFixture f;
        f.sim->pPO = 15.74e6L;
        f.sim->TCv1 = -3.25L;
        // Jazyk selects the language: 0 is Czech, 1 English and 2 German, as the data rows use
        // them.
        f.sim->Jazyk = static_cast<std::uint8_t>(jazyk);
        f.Zobraz();
        QCOMPARE(f.Text("lblPPO"), tlak);
        QCOMPARE(f.Text("lblSOTCv1"), teplota);
        // A change of language writes the values shown again at once.
        f.sim->Jazyk = jazyk == 1 ? 0 : 1;
        f.form->Retranslate();
        QCOMPARE(f.Text("lblPPO"), jazyk == 1 ? QStringLiteral("15,74 MPa") : QStringLiteral("15.74 MPa"));
    }

    void captionsFollowTheLanguageAtTheNextPaint()
    {
        SchemaFixture f;
        f.sim->Jazyk = 2;
        // grab forces a paint. QTRY_COMPARE keeps the event loop running until the German caption
        // appears or the wait times out.
        f.form->grab(); // a paint
        QTRY_COMPARE(f.Prvek<QLabel>("Popisek_154")->text(), QStringLiteral("Druckhalter"));
        // (the soft hyphen marks where the long word may be broken)
        QCOMPARE(f.Prvek<QLabel>("Popisek_178")->text().remove(QChar(0x00AD)),
                 QStringLiteral("Stellung der Steuerstabgruppen"));
        // Tooltips carry line breaks, so these are turned into blanks before comparing.
        QVERIFY(f.Pole("lblPPO")->toolTip().replace('\n', ' ') == QStringLiteral("Druck im Primärkreis in MPa"));
        f.sim->Jazyk = 1;
        // Retranslate updates the captions at once, without waiting for a paint.
        f.form->Retranslate();
        QCOMPARE(f.Prvek<QLabel>("Popisek_152")->text(), QStringLiteral("Reactor coolant pumps"));
    }

    void everyCaptionShowsItsWholeTextInEveryLanguage()
    {
        SchemaFixture f;
        for (std::uint8_t jazyk : {0, 1, 2}) {
            f.sim->Jazyk = jazyk;
            f.form->Retranslate();
            for (auto* l : f.form->findChildren<QLabel*>(QRegularExpression("^Popisek_"))) {
                const QRect obsah = l->contentsRect();
                // Lays the text out word-wrapped at the caption's content width, with room for
                // 1000 pixels of height, so the measured height reflects the number of lines. Both
                // width and height must then fit inside the content rectangle.
                const QRect potreba = l->fontMetrics().boundingRect(QRect(0, 0, obsah.width(), 1000),
                                                                    Qt::AlignCenter | Qt::TextWordWrap, l->text());
                QVERIFY2(potreba.width() <= obsah.width() && potreba.height() <= obsah.height(),
                         qPrintable(QStringLiteral("%1: %2 %3x%4 in %5x%6").arg(l->objectName(), l->text()).arg(potreba.width()).arg(potreba.height()).arg(obsah.width()).arg(obsah.height())));
            }
        }
    }

    // A caption of fixed size breaks onto a second line (at a blank, or at
    // a long word's soft hyphen, shown as a hyphen) before its font gets
    // smaller: every caption keeps a legible size in every language.
    void fixedCaptionsBreakBeforeTheyShrink()
    {
        SchemaFixture f;
        for (std::uint8_t jazyk : {0, 1, 2}) {
            f.sim->Jazyk = jazyk;
            f.form->Retranslate();
            for (auto* l : f.form->findChildren<QLabel*>(QRegularExpression("^Popisek_"))) {
                // Every caption in every language must keep a font of at least 11 pixels.
                QVERIFY2(l->font().pixelSize() >= 11,
                         qPrintable(QStringLiteral("%1 (%2): %3 px").arg(l->objectName(), l->text())
                                        .arg(l->font().pixelSize())));
            }
        }
        // The German feedwater tank on two lines at the full size, broken
        // at its soft hyphen.
        f.sim->Jazyk = 2;
        f.form->Retranslate();
        auto* nadrz = f.Prvek<QLabel>("Popisek_159");
        // 13 pixels is the full size here, so the long German word was broken rather than shrunk.
        QCOMPARE(nadrz->font().pixelSize(), 13);
        // The caption text carries the soft hyphen at its allowed break, so it is stripped before
        // comparing.
        QCOMPARE(nadrz->text().remove(QChar(0x00AD)), QStringLiteral("Speisewasserbehälter"));
        const QRect obsah = nadrz->contentsRect();
        const QRect radky = nadrz->fontMetrics().boundingRect(QRect(0, 0, obsah.width(), 1000),
                                                              Qt::AlignCenter | Qt::TextWordWrap, nadrz->text());
        // A bounding height above one line's height means the text wrapped. It must still fit
        // inside the content rectangle.
        QVERIFY(radky.height() > nadrz->fontMetrics().height()); // two lines
        QVERIFY(radky.height() <= obsah.height());
    }

    void hintsBreakAtTheFirstBlankAfter30Characters()
    {
        SchemaFixture f;
        // Checks three controls of different kinds. Each tooltip must be non-empty, and every line
        // that ends at a break must be at least 29 characters long with no blank from position 29
        // on. So each break replaced the first blank at or after the 30th character.
        for (const char* jmeno : {"btnRezimR_N", "UpDownQDopln", "btnLSd"}) {
            auto* w = f.Prvek(QString::fromLatin1(jmeno));
            const QString hint = w->toolTip();
            QVERIFY(!hint.isEmpty());
            const QStringList radky = hint.split('\n');
            // The blank that breaks is the 30th character of its line or later.
            for (int i = 0; i + 1 < radky.size(); ++i) {
                QVERIFY2(radky[i].size() >= 29, qPrintable(radky[i]));
                QVERIFY2(!radky[i].mid(29).contains(' '), qPrintable(radky[i]));
            }
        }
        // Joining the lines with blanks gives back language string 704 exactly, so breaking only
        // turns blanks into newlines.
        QCOMPARE(f.Prvek("btnRezimR_N")->toolTip().replace('\n', ' '),
                 QString::fromStdString(f.sim->LangStr(704)));
    }

    void savingThePictureWritesABitmap()
    {
        SchemaFixture f;
        // SavePicture returns the path it wrote, ending in PRACBMP.BMP. The bitmap holds the whole
        // 2660 x 583 picture in live colours, not only the visible window. The file is removed
        // after the checks.
        const QString path = f.form->SavePicture();
        QVERIFY(path.endsWith("PRACBMP.BMP"));
        const QImage img(path);
        QCOMPARE(img.size(), QSize(2660, 583));
        QCOMPARE(img.pixel(1300, 300), f.form->Obraz().ZivaBarva(f.form->Obraz().Index(1300, 300)));
        QFile::remove(path);
    }
};

QTEST_MAIN(TestSchemaZobrazeni)
#include "test_schema_zobrazeni.moc"
