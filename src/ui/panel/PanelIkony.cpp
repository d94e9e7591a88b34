// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/panel/PanelIkony.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace jaderna {

namespace {

constexpr qreal kNavrh = 32; // every picture is drawn in a 32 x 32 box

using Kresba = void (*)(QPainter&);

// An icon painted by a drawing function at whatever size is asked for; a
// disabled icon is drawn faded.
class KreslenaIkona : public QIconEngine {
public:
    // Keeps just the function pointer; clone copies it, and the drawing functions hold no state of
    // their own.
    explicit KreslenaIkona(Kresba kresba) : kresba_(kresba) {}

    // Maps the 32-unit design box onto rect: a 16 x 16 rect scales by 0.5, so the point (32, 32)
    // lands on the rect's bottom-right corner. The state argument is ignored, so the on and off
    // icons look the same.
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // save and restore keep the translation, scale, opacity and pen from leaking into the
        // caller's painter.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->translate(rect.topLeft());
        p->scale(rect.width() / kNavrh, rect.height() / kNavrh);
        // Only Disabled changes the look (35 % opacity); every other mode draws as Normal.
        if (mode == QIcon::Disabled)
            p->setOpacity(0.35);
        kresba_(*p);
        p->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The transparent fill leaves everything outside the shapes see-through.
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // Renders at device pixels and tags the ratio: 24 x 24 at scale 2 gives a 48 x 48 pixmap
        // that is laid out as 24 x 24.
        QPixmap pm = pixmap(size * scale, mode, state);
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    QIconEngine* clone() const override { return new KreslenaIkona(kresba_); }

private:
    Kresba kresba_;
};

// Outline colour shared by all the drawings.
const QColor kObrys(36, 40, 52);

// A light-to-darker grey gradient between od and po, used for the steel bodies.
QLinearGradient Ocel(QPointF od, QPointF po)
{
    QLinearGradient g(od, po);
    g.setColorAt(0, QColor(236, 238, 244));
    g.setColorAt(1, QColor(150, 156, 172));
    return g;
}

void Reproduktor(QPainter& p)
{
    QPainterPath telo;
    telo.addRect(QRectF(4, 12, 6, 8));
    QPainterPath kuzel;
    kuzel.moveTo(10, 12);
    kuzel.lineTo(17, 5);
    kuzel.lineTo(17, 27);
    kuzel.lineTo(10, 20);
    kuzel.closeSubpath();
    QLinearGradient g(QPointF(4, 5), QPointF(17, 27));
    g.setColorAt(0, QColor(120, 124, 138));
    g.setColorAt(1, QColor(40, 42, 52));
    p.setPen(QPen(kObrys, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    // Uniting the body and the cone into one path means the seam at x = 10 is not stroked.
    p.drawPath(telo.united(kuzel));
    // The sound waves.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 110, 200), 2.0, Qt::SolidLine, Qt::RoundCap));
    for (qreal r : {5.0, 9.0, 13.0})
        p.drawArc(QRectF(17 - r, 16 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
}

void Schema(QPainter& p)
{
    // The primary loop: the reactor, the hot leg to the horizontal steam
    // generator and the cold leg back through the circulation pump.
    const QColor horka(214, 30, 30);
    const QColor studena(30, 96, 220);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(horka, 2.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    // The pipes are drawn before the vessel, so the vessel's fill covers the pipe ends that start
    // at x = 11.
    const QPointF horkaVetev[] = {{11, 10}, {17, 10}, {17, 7}, {19, 7}};
    p.drawPolyline(horkaVetev, 4);
    p.setPen(QPen(studena, 2.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    const QPointF studenaVetev[] = {{27, 11}, {27, 24}, {11, 24}};
    p.drawPolyline(studenaVetev, 3);

    p.setPen(QPen(kObrys, 1.2));
    // The reactor vessel with the glowing core.
    p.setBrush(Ocel(QPointF(3, 3), QPointF(12, 30)));
    p.drawRoundedRect(QRectF(3.5, 3.5, 8, 25), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 140, 0));
    p.drawRoundedRect(QRectF(5.5, 14, 4, 10), 1, 1);
    // The steam generator, lying.
    p.setPen(QPen(kObrys, 1.2));
    p.setBrush(Ocel(QPointF(18, 3), QPointF(24, 12)));
    p.drawRoundedRect(QRectF(17.5, 3.5, 12, 7.5), 3.75, 3.75);
    // The pump on the cold leg.
    p.setBrush(QColor(250, 250, 252));
    // The pump sits on the cold leg at y = 24 and is painted over the pipe.
    p.drawEllipse(QPointF(19, 24), 3.6, 3.6);
    p.setPen(Qt::NoPen);
    p.setBrush(kObrys);
    QPainterPath lopatka;
    lopatka.moveTo(20.8, 24);
    lopatka.lineTo(17.6, 22.2);
    lopatka.lineTo(17.6, 25.8);
    lopatka.closeSubpath();
    p.drawPath(lopatka);
}

void Graf(QPainter& p)
{
    p.setPen(QPen(kObrys, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 4.5, 25, 22));
    p.setPen(QPen(QColor(200, 204, 214), 1.0, Qt::DotLine));
    // Grid lines at .5 coordinates line up with the pixel grid at full 32 x 32 size.
    for (qreal y : {10.5, 16.5, 22.5})
        p.drawLine(QPointF(4, y), QPointF(28, y));
    for (qreal x : {10.5, 17.5, 24.5})
        p.drawLine(QPointF(x, 5), QPointF(x, 26));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 96, 220), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF modra[] = {{5, 22}, {10, 20}, {15, 21}, {20, 17}, {27, 18}};
    p.drawPolyline(modra, 5);
    p.setPen(QPen(QColor(214, 30, 30), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF cervena[] = {{5, 17}, {9, 11}, {14, 14}, {19, 7}, {27, 9}};
    p.drawPolyline(cervena, 5);
    // The axes.
    p.setPen(QPen(kObrys, 1.8, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(3.5, 3), QPointF(3.5, 26.5));
    p.drawLine(QPointF(3.5, 26.5), QPointF(30, 26.5));
}

void Protokol(QPainter& p)
{
    QPainterPath list;
    list.moveTo(6.5, 2.5);
    list.lineTo(20.5, 2.5);
    list.lineTo(26.5, 8.5);
    list.lineTo(26.5, 29.5);
    list.lineTo(6.5, 29.5);
    list.closeSubpath();
    p.setPen(QPen(kObrys, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPath(list);
    // The fold is an open path, but filling closes it into the corner triangle.
    QPainterPath ohyb;
    ohyb.moveTo(20.5, 2.5);
    ohyb.lineTo(20.5, 8.5);
    ohyb.lineTo(26.5, 8.5);
    p.setBrush(QColor(214, 218, 228));
    p.drawPath(ohyb);
    // Lines of the protocol: a red time stamp and blue text.
    const qreal konce[] = {18.5, 24.0, 21.0, 23.5, 19.5};
    for (int i = 0; i < 5; ++i) {
        const qreal y = 12.5 + 3.6 * i;
        p.setPen(QPen(QColor(214, 30, 30), 1.6, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(9, y), QPointF(13, y));
        p.setPen(QPen(QColor(30, 96, 220), 1.6, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(14.5, y), QPointF(konce[i], y));
    }
}

void Konec(QPainter& p)
{
    // An open door...
    p.setPen(QPen(QColor(70, 48, 24), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(52, 56, 70));
    // The dark door frame; the leaf, a trapezoid, and its knob are drawn over it.
    p.drawRect(QRectF(14.5, 3.5, 13, 25));
    QPainterPath kridlo;
    kridlo.moveTo(27.5, 3.5);
    kridlo.lineTo(21.5, 6.5);
    kridlo.lineTo(21.5, 31.0);
    kridlo.lineTo(27.5, 28.5);
    kridlo.closeSubpath();
    QLinearGradient drevo(QPointF(21, 0), QPointF(28, 0));
    drevo.setColorAt(0, QColor(214, 150, 80));
    drevo.setColorAt(1, QColor(160, 100, 44));
    p.setBrush(drevo);
    p.drawPath(kridlo);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 120));
    p.drawEllipse(QPointF(23.3, 18), 0.9, 1.1);
    // ...and the way out.
    QPainterPath sipka;
    // A left-pointing arrow with its tip at (2.5, 16) and a shaft from x = 10 to x = 19.
    sipka.moveTo(2.5, 16);
    sipka.lineTo(10, 9.5);
    sipka.lineTo(10, 13.2);
    sipka.lineTo(19, 13.2);
    sipka.lineTo(19, 18.8);
    sipka.lineTo(10, 18.8);
    sipka.lineTo(10, 22.5);
    sipka.closeSubpath();
    p.setPen(QPen(QColor(0, 90, 30), 1.1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(QColor(20, 170, 70));
    p.drawPath(sipka);
}

void Instruktor(QPainter& p)
{
    // A stopwatch...
    p.setPen(QPen(kObrys, 1.2));
    p.setBrush(QColor(120, 124, 136));
    p.drawRect(QRectF(13.5, 2.5, 5, 3));
    // The gradient's centre sits up and left of the dial's centre (16, 17.5), which gives the
    // glass its highlight.
    QRadialGradient sklo(QPointF(14, 15), 14);
    sklo.setColorAt(0, QColor(255, 255, 255));
    sklo.setColorAt(1, QColor(200, 214, 230));
    p.setBrush(sklo);
    p.drawEllipse(QPointF(16, 17.5), 12, 12);
    p.setPen(QPen(kObrys, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 17.5), QPointF(16, 9.5));
    p.drawLine(QPointF(16, 17.5), QPointF(21, 20.5));
    // ...and the way back.
    QPainterPath oblouk;
    // arcMoveTo starts the path at 200° on the circle, and arcTo then sweeps 110° from there.
    oblouk.arcMoveTo(QRectF(6, 7.5, 20, 20), 200);
    oblouk.arcTo(QRectF(6, 7.5, 20, 20), 200, 110);
    p.setPen(QPen(QColor(20, 120, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(oblouk);
    QPainterPath hrot;
    // The start of the arc, where the arrowhead is placed.
    const QPointF a = oblouk.pointAtPercent(0);
    hrot.moveTo(a + QPointF(-3.5, -1.5));
    hrot.lineTo(a + QPointF(2.5, -3.0));
    hrot.lineTo(a + QPointF(0.5, 3.0));
    hrot.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 120, 200));
    p.drawPath(hrot);
}

QIcon Ikona(Kresba kresba)
{
    // The QIcon takes ownership of the engine it is given.
    return QIcon(new KreslenaIkona(kresba));
}

} // namespace

// Each public function wraps one drawing function in a scalable icon.
QIcon IkonaReproduktor() { return Ikona(Reproduktor); }
QIcon IkonaSchema() { return Ikona(Schema); }
QIcon IkonaGraf() { return Ikona(Graf); }
QIcon IkonaProtokol() { return Ikona(Protokol); }
QIcon IkonaKonec() { return Ikona(Konec); }
QIcon IkonaInstruktor() { return Ikona(Instruktor); }

} // namespace jaderna
