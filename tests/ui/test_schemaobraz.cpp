// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/Blok.h"
#include "ui/scheme/SchemaBitmapy.h"
#include "ui/scheme/SchemaObraz.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

using namespace jaderna;

namespace {

// Returns pocet consecutive values starting at od; for example, Rozsah(5, 3) is {5, 6, 7}. The
// tests use it to accept any index of a colour range.
std::set<int> Rozsah(int od, int pocet)
{
    std::set<int> s;
    for (int i = 0; i < pocet; ++i)
        s.insert(od + i);
    return s;
}

// The pixels of one picture row between two columns.
std::vector<int> Radek(const TSchemaObraz& o, int y, int x0, int x1)
{
    // Both ends are included, so the vector holds x1 - x0 + 1 palette indexes.
    std::vector<int> r;
    for (int x = x0; x <= x1; ++x)
        r.push_back(o.Index(x, y));
    return r;
}

// The inside of a valve symbol's left (or upper) half, where its fill shows.
QPoint VnitrekVentilu(int x, int y, bool vodorovne)
{
    // Moving 8 pixels from the centre, against a half length of 12 along the symbol's axis, lands
    // inside the left or upper triangle.
    return vodorovne ? QPoint(x - 8, y) : QPoint(x, y - 8);
}

} // namespace

// Checks TSchemaObraz on its own, without a window. It covers the indexed picture, the vessel row
// counts, the rods, valves, thermometer, breaker, line, tower and pressurizer spray and heater. It
// also checks how Animuj and Prezentuj turn the palette into visible colours.
class TestSchemaObraz : public QObject {
    Q_OBJECT

    std::unique_ptr<TSchemaObraz> o_;

private slots:
    // Qt Test calls init before every test function and every data row, so each one starts from a
    // freshly built picture.
    void init() { o_ = std::make_unique<TSchemaObraz>(); }

    void initialStateAsPainted()
    {
        QCOMPARE(o_->IndexImage().format(), QImage::Format_Indexed8);
        QCOMPARE(o_->IndexImage().width(), 2660);
        QCOMPARE(o_->IndexImage().height(), 583);
        // A fresh picture starts with 88 rows in the pressurizer, 56 in the steam generator, 44 in
        // the feedwater tank and 5 in the condenser.
        QCOMPARE(o_->Radky(Nadoba::Kompenzator), 88);
        QCOMPARE(o_->Radky(Nadoba::Parogenerator), 56);
        QCOMPARE(o_->Radky(Nadoba::NapajeciNadrz), 44);
        QCOMPARE(o_->Radky(Nadoba::Kondenzator), 5);
        // Rods at their first bottoms: white bars, black lower ends.
        for (std::size_t g = 0; g < 5; ++g) {
            const int x = TSchemaObraz::kTycX[g], dno = TSchemaObraz::kTycDnoNaZacatku[g];
            // For each group, the pixel 35 rows above its starting bottom lies inside the white
            // bar, and the bottom row itself is black.
            QCOMPARE(int{o_->Index(x + 2, dno - 35)}, int{barva::BilaSymbol});
            QCOMPARE(int{o_->Index(x + 2, dno)}, int{barva::Cerna});
        }
        // Every valve symbol closed.
        struct V {
            int x, y;
            bool vodorovne;
        };
        // Lists 16 symbol centres with their orientation. Their order matches the elements of the
        // form's Stav().ventil, where 0, 7 and 14 are checked.
        const V ventily[] = {{560, 396, false}, {300, 420, false}, {898, 280, false},  {1421, 428, false},
                             {1520, 329, true}, {1481, 492, true}, {600, 451, true},   {520, 451, true},
                             {1277, 396, false}, {953, 380, true}, {1183, 332, false}, {910, 100, false},
                             {1063, 240, false}, {1189, 53, true}, {1126, 53, true},   {262, 33, true}};
        for (const V& v : ventily) {
            const QPoint p = VnitrekVentilu(v.x, v.y, v.vodorovne);
            QCOMPARE(int{o_->Index(p.x(), p.y())}, int{barva::Seda});
        }
        // Heater off: its entry is grey.
        QCOMPARE(o_->ZivaBarva(barva::Ohrivak), qRgb(128, 128, 128));
        // The background reached everywhere: nothing keeps the canvas colour
        // (an unused, black entry) that the flood fills replace.
        int nenamalovano = 0;
        for (int y = 0; y < TSchemaObraz::kVyska; ++y)
            for (int x = 0; x < TSchemaObraz::kSirka; ++x)
                nenamalovano += o_->Index(x, y) == 229;
        QCOMPARE(nenamalovano, 0);
        QCOMPARE(int{o_->Index(5, 5)}, int{barva::Stribrna});
    }

    void pictureIsReproducible()
    {
        TSchemaObraz druhy;
        // QImage equality compares both pixels and colour tables, so two separate builds must
        // agree in both.
        QCOMPARE(druhy.IndexImage(), o_->IndexImage());
    }

    void tankLabelsUseExactPaletteIndexes()
    {
        struct Nadrz {
            QRect vnitrek;
            int vypln, text;
        };
        const Nadrz nadrze[] = {{QRect(QPoint(443, 472), QPoint(497, 488)), barva::Olivova, barva::Zluta},
                                {QRect(QPoint(623, 472), QPoint(677, 488)), barva::Azurova, barva::Cerna}};
        // Every pixel inside a tank's inner rectangle must be exactly the fill index or the text
        // index, with no blended index in between. More than 30 text pixels shows the label was
        // drawn at all.
        for (const Nadrz& n : nadrze) {
            int pismo = 0;
            for (int y = n.vnitrek.top(); y <= n.vnitrek.bottom(); ++y) {
                for (int x = n.vnitrek.left(); x <= n.vnitrek.right(); ++x) {
                    const int i = o_->Index(x, y);
                    QVERIFY2(i == n.vypln || i == n.text, qPrintable(QString("(%1, %2) = %3").arg(x).arg(y).arg(i)));
                    pismo += i == n.text;
                }
            }
            QVERIFY(pismo > 30);
        }
    }

    void levelRowsRecolourSteamToWaterAndBack_data()
    {
        QTest::addColumn<int>("nadoba");
        QTest::addColumn<int>("dno");
        QTest::addColumn<int>("x0");
        QTest::addColumn<int>("x1");
        QTest::addColumn<QList<int>>("para");
        QTest::addColumn<int>("voda");
        QTest::addColumn<QList<int>>("vodaZpet");
        QTest::addColumn<int>("paraZpet");
        // Each row gives the vessel, its bottom y and the columns to scan. It also lists the steam
        // indexes that turn into the water index on a rise, and the indexes that turn into the
        // steam index on a fall. The two lists differ: in the steam generator, 106..108 rise to
        // 138 while 100..102 fall to 141.
        QTest::newRow("pressurizer") << int(Nadoba::Kompenzator) << 200 << 300 << 358 << QList<int>{132} << 130
                                     << QList<int>{130} << 132;
        QTest::newRow("steam generator") << int(Nadoba::Parogenerator) << 150 << 510 << 708
                                         << QList<int>{106, 107, 108, 141} << 138 << QList<int>{100, 101, 102, 138}
                                         << 141;
        QTest::newRow("feedwater tank") << int(Nadoba::NapajeciNadrz) << 420 << 1070 << 1218
                                        << QList<int>{174, 175, 176, 142} << 138 << QList<int>{100, 101, 102, 138}
                                        << 142;
        QTest::newRow("condenser") << int(Nadoba::Kondenzator) << 290 << 1370 << 1472
                                   << QList<int>{169, 170, 171, 141} << 138 << QList<int>{189, 190, 191, 138} << 141;
    }

    void levelRowsRecolourSteamToWaterAndBack()
    {
        QFETCH(int, nadoba);
        QFETCH(int, dno);
        QFETCH(int, x0);
        QFETCH(int, x1);
        QFETCH(QList<int>, para);
        QFETCH(int, voda);
        QFETCH(QList<int>, vodaZpet);
        QFETCH(int, paraZpet);
        const Nadoba n = static_cast<Nadoba>(nadoba);
        const int radky = o_->Radky(n);
        // The row of count n + 1 is recoloured when the count rises to it.
        const int y = dno - (radky + 1);
        const std::vector<int> pred = Radek(*o_, y, x0, x1);
        // Rows 0..y-1 are kept to prove that adding touches nothing above the new row.
        const QImage ostatni = o_->IndexImage().copy(0, 0, TSchemaObraz::kSirka, y);
        o_->PridejRadek(n);
        QCOMPARE(o_->Radky(n), radky + 1);
        const std::vector<int> po = Radek(*o_, y, x0, x1);
        int zmeneno = 0;
        for (std::size_t i = 0; i < pred.size(); ++i) {
            if (para.contains(pred[i])) {
                QCOMPARE(po[i], voda);
                ++zmeneno;
            } else {
                QCOMPARE(po[i], pred[i]);
            }
        }
        // More than a third of the scanned width must change, so the row really lay in the
        // vessel's steam and not in walls or outside it.
        QVERIFY2(zmeneno > (x1 - x0) / 3, "the row lies in the vessel's steam");
        QCOMPARE(o_->IndexImage().copy(0, 0, TSchemaObraz::kSirka, y), ostatni);
        // Removing recolours that row (drawn before the count falls) to steam.
        o_->OdeberRadek(n);
        QCOMPARE(o_->Radky(n), radky);
        const std::vector<int> zpet = Radek(*o_, y, x0, x1);
        for (std::size_t i = 0; i < po.size(); ++i)
            QCOMPARE(zpet[i], vodaZpet.contains(po[i]) ? paraZpet : po[i]);
        // And the row of the current count is water: removing once more
        // turns the water there, its ramp dots included, into steam.
        const std::vector<int> voda0 = Radek(*o_, dno - radky, x0, x1);
        QVERIFY(std::count(voda0.begin(), voda0.end(), voda) > (x1 - x0) / 3);
        // Drops the count to radky - 1 and recolours row dno - radky.
        o_->OdeberRadek(n);
        const std::vector<int> para0 = Radek(*o_, dno - radky, x0, x1);
        for (std::size_t i = 0; i < voda0.size(); ++i)
            QCOMPARE(para0[i], vodaZpet.contains(voda0[i]) ? paraZpet : voda0[i]);
    }

    void rodBarFromBottomLess70ToBottom()
    {
        const int x = 103;
        // The bar spans from bottom - 70 to the bottom; for bottom 300 that is rows 230..300.
        // Columns x and x + 5 and both end rows are black, and x + 1..x + 4 inside are white.
        o_->KresliTyc(x, 300);
        for (int y = 230; y <= 300; ++y) {
            QCOMPARE(int{o_->Index(x, y)}, int{barva::Cerna});
            QCOMPARE(int{o_->Index(x + 5, y)}, int{barva::Cerna});
        }
        for (int i = 0; i <= 5; ++i) {
            QCOMPARE(int{o_->Index(x + i, 230)}, int{barva::Cerna});
            QCOMPARE(int{o_->Index(x + i, 300)}, int{barva::Cerna});
        }
        for (int y = 231; y < 300; ++y)
            for (int i = 1; i <= 4; ++i)
                QCOMPARE(int{o_->Index(x + i, y)}, int{barva::BilaSymbol});
        // Moving the bar down leaves core water where it stood.
        o_->KresliTyc(x, 340);
        std::set<int> voda = Rozsah(barva::HorkaVodaPO, 5);
        for (int i : Rozsah(barva::StudenaVodaPO, 5))
            voda.insert(i);
        for (int i : Rozsah(barva::AktivniZonaHorni, 3))
            voda.insert(i);
        for (int i : Rozsah(barva::AktivniZonaDolni, 3))
            voda.insert(i);
        for (int y = 200; y < 270; ++y) {
            for (int i = 0; i <= 5; ++i) {
                const int c = o_->Index(x + i, y);
                QVERIFY2(voda.count(c), qPrintable(QString("(%1, %2) = %3").arg(x + i).arg(y).arg(c)));
                if (y <= 264)
                    QVERIFY(c >= barva::HorkaVodaPO && c < barva::HorkaVodaPO + 5);
            }
        }
        // Row 300 now lies inside the lowered bar and is white again.
        QCOMPARE(int{o_->Index(x + 2, 300)}, int{barva::BilaSymbol});
    }

    void valveSymbolShowsClosedGreyAndOpenGreen_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("vodorovne");
        QTest::newRow("make-up, vertical") << 560 << 396 << false;
        QTest::newRow("secondary make-up, horizontal") << 1520 << 329 << true;
        QTest::newRow("quick-closing valve") << 1126 << 53 << true;
        QTest::newRow("steam dump to the condenser") << 1063 << 240 << false;
    }

    void valveSymbolShowsClosedGreyAndOpenGreen()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, vodorovne);
        const QPoint uvnitr = VnitrekVentilu(x, y, vodorovne);
        // Opposite half of the bow-tie, and the silver between its triangles.
        const QPoint druhy = vodorovne ? QPoint(x + 7, y) : QPoint(x, y + 7);
        const QPoint mimo = vodorovne ? QPoint(x, y - 6) : QPoint(x - 6, y);
        // Open fills both triangles, while the point 6 pixels across the axis from the centre
        // stays silver; closed turns both triangles grey.
        o_->KresliVentil(x, y, vodorovne, true);
        QCOMPARE(int{o_->Index(uvnitr.x(), uvnitr.y())}, int{barva::VentilOtevren});
        QCOMPARE(int{o_->Index(druhy.x(), druhy.y())}, int{barva::VentilOtevren});
        QCOMPARE(int{o_->Index(mimo.x(), mimo.y())}, int{barva::Stribrna});
        o_->KresliVentil(x, y, vodorovne, false);
        QCOMPARE(int{o_->Index(uvnitr.x(), uvnitr.y())}, int{barva::Seda});
        QCOMPARE(int{o_->Index(druhy.x(), druhy.y())}, int{barva::Seda});
        // The outline runs through the rectangle's corners.
        const int pw = vodorovne ? 12 : 8, ph = vodorovne ? 8 : 12;
        QCOMPARE(int{o_->Index(x - pw, y - ph)}, int{barva::Cerna});
        QCOMPARE(int{o_->Index(x + pw - 1, y + ph - 1)}, int{barva::Cerna});
    }

    void thermometerColumnFollowsTAtm_data()
    {
        QTest::addColumn<double>("TAtm");
        QTest::addColumn<int>("vrch");
        // The top is 303 - 3 * round(TAtm), so -5.6 rounds to -6 and gives 321. 40 degrees reaches
        // the top of the glass at 183, and -30 the bottom at 393, so the column spans -30 to 40
        // degrees.
        QTest::newRow("0 C") << 0.0 << 303;
        QTest::newRow("20.4 C rounds to 20") << 20.4 << 243;
        QTest::newRow("-5.6 C rounds to -6") << -5.6 << 321;
        QTest::newRow("40 C fills it") << 40.0 << 183;
        QTest::newRow("-30 C empties it") << -30.0 << 393;
    }

    void thermometerColumnFollowsTAtm()
    {
        QFETCH(double, TAtm);
        QFETCH(int, vrch);
        // Drawing 35 first means the later draw must also clear a higher column, not only extend a
        // lower one.
        o_->KresliTeplomer(35); // something else first
        o_->KresliTeplomer(TAtm);
        // The column is five pixels wide, x 2574..2578. Every row from 183 to 392 is blue at or
        // below the top and white above it.
        for (int x = 2574; x <= 2578; ++x) {
            for (int y = 183; y < 393; ++y)
                QCOMPARE(int{o_->Index(x, y)}, y >= vrch ? int{barva::Modra} : int{barva::Bila});
        }
        // The glass beside the column is left alone.
        QVERIFY(o_->Index(2573, 300) != barva::Modra);
        QVERIFY(o_->Index(2579, 300) != barva::Modra);
    }

    void breakerClosedRunsTheLinesInMovingColours()
    {
        const std::set<int> elektro = Rozsah(barva::Elektro, 3);
        // Points on the lines: generator side, the breaker's own segments,
        // the transformer's high-voltage side.
        const QPoint vedeni[] = {{1770, 222}, {1779, 215}, {1800, 208}, {1880, 260}, {1900, 250}};
        const QPoint segmenty[] = {{1783, 208}, {1783, 215}, {1783, 222}};
        const QPoint cepele[] = {{1790, 203}, {1790, 210}, {1790, 217}};

        // Closed: every line point and segment takes one of the three line colours. A blade point
        // may be silver or a line colour, and (1790, 203) is silver.
        o_->KresliVypinac(true);
        for (const QPoint& p : vedeni)
            QVERIFY2(elektro.count(o_->Index(p.x(), p.y())), qPrintable(QString("(%1, %2)").arg(p.x()).arg(p.y())));
        for (const QPoint& p : segmenty)
            QVERIFY(elektro.count(o_->Index(p.x(), p.y())));
        for (const QPoint& p : cepele)
            QVERIFY(o_->Index(p.x(), p.y()) == barva::Stribrna || elektro.count(o_->Index(p.x(), p.y())));
        QCOMPARE(int{o_->Index(1790, 203)}, int{barva::Stribrna});

        // Open: lines and blades turn grey and the segments go back to silver.
        o_->KresliVypinac(false);
        for (const QPoint& p : vedeni)
            QCOMPARE(int{o_->Index(p.x(), p.y())}, int{barva::Seda});
        for (const QPoint& p : segmenty)
            QCOMPARE(int{o_->Index(p.x(), p.y())}, int{barva::Stribrna});
        for (const QPoint& p : cepele)
            QCOMPARE(int{o_->Index(p.x(), p.y())}, int{barva::Seda});
        // The blades run from (1785, 198 + 7i) to (1795, 208 + 7i).
        QCOMPARE(int{o_->Index(1786, 199)}, int{barva::Seda});
        QCOMPARE(int{o_->Index(1794, 207)}, int{barva::Seda});
    }

    void lineToTheGridRunsStraightOverCompleteTowers()
    {
        // Every tower stands whole on both feet, the ones past the right
        // edge of "ELEKTRO" too, with the lowest cross-arm's tips drawn.
        for (int cx : schema::kStozaryX) {
            // Feet stand at cx ± 19 on the row above kStoziZem. The lowest cross-arm's tips are at
            // cx - 30 and cx + 29, 8 rows above kVodiceY[2].
            for (int x : {cx - 19, cx + 19})
                QCOMPARE(int{o_->Index(x, schema::kStoziZem - 1)}, int{barva::Cerna});
            for (int x : {cx - 30, cx + 29})
                QCOMPARE(int{o_->Index(x, schema::kVodiceY[2] - 8)}, int{barva::Cerna});
        }
        // Each conductor keeps its row from before the first tower to the
        // arrow towards the grid, in the line colours while the breaker is
        // closed and grey while it is open.
        const std::set<int> elektro = Rozsah(barva::Elektro, 3);
        for (bool zapnut : {true, false}) {
            o_->KresliVypinac(zapnut);
            for (int y : schema::kVodiceY) {
                // From 40 pixels before the first tower up to kVodiceKonecX, excluded, every
                // conductor pixel must be a line colour when closed and grey when open. The pixel
                // 3 past the end must be black.
                for (int x = schema::kStozaryX[0] - 40; x < schema::kVodiceKonecX; ++x) {
                    const int c = o_->Index(x, y);
                    QVERIFY2(zapnut ? elektro.count(c) != 0 : c == barva::Seda,
                             qPrintable(QString("(%1, %2) = %3").arg(x).arg(y).arg(c)));
                }
                QCOMPARE(int{o_->Index(schema::kVodiceKonecX + 3, y)}, int{barva::Cerna});
            }
        }
    }

    void coolingTowerSprayWhileCoolingWaterFlows()
    {
        // The middle nozzle (number 3) sprays straight down along x 2401 from
        // (2401, 385); the segment from radius r to r + 3 has the colour
        // 203 - ((r / 3 + 3) mod 5).
        o_->KresliChladiciVez(true);
        // Each sample, at 385 + r + 1, lies one pixel into its segment. r = 15 gives 203 - (8 mod
        // 5) = 200, r = 18 gives 199, and r = 21 wraps back to 203.
        for (int r = 15; r <= 30; r += 3) {
            const int ocekavana = 203 - ((r / 3 + 3) % 5);
            QCOMPARE(int{o_->Index(2401, 385 + r + 1)}, ocekavana);
        }
        // While the spray is on, the area x 2278..2518 by y 383..443 must hold more than 500
        // pixels with indexes 199..203; once off, it must hold none.
        int sprej = 0;
        for (int y = 383; y <= 443; ++y)
            for (int x = 2278; x <= 2518; ++x)
                sprej += o_->Index(x, y) >= 199 && o_->Index(x, y) <= 203;
        QVERIFY(sprej > 500);
        o_->KresliChladiciVez(false);
        for (int r = 15; r <= 30; r += 3)
            QCOMPARE(int{o_->Index(2401, 385 + r + 1)}, int{barva::Stribrna});
        for (int y = 383; y <= 443; ++y)
            for (int x = 2278; x <= 2518; ++x)
                QVERIFY(o_->Index(x, y) < 199 || o_->Index(x, y) > 203);
    }

    void heaterEntryYellowWhenOnGreyWhenOff()
    {
        // KresliOhrev sets palette entry Ohrivak in both the live colours and the image's colour
        // table. The four heater points keep that index whether on or off.
        o_->KresliOhrev(true);
        QCOMPARE(o_->ZivaBarva(barva::Ohrivak), qRgb(255, 255, 0));
        QCOMPARE(o_->IndexImage().color(barva::Ohrivak), qRgb(255, 255, 0));
        for (const QPoint& p : {QPoint(280, 150), QPoint(320, 178), QPoint(340, 150), QPoint(344, 164)})
            QCOMPARE(int{o_->Index(p.x(), p.y())}, int{barva::Ohrivak});
        o_->KresliOhrev(false);
        QCOMPARE(o_->ZivaBarva(barva::Ohrivak), qRgb(128, 128, 128));
        // CelyObraz shows the palette's colour, so a heater pixel reads grey once the heater is
        // off.
        QCOMPARE(o_->CelyObraz().pixel(280, 150), qRgb(128, 128, 128));
    }

    void sprayConeColoursByRadius()
    {
        auto vzdalenost = [](int x, int y) { return std::hypot(x + 0.0 - 330, y + 0.0 - 60); };
        o_->KresliSprchu(true);
        int kuzel = 0;
        for (int y = 61; y <= 100; ++y) {
            for (int x = 301; x <= 358; ++x) {
                const int c = o_->Index(x, y);
                if (c < barva::SprchaKuzel || c > barva::SprchaKuzel + 2)
                    continue;
                ++kuzel;
                // Well inside a segment from r to r + 2 the colour is
                // 114 - (((r + 2) / 2) mod 3).
                const double d = vzdalenost(x, y);
                // r is the inner radius of the 2-pixel segment that holds d, counting from 22. For
                // d = 25, r is 24 and the colour is 114 - (13 mod 3) = 113.
                const int r = 22 + 2 * static_cast<int>(std::floor((d - 22) / 2));
                // Only points 0.75 to 1.25 past r are compared, keeping away from both segment
                // edges, where rasterizing could give a neighbour's colour.
                if (d - r > 0.75 && d - r < 1.25)
                    QCOMPARE(c, 114 - ((r + 2) / 2) % 3);
                // Every cone pixel lies between radius 21 and 41, and more than 60 of them must
                // exist.
                QVERIFY(d >= 21 && d <= 41);
            }
        }
        QVERIFY(kuzel > 60);
        o_->KresliSprchu(false);
        for (int y = 61; y <= 100; ++y)
            for (int x = 301; x <= 358; ++x)
                QVERIFY(o_->Index(x, y) < barva::SprchaKuzel || o_->Index(x, y) > barva::SprchaKuzel + 2);
        QCOMPARE(int{o_->Index(330, 85)}, int{barva::ParaKO});
        // With the water line above y 100 the rows up to y 100 stay water.
        while (o_->Radky(Nadoba::Kompenzator) < 105)
            o_->PridejRadek(Nadoba::Kompenzator);
        o_->KresliSprchu(true);
        for (int y = 95; y <= 100; ++y)
            for (int x = 301; x <= 358; ++x)
                QCOMPARE(int{o_->Index(x, y)}, int{barva::VodaKO});
    }

    void animationChangesOnlyTheColourTable()
    {
        // A Blok with positive flows and a closed breaker drives the ticks; the picture's indexes
        // must not change across any of them.
        auto b = std::make_unique<Blok>();
        b->QPO = 17000;
        b->QNv = 1600;
        b->QVt = 1400;
        b->GenVyp = true;
        b->QCv = 30000;
        const QImage pred = o_->IndexImage().copy();
        const QRgb napajeci = o_->ZivaBarva(100);
        int led = 0;
        for (int tik = 0; tik < 7; ++tik)
            led += o_->Animuj(*b, false);
        // Animuj reports true on ticks 1, 4 and 7, three times in seven ticks.
        QCOMPARE(led, 3); // ticks 1, 4 and 7
        QCOMPARE(o_->IndexImage(), pred);
        // After seven ticks entry 100 shows its starting colour again, and the eighth tick moves
        // it on.
        QCOMPARE(o_->ZivaBarva(100), napajeci); // the seventh tick copied phase 0
        o_->Animuj(*b, false);
        QVERIFY(o_->ZivaBarva(100) != napajeci);
        QCOMPARE(o_->ZivaBarva(100), QRgb(qRgb(64, 223, 223)));
        QCOMPARE(o_->IndexImage(), pred);
    }

    void presentConvertsTheVisibleWindowThroughTheLivePalette_data()
    {
        QTest::addColumn<int>("scroll");
        QTest::addColumn<int>("x0");
        QTest::newRow("left end") << 0 << 0;
        QTest::newRow("one increment") << 16 << 16;
        QTest::newRow("secondary") << 1000 << 1000;
        QTest::newRow("right end") << 1860 << 1860;
        // Scroll 2000 is clamped to 1860, the last start that leaves 800 columns.
        QTest::newRow("past the end") << 2000 << 1860;
    }

    void presentConvertsTheVisibleWindowThroughTheLivePalette()
    {
        QFETCH(int, scroll);
        QFETCH(int, x0);
        auto b = std::make_unique<Blok>();
        b->QPO = 17000;
        b->QNv = 1600;
        b->GenVyp = true;
        // Two ticks make the live palette differ from the built one, so a match below shows
        // Prezentuj uses live colours.
        for (int tik = 0; tik < 2; ++tik)
            o_->Animuj(*b, false);
        QImage cil;
        o_->Prezentuj(scroll, cil);
        QCOMPARE(cil.format(), QImage::Format_RGB32);
        QCOMPARE(cil.size(), QSize(800, 583));
        // Every window pixel (x, y) must equal the live colour of picture pixel (x0 + x, y). QFAIL
        // stops at the first mismatch.
        for (int y = 0; y < TSchemaObraz::kVyska; ++y)
            for (int x = 0; x < TSchemaObraz::kOkno; ++x)
                if (cil.pixel(x, y) != o_->ZivaBarva(o_->Index(x0 + x, y)))
                    QFAIL(qPrintable(QString("pixel (%1, %2)").arg(x).arg(y)));
        // A moving entry shows its live colour, not the built one.
        QVERIFY(o_->ZivaBarva(100) != o_->IndexImage().color(100));
    }

    void storedDrawingsUseSixteenColours()
    {
        struct Bitmapa {
            QImage obraz;
            QSize velikost;
        };
        const Bitmapa bitmapy[] = {{schema::BitmapaElektro(), QSize(500, 410)},
                                   {schema::BitmapaVez(), QSize(246, 500)},
                                   {schema::BitmapaTeplomer(), QSize(76, 279)}};
        for (const Bitmapa& b : bitmapy) {
            QCOMPARE(b.obraz.size(), b.velikost);
            std::set<int> barvy;
            for (int y = 0; y < b.obraz.height(); ++y)
                for (int x = 0; x < b.obraz.width(); ++x)
                    barvy.insert(b.obraz.constScanLine(y)[x]);
            QVERIFY(*barvy.rbegin() < 16);
            QVERIFY(barvy.size() >= 5);
        }
    }
};

QTEST_MAIN(TestSchemaObraz)
#include "test_schemaobraz.moc"
