// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/widgets/BublRgnU.h"

#include "ui/widgets/Barvy.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <array>

namespace jaderna {

namespace {

constexpr int kIkona = 48;                      // icon size
constexpr QPoint kIkonaPozice(40, 76);          // both icons
constexpr QRect kTextPozice(112, 72, 265, 121); // the message text
constexpr int kTextPx = 16;                     // its font, pixels

// The outline: the rounded rectangle (10, 10)-(410, 210) with corner
// ellipses of 120 x 80 and the tail pointing down to the left.
constexpr QRect kObdelnik(10, 10, 400, 200);
constexpr int kRohX = 120;
constexpr int kRohY = 80;
constexpr std::array<QPoint, 3> kOcas{{{160, 209}, {10, 410}, {260, 209}}};

// The border drawn inside it: the rounded rectangle (14, 14)-(406, 206); its
// pen of 8 pixels reaches the outline on every side.
constexpr QRectF kOkraj(14, 14, 392, 192);
constexpr int kOkrajRohX = 112;
constexpr int kOkrajRohY = 72;
constexpr int kOkrajPero = 8;
constexpr std::array<QPoint, 3> kOcasOkraj{{{162, 207}, {13, 410}, {255, 207}}};

// Colour presets by the colour code of the message.
constexpr int kKodZelena = 8;
constexpr int kKodVarovani = 5;
const QColor kSeda(128, 128, 128);

QRegion Tvar()
{
    QPainterPath obdelnik;
    obdelnik.addRoundedRect(QRectF(kObdelnik), kRohX / 2.0, kRohY / 2.0);
    const QRegion zaobleny(obdelnik.toFillPolygon().toPolygon());
    const QRegion ocas(QPolygon(QList<QPoint>(kOcas.begin(), kOcas.end())));
    return zaobleny.united(ocas);
}

// A soft shadow under an icon's shape.
void Stin(QPainter& p, const QPainterPath& tvar)
{
    p.save();
    p.translate(1.5, 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(tvar);
    p.restore();
}

QPixmap NovaIkona()
{
    QPixmap pm(kIkona, kIkona);
    pm.fill(Qt::transparent);
    return pm;
}

} // namespace

// "ICO_INFO": a blue disc with a white letter i.
QPixmap TformBuble::IcoInfo()
{
    QPixmap pm = NovaIkona();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath kruh;
    kruh.addEllipse(QRectF(3, 3, 41, 41));
    Stin(p, kruh);
    QRadialGradient g(QPointF(18, 14), 34, QPointF(16, 12));
    g.setColorAt(0, QColor(122, 184, 255));
    g.setColorAt(0.6, QColor(34, 104, 214));
    g.setColorAt(1, QColor(14, 60, 150));
    p.setPen(QPen(QColor(10, 44, 120), 1.5));
    p.setBrush(g);
    p.drawPath(kruh);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(23.5, 13.5), 3.6, 3.6);
    QPainterPath i;
    i.addRoundedRect(QRectF(20.0, 20.0, 7.0, 17.5), 1.5, 1.5);
    i.addRect(QRectF(17.5, 20.0, 5.0, 3.0));  // the serif at the top left
    i.addRect(QRectF(17.5, 34.5, 12.0, 3.0)); // the foot
    i.setFillRule(Qt::WindingFill);
    p.drawPath(i.simplified());
    return pm;
}

// "ICO_WARNING": a yellow triangle with an exclamation mark.
QPixmap TformBuble::IcoWarning()
{
    QPixmap pm = NovaIkona();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath trojuhelnik;
    trojuhelnik.moveTo(24, 4);
    trojuhelnik.lineTo(45, 42);
    trojuhelnik.lineTo(3, 42);
    trojuhelnik.closeSubpath();
    Stin(p, trojuhelnik);
    QLinearGradient g(QPointF(24, 4), QPointF(24, 42));
    g.setColorAt(0, QColor(255, 238, 110));
    g.setColorAt(1, QColor(248, 186, 0));
    p.setPen(QPen(QColor(122, 78, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(trojuhelnik);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 24, 24));
    QPainterPath vykricnik;
    vykricnik.moveTo(21.2, 15.5);
    vykricnik.lineTo(26.8, 15.5);
    vykricnik.lineTo(25.4, 31.0);
    vykricnik.lineTo(22.6, 31.0);
    vykricnik.closeSubpath();
    p.drawPath(vykricnik);
    p.drawEllipse(QPointF(24, 36.0), 2.7, 2.7);
    return pm;
}

TformBuble::TformBuble(QWidget* parent) : QWidget(parent)
{
    resize(kStrana, kStrana);
    setMask(Tvar());
    setAttribute(Qt::WA_OpaquePaintEvent);

    icoInfo_ = new QLabel(this);
    icoInfo_->setPixmap(IcoInfo());
    icoInfo_->setGeometry(QRect(kIkonaPozice, QSize(kIkona, kIkona)));
    icoInfo_->setAttribute(Qt::WA_TranslucentBackground);
    icoWarning_ = new QLabel(this);
    icoWarning_->setPixmap(IcoWarning());
    icoWarning_->setGeometry(QRect(kIkonaPozice, QSize(kIkona, kIkona)));
    icoWarning_->setAttribute(Qt::WA_TranslucentBackground);
    icoWarning_->hide();

    text_ = new QLabel(this);
    text_->setGeometry(kTextPozice);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(kTextPx);
    f.setBold(true);
    text_->setFont(f);
    text_->setAutoFillBackground(true);
    SetColours(fill_, border_, textColour_);
    hide();
}

void TformBuble::SetMessage(const QString& text, int colourCode)
{
    const bool zelena = colourCode == kKodZelena || colourCode == kKodVarovani;
    SetColours(zelena ? SystemovaBarva(kKodZelena) : QColor(Qt::yellow), kSeda, Qt::black);
    SetWarning(colourCode == kKodVarovani);
    SetText(text);
}

void TformBuble::SetText(const QString& text)
{
    text_->setText(text);
}

QString TformBuble::Text() const
{
    return text_->text();
}

void TformBuble::SetColours(const QColor& fill, const QColor& border, const QColor& text)
{
    fill_ = fill;
    border_ = border;
    textColour_ = text;
    QPalette pal = text_->palette();
    pal.setColor(QPalette::Window, fill_);
    pal.setColor(QPalette::WindowText, textColour_);
    text_->setPalette(pal);
    update();
}

void TformBuble::SetWarning(bool warning)
{
    icoWarning_->setVisible(warning);
    icoInfo_->setVisible(!warning);
}

bool TformBuble::Warning() const
{
    return !icoWarning_->isHidden();
}

void TformBuble::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), fill_);

    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The outline itself in the border colour (not across the tail's joint),
    // so that no pixel of the fill is left outside the border where the
    // outline's steps and the smooth border differ.
    p.save();
    p.setClipRegion(QRegion(rect()).subtracted(
        QRegion(QPolygon(QList<QPoint>(kOcas.begin(), kOcas.end())))));
    p.setPen(QPen(border_, 2));
    p.drawRoundedRect(QRectF(kObdelnik), kRohX / 2.0, kRohY / 2.0);
    p.restore();
    p.setPen(QPen(border_, 2));
    p.drawPolyline(kOcas.data(), static_cast<int>(kOcas.size()));
    p.setPen(QPen(border_, kOkrajPero, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRoundedRect(kOkraj, kOkrajRohX / 2.0, kOkrajRohY / 2.0);
    p.drawPolyline(kOcasOkraj.data(), static_cast<int>(kOcasOkraj.size()));

    // Open the border where the tail joins the bubble: the eight lines from
    // (166 + i, 208 - i) to (247 + i, 208 - i), and one more below them for
    // the border's last row.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(fill_, 1));
    for (int i = -1; i <= 7; ++i)
        p.drawLine(166 + i, 208 - i, 247 + i, 208 - i);
}

} // namespace jaderna
