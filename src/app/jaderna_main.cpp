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
#include "app/ConsoleOptions.h"
#include "core/SituationFile.h"
#include "ui/instructor/Instructor.h"
#include "app/jesplash.h"
#include "core/DataPaths.h"
#include "core/InputFile.h"
#include "core/Simulator.h"
#include "core/fjelog.h"
#include "core/jestring.h"
#include "ui/host/Console.h"
#include "ui/start/StartObrazky.h"
#include "ui/link/je_comm_form.h"

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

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

// How long the window system may take to answer the probe.
constexpr int kSondaMs = 30000;

// Asks the window system about the primary screen through a short-lived
// application object (the scale factor must be set before the real one
// exists). The probe runs in a child process: Qt aborts a process whose
// display does not answer, and this one must end with a word instead.
// Nothing when the display cannot be opened; a display without a screen
// answers with the console's own size.
std::optional<Obrazovka> ZjistiObrazovku(int argc, char** argv)
{
    int trubka[2];
    if (::pipe2(trubka, O_CLOEXEC) != 0)
        return Obrazovka{kKonzole, kKonzole};
    std::cout.flush();
    std::cerr.flush();
    const pid_t sonda = ::fork();
    if (sonda < 0) {
        ::close(trubka[0]);
        ::close(trubka[1]);
        return Obrazovka{kKonzole, kKonzole};
    }
    if (sonda == 0) {
        // Qt's own complaints about the display are not the user's business:
        // the program says what went wrong in one line.
        const int nic = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nic >= 0)
            ::dup2(nic, STDERR_FILENO);
        int n = argc;
        QGuiApplication app(n, argv);
        const QScreen* s = QGuiApplication::primaryScreen();
        const QSizeF v = s ? QSizeF(s->geometry().size()) : kKonzole;
        const QSizeF p = s ? QSizeF(s->availableGeometry().size()) : kKonzole;
        const double odpoved[4] = {v.width(), v.height(), p.width(), p.height()};
        const bool zapsano = ::write(trubka[1], odpoved, sizeof odpoved) == sizeof odpoved;
        ::_exit(zapsano ? 0 : 1);
    }
    ::close(trubka[1]);
    double odpoved[4] = {};
    std::size_t precteno = 0;
    pollfd cekani{trubka[0], POLLIN, 0};
    while (precteno < sizeof odpoved) {
        const int r = ::poll(&cekani, 1, kSondaMs);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break; // no answer in time
        const ssize_t n = ::read(trubka[0], reinterpret_cast<char*>(odpoved) + precteno,
                                 sizeof odpoved - precteno);
        if (n <= 0)
            break; // the probe ended without an answer
        precteno += static_cast<std::size_t>(n);
    }
    ::close(trubka[0]);
    if (precteno < sizeof odpoved)
        ::kill(sonda, SIGKILL);
    int stav = 0;
    while (::waitpid(sonda, &stav, 0) < 0 && errno == EINTR) {
    }
    if (precteno < sizeof odpoved)
        return std::nullopt;
    return Obrazovka{QSizeF(odpoved[0], odpoved[1]), QSizeF(odpoved[2], odpoved[3])};
}

// The display settings that were tried, for the error line.
std::string NastaveniDispleje()
{
    std::string text;
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* v = std::getenv(name);
        if (v && *v)
            text += std::string(text.empty() ? "" : ", ") + name + "='" + QuoteInput(v) + "'";
    }
    return text;
}

// A termination signal closes the boxes that wait for an answer (the
// screen warning, a question), so that what waits behind them can end.
void ZavriModalniOkna()
{
    for (int i = 0; i < 16; ++i) {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    }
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
    ConsoleOptions volby;
    try {
        volby = ParseConsoleOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const OptionError& e) {
        std::cerr << "jaderna: " << e.what() << " (jaderna --help lists the options)\n";
        return kExitUsage;
    }
    if (volby.help) {
        std::cout << ConsoleHelp(SlozkaProtokolu(volby.logDir).folder);
        return kExitOk;
    }
    if (volby.version) {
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
    if (!obrazovka) {
        std::cerr << "jaderna: cannot open the display (" << NastaveniDispleje()
                  << ": no answer); jaderna-batch runs the simulator without one\n";
        return kExitObrazovka;
    }
    const Obrazovka o = *obrazovka;
    const double meritko = volby.scale ? *volby.scale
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

    // The protocol files: beside the program, or in the user's state folder.
    const ProtocolFolder protokol = SlozkaProtokolu(volby.logDir);
    const std::filesystem::path slozka = protokol.folder;
    const QString slozkaProtokolu = QString::fromStdString(slozka.string());

    // One copy per user: a second one brings the first to the front. A
    // scripted run (a demonstration, a test) runs on its own beside it, but
    // never in its protocol files.
    QString procBezZamku;
    JedinaInstance instance(JedinaInstance::VychoziSlozka(&procBezZamku));
    JedinaInstance::Claim zamek = instance.Prevezmi(slozkaProtokolu);
    if (zamek == JedinaInstance::Claim::OtherCopy && volby.script) {
        const std::filesystem::path jeho = instance.HolderProtocolFolder().toStdString();
        std::error_code ec;
        if (!jeho.empty() && (jeho == slozka || std::filesystem::equivalent(jeho, slozka, ec))) {
            std::cerr << "jaderna: the running copy writes its protocol to '" << QuotePath(slozka.string())
                      << "'; give the --script run a folder of its own with --log-dir\n";
            return kExitUsage;
        }
    } else if (zamek == JedinaInstance::Claim::OtherCopy) {
        if (instance.PozadejPopredi())
            return kExitOk;
        std::cerr << "jaderna: the copy holding the lock (process " << instance.HolderPid()
                  << ") does not answer; this one takes its place\n";
        zamek = instance.TakeOver(slozkaProtokolu);
    }
    if (zamek == JedinaInstance::Claim::NoGuard) {
        const QString proc = procBezZamku.isEmpty() ? instance.Reason() : procBezZamku;
        std::cerr << "jaderna: " << QuotePath(proc.toStdString())
                  << "; running without the single-instance guard\n";
    }

    // The screen check, in Czech: no language has been chosen yet. The
    // warning waits for OK, or for a termination signal.
    if (!ObrazovkaStaci(o.velikost, meritko)) {
        QObject::connect(&signaly, &SignalyUkonceni::ukoncit, &ZavriModalniOkna);
        VarovaniObrazovky(nullptr, 0, [] { QApplication::exit(kExitObrazovka); });
        QApplication::exec();
        return kExitObrazovka;
    }

    NastavNapovedy(app);
    auto sim = std::make_unique<Simulator>();
    sim->Jazyk = volby.language;
    sim->JazykPredchozi = volby.language;
    sim->GrafikaOK = true;

    // The protocol files: --log-dir, the build tree, or the user's state
    // folder; without them the program runs on.
    std::optional<TJeLog> soubory;
    const std::string varovani = OtevriProtokol(protokol, soubory);
    if (!varovani.empty())
        std::cerr << "jaderna: warning: " << varovani << "; running without a protocol\n";
    sim->SetProtocolFiles(*soubory);

    // --load: the situation is read before any window shows.
    std::optional<Situation> situace;
    if (volby.situation) {
        try {
            situace = ReadSituationFile(*volby.situation, sim->GetSituation());
        } catch (const SituationFileError& e) {
            std::cerr << "jaderna: " << e.what() << '\n';
            return kExitUsage;
        }
    }

    // The splash first; the windows are created once the window system shows
    // it, so that it shows their progress.
    QPointer<TfrmSplash> splash = new TfrmSplash(volby.language);
    splash->SetText(splash->StartText());
    std::unique_ptr<HlavniOkno> okno;
    std::optional<SkriptBehu> skript;
    splash->ShowNow([&] {
        okno = std::make_unique<HlavniOkno>(*sim, volby.kiosk, PrubehStartu(*splash));
        Console& console = okno->Konzole();
        splash->CloseAfter(kSplashMs);

        if (!volby.port.empty()) {
            QString chyba;
            if (!console.LinkWindow().ConnectSlave(QString::fromStdString(volby.port), &chyba))
                std::cerr << "jaderna: warning: cannot open port '" << volby.port
                          << "': " << chyba.toStdString() << "; running without the slave\n";
        }

        QObject::connect(&instance, &JedinaInstance::activationRequested, okno.get(), &HlavniOkno::Vpredu);
        QObject::disconnect(&signaly, &SignalyUkonceni::ukoncit, nullptr, nullptr);
        QObject::connect(&signaly, &SignalyUkonceni::ukoncit, okno.get(), [&okno] {
            ZavriModalniOkna();
            okno->Konzole().CloseProgram(); // without asking
        });
        if (volby.lesson)
            console.ChooseLesson(*volby.lesson);
        okno->HlasSelhaniProtokolu(*soubory);
        // The command logs go beside the protocol files, when there are any.
        Instructor& ucitel = console.Teacher();
        if (varovani.empty())
            ucitel.SetLogFolder(slozka);
        if (volby.speed)
            ucitel.SetSpeed(*volby.speed);
        if (ukoncitHned) {
            // A termination signal came while the windows were being created.
            QApplication::exit(kExitOk);
            return;
        }
        QObject::connect(okno.get(), &HlavniOkno::zavreno, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);

        okno->Ukaz();
        splash->raise();
        okno->HlidejObrazovku();

        if (volby.script) {
            skript.emplace(console, volby.events, volby.seconds, situace);
            skript->Spust([&] {
                std::cout << skript->Souhrn().toStdString() << std::endl;
                okno->close();
            });
        } else if (situace) {
            ucitel.StartFrom(*situace);
        }
    });

    const int kod = QApplication::exec();
    delete splash.data();
    if (okno && okno->KodUkonceni() != 0)
        return okno->KodUkonceni();
    if (skript)
        return skript->KodUkonceni();
    return kod;
}
