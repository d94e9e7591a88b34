// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/jesplash.h"

#include "core/jestring.h"
#include "ui/start/StartObrazky.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QRadialGradient>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <qdrawutil.h>

#include <array>
#include <memory>
#include <string_view>

#ifndef JADERNA_VERSION
#define JADERNA_VERSION "0"
#endif

namespace jaderna {

namespace {

constexpr int kIdNazev = 7; // "Jaderná elektrárna"
constexpr int kIdStart = 8; // "Start aplikace ..."
constexpr int kIdVerze = 980; // "verze %s"
constexpr int kKrok = 5;    // the bar advances in steps of 5
const QColor kTeal(0, 128, 128);

QString TextJazyka(std::uint8_t jazyk, int id)
{
    return QString::fromStdString(LangStr(jazyk, id)).trimmed();
}

QLabel* Popisek(QWidget* parent, QRect geometry, int pixelSize, bool bold, QColor barva,
                Qt::Alignment zarovnani)
{
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, barva);
    label->setPalette(pal);
    label->setAlignment(zarovnani);
    return label;
}

// What the splash shows just before a window is created: advance the bar by
// `kroky` steps of 5 for the work done since, then show S + " " + text.
struct Akce {
    int kroky;
    const char* text; // nullptr: the text stays
};
struct KrokStartu {
    std::string_view okno; // the window about to be created; "" all exist
    std::array<Akce, 3> akce;
};
// Bubble (2 steps) and the application title (5 steps) come before the
// protocol window's text; the information window and the progress window
// are never shown in this program, their steps stay for the bar's sake.
constexpr std::array<KrokStartu, 6> kPrubeh{{
    {"StartForm", {{{0, "StartForm"}, {0, nullptr}, {0, nullptr}}}},
    {"F_JE_Tool", {{{7, "JeLogForm"}, {4, "InForm"}, {1, "F_JE_Tool"}}}},
    {"JeLogForm", {{{1, nullptr}, {0, nullptr}, {0, nullptr}}}},
    {"FormPOSOTO", {{{1, "FormPOSOTO"}, {0, nullptr}, {0, nullptr}}}},
    {"FJE_Comm", {{{4, "FJE_Comm"}, {0, nullptr}, {0, nullptr}}}},
    {"", {{{1, "ProgressForm"}, {1, nullptr}, {0, nullptr}}}},
}};

} // namespace

TfrmSplash::TfrmSplash(std::uint8_t jazyk, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), jazyk_(jazyk)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(392, 273);
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kTeal);
    setPalette(pal);
    setAutoFillBackground(true);

    const QColor zluta(255, 255, 0);
    lblTitul_ = Popisek(this, QRect(8, 32, 377, 30), 23, true, zluta, Qt::AlignCenter);
    lblPodtitul_ = Popisek(this, QRect(8, 65, 377, 18), 16, true, zluta, Qt::AlignCenter);
    lblVersion_ = Popisek(this, QRect(6, 89, 379, 16), 13, true, zluta, Qt::AlignCenter);
    lblCopyright_ = Popisek(this, QRect(6, 114, 379, 16), 13, true, zluta, Qt::AlignCenter);
    label1_ = Popisek(this, QRect(8, 232, 376, 15), 11, false, Qt::white,
                      Qt::AlignLeft | Qt::AlignVCenter);
    progressBar1_ = new QProgressBar(this);
    progressBar1_->setGeometry(8, 248, 376, 17);
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setTextVisible(false);

    lblTitul_->setText(TextJazyka(jazyk_, kIdNazev));
    lblPodtitul_->setText(QStringLiteral("(master)"));
    lblVersion_->setText(TextJazyka(jazyk_, kIdVerze).replace(QStringLiteral("%s"), QStringLiteral(JADERNA_VERSION)));
    lblCopyright_->setText(QStringLiteral("© 2026 jaderna developers"));
}

QString TfrmSplash::StartText() const
{
    return TextJazyka(jazyk_, kIdStart);
}

void TfrmSplash::SetText(const QString& text)
{
    label1_->setText(text);
    PaintNow();
}

void TfrmSplash::Advance(int by)
{
    progressBar1_->setValue(std::min(progressBar1_->maximum(), progressBar1_->value() + by));
    PaintNow();
}

QString TfrmSplash::Text() const
{
    return label1_->text();
}

int TfrmSplash::Position() const
{
    return progressBar1_->value();
}

void TfrmSplash::ShowNow(std::function<void()> exposed)
{
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    show();
    raise();
    PaintNow();
    if (!exposed)
        return;
    // Looks every 20 ms, from the event loop, whether the window system has
    // mapped the splash.
    constexpr int kKrokMs = 20;
    constexpr int kNejdeleMs = 2000;
    auto* hlidac = new QTimer(this);
    hlidac->setInterval(kKrokMs);
    auto cekano = std::make_shared<int>(0);
    connect(hlidac, &QTimer::timeout, this, [this, hlidac, cekano, exposed] {
        *cekano += kKrokMs;
        if (windowHandle() && !windowHandle()->isExposed() && *cekano < kNejdeleMs)
            return;
        hlidac->stop();
        hlidac->deleteLater();
        PaintNow();
        exposed();
    });
    hlidac->start();
}

void TfrmSplash::CloseAfter(int ms)
{
    setAttribute(Qt::WA_DeleteOnClose, true);
    QTimer::singleShot(ms, this, &QWidget::close);
}

void TfrmSplash::PaintNow()
{
    if (isVisible())
        repaint();
    emit zmena(Position(), Text());
}

void TfrmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The bevel over the whole client area, lowered.
    QPalette bevel = palette();
    bevel.setColor(QPalette::Light, kTeal.lighter(165));
    bevel.setColor(QPalette::Dark, kTeal.darker(190));
    bevel.setColor(QPalette::Mid, kTeal.darker(140));
    qDrawShadePanel(&p, rect().adjusted(2, 2, -2, -2), bevel, true, 1);
    qDrawShadePanel(&p, rect(), bevel, false, 1);
    // The orbit logo on a light badge, in the free band between the texts
    // and the progress.
    const QPointF stred(width() / 2.0, 181);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient odznak(stred - QPointF(10, 12), 52);
    odznak.setColorAt(0.0, QColor(255, 255, 255));
    odznak.setColorAt(1.0, QColor(190, 226, 226));
    p.setPen(QPen(QColor(255, 255, 0), 2));
    p.setBrush(odznak);
    p.drawEllipse(stred, 42, 42);
    KresliLogoOrb(p, QRectF(stred.x() - 38, stred.y() - 38, 76, 76), false);
}

PrubehStartu::PrubehStartu(TfrmSplash& splash) : splash_(splash) {}

void PrubehStartu::operator()(const char* okno)
{
    const QString s = splash_.StartText();
    for (const KrokStartu& k : kPrubeh) {
        if (k.okno != okno)
            continue;
        for (const Akce& a : k.akce) {
            for (int i = 0; i < a.kroky; ++i)
                splash_.Advance(kKrok);
            if (a.text)
                splash_.SetText(s + QLatin1Char(' ') + QLatin1String(a.text));
        }
    }
}

} // namespace jaderna
