// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/start/StartObrazky.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace jaderna {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A transparent pixmap of `size` logical pixels at `dpr`.
QPixmap Platno(QSize size, qreal dpr)
{
    // The backing store is the logical size times `dpr`, rounded up so no logical pixel is cut
    // off. For example, 600 x 170 at 1.5 gives 900 x 255 device pixels, and a width of 7 at 1.25
    // (8.75) becomes 9. Setting the ratio afterwards lets every caller keep drawing in logical
    // coordinates.
    QPixmap pixmap(QSize(qCeil(size.width() * dpr), qCeil(size.height() * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    // A new QPixmap's contents are uninitialized, so it is cleared first; anything a picture
    // leaves unpainted then stays see-through.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QFont Pismo(int pixelSize, bool bold)
{
    // The style hint lets the font matcher fall back to some sans-serif face when Arial is not
    // installed.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // A pixel size rather than a point size keeps the lettering in step with the fixed logical
    // picture sizes whatever the screen's DPI.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// ---- TITUL_D, the plant in its landscape (600 x 170)

constexpr double kHorizont = 128; // where the ground begins
// Eight pixels below the horizon, so the buildings, towers and transformer stand on the plain
// rather than on its top edge.
constexpr double kPata = 136;     // foot of the buildings

void KresliOblohu(QPainter& p, const QRectF& r)
{
    QLinearGradient nebe(0, 0, 0, kHorizont);
    nebe.setColorAt(0.0, QColor(52, 104, 166));
    nebe.setColorAt(0.55, QColor(124, 170, 214));
    nebe.setColorAt(1.0, QColor(222, 236, 246));
    // The sky runs 8 pixels past the horizon so that no gap shows under the hills' curves; the
    // plain covers the overlap.
    p.fillRect(QRectF(r.left(), 0, r.width(), kHorizont + 8), nebe);

    // The sun behind a light haze, high on the right.
    QRadialGradient zare(QPointF(556, 32), 70);
    zare.setColorAt(0.0, QColor(255, 252, 228, 235));
    zare.setColorAt(0.2, QColor(255, 244, 200, 160));
    zare.setColorAt(1.0, QColor(255, 244, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(zare);
    p.drawEllipse(QPointF(556, 32), 70, 70);
    p.setBrush(QColor(255, 250, 226));
    p.drawEllipse(QPointF(556, 32), 11, 11);

    // Two thin clouds.
    auto oblak = [&](QPointF c, double w, double h) {
        // Each cloud's gradient radius is its width, so it fades out toward both ends while its
        // height stays only a few pixels.
        QRadialGradient g(c, w);
        g.setColorAt(0.0, QColor(255, 255, 255, 150));
        g.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setBrush(g);
        p.drawEllipse(c, w, h);
    };
    oblak(QPointF(330, 22), 70, 8);
    oblak(QPointF(396, 15), 44, 6);
    oblak(QPointF(470, 52), 56, 6);
}

void KresliKrajinu(QPainter& p)
{
    p.setPen(Qt::NoPen);
    // The far ridge, bluish in the haze.
    QPainterPath hreben;
    // Both hill paths are closed down to y 140, below the horizon, so they have no open lower
    // edge; the plain drawn last hides everything under 128.
    hreben.moveTo(0, 112);
    hreben.cubicTo(60, 96, 120, 100, 180, 106);
    hreben.cubicTo(250, 112, 300, 92, 380, 98);
    hreben.cubicTo(450, 104, 520, 90, 600, 100);
    hreben.lineTo(600, 140);
    hreben.lineTo(0, 140);
    hreben.closeSubpath();
    p.setBrush(QColor(150, 178, 172));
    p.drawPath(hreben);

    // Nearer hills.
    QPainterPath kopce;
    kopce.moveTo(0, 122);
    kopce.cubicTo(70, 110, 140, 114, 210, 121);
    kopce.cubicTo(300, 128, 360, 112, 430, 116);
    kopce.cubicTo(500, 120, 560, 112, 600, 116);
    kopce.lineTo(600, 140);
    kopce.lineTo(0, 140);
    kopce.closeSubpath();
    QLinearGradient zelen(0, 108, 0, 136);
    zelen.setColorAt(0.0, QColor(118, 156, 110));
    zelen.setColorAt(1.0, QColor(96, 136, 88));
    p.setBrush(zelen);
    p.drawPath(kopce);

    // The plain in front.
    QLinearGradient louka(0, kHorizont, 0, 170);
    louka.setColorAt(0.0, QColor(128, 168, 96));
    louka.setColorAt(1.0, QColor(78, 122, 60));
    p.setBrush(louka);
    // Drawn after the ridge and hills, so it covers their lower parts, and only the curves above
    // the horizon remain visible.
    p.drawRect(QRectF(0, kHorizont, 600, 170 - kHorizont));
}

// A hyperbolic cooling tower standing at `x` (its axis) on the foot line:
// half-width a * sqrt(1 + (t / b)^2) at the distance t below the throat,
// which lies at a fifth of the height from the top.
void KresliChladiciVez(QPainter& p, double x, double vyska)
{
    const double pata = kPata;
    // With the image's tower height of 94: top 42, throat 42 + 18.8 = 60.8, b = 75.2 / 1.45 ≈
    // 51.9. At the foot t = 1.45, giving a half-width of 21 · √3.1025 ≈ 37 (1.76 × 21). At the top
    // t ≈ −0.36, giving about 22.3.
    const double vrch = pata - vyska;
    const double hrdlo = vrch + vyska * 0.2;
    const double a = 21;                 // half-width at the throat
    const double b = (pata - hrdlo) / 1.45; // the foot is 1.76 times wider
    auto polosirka = [&](double y) {
        const double t = (y - hrdlo) / b;
        return a * std::sqrt(1 + t * t);
    };
    QPolygonF obrys;
    constexpr int kBody = 24;
    // 25 samples per side from top to foot: down the left edge, then back up the right, so the
    // polygon closes on itself without crossing.
    for (int i = 0; i <= kBody; ++i) {
        const double y = vrch + vyska * i / kBody;
        obrys << QPointF(x - polosirka(y), y);
    }
    for (int i = kBody; i >= 0; --i) {
        const double y = vrch + vyska * i / kBody;
        obrys << QPointF(x + polosirka(y), y);
    }
    const double dole = polosirka(pata);
    const double nahore = polosirka(vrch);

    // Light from the sun on the right.
    QLinearGradient beton(x - dole, 0, x + dole, 0);
    beton.setColorAt(0.0, QColor(142, 146, 146));
    beton.setColorAt(0.5, QColor(226, 227, 222));
    beton.setColorAt(0.78, QColor(248, 247, 242));
    beton.setColorAt(1.0, QColor(206, 206, 200));
    p.setPen(QPen(QColor(118, 122, 120), 0.8));
    p.setBrush(beton);
    p.drawPolygon(obrys);

    // The rim of the opening and the air inlets at the foot.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(92, 96, 94));
    // The opening is a flat ellipse as wide as the top, drawn over the outline to give the rim
    // depth.
    p.drawEllipse(QPointF(x, vrch), nahore, 3.0);
    p.setBrush(QColor(96, 100, 98, 190));
    // The inlet band is inset 3 pixels from each side of the foot so it stays inside the outline.
    p.drawRect(QRectF(x - dole + 3, pata - 7, 2 * dole - 6, 3.5));
}

// The plume of a cooling tower, drifting to the left with the wind.
void KresliOblak(QPainter& p, double x, double vrch)
{
    struct Chomac {
        double dx, dy, rx, ry;
        int alfa;
    };
    // Puffs run from the tower top leftward and upward, growing wider and fainter; the last one
    // lies 134 pixels left of the axis and may be clipped at the image edge.
    constexpr std::array<Chomac, 7> kChomace{{
        {-2, -8, 24, 11, 235},
        {-14, -20, 28, 15, 225},
        {6, -22, 22, 13, 205},
        {-36, -30, 34, 17, 200},
        {-64, -36, 38, 17, 165},
        {-98, -40, 40, 15, 120},
        {-134, -42, 38, 12, 70},
    }};
    p.setPen(Qt::NoPen);
    for (const Chomac& c : kChomace) {
        const QPointF stred(x + c.dx, vrch + c.dy);
        // The gradient's centre is shifted right and up, toward the sun, and its radius is the
        // larger semi-axis, so the puff fades out before its rim.
        QRadialGradient g(stred + QPointF(4, -3), std::max(c.rx, c.ry));
        g.setColorAt(0.0, QColor(255, 255, 255, c.alfa));
        // Integer arithmetic: an alpha of 235 gives 176 at the mid stop.
        g.setColorAt(0.6, QColor(246, 248, 250, c.alfa * 3 / 4));
        g.setColorAt(1.0, QColor(230, 236, 242, 0));
        p.setBrush(g);
        p.drawEllipse(stred, c.rx, c.ry);
    }
}

// Containment with its dome, the auxiliary building around it and the
// ventilation stack.
void KresliReaktor(QPainter& p)
{
    const double pata = kPata;
    // Auxiliary building.
    const double budova = 224;
    QLinearGradient blok(0, 100, 0, pata);
    blok.setColorAt(0.0, QColor(226, 222, 210));
    blok.setColorAt(1.0, QColor(196, 190, 176));
    p.setPen(QPen(QColor(140, 134, 122), 0.8));
    p.setBrush(blok);
    // The block spans x 224–374, ending where the turbine hall begins.
    p.drawRect(QRectF(budova, 104, 150, pata - 104));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 92, 120));
    // Two rows of nine windows at a 16 pixel pitch; the last ends at x 367, inside the block's
    // right edge at 374.
    for (int rada = 0; rada < 2; ++rada)
        for (int i = 0; i < 9; ++i)
            p.drawRect(QRectF(budova + 6 + i * 16, 112 + rada * 10, 9, 3));

    // Containment: a cylinder under a dome, lit from the right.
    const double l = 262, w = 78, vrch = 76;
    QLinearGradient valec(l, 0, l + w, 0);
    valec.setColorAt(0.0, QColor(172, 168, 158));
    valec.setColorAt(0.6, QColor(240, 237, 228));
    valec.setColorAt(0.85, QColor(250, 248, 242));
    valec.setColorAt(1.0, QColor(214, 210, 200));
    QPainterPath kontejnment;
    kontejnment.moveTo(l, pata - 4);
    kontejnment.lineTo(l, vrch);
    // Both control points are 24 above the cylinder top, so the dome peaks 18 higher, at y 58. The
    // cylinder stops 4 above the foot, over the block, which was drawn first.
    kontejnment.cubicTo(l + 4, vrch - 24, l + w - 4, vrch - 24, l + w, vrch);
    kontejnment.lineTo(l + w, pata - 4);
    kontejnment.closeSubpath();
    p.setPen(QPen(QColor(128, 124, 116), 0.8));
    p.setBrush(valec);
    p.drawPath(kontejnment);
    // The ring at the foot of the dome.
    p.setPen(QPen(QColor(150, 146, 136), 1.2));
    // Inset half a pixel at each end so the ring stays inside the containment's outline pen.
    p.drawLine(QPointF(l + 0.5, vrch + 1), QPointF(l + w - 0.5, vrch + 1));

    // Ventilation stack with its red and white bands.
    const double x = 212, vyska = 100;
    QPainterPath komin;
    // A 100 pixel stack tapering from 10 wide at the foot to 6 at the top, on the left of the
    // auxiliary building.
    komin.moveTo(x - 5, pata);
    komin.lineTo(x - 3, pata - vyska);
    komin.lineTo(x + 3, pata - vyska);
    komin.lineTo(x + 5, pata);
    komin.closeSubpath();
    QLinearGradient sed(x - 5, 0, x + 5, 0);
    sed.setColorAt(0.0, QColor(168, 168, 164));
    sed.setColorAt(0.7, QColor(240, 240, 236));
    sed.setColorAt(1.0, QColor(200, 200, 196));
    p.setPen(Qt::NoPen);
    p.setBrush(sed);
    p.drawPath(komin);
    p.setBrush(QColor(200, 40, 36));
    for (int i = 0; i < 3; ++i) {
        const double y = pata - vyska + 2 + i * 8;
        // The stack widens going down, so each lower band is 0.3 wider and shifted 0.15 left to
        // keep covering its edges: at 18 pixels down the stack is about 6.7 wide and the band 7.2.
        p.drawRect(QRectF(x - 3.3 - i * 0.15, y, 6.6 + i * 0.3, 4));
    }
    // A bridge of pipes from the stack to the building.
    p.setPen(QPen(QColor(150, 150, 146), 2));
    // The pipes run from the stack's right side to the block's left wall at x 224.
    p.drawLine(QPointF(x + 4, 112), QPointF(budova, 112));
}

void KresliStrojovnu(QPainter& p)
{
    const double pata = kPata;
    // The hall adjoins the auxiliary building at x 374 and ends at 478; its roof rises to a ridge
    // at y 90 over its middle.
    const double l = 374, w = 104;
    QLinearGradient hala(0, 92, 0, pata);
    hala.setColorAt(0.0, QColor(218, 216, 206));
    hala.setColorAt(1.0, QColor(186, 182, 170));
    p.setPen(QPen(QColor(136, 132, 122), 0.8));
    p.setBrush(hala);
    QPainterPath budova;
    budova.moveTo(l, pata);
    budova.lineTo(l, 96);
    budova.lineTo(l + w / 2, 90);
    budova.lineTo(l + w, 96);
    budova.lineTo(l + w, pata);
    budova.closeSubpath();
    p.drawPath(budova);
    // The blue band of the machine hall and its window row.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 104, 176));
    p.drawRect(QRectF(l + 0.5, 101, w - 1, 5));
    p.setBrush(QColor(82, 106, 138));
    // Eight windows at a 12.4 pitch; the last ends at about 474, inside the right wall.
    for (int i = 0; i < 8; ++i)
        p.drawRect(QRectF(l + 6 + i * 12.4, 112, 7, 14));
    // The unit transformer at the generator's end.
    p.setBrush(QColor(104, 110, 104));
    p.drawRect(QRectF(l + w + 2, 122, 16, 14));
    p.setBrush(QColor(150, 120, 80));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(l + w + 4 + i * 5, 117, 2, 5));
}

// A lattice pylon of the outgoing line.
void KresliStozar(QPainter& p, double x, double vyska)
{
    // Pylons stand 4 pixels lower than the buildings, so they read as nearer.
    const double pata = kPata + 4;
    const double vrch = pata - vyska;
    p.setPen(QPen(QColor(86, 92, 96), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(x - 7, pata), QPointF(x - 1.5, vrch));
    p.drawLine(QPointF(x + 7, pata), QPointF(x + 1.5, vrch));
    // f takes 0.15, 0.37, 0.59 and 0.81, giving four braced panels. Each end's half-width 7 − 5.5
    // f follows the legs, which narrow from 7 at the foot to 1.5 at the top, so the braces meet
    // the legs.
    for (double f = 0.15; f < 0.9; f += 0.22) {
        const double y1 = pata - vyska * f;
        const double y2 = pata - vyska * (f + 0.22);
        const double h1 = 7 - 5.5 * f;
        const double h2 = 7 - 5.5 * (f + 0.22);
        p.drawLine(QPointF(x - h1, y1), QPointF(x + h2, y2));
        p.drawLine(QPointF(x + h1, y1), QPointF(x - h2, y2));
    }
    // The two cross-arms, 22 and 16 wide. KresliVedeni's kUchyty hold their ends.
    p.drawLine(QPointF(x - 11, vrch + 6), QPointF(x + 11, vrch + 6));
    p.drawLine(QPointF(x - 8, vrch + 14), QPointF(x + 8, vrch + 14));
}

// The outgoing line: from the unit transformer over two pylons away.
void KresliVedeni(QPainter& p)
{
    struct Stozar {
        double x, vyska;
    };
    // The pylons stand near the right edge, beyond the transformer at x 480–496.
    constexpr std::array<Stozar, 2> kStozary{{{534, 56}, {584, 50}}};
    for (const Stozar& s : kStozary)
        KresliStozar(p, s.x, s.vyska);
    // The four wires hang from the ends of the two cross-arms.
    constexpr std::array<QPointF, 4> kUchyty{{{-11, 6}, {11, 6}, {-8, 14}, {8, 14}}};
    auto uchyt = [](const Stozar& s, const QPointF& u) {
        // Repeats KresliStozar's top of pylon, kPata + 4 − height, so the wires hang exactly from
        // the arm ends.
        return QPointF(s.x + u.x(), kPata + 4 - s.vyska + u.y());
    };
    auto provesit = [](QPainterPath& drat, QPointF odkud, QPointF kam) {
        // The control point is lowered by 9% of the horizontal span. A quadratic curve sags half
        // of that at its middle: 2.25 pixels for the 50 pixel span between the pylons.
        const QPointF stred = (odkud + kam) / 2 + QPointF(0, 0.09 * std::abs(kam.x() - odkud.x()));
        drat.quadTo(stred, kam);
    };
    p.setPen(QPen(QColor(60, 66, 72, 190), 0.7));
    p.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < kUchyty.size(); ++i) {
        // One wire per bushing top at y 117, 3 pixels apart starting at 486, near the
        // transformer's bushings.
        const QPointF zacatek(486 + 3.0 * static_cast<double>(i), 117);
        const QPointF a = uchyt(kStozary[0], kUchyty[i]);
        const QPointF b = uchyt(kStozary[1], kUchyty[i]);
        QPainterPath drat;
        drat.moveTo(zacatek);
        provesit(drat, zacatek, a);
        provesit(drat, a, b);
        // The last span leaves the second pylon 34 to the right and runs past the image edge,
        // where the frame's clip cuts it.
        provesit(drat, b, b + QPointF(34, 4));
        p.drawPath(drat);
    }
}

void KresliPopredi(QPainter& p)
{
    // The access road.
    QPainterPath silnice;
    silnice.moveTo(0, 156);
    // The road falls from the right edge (y 143) to the left (y 156), across the plain in front of
    // everything else.
    silnice.cubicTo(160, 146, 330, 150, 600, 143);
    QPen asfalt(QColor(168, 164, 150), 3.0);
    p.setPen(asfalt);
    p.setBrush(Qt::NoBrush);
    p.drawPath(silnice);

    // Groups of trees.
    struct Strom {
        double x, y, r;
    };
    constexpr std::array<Strom, 15> kStromy{{
        {8, 150, 7},    {20, 153, 9},   {33, 150, 6},   {116, 154, 7},
        {128, 152, 5},  {246, 153, 6},  {258, 155, 7},  {366, 151, 5},
        {378, 153, 7},  {392, 150, 5},  {506, 149, 6},  {516, 151, 8},
        {560, 147, 6},  {572, 149, 8},  {592, 147, 7},
    }};
    p.setPen(Qt::NoPen);
    for (const Strom& s : kStromy) {
        // Each crown's highlight lies up and to the right, toward the sun.
        QRadialGradient g(QPointF(s.x + s.r * 0.3, s.y - s.r * 0.4), s.r * 1.3);
        g.setColorAt(0.0, QColor(92, 142, 70));
        g.setColorAt(1.0, QColor(40, 82, 36));
        p.setBrush(g);
        // The crown's centre is raised by 0.6 r, so its lower edge is at y + 0.3 r, just below the
        // given ground point.
        p.drawEllipse(QPointF(s.x, s.y - s.r * 0.6), s.r, s.r * 0.9);
    }
}

} // namespace

QPixmap ObrazekTitulH(const QString& titul, const QString& podtitul, qreal dpr)
{
    const QSize size = kVelikostTitulH;
    QPixmap pixmap = Platno(size, dpr);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The name, engraved: a light edge under a dark blue face.
    const QFont velke = Pismo(48, true);
    const QFontMetricsF mv(velke);
    // The text is centred from its measured advance. An empty title measures 0 and produces an
    // empty path, so only the rule and the subtitle are drawn.
    const double sirka = mv.horizontalAdvance(titul);
    const QPointF zaklad((size.width() - sirka) / 2, 56);
    QPainterPath nazev;
    nazev.addText(zaklad, velke, titul);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // The light copy is drawn first and offset down and right. The face drawn over it leaves it
    // visible only as a lower-right edge.
    p.drawPath(nazev.translated(1.2, 1.5));
    // The face darkens from the top of the ascent down to the baseline at y 56.
    QLinearGradient modra(0, zaklad.y() - mv.ascent(), 0, zaklad.y());
    modra.setColorAt(0.0, QColor(44, 88, 156));
    modra.setColorAt(1.0, QColor(16, 42, 92));
    p.setBrush(modra);
    p.drawPath(nazev);

    // A rule fading out at both ends.
    QLinearGradient linka(110, 0, size.width() - 110, 0);
    linka.setColorAt(0.0, QColor(30, 64, 120, 0));
    linka.setColorAt(0.5, QColor(30, 64, 120, 200));
    linka.setColorAt(1.0, QColor(30, 64, 120, 0));
    // With the 700 pixel width the rule covers x 110–590 and uses the same span as its gradient,
    // so it fades to nothing at both ends.
    p.fillRect(QRectF(110, 71, size.width() - 220, 1.6), linka);

    p.setFont(Pismo(17, false));
    p.setPen(QColor(52, 64, 82));
    // The subtitle is centred in the 24 pixel band under the rule.
    p.drawText(QRectF(0, 75, size.width(), 24), Qt::AlignHCenter | Qt::AlignVCenter, podtitul);
    return pixmap;
}

QPixmap ObrazekTitulD(qreal dpr)
{
    const QSize size = kVelikostTitulD;
    QPixmap pixmap = Platno(size, dpr);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting half a pixel puts the 1 pixel frame pens on pixel centres at a ratio of 1.
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    QPainterPath ramec;
    ramec.addRoundedRect(r, 10, 10);

    // The clip holds only until restore, so the two frame lines after it are drawn unclipped.
    p.save();
    p.setClipPath(ramec);
    KresliOblohu(p, r);
    KresliKrajinu(p);
    // The plumes rise from the tower tops: 136 − 94 = 42, the same x and height as the towers
    // below. They are drawn first, so buildings and towers cover them. The second tower's plume
    // drifts behind the first tower.
    KresliOblak(p, 78, kPata - 94);
    KresliOblak(p, 162, kPata - 94);
    KresliReaktor(p);
    KresliStrojovnu(p);
    KresliVedeni(p);
    // The towers are drawn after the stack and the line, so they are nearest in the picture; the
    // road and the trees come last.
    KresliChladiciVez(p, 78, 94);
    KresliChladiciVez(p, 162, 94);
    KresliPopredi(p);
    p.restore();

    // Frame: a dark edge with a light inner line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 140), 1.0));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 9, 9);
    p.setPen(QPen(QColor(70, 84, 100), 1.0));
    p.drawRoundedRect(r, 10, 10);
    return pixmap;
}

void KresliLogoOrb(QPainter& p, const QRectF& ctverec, bool zare)
{
    // Everything scales with the shorter side and is centred, so a non-square rectangle still gets
    // a round logo.
    const double s = std::min(ctverec.width(), ctverec.height());
    const QPointF c = ctverec.center();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    if (zare) {
        // A soft halo behind the atom.
        QRadialGradient halo(c, s * 0.5);
        halo.setColorAt(0.0, QColor(255, 255, 255, 170));
        halo.setColorAt(0.7, QColor(220, 232, 248, 90));
        halo.setColorAt(1.0, QColor(220, 232, 248, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(c, s * 0.5, s * 0.5);
    }

    // At a side of 150: orbits 67.5 by 24.75 pixels with a pen 4.5 wide, and a nucleus of radius
    // 15.
    const double rx = s * 0.45, ry = s * 0.165;
    constexpr std::array<double, 3> kOtoceni{0, 60, -60};
    // The electrons' places on their orbits (parametric angle, degrees).
    constexpr std::array<double, 3> kElektron{200, 320, 80};
    for (double uhel : kOtoceni) {
        p.save();
        p.translate(c);
        // Each orbit is the same ellipse, rotated about the centre by 0, 60 and −60 degrees. The
        // save and restore undo the transform before the next orbit.
        p.rotate(uhel);
        QLinearGradient g(-rx, 0, rx, 0);
        g.setColorAt(0.0, QColor(22, 60, 124));
        g.setColorAt(0.5, QColor(54, 120, 200));
        g.setColorAt(1.0, QColor(22, 60, 124));
        p.setPen(QPen(QBrush(g), s * 0.03));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), rx, ry);
        p.restore();
    }
    // The nucleus.
    const double rj = s * 0.1;
    QRadialGradient jadro(c + QPointF(-rj * 0.35, -rj * 0.4), rj * 1.2);
    jadro.setColorAt(0.0, QColor(255, 226, 150));
    jadro.setColorAt(0.45, QColor(232, 110, 34));
    jadro.setColorAt(1.0, QColor(140, 40, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(jadro);
    p.drawEllipse(c, rj, rj);
    // The electrons.
    for (std::size_t i = 0; i < kOtoceni.size(); ++i) {
        const double t = kElektron[i] * kPi / 180;
        const double u = kOtoceni[i] * kPi / 180;
        const double x = rx * std::cos(t), y = ry * std::sin(t);
        // Rotates the point with the same matrix as the painter's rotate, so electron i lies on
        // orbit i. At a side of 150, electron 0 (200°, no rotation) lands at c + (−63.4, −8.5).
        const QPointF e = c + QPointF(x * std::cos(u) - y * std::sin(u), x * std::sin(u) + y * std::cos(u));
        const double re = s * 0.038;
        QRadialGradient g(e + QPointF(-re * 0.3, -re * 0.35), re * 1.3);
        g.setColorAt(0.0, QColor(214, 238, 255));
        g.setColorAt(1.0, QColor(24, 96, 186));
        p.setBrush(g);
        p.drawEllipse(e, re, re);
    }
    // The painter's render hints, pen and brush are restored, so callers such as the window icon
    // keep their own state.
    p.restore();
}

QPixmap ObrazekLogoOrb(int strana, qreal dpr)
{
    QPixmap pixmap = Platno(QSize(strana, strana), dpr);
    QPainter p(&pixmap);
    // Antialiasing is not set here because KresliLogoOrb turns it on itself; the halo is included
    // by the default argument.
    KresliLogoOrb(p, QRectF(0, 0, strana, strana));
    return pixmap;
}

QPixmap ObrazekVlajky(std::uint8_t jazyk, QSize velikost, qreal dpr)
{
    QPixmap pixmap = Platno(velikost, dpr);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = velikost.width(), h = velikost.height();
    p.setPen(Qt::NoPen);
    // Any value other than 0 or 1 falls to the German flag.
    switch (jazyk) {
    case 0: { // Czech: white over red, a blue wedge from the hoist to the middle
        p.fillRect(QRectF(0, 0, w, h / 2), QColor(255, 255, 255));
        p.fillRect(QRectF(0, h / 2, w, h / 2), QColor(215, 20, 26));
        const QPointF klin[3] = {{0, 0}, {w / 2, h / 2}, {0, h}};
        p.setBrush(QColor(17, 69, 126));
        p.drawPolygon(klin, 3);
        break;
    }
    case 1: { // the Union Flag, drawn on its 60 x 30 grid
        p.save();
        // Scaling maps the 60 x 30 grid onto any size, so the proportions stretch with the
        // requested rectangle.
        p.scale(w / 60, h / 30);
        p.fillRect(QRectF(0, 0, 60, 30), QColor(1, 33, 105));
        // The 6-wide diagonals would spill past the grid's corners, so drawing is clipped to it.
        p.setClipRect(QRectF(0, 0, 60, 30));
        p.setPen(QPen(Qt::white, 6));
        p.drawLine(QPointF(0, 0), QPointF(60, 30));
        p.drawLine(QPointF(0, 30), QPointF(60, 0));
        // The red saltire, counterchanged: below the white in the hoist half,
        // above it in the fly half.
        const QColor cervena(200, 16, 46);
        p.setPen(QPen(cervena, 2));
        p.save();
        p.setClipRect(QRectF(0, 0, 30, 30));
        // The red diagonals are shifted 1.1 units down in the left half and up in the right half;
        // each half's clip keeps only its own shift.
        p.drawLine(QPointF(0, 1.1), QPointF(60, 31.1));
        p.drawLine(QPointF(0, 31.1), QPointF(60, 1.1));
        p.restore();
        p.save();
        p.setClipRect(QRectF(30, 0, 30, 30));
        p.drawLine(QPointF(0, -1.1), QPointF(60, 28.9));
        p.drawLine(QPointF(0, 28.9), QPointF(60, -1.1));
        p.restore();
        p.setPen(Qt::NoPen);
        // The crosses come last, so they cover the centre of the saltires: white 10 wide, with red
        // 6 wide centred on it.
        p.fillRect(QRectF(25, 0, 10, 30), Qt::white);
        p.fillRect(QRectF(0, 10, 60, 10), Qt::white);
        p.fillRect(QRectF(27, 0, 6, 30), cervena);
        p.fillRect(QRectF(0, 12, 60, 6), cervena);
        p.restore();
        break;
    }
    default: // German: black, red, gold
        p.fillRect(QRectF(0, 0, w, h / 3), QColor(0, 0, 0));
        p.fillRect(QRectF(0, h / 3, w, h / 3), QColor(221, 0, 0));
        // The last band runs to exactly h, so rounding in h / 3 leaves no gap at the bottom.
        p.fillRect(QRectF(0, 2 * h / 3, w, h - 2 * h / 3), QColor(255, 206, 0));
        break;
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 110), 1.0));
    // The half-pixel inset keeps the 1 pixel edge inside the pixmap.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return pixmap;
}

QPixmap ObrazekSipky(bool vlevo, bool aktivni, qreal dpr)
{
    const QSize size(12, 12);
    QPixmap pixmap = Platno(size, dpr);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF trojuhelnik;
    // The two triangles mirror each other within the 12 pixel square (tip at 2.5 or 9.5).
    if (vlevo)
        trojuhelnik << QPointF(2.5, 6) << QPointF(8.5, 1.5) << QPointF(8.5, 10.5);
    else
        trojuhelnik << QPointF(9.5, 6) << QPointF(3.5, 1.5) << QPointF(3.5, 10.5);
    p.setPen(Qt::NoPen);
    // The white copy is one pixel down and right, under the grey face, so only a light lower-right
    // edge shows.
    if (!aktivni) {
        // Greyed, with a light edge as if pressed into the face.
        p.setBrush(Qt::white);
        p.drawPolygon(trojuhelnik.translated(1, 1));
        p.setBrush(QColor(150, 150, 150));
    } else {
        p.setBrush(QColor(28, 36, 48));
    }
    p.drawPolygon(trojuhelnik);
    return pixmap;
}

QPixmap ObrazekStartu(qreal dpr)
{
    const QSize size(16, 14);
    QPixmap pixmap = Platno(size, dpr);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF trojuhelnik;
    trojuhelnik << QPointF(4, 1.5) << QPointF(13.5, 7) << QPointF(4, 12.5);
    // Round joins soften the triangle's corners under the outline.
    p.setPen(QPen(QColor(90, 80, 0), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 255, 0));
    p.drawPolygon(trojuhelnik);
    return pixmap;
}

QPixmap ObrazekSpojeni(qreal dpr)
{
    const QSize size(22, 16);
    QPixmap pixmap = Platno(size, dpr);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tmava(70, 78, 90);
    auto monitor = [&](double x) {
        p.setPen(QPen(tmava, 1.0));
        p.setBrush(QColor(160, 196, 230));
        // Each monitor is 8 x 6.5 on a stand centred at x + 4.5. The cable's ends (4.5 and 17.5)
        // therefore start under the two stands.
        p.drawRoundedRect(QRectF(x + 0.5, 1.5, 8, 6.5), 1, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(tmava);
        p.drawRect(QRectF(x + 3.5, 8, 2, 2));
        p.drawRect(QRectF(x + 1.5, 10, 6, 1.2));
    };
    monitor(0);
    monitor(13);
    // The serial line between them.
    p.setPen(QPen(tmava, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath kabel;
    kabel.moveTo(4.5, 11.5);
    // Both control points lie at y 15.5, so the cable sags to y 14.5 at its middle, below the
    // stands.
    kabel.cubicTo(4.5, 15.5, 17.5, 15.5, 17.5, 11.5);
    p.drawPath(kabel);
    return pixmap;
}

} // namespace jaderna
