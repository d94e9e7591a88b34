// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// Renders the scheme picture for inspection and for the docs.
//
//   jaderna-schema-nahled [output-dir] [--docs docs-dir]
//
// Writes into output-dir (default build/schema):
//   schema-start.png     the picture as painted, initial dynamic state
//   schema-full.png      the full-power look (levels, rods, valves of the
//                        initial plant state, breaker closed, cooling on)
//   schema-okno.png      the full-power look with the window's value fields,
//                        captions and controls drawn opaque over it
//   schema-overlay.png   the same with the fields, captions and controls as
//                        outlines over a lightened fill, to check what hides
//   okno-<x>.png, overlay-<x>.png   800-px windows of the two above
// and, with --docs, docs-dir/schema-picture.png (the picture alone).

#include "PrvkySchematu.h"

#include "core/IniCykl.h"
#include "core/Simulator.h"
#include "core/jestring.h"
#include "model/So_vyp.h"
#include "ui/scheme/SchemaObraz.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace jaderna;
using namespace jaderna::nahled;

namespace {

int Zaokrouhli(Real v)
{
    return static_cast<int>(std::lround(static_cast<double>(v)));
}

// Moves a vessel's drawn rows to the target as the display step does.
void NastavRadky(TSchemaObraz& o, Nadoba n, int cil)
{
    while (o.Radky(n) < cil)
        o.PridejRadek(n);
    while (o.Radky(n) > cil)
        o.OdeberRadek(n);
}

// The picture elements of the display step for plant state b.
void UkazStav(TSchemaObraz& o, const Blok& b)
{
    NastavRadky(o, Nadoba::Parogenerator, std::clamp(Zaokrouhli(b.hPG * 80 / 3.65L), 5, 75));
    NastavRadky(o, Nadoba::Kompenzator, std::clamp(Zaokrouhli(b.hKO * 120 / 12), 5, 110));
    NastavRadky(o, Nadoba::NapajeciNadrz, std::clamp(Zaokrouhli(b.hNN * 60 / 3.5L), 5, 55));
    NastavRadky(o, Nadoba::Kondenzator, std::clamp(Zaokrouhli(b.hKond * 80 / 1.6L), 5, 75));
    o.KresliOhrev(b.StepEOKO.GetPosition() >= 2);
    const bool sprej = b.StepSprch.GetPosition() >= 2;
    o.KresliVentil(262, 33, true, sprej);
    o.KresliSprchu(sprej);
    for (int g = 1; g <= 5; ++g)
        o.KresliTyc(TSchemaObraz::kTycX[g - 1], 340 - b.RegulatorR.GroupPosition(g) / 5);
    struct V {
        const TRegulator& r;
        int x, y;
        bool vodorovne;
    };
    const V ventily[] = {
        {b.RegDoplnPO, 560, 396, false}, {b.RegOdpustPO, 300, 420, false}, {b.RegQNN, 898, 280, false},
        {b.RegQKond, 1421, 428, false},  {b.RegDoplnSO, 1520, 329, true},   {b.RegOdpustSO, 1481, 492, true},
        {b.RegCB0, 600, 451, true},      {b.RegCB15, 520, 451, true},       {b.RegNTO, 1277, 396, false},
        {b.RegVTO, 953, 380, true},      {b.RegTUV, 1183, 332, false},      {b.RegPSA, 910, 100, false},
        {b.RegPSK, 1063, 240, false},    {b.RegTlakTG, 1189, 53, true},
    };
    for (const V& v : ventily)
        o.KresliVentil(v.x, v.y, v.vodorovne, v.r.GetPosition() > 0);
    o.KresliVentil(1126, 53, true, b.RZVTG);
    o.KresliTeplomer(b.TAtm);
    o.KresliVypinac(b.GenVyp);
    o.KresliChladiciVez(b.QCv > 0);
}

QFont PismoPopisku()
{
    QFont f("MS Sans Serif");
    f.setPointSize(10);
    f.setBold(true);
    return f;
}

QFont PismoPoli()
{
    QFont f("MS Sans Serif");
    f.setPixelSize(11);
    return f;
}

// Width of an auto-sized caption in a language (0 Czech, 1 English, 2 German).
int SirkaPopisku(int id, std::uint8_t jazyk)
{
    const QFontMetrics fm(PismoPopisku());
    return fm.horizontalAdvance(QString::fromStdString(LangStr(jazyk, id))) + 6;
}

QRect ObdelnikPopisku(const Popisek& p, std::uint8_t jazyk = 0)
{
    if (p.pevny)
        return QRect(p.x, p.y, p.sirka, p.vyska);
    const QFontMetrics fm(PismoPopisku());
    return QRect(p.x, p.y, SirkaPopisku(p.id, jazyk), fm.height() + 6);
}

void KresliTlacitko(QPainter& g, QRect r, bool pruhledne)
{
    g.setPen(QColor(0, 0, 0));
    g.setBrush(pruhledne ? QColor(0, 0, 255, 60) : QColor(212, 208, 200));
    g.drawRect(r.adjusted(0, 0, -1, -1));
}

// Draws the window's elements over the picture: opaque as the trainee sees
// them, or as outlines over a light fill.
QImage SOkenimPrvky(const QImage& obraz, bool pruhledne)
{
    QImage v = obraz.convertToFormat(QImage::Format_ARGB32);
    QPainter g(&v);
    g.setRenderHint(QPainter::Antialiasing, false);
    for (const Pole& p : kHodnoty) {
        const QRect r(p.x, p.y, p.sirka, 17);
        g.setPen(QColor(0, 0, 0));
        g.setBrush(pruhledne ? QColor(0, 255, 0, 70) : QColor(192, 220, 192));
        g.drawRect(r.adjusted(0, 0, -1, -1));
        if (!pruhledne) {
            g.setFont(PismoPoli());
            g.drawText(r, Qt::AlignCenter, QString(p.nazev).mid(3));
        }
    }
    for (const Popisek& p : kPopisky) {
        const QRect r = ObdelnikPopisku(p);
        g.setPen(QColor(0, 0, 0));
        g.setBrush(pruhledne ? QColor(255, 0, 255, 60) : QColor(160, 160, 164));
        g.drawRect(r.adjusted(0, 0, -1, -1));
        if (pruhledne && !p.pevny) {
            // The other languages' widths, as dashed outlines.
            g.setBrush(Qt::NoBrush);
            g.setPen(QPen(QColor(128, 0, 128), 1, Qt::DashLine));
            for (std::uint8_t j = 1; j < 3; ++j)
                g.drawRect(ObdelnikPopisku(p, j).adjusted(0, 0, -1, -1));
        }
        if (!pruhledne) {
            g.setFont(PismoPopisku());
            g.setPen(QColor(255, 251, 240));
            g.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(LangStr(0, p.id)));
        }
    }
    for (const Ovladac& o : kOvladace) {
        const QRect r(o.x, o.y, o.sirka, o.vyska);
        const QString n(o.nazev);
        if (n.startsWith("LED")) {
            g.setPen(QColor(128, 0, 0));
            g.setBrush(pruhledne ? QColor(255, 0, 0, 60) : QColor(Qt::transparent));
            if (pruhledne)
                g.drawEllipse(r.adjusted(0, 0, -1, -1));
            continue;
        }
        if (n.startsWith("btnLS")) {
            g.setPen(QColor(0, 0, 0));
            g.setBrush(pruhledne ? QColor(255, 0, 0, 60) : QColor(224, 0, 0));
            g.drawEllipse(r.adjusted(0, 0, -1, -1));
            continue;
        }
        KresliTlacitko(g, r, pruhledne);
    }
    if (pruhledne) {
        for (const Ovladac& o : kDalsiLed) {
            g.setPen(QColor(128, 0, 0));
            g.setBrush(QColor(255, 0, 0, 60));
            g.drawEllipse(QRect(o.x, o.y, o.sirka, o.vyska).adjusted(0, 0, -1, -1));
        }
        // A ruler every 50 pixels along the top and the bottom.
        g.setFont(PismoPoli());
        for (int x = 0; x < v.width(); x += 50) {
            g.setPen(QColor(0, 0, 0));
            g.drawLine(x, 0, x, x % 100 == 0 ? 8 : 4);
            g.drawLine(x, v.height() - 1, x, v.height() - (x % 100 == 0 ? 9 : 5));
            if (x % 100 == 0)
                g.drawText(x + 2, v.height() - 10, QString::number(x));
        }
        for (int y = 0; y < v.height(); y += 50) {
            g.drawLine(0, y, y % 100 == 0 ? 8 : 4, y);
            if (y % 100 == 0)
                g.drawText(10, y + 4, QString::number(y));
        }
    }
    return v;
}

// How much of the drawn plant (anything but the silver background) lies
// under each field, caption and control: a list to check by eye.
void VypisZakryte(const TSchemaObraz& o)
{
    auto podil = [&](QRect r) {
        int kresba = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                kresba += o.Index(x, y) != 8;
        return 100.0 * kresba / (r.width() * r.height());
    };
    std::printf("drawing under the window's elements (%% of their area):\n");
    for (const Pole& p : kHodnoty)
        std::printf("  %-16s %5.1f\n", p.nazev, podil(QRect(p.x, p.y, p.sirka, 17)));
    for (const Popisek& p : kPopisky)
        std::printf("  Popisek_%-8d %5.1f\n", p.id, podil(ObdelnikPopisku(p)));
    for (const Ovladac& c : kOvladace)
        std::printf("  %-16s %5.1f\n", c.nazev, podil(QRect(c.x, c.y, c.sirka, c.vyska)));
}

void Uloz(const QImage& obraz, const QString& cesta)
{
    if (!obraz.save(cesta))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(cesta));
    else
        std::printf("wrote %s\n", qPrintable(cesta));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString vystup = "build/schema";
    QString docs;
    for (int i = 1; i < argc; ++i) {
        const QString a = argv[i];
        if (a == "--docs" && i + 1 < argc)
            docs = argv[++i];
        else
            vystup = a;
    }
    QDir().mkpath(vystup);

    QElapsedTimer hodiny;
    hodiny.start();
    auto obraz = std::make_unique<TSchemaObraz>();
    std::printf("static picture painted in %.1f ms\n", hodiny.nsecsElapsed() / 1e6);

    long nenamalovane = 0;
    for (int y = 0; y < TSchemaObraz::kVyska; ++y)
        for (int x = 0; x < TSchemaObraz::kSirka; ++x)
            if (obraz->Index(x, y) == 229)
                ++nenamalovane;
    std::printf("pixels left unpainted: %ld\n", nenamalovane);
    if (nenamalovane > 0) {
        // One point of each unpainted region, to be added to the seeds.
        QImage kopie = obraz->IndexImage().copy();
        for (int y = 0; y < kopie.height(); ++y) {
            for (int x = 0; x < kopie.width(); ++x) {
                if (kopie.constScanLine(y)[x] != 229)
                    continue;
                std::printf("  unpainted region at (%d, %d)\n", x, y);
                std::vector<QPoint> z{QPoint(x, y)};
                while (!z.empty()) {
                    const QPoint q = z.back();
                    z.pop_back();
                    if (q.x() < 0 || q.y() < 0 || q.x() >= kopie.width() || q.y() >= kopie.height() ||
                        kopie.constScanLine(q.y())[q.x()] != 229)
                        continue;
                    kopie.scanLine(q.y())[q.x()] = 0;
                    z.push_back(q + QPoint(1, 0));
                    z.push_back(q + QPoint(-1, 0));
                    z.push_back(q + QPoint(0, 1));
                    z.push_back(q + QPoint(0, -1));
                }
            }
        }
    }
    Uloz(obraz->CelyObraz(), vystup + "/schema-start.png");

    auto sim = std::make_unique<Simulator>();
    IniCyklPO(*sim);
    IniCyklSO(*sim);
    IniCyklRizeni(*sim);
    sim->GenVyp = true;
    if (sim->QCv <= 0)
        sim->QCv = 1;
    UkazStav(*obraz, *sim);
    VypisZakryte(*obraz);
    const QImage plny = obraz->CelyObraz();
    Uloz(plny, vystup + "/schema-full.png");
    if (!docs.isEmpty()) {
        QDir().mkpath(docs);
        Uloz(plny, docs + "/schema-picture.png");
    }

    const QImage okno = SOkenimPrvky(plny, false);
    const QImage prekryv = SOkenimPrvky(plny, true);
    Uloz(okno, vystup + "/schema-okno.png");
    Uloz(prekryv, vystup + "/schema-overlay.png");
    for (int x : {0, 800, 1600, 1860}) {
        Uloz(okno.copy(x, 0, TSchemaObraz::kOkno, TSchemaObraz::kVyska), vystup + QString("/okno-%1.png").arg(x));
        Uloz(prekryv.copy(x, 0, TSchemaObraz::kOkno, TSchemaObraz::kVyska),
             vystup + QString("/overlay-%1.png").arg(x));
    }
    return 0;
}
