// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// Screenshots of the scheme window for the docs: the whole console with the
// scheme at three scroll positions half a minute into a full-power run, the
// whole scheme (picture, fields, captions, controls) at that moment, and the
// whole scheme some minutes after the operator trips the turbine. Runs
// unpaced under the offscreen platform, values in Czech notation.
//
//   jaderna-schema-snimky <dir>      (the docs' pictures: docs)

#include "control/KodyUdalosti.h"
#include "core/Simulator.h"
#include "ui/host/Console.h"
#include "ui/scheme/fposoto.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace jaderna;

namespace {

void Uloz(const QImage& obraz, const QString& cesta)
{
    if (!obraz.save(cesta))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(cesta));
    else
        std::printf("wrote %s\n", qPrintable(cesta));
}

// The whole scheme: the canvas shows only the part under the window, so it
// is grabbed window by window and put together.
QImage CeleSchema(Console& console)
{
    TformPOSOTO& schema = console.Schema();
    const int puvodni = schema.ScrollPosition();
    QImage cele(TSchemaObraz::kSirka, TSchemaObraz::kVyska, QImage::Format_RGB32);
    QPainter p(&cele);
    for (int x = 0;; x += TSchemaObraz::kOkno) {
        const int s = std::min(x, TformPOSOTO::kScrollMax);
        console.ScrollScheme(s);
        const QRect r(s, 0, TSchemaObraz::kOkno, TSchemaObraz::kVyska);
        p.drawPixmap(r.topLeft(), schema.Plocha()->grab(r));
        if (s == TformPOSOTO::kScrollMax)
            break;
    }
    console.ScrollScheme(puvodni);
    return cele;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(dir);

    auto sim = std::make_unique<Simulator>();
    Console console(*sim);
    console.Driver().SetPaced(false);
    console.show();
    console.EnterSimulator();

    // Calls `akce` once the run has reached `sekund` of simulated time.
    auto V = [&](Real sekund, std::function<void()> akce) {
        auto* t = new QTimer(&console);
        t->setInterval(0);
        QObject::connect(t, &QTimer::timeout, t, [&, t, sekund, akce] {
            if (sim->RunActive() && sim->CasSimulace >= sekund) {
                t->stop();
                t->deleteLater();
                akce();
            }
        });
        t->start();
    };
    TformPOSOTO& schema = console.Schema();
    V(30, [&] {
        for (int x : {0, 900, 1860}) {
            console.ScrollScheme(x);
            schema.AnimateScheme();
            Uloz(console.grab().toImage(), dir + QString("/schema-view-%1.png").arg(x));
        }
        Uloz(CeleSchema(console), dir + "/schema-full.png");
        console.ScrollScheme(0);
        sim->PostCommand(kRZVTGMinus); // the operator trips the turbine
    });
    V(300, [&] {
        Uloz(CeleSchema(console), dir + "/schema-trip.png");
        sim->Stop();
    });
    QObject::connect(&console, &Console::runEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    sim->Start();
    return QApplication::exec();
}
