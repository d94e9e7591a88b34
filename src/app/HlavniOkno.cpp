// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/HlavniOkno.h"

#include "app/Spousteni.h"
#include "control/RunOutput.h"
#include "core/Simulator.h"
#include "core/fjelog.h"
#include "core/jestring.h"
#include "ui/start/je_start.h"
#include "ui/panel/je_tool.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include <iostream>

namespace jaderna {

namespace {
constexpr int kIdNazev = 7;    // "Jaderná elektrárna"
constexpr int kIdMod = 900;    // "Pro běh programu je požadován grafický mód ..."
constexpr int kIdNastavte = 901; // "Nastavte tento mód a program znovu spusťte."
constexpr int kIdProtokolSelhal = 982; // "Protokol nelze zapsat, záznamy se ztrácejí:"
} // namespace

void VarovaniObrazovky(QWidget* parent, std::uint8_t jazyk, std::function<void()> closed)
{
    const QString text = QString::fromStdString(LangStr(jazyk, kIdMod)) + QLatin1Char('\n') +
                         QString::fromStdString(LangStr(jazyk, kIdNastavte));
    // Also for whoever started the program from a terminal or a script and
    // sees no screen.
    std::cerr << "jaderna: " << LangStr(jazyk, kIdMod) << ' ' << LangStr(jazyk, kIdNastavte) << std::endl;
    auto* box = new QMessageBox(QMessageBox::Warning, QString::fromStdString(LangStr(jazyk, kIdNazev)),
                                text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("VarovaniObrazovky"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    QObject::connect(box, &QDialog::finished, box, [closed = std::move(closed)] {
        if (closed)
            closed();
    });
    box->open();
}

HlavniOkno::HlavniOkno(Simulator& sim, bool kiosk, const Console::CreationProgress& progress)
    : kiosk_(kiosk)
{
    setObjectName(QStringLiteral("HlavniOkno"));
    console_ = new Console(sim, this, progress);
    // The title is the console's: the program's name in the language chosen.
    NastavTitulek(console_->windowTitle());
    connect(console_, &QWidget::windowTitleChanged, this, &HlavniOkno::NastavTitulek);
    console_->SetKiosk(kiosk_);
    if (kiosk_) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::black);
        setPalette(pal);
        setAutoFillBackground(true);
        // Black is the border's alone: the console's windows keep the
        // program's colours (a graph window's caption is drawn on its
        // window colour).
        QPalette vlastni = console_->palette();
        vlastni.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
        console_->setPalette(vlastni);
        setCursor(Qt::ArrowCursor);
    } else {
        setFixedSize(console_->size());
    }
    console_->move(0, 0);
}

void HlavniOkno::NastavTitulek(const QString& titulek)
{
    QGuiApplication::setApplicationDisplayName(titulek);
    setWindowTitle(titulek);
}

void HlavniOkno::PresObrazovku()
{
    // The window system may or may not size a full-screen window itself
    // (a bare X server has no window manager to do it).
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(s->geometry());
    showFullScreen();
}

void HlavniOkno::Ukaz()
{
    if (kiosk_) {
        PresObrazovku();
    } else {
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect plocha = s->availableGeometry();
            // The frame is added around the client area by the window system.
            const QSize ramec = kRamecOkna.toSize();
            move(plocha.x() + std::max(0, (plocha.width() - width() - ramec.width()) / 2),
                 plocha.y() + std::max(0, (plocha.height() - height() - ramec.height()) / 2));
        }
        show();
    }
    console_->StartForm().setFocus();
}

void HlavniOkno::Vpredu()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    if (kiosk_)
        PresObrazovku();
    else
        show();
    raise();
    activateWindow();
}

void HlavniOkno::HlidejObrazovku()
{
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this] { ZkontrolujObrazovku(); });
    if (windowHandle())
        connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* s) {
            SledujObrazovku(s);
            ZkontrolujObrazovku();
        });
    SledujObrazovku(screen());
}

void HlavniOkno::SledujObrazovku(QScreen* s)
{
    if (obrazovka_)
        disconnect(obrazovka_, nullptr, this, nullptr);
    obrazovka_ = s;
    if (obrazovka_)
        connect(obrazovka_, &QScreen::geometryChanged, this, [this] { ZkontrolujObrazovku(); });
}

void HlavniOkno::ZkontrolujObrazovku()
{
    QScreen* s = obrazovka_ ? obrazovka_.data() : QGuiApplication::primaryScreen();
    if (s)
        ZkontrolujObrazovku(QSizeF(s->geometry().size()));
}

bool HlavniOkno::ZkontrolujObrazovku(QSizeF velikost)
{
    Simulator& sim = console_->Sim();
    // The screen's geometry is in the console's own (scaled) pixels.
    sim.GrafikaOK = ObrazovkaStaci(velikost, 1.0);
    if (sim.GrafikaOK) {
        if (kiosk_ && isVisible())
            PresObrazovku();
        return true;
    }
    if (kodUkonceni_ == 0) {
        kodUkonceni_ = 1;
        VarovaniObrazovky(this, sim.Jazyk, [this] { console_->CloseProgram(); });
    }
    return false;
}

void HlavniOkno::HlasSelhaniProtokolu(TJeLog& soubory)
{
    soubory.SetFailureReport([this](const std::filesystem::path& soubor, const std::string& proc) {
        const std::string text = LangStr(console_->Sim().Jazyk, kIdProtokolSelhal) + " " +
                                 soubor.filename().string() + " (" + proc + ")";
        console_->Panel().ShowMessage(QString::fromStdString(text), kBarvaLimit);
    });
}

void HlavniOkno::closeEvent(QCloseEvent* event)
{
    // The console decides: a run going ends first, and closes us again when
    // it has ended.
    if (!console_->close()) {
        event->ignore();
        return;
    }
    event->accept();
    emit zavreno();
}

void HlavniOkno::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    console_->move((width() - console_->width()) / 2, (height() - console_->height()) / 2);
}

} // namespace jaderna
