// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/scheme/SchemaPrvky.h"

#include "ui/widgets/Barvy.h"

#include <QMouseEvent>
#include <QPainter>

namespace jaderna {

namespace {

// Fixed grey-scale colours of the classic raised and sunken bevel, used for buttons, arrows and
// the grid frame.
const QColor kPlocha(192, 192, 192);      // button face
const QColor kPlochaDole(224, 224, 224);  // face of a button held down
const QColor kSvetla(255, 255, 255);      // light edge
const QColor kStin(128, 128, 128);        // shadow edge
const QColor kTmava(0, 0, 0);             // outer shadow

// The classic two-pixel bevel of a button over the whole of `r`.
void KresliBevel(QPainter& p, const QRect& r, bool dole)
{
    // Raised: white top and left, grey inner bottom and right, black outer bottom and right. Held
    // down: black and grey at the top and left, white at the bottom and right, on a lighter face.
    p.fillRect(r, dole ? kPlochaDole : kPlocha);
    const int x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
    if (dole) {
        p.setPen(kTmava);
        p.drawLine(x0, y0, x1, y0);
        p.drawLine(x0, y0, x0, y1);
        p.setPen(kStin);
        p.drawLine(x0 + 1, y0 + 1, x1 - 1, y0 + 1);
        p.drawLine(x0 + 1, y0 + 1, x0 + 1, y1 - 1);
        p.setPen(kSvetla);
        p.drawLine(x0, y1, x1, y1);
        p.drawLine(x1, y0, x1, y1);
    } else {
        p.setPen(kSvetla);
        p.drawLine(x0, y0, x1 - 1, y0);
        p.drawLine(x0, y0, x0, y1 - 1);
        p.setPen(kStin);
        p.drawLine(x0 + 1, y1 - 1, x1 - 1, y1 - 1);
        p.drawLine(x1 - 1, y0 + 1, x1 - 1, y1 - 1);
        p.setPen(kTmava);
        p.drawLine(x0, y1, x1, y1);
        p.drawLine(x1, y0, x1, y1);
    }
}

// The font is requested by name and sized in pixels, so its size does not depend on screen DPI.
QFont TucnePismo(int pixelu)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixelu);
    f.setBold(true);
    return f;
}

} // namespace

// ---------------------------------------------------------------- TSchemaTlacitko

TSchemaTlacitko::TSchemaTlacitko(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFont(TucnePismo(11));
    // The bevel fills the whole rect, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Clicking the button does not take keyboard focus.
    setFocusPolicy(Qt::NoFocus);
}

void TSchemaTlacitko::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A checked button is drawn held down too, so it works as a toggle indicator.
    const bool dole = isDown() || isChecked();
    KresliBevel(p, rect(), dole);
    p.setPen(isEnabled() ? Qt::black : kStin);
    p.setFont(font());
    // When held down, the text shifts one pixel right and down together with the face.
    const QRect textu = rect().adjusted(0, 0, -1, -1).translated(dole ? 1 : 0, dole ? 1 : 0);
    p.drawText(textu, Qt::AlignCenter, text());
}

// ---------------------------------------------------------------- TSipka, TSipky

TSipka::TSipka(Smer smer, QWidget* parent) : QAbstractButton(parent), smer_(smer)
{
    setAutoRepeat(true);
    // The first repeat comes 400 ms after the press, then one every 100 ms while the arrow is
    // held.
    setAutoRepeatDelay(400);
    setAutoRepeatInterval(100);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TSipka::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool dole = isDown();
    KresliBevel(p, rect(), dole);
    // A filled triangle in the middle of the face: base 7, height 4 (larger
    // faces get a larger one).
    const int strana = std::min(width(), height());
    // h = 4 for faces under 19 pixels, otherwise 5.
    const int h = strana >= 19 ? 5 : 4;
    const int posun = dole ? 1 : 0;
    const int cx = (width() - 1) / 2 + posun;
    const int cy = (height() - 1) / 2 + posun;
    QPolygon t;
    switch (smer_) {
    // For h = 4, the Nahoru base runs from cx-3 to cx+3 at cy+2 and the apex is (cx, cy-3); the
    // other directions mirror or rotate these offsets.
    case Nahoru: t << QPoint(cx - h + 1, cy + h / 2) << QPoint(cx + h - 1, cy + h / 2) << QPoint(cx, cy - h / 2 - 1 + (h % 2)); break;
    case Dolu: t << QPoint(cx - h + 1, cy - h / 2) << QPoint(cx + h - 1, cy - h / 2) << QPoint(cx, cy + h / 2 + 1 - (h % 2)); break;
    case Vlevo: t << QPoint(cx + h / 2, cy - h + 1) << QPoint(cx + h / 2, cy + h - 1) << QPoint(cx - h / 2 - 1 + (h % 2), cy); break;
    case Vpravo: t << QPoint(cx - h / 2, cy - h + 1) << QPoint(cx - h / 2, cy + h - 1) << QPoint(cx + h / 2 + 1 - (h % 2), cy); break;
    }
    p.setPen(isEnabled() ? Qt::black : kStin);
    p.setBrush(isEnabled() ? Qt::black : kStin);
    p.drawPolygon(t);
}

TSipky::TSipky(const QRect& geometrie, QWidget* parent) : QWidget(parent)
{
    setGeometry(geometrie);
    // A wider widget gets left and right arrows side by side, and a taller one gets up and down
    // arrows stacked; with an odd size the second arrow gets the extra pixel. The left arrow acts
    // as dolu_ and the right arrow as nahoru_.
    const bool vodorovne = geometrie.width() > geometrie.height();
    if (vodorovne) {
        const int pul = geometrie.width() / 2;
        dolu_ = new TSipka(TSipka::Vlevo, this);
        dolu_->setGeometry(0, 0, pul, geometrie.height());
        nahoru_ = new TSipka(TSipka::Vpravo, this);
        nahoru_->setGeometry(pul, 0, geometrie.width() - pul, geometrie.height());
    } else {
        const int pul = geometrie.height() / 2;
        nahoru_ = new TSipka(TSipka::Nahoru, this);
        nahoru_->setGeometry(0, 0, geometrie.width(), pul);
        dolu_ = new TSipka(TSipka::Dolu, this);
        dolu_->setGeometry(0, pul, geometrie.width(), geometrie.height() - pul);
    }
    // The action comes on the press and on every repeat while held.
    connect(nahoru_, &QAbstractButton::pressed, this, [this] { if (OnStisk) OnStisk(true); });
    // Callers learn the direction only from the flag: true for nahoru_, false for dolu_.
    connect(dolu_, &QAbstractButton::pressed, this, [this] { if (OnStisk) OnStisk(false); });
    setCursor(Qt::PointingHandCursor);
}

// ---------------------------------------------------------------- TMrizkaHRK

namespace {
// Pixel widths of the row-number and position columns, and the height of one row; grid lines add
// one pixel to each.
constexpr int kSirkaSloupce[2] = {24, 40};
constexpr int kVyskaRadku = 16;
} // namespace

TMrizkaHRK::TMrizkaHRK(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    setFont(f);
}

void TMrizkaHRK::SetPoloha(int radek, int poloha)
{
    // Out-of-range rows are ignored, and an unchanged value causes no repaint.
    if (radek < 0 || radek >= kRadku || polohy_[radek] == poloha)
        return;
    polohy_[radek] = poloha;
    update();
}

void TMrizkaHRK::SetVybranyRadek(int radek)
{
    // Any out-of-range row clears the selection, stored as -1.
    if (radek < 0 || radek >= kRadku)
        radek = -1;
    if (vybrany_ == radek)
        return;
    vybrany_ = radek;
    update();
}

QString TMrizkaHRK::Text(int sloupec, int radek) const
{
    if (radek < 0 || radek >= kRadku)
        return {};
    // Column 0 shows the 1-based row number and column 1 the stored position.
    return sloupec == 0 ? QString::number(radek + 1) : QString::number(polohy_[radek]);
}

void TMrizkaHRK::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A sunken one-pixel frame, the cells inside, one-pixel grid lines.
    p.fillRect(rect(), SystemovaBarva(8));
    p.setPen(kStin);
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(kSvetla);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.setFont(font());
    for (int r = 0; r < kRadku; ++r) {
        // Row r starts at y = 1 + 17r, after the frame pixel and r rows of 16 px each with its
        // grid line; column 0 starts at x = 1 and column 1 at x = 26.
        const int y = 1 + r * (kVyskaRadku + 1);
        int x = 1;
        for (int s = 0; s < 2; ++s) {
            const QRect bunka(x, y, kSirkaSloupce[s], kVyskaRadku);
            const bool vybrana = r == vybrany_;
            // The selected row is navy with white text in both columns; otherwise column 0 uses
            // the button face and column 1 uses system colour 8.
            p.fillRect(bunka, vybrana ? QColor(0, 0, 128) : (s == 0 ? kPlocha : SystemovaBarva(8)));
            p.setPen(vybrana ? Qt::white : Qt::black);
            p.drawText(bunka.adjusted(2, 0, -3, 0), s == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter),
                       Text(s, r));
            p.setPen(kStin);
            p.drawLine(bunka.right() + 1, y, bunka.right() + 1, bunka.bottom() + 1);
            p.drawLine(x, bunka.bottom() + 1, bunka.right() + 1, bunka.bottom() + 1);
            x += kSirkaSloupce[s] + 1;
        }
    }
}

// ---------------------------------------------------------------- TSchemaPopisek

TSchemaPopisek::TSchemaPopisek(int id, QWidget* parent) : QLabel(parent), id_(id)
{
    setCursor(Qt::WhatsThisCursor);
}

void TSchemaPopisek::mousePressEvent(QMouseEvent* event)
{
    // Only a left click reports the id; the event is accepted for every button.
    if (event->button() == Qt::LeftButton && OnKlik)
        OnKlik(id_);
    event->accept();
}

} // namespace jaderna
