// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/widgets/LED.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <array>

namespace jaderna {

namespace {

constexpr int kSloupcu = 2; // unlit, lit
constexpr int kRadku = 4;   // red, green, yellow, disabled
constexpr int kRadekZakazany = 3;

// The three shades of a lens: the hot centre, the body and the rim.
struct Cocka {
    QRgb stred, telo, okraj;
};

// Rows of the sheet (red, green, yellow, disabled) by column (unlit, lit).
constexpr std::array<std::array<Cocka, kSloupcu>, kRadku> kCocky{{
    {{{qRgb(150, 64, 56), qRgb(112, 22, 20), qRgb(58, 0, 0)},
      {qRgb(255, 196, 176), qRgb(250, 36, 24), qRgb(160, 0, 0)}}},
    {{{qRgb(64, 124, 64), qRgb(22, 82, 24), qRgb(0, 44, 0)},
      {qRgb(210, 255, 196), qRgb(40, 226, 40), qRgb(0, 124, 0)}}},
    {{{qRgb(148, 136, 64), qRgb(104, 92, 20), qRgb(58, 50, 0)},
      {qRgb(255, 255, 214), qRgb(255, 222, 0), qRgb(166, 134, 0)}}},
    {{{qRgb(214, 214, 214), qRgb(164, 164, 164), qRgb(112, 112, 112)},
      {qRgb(214, 214, 214), qRgb(164, 164, 164), qRgb(112, 112, 112)}}},
}};

void KresliBunku(QPainter& p, QPointF o, const Cocka& c, bool lit)
{
    // A sunken metal bezel...
    QLinearGradient bezel(o + QPointF(1, 1), o + QPointF(11, 12));
    bezel.setColorAt(0, QColor(92, 92, 92));
    bezel.setColorAt(1, QColor(236, 236, 236));
    p.setPen(Qt::NoPen);
    p.setBrush(bezel);
    p.drawEllipse(QRectF(o.x() + 0.5, o.y() + 1.0, 11, 11));
    // ...the lens, brightest off-centre towards the upper left...
    QRadialGradient lens(o + QPointF(5.2, 5.6), 5.0, o + QPointF(4.6, 5.0));
    lens.setColorAt(0.0, QColor(c.stred));
    lens.setColorAt(0.55, QColor(c.telo));
    lens.setColorAt(1.0, QColor(c.okraj));
    p.setBrush(lens);
    p.drawEllipse(QRectF(o.x() + 1.5, o.y() + 2.0, 9, 9));
    // ...and a small reflection.
    p.setBrush(QColor(255, 255, 255, lit ? 200 : 110));
    p.drawEllipse(QRectF(o.x() + 3.3, o.y() + 3.6, 2.6, 1.9));
}

// The sheet "LED_PICS", drawn once. Its transparent colour is the colour of
// its bottom-left pixel: every pixel of that colour is left out.
std::shared_ptr<const QImage> NovyArch()
{
    QImage sheet(kSloupcu * TLED::kSirka, kRadku * TLED::kVyska, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    {
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing);
        for (int r = 0; r < kRadku; ++r)
            for (int s = 0; s < kSloupcu; ++s)
                KresliBunku(p, QPointF(s * TLED::kSirka, r * TLED::kVyska),
                            kCocky[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)], s == 1);
    }
    const QRgb pruhledna = sheet.pixel(0, sheet.height() - 1);
    for (int y = 0; y < sheet.height(); ++y) {
        auto* radek = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        for (int x = 0; x < sheet.width(); ++x)
            if (radek[x] == pruhledna)
                radek[x] = qRgba(0, 0, 0, 0);
    }
    return std::make_shared<const QImage>(std::move(sheet));
}

// The one sheet, alive while any LED holds it.
std::weak_ptr<const QImage>& SdilenyArch()
{
    static std::weak_ptr<const QImage> arch;
    return arch;
}

std::shared_ptr<const QImage> ZiskejArch()
{
    auto arch = SdilenyArch().lock();
    if (!arch) {
        arch = NovyArch();
        SdilenyArch() = arch;
    }
    return arch;
}

} // namespace

TLED::TLED(QWidget* parent, LedColor color) : QWidget(parent), pics_(ZiskejArch()), color_(color)
{
    setFixedSize(kSirka, kVyska);
    blinkTimer_.setSingleShot(true);
    connect(&blinkTimer_, &QTimer::timeout, this, [this] {
        if (dark_)
            BlinkOn();
        else
            BlinkOff();
    });
}

TLED::~TLED() = default;

std::shared_ptr<const QImage> TLED::LedPics()
{
    return SdilenyArch().lock();
}

void TLED::SetLit(bool lit)
{
    if (lit == lit_)
        return;
    lit_ = lit;
    repaint();
    if (OnChange)
        OnChange();
}

void TLED::Blink()
{
    if (!lit_ || dark_ || blinkTimer_.isActive())
        return; // dark anyway, or a blink is already on its way
    const qint64 lit = litSince_.isValid() ? litSince_.elapsed() : kBlinkLitMs;
    if (lit >= kBlinkLitMs)
        BlinkOff();
    else
        blinkTimer_.start(static_cast<int>(kBlinkLitMs - lit));
}

void TLED::BlinkOff()
{
    if (!lit_)
        return;
    dark_ = true;
    repaint();
    blinkTimer_.start(kBlinkOffMs);
}

void TLED::BlinkOn()
{
    dark_ = false;
    litSince_.start();
    repaint();
}

void TLED::SetColor(LedColor color)
{
    if (color == color_)
        return;
    color_ = color;
    repaint();
    if (OnChange)
        OnChange();
}

QColor TLED::BarvaPozadi() const
{
    const QWidget* w = parentWidget() ? parentWidget() : this;
    return w->palette().color(w->backgroundRole());
}

void TLED::KresliLed(QPainter& p, QPoint at) const
{
    const int sloupec = isEnabled() && ShowsLit() ? 1 : 0;
    const int radek = isEnabled() ? static_cast<int>(color_) : kRadekZakazany;
    p.drawImage(at, *pics_, QRect(sloupec * kSirka, radek * kVyska, kSirka, kVyska));
}

void TLED::paintEvent(QPaintEvent*)
{
    // Not filled: the parent is painted below, so its background (a plain
    // colour or a picture) shows where the sheet is transparent.
    QPainter p(this);
    KresliLed(p, QPoint(0, 0));
}

TLEDLabel::TLEDLabel(QWidget* parent, LedColor color) : TLED(parent, color)
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(97, 17);
    Rozvrzeni();
}

void TLEDLabel::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TLEDLabel::SetAlignment(LedAlignment alignment)
{
    alignment_ = alignment;
    Rozvrzeni();
    repaint();
}

void TLEDLabel::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    update();
}

void TLEDLabel::resizeEvent(QResizeEvent* event)
{
    TLED::resizeEvent(event);
    Rozvrzeni();
}

void TLEDLabel::Rozvrzeni()
{
    const int w = width();
    const int h = height();
    switch (alignment_) {
    case LedAlignment::caLeft:
        ledPos_ = {w - kSirka, (h - kVyska) / 2};
        captionRect_ = QRect(0, 0, w - 15, h);
        captionFlags_ = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    case LedAlignment::caRight:
        ledPos_ = {0, (h - kVyska) / 2};
        captionRect_ = QRect(15, 0, w - 15, h);
        captionFlags_ = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    case LedAlignment::caTop:
        ledPos_ = {(w - kSirka) / 2, h - kVyska};
        captionRect_ = QRect(0, 0, w, h - 16);
        captionFlags_ = Qt::AlignHCenter | Qt::AlignBottom;
        break;
    case LedAlignment::caBottom:
        ledPos_ = {(w - kSirka) / 2, 0};
        captionRect_ = QRect(0, 16, w, h - 16);
        captionFlags_ = Qt::AlignHCenter | Qt::AlignTop;
        break;
    }
    captionFlags_ |= Qt::TextSingleLine;
}

void TLEDLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!transparent_)
        p.fillRect(rect(), BarvaPozadi());
    KresliLed(p, ledPos_);
    p.setFont(font());
    if (isEnabled()) {
        p.setPen(palette().color(QPalette::WindowText));
    } else {
        // Engraved: the highlight one pixel down and right, the shadow on top.
        p.setPen(palette().color(QPalette::Light));
        p.drawText(captionRect_.translated(1, 1), captionFlags_, caption_);
        p.setPen(palette().color(QPalette::Dark));
    }
    p.drawText(captionRect_, captionFlags_, caption_);
}

} // namespace jaderna
