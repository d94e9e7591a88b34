// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// jaderna: the operator console of the simulator.
//
// Start-up: the command line; the scale at which the 800 x 600 console is
// drawn (learnt from the screen before the application proper exists); one
// copy per user; the screen check; the splash while the windows are created
// in their order; the link to the slave when asked for; then the event loop
// with the start screen in front.

#include "app/HlavniOkno.h"
#include "app/JedinaInstance.h"
#include "app/Napovedy.h"
#include "app/SignalyUkonceni.h"
#include "app/SkriptBehu.h"
#include "app/Spousteni.h"
#include "app/VolbyKonzole.h"
#include "app/jesplash.h"
#include "core/DataPaths.h"
#include "core/Simulator.h"
#include "core/fjelog.h"
#include "core/jestring.h"
#include "ui/Console.h"
#include "ui/StartObrazky.h"
#include "ui/je_comm_form.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#ifndef JADERNA_VERSION
#define JADERNA_VERSION "0"
#endif

using namespace jaderna;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitObrazovka = 1;
constexpr int kExitUsage = 2;
constexpr int kSplashMs = 3000; // the splash stays this long after the last window

// The screen as the window system reports it before our scaling.
struct Obrazovka {
    QSizeF velikost;  // the whole screen
    QSizeF plocha;    // the area a window may take (without panels and docks)
};

// Asks the window system about the primary screen through a short-lived
// application object (the scale factor must be set before the real one
// exists). Nothing when there is no screen.
std::optional<Obrazovka> ZjistiObrazovku(int argc, char** argv)
{
    int n = argc;
    QGuiApplication sonda(n, argv);
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return std::nullopt;
    return Obrazovka{QSizeF(s->geometry().size()), QSizeF(s->availableGeometry().size())};
}

bool MaDisplej()
{
    auto nastaveno = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return nastaveno("QT_QPA_PLATFORM") || nastaveno("DISPLAY") || nastaveno("WAYLAND_DISPLAY");
}

QIcon IkonaProgramu()
{
    QIcon icon;
    for (int strana : {16, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(strana, strana);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        KresliLogoOrb(p, QRectF(0, 0, strana, strana), false);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    VolbyKonzole volby;
    try {
        volby = ParseVolbyKonzole(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const ChybaVoleb& e) {
        std::cerr << "jaderna: " << e.what() << " (jaderna --help lists the options)\n";
        return kExitUsage;
    }
    if (volby.napoveda) {
        std::cout << NapovedaKonzole(SlozkaProtokolu(volby.logDir).folder);
        return kExitOk;
    }
    if (volby.verze) {
        std::cout << TextVerze(SlozkaProtokolu(volby.logDir));
        return kExitOk;
    }
    if (!MaDisplej()) {
        std::cerr << "jaderna: no display (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "jaderna-batch runs the simulator without one\n";
        return kExitObrazovka;
    }

    // The scale: the user's own QT_SCALE_FACTOR (already in what the probe
    // reports) times ours.
    const std::optional<Obrazovka> obrazovka = ZjistiObrazovku(argc, argv);
    const Obrazovka o = obrazovka.value_or(Obrazovka{kKonzole, kKonzole});
    const double meritko = volby.meritko ? *volby.meritko
                           : volby.kiosk ? MeritkoProPlochu(o.velikost)
                                         : MeritkoProPlochu(o.plocha - kRamecOkna);
    const double uzivatel = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                : 1.0;
    qputenv("QT_SCALE_FACTOR", QByteArray::number((uzivatel > 0 ? uzivatel : 1.0) * meritko, 'g', 6));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("jaderna"));
    // The desktop entry io.github.jaderna.Jaderna.desktop (a Wayland
    // compositor finds the icon and the name through it).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.jaderna.Jaderna"));
    QApplication::setApplicationVersion(QStringLiteral(JADERNA_VERSION));
    QApplication::setWindowIcon(IkonaProgramu());

    // SIGTERM and SIGINT from here on end the program the clean way; while
    // the windows are being created, they end it once they exist.
    SignalyUkonceni signaly;
    bool ukoncitHned = false;
    QObject::connect(&signaly, &SignalyUkonceni::ukoncit, [&ukoncitHned] { ukoncitHned = true; });

    // One copy per user: a second one brings the first to the front.
    JedinaInstance instance(JedinaInstance::VychoziSlozka());
    if (!instance.Prevezmi()) {
        if (!instance.PozadejPopredi())
            std::cerr << "jaderna: another copy is running (it did not answer)\n";
        return kExitOk;
    }

    // The screen check, in Czech: no language has been chosen yet.
    if (!ObrazovkaStaci(o.velikost, meritko)) {
        VarovaniObrazovky(nullptr, 0);
        return kExitObrazovka;
    }

    NastavNapovedy(app);
    auto sim = std::make_unique<Simulator>();
    sim->Jazyk = volby.jazyk;
    sim->JazykPredchozi = volby.jazyk;
    sim->GrafikaOK = true;

    // The protocol files: --log-dir, the build tree, or the user's state
    // folder; without them the program runs on.
    std::optional<TJeLog> soubory;
    const std::string varovani = OtevriProtokol(SlozkaProtokolu(volby.logDir), soubory);
    if (!varovani.empty())
        std::cerr << "jaderna: warning: " << varovani << "; running without a protocol\n";
    sim->SetProtocolFiles(*soubory);

    QPointer<TfrmSplash> splash = new TfrmSplash;
    splash->SetText(QString::fromStdString(LangStr(0, 8)));
    splash->ShowNow();
    QApplication::setApplicationDisplayName(QStringLiteral("Jaderná elektrárna"));
    HlavniOkno okno(*sim, volby.kiosk, PrubehStartu(*splash));
    Console& console = okno.Konzole();
    splash->CloseAfter(kSplashMs);

    if (!volby.port.empty()) {
        QString chyba;
        if (!console.LinkWindow().ConnectSlave(QString::fromStdString(volby.port), &chyba))
            std::cerr << "jaderna: warning: cannot open port '" << volby.port
                      << "': " << chyba.toStdString() << "; running without the slave\n";
    }

    QObject::connect(&instance, &JedinaInstance::activationRequested, &okno, &HlavniOkno::Vpredu);
    QObject::disconnect(&signaly, &SignalyUkonceni::ukoncit, nullptr, nullptr);
    QObject::connect(&signaly, &SignalyUkonceni::ukoncit, &okno, &QWidget::close);
    if (ukoncitHned) {
        // A termination signal came while the windows were being created.
        delete splash.data();
        return kExitOk;
    }
    QObject::connect(&okno, &HlavniOkno::zavreno, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    okno.Ukaz();
    splash->raise();
    okno.HlidejObrazovku();

    std::optional<SkriptBehu> skript;
    if (volby.script) {
        skript.emplace(console, volby.udalosti, volby.sekundy);
        QTimer::singleShot(0, &okno, [&] {
            skript->Spust();
            std::cout << skript->Souhrn().toStdString() << std::endl;
            okno.close();
        });
    }

    const int kod = QApplication::exec();
    delete splash.data();
    if (okno.KodUkonceni() != 0)
        return okno.KodUkonceni();
    if (skript)
        return skript->KodUkonceni();
    return kod;
}
