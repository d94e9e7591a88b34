// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/scheme/SchemaPlatno.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace jaderna::schema {

namespace {

// In a scratch image painted by Qt, every index colour has these fixed green and blue channels and
// carries the index in red; Platno::Qt copies back only pixels whose green and blue match both, so
// Qt's other colours never reach the index image.
constexpr int kZelenaKodu = 0x5A; // green and blue of every index colour in a scratch image
constexpr int kModraKodu = 0xC3;

// Pixels of a band along the segment a -> b: perpendicular offset d in
// [-w/2, w/2) and position t along it in [-prodlouzeniA, delka + prodlouzeniB).
// Calls f(x, y, t) for each.
template <typename F>
void Pas(QPointF a, QPointF b, double w, double prodlouzeniA, double prodlouzeniB, F&& f)
{
    // Scans a bounding box around the segment and projects each integer pixel onto the unit
    // direction (t) and the normal (d); no pixel-centre offset is applied here.
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double delka = std::hypot(dx, dy);
    if (delka <= 0)
        return;
    const double ux = dx / delka, uy = dy / delka;
    // The normal points to +x or, for a horizontal band, to +y, whatever the
    // direction of the segment, so that bands of even width sit alike.
    double nx = -uy, ny = ux;
    // Example: a segment running down has u = (0, 1) and n = (-1, 0), which is flipped to (1, 0),
    // the same normal as a segment running up; a band of width 2 then covers x offsets -1 and 0 in
    // both cases.
    if (nx < -1e-9 || (std::abs(nx) <= 1e-9 && ny < 0)) {
        nx = -nx;
        ny = -ny;
    }
    // The margin covers half the width, the longer extension and one pixel for rounding, so the
    // scanned box always contains the whole band.
    const double okraj = w / 2 + std::max(prodlouzeniA, prodlouzeniB) + 1;
    const int x0 = static_cast<int>(std::floor(std::min(a.x(), b.x()) - okraj));
    const int x1 = static_cast<int>(std::ceil(std::max(a.x(), b.x()) + okraj));
    const int y0 = static_cast<int>(std::floor(std::min(a.y(), b.y()) - okraj));
    const int y1 = static_cast<int>(std::ceil(std::max(a.y(), b.y()) + okraj));
    constexpr double eps = 1e-9;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double px = x - a.x(), py = y - a.y();
            const double d = px * nx + py * ny;
            const double t = px * ux + py * uy;
            // Half-open across the band: for w = 3, d = -1, 0 and 1 pass and d = 1.5 fails; for w
            // = 2, d = -1 and 0 pass and d = 1 fails. The epsilon keeps exact boundary values on
            // the intended side.
            if (d < -w / 2 - eps || d >= w / 2 - eps)
                continue;
            // Half-open along the band too: Cara passes prodlouzeniB = 1, so a segment (0,0)-(4,0)
            // covers t = 0..4 and includes its end pixel.
            if (t < -prodlouzeniA - eps || t >= delka + prodlouzeniB - eps)
                continue;
            f(x, y, t);
        }
    }
}

} // namespace

// Pens and brushes passed to Platno::Qt must use this encoding, or their pixels are not copied
// back.
QColor BarvaIndexu(std::uint8_t i)
{
    return QColor(i, kZelenaKodu, kModraKodu);
}

Platno::Platno(QImage& obraz, QPoint pocatek) : obraz_(obraz), ox_(pocatek.x()), oy_(pocatek.y()) {}

// Reading outside the image gives 0, the index the pipe walls use.
std::uint8_t Platno::Bod(int x, int y) const
{
    if (!Uvnitr(x, y))
        return 0;
    return obraz_.constScanLine(y - oy_)[x - ox_];
}

void Platno::Bod(int x, int y, std::uint8_t c)
{
    if (Uvnitr(x, y))
        obraz_.scanLine(y - oy_)[x - ox_] = c;
}

// Corners may come in either order; they are translated to image coordinates and clamped, and a
// rectangle wholly off the image draws nothing (an empty y range simply skips the loop).
void Platno::Obdelnik(int x0, int y0, int x1, int y1, std::uint8_t c)
{
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    x0 = std::max(x0 - ox_, 0);
    y0 = std::max(y0 - oy_, 0);
    x1 = std::min(x1 - ox_, Sirka() - 1);
    y1 = std::min(y1 - oy_, Vyska() - 1);
    if (x0 > x1)
        return;
    for (int y = y0; y <= y1; ++y) {
        std::uint8_t* radek = obraz_.scanLine(y);
        std::fill(radek + x0, radek + x1 + 1, c);
    }
}

// Draws tloustka nested one-pixel rings, ring i inset by i on every side, each ring made of four
// one-pixel-thick rectangles.
void Platno::Ramecek(int x0, int y0, int x1, int y1, std::uint8_t c, int tloustka)
{
    for (int i = 0; i < tloustka; ++i) {
        Obdelnik(x0 + i, y0 + i, x1 - i, y0 + i, c);
        Obdelnik(x0 + i, y1 - i, x1 - i, y1 - i, c);
        Obdelnik(x0 + i, y0 + i, x0 + i, y1 - i, c);
        Obdelnik(x1 - i, y0 + i, x1 - i, y1 - i, c);
    }
}

void Platno::Cara(QPointF a, QPointF b, std::uint8_t c, double w)
{
    // Thin lines use integer Bresenham; wider ones use the band rasteriser.
    if (w <= 1.0) {
        // Bresenham between the rounded end points, both included.
        int x0 = static_cast<int>(std::lround(a.x())), y0 = static_cast<int>(std::lround(a.y()));
        const int x1 = static_cast<int>(std::lround(b.x())), y1 = static_cast<int>(std::lround(b.y()));
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        // Trace for (0,0) to (3,1): dx = 3, dy = -1, err starts at 2, and the pixels plotted are
        // (0,0), (1,0), (2,1), (3,1).
        int err = dx + dy;
        for (;;) {
            Bod(x0, y0, c);
            if (x0 == x1 && y0 == y1)
                break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
        return;
    }
    // The extra 1 at the far end makes t run over [0, length + 1), so the end point's pixel is
    // included, as it is in the Bresenham branch.
    Pas(a, b, w, 0, 1, [&](int x, int y, double) { Bod(x, y, c); });
}

namespace {

bool Osova(QPoint a, QPoint b)
{
    return a.x() == b.x() || a.y() == b.y();
}

// At a joint of two axis-parallel segments the segments are extended by half
// the width (square corner); a joint with a slanting segment gets a round one.
bool PravouhlyKloub(const Potrubi& p, std::size_t i)
{
    // Needs neighbours on both sides, so callers pass only interior indices 1..size-2.
    return Osova(p.body[i - 1], p.body[i]) && Osova(p.body[i], p.body[i + 1]);
}

// The centre of a band of the given width drawn through point b (a band of
// even width lies half a pixel up and left of it).
QPointF StredKloubu(QPoint b, int sirka)
{
    // Example: width 4 through (10,10) gives a centre of (9.5, 9.5), matching where an even-width
    // band sits.
    const double o = sirka % 2 == 0 ? 0.5 : 0.0;
    return QPointF(b.x() - o, b.y() - o);
}

// Visits the integer pixels within distance r of c, scanning the rounded-out bounding square.
template <typename F>
void Kotouc(QPointF c, double r, F&& f)
{
    for (int y = static_cast<int>(std::floor(c.y() - r)); y <= static_cast<int>(std::ceil(c.y() + r)); ++y)
        for (int x = static_cast<int>(std::floor(c.x() - r)); x <= static_cast<int>(std::ceil(c.x() + r)); ++x)
            if ((x - c.x()) * (x - c.x()) + (y - c.y()) * (y - c.y()) <= r * r)
                f(x, y);
}

} // namespace

void Platno::TrubkaStena(const Potrubi& p)
{
    // The wall is one pixel wider than the interior on each side. Free ends are extended by one
    // pixel to close the pipe, and square joints by half the width so the corner is filled.
    const double w = p.sirka + 2;
    for (std::size_t i = 0; i + 1 < p.body.size(); ++i) {
        // The wall closes the pipe's free ends with one pixel.
        const double preA = i == 0 ? 1 : PravouhlyKloub(p, i) ? w / 2 : 0;
        const double preB = i + 2 == p.body.size() ? 1 : PravouhlyKloub(p, i + 1) ? w / 2 : 0;
        Pas(p.body[i], p.body[i + 1], w, preA, preB, [&](int x, int y, double) { Bod(x, y, 0); });
    }
    // Slanted joints get a disc of the wall's half-width instead of an extension, rounding the
    // corner.
    for (std::size_t i = 1; i + 1 < p.body.size(); ++i)
        if (!PravouhlyKloub(p, i))
            Kotouc(StredKloubu(p.body[i], p.sirka), w / 2, [&](int x, int y) { Bod(x, y, 0); });
}

void Platno::TrubkaVnitrek(const Potrubi& p)
{
    const double w = p.sirka;
    // kroku of 0 is treated as 1, a still colour.
    const int n = std::max<int>(1, p.tok.kroku);
    auto barva = [&](double poloha) {
        if (n == 1)
            return p.tok.b;
        // Stroke k covers positions 2k and 2k+1, and its index counts down from b + n - 1. With n
        // = 3: positions 0-1 give b+2, 2-3 give b+1, 4-5 give b, and 6 starts again at b+2.
        // Positions before the start (extensions) clamp to 0.
        const int k = static_cast<int>(std::max(0.0, poloha)) / 2;
        return static_cast<std::uint8_t>(p.tok.b + (n - 1) - k % n);
    };
    // Running length of the earlier segments, so the ramp continues across joints instead of
    // restarting.
    double kumulace = 0;
    for (std::size_t i = 0; i + 1 < p.body.size(); ++i) {
        // Unlike the wall, the interior is not extended at free ends; the wall's one-pixel
        // extension stays black and closes the pipe.
        const double preA = i > 0 && PravouhlyKloub(p, i) ? w / 2 : 0;
        const double preB = i + 2 < p.body.size() && PravouhlyKloub(p, i + 1) ? w / 2 : 0;
        const double zacatek = kumulace;
        // A slanted joint's disc takes the colour of the position where the next segment starts.
        if (i > 0 && !PravouhlyKloub(p, i))
            Kotouc(StredKloubu(p.body[i], p.sirka), w / 2,
                   [&](int x, int y) { Bod(x, y, barva(zacatek)); });
        Pas(p.body[i], p.body[i + 1], w, preA, preB,
            [&](int x, int y, double t) { Bod(x, y, barva(zacatek + t)); });
        kumulace += std::hypot(p.body[i + 1].x() - p.body[i].x(), p.body[i + 1].y() - p.body[i].y());
    }
}

void Platno::Tvar(QRect box, const std::function<bool(double, double)>& uvnitr,
                  std::optional<std::uint8_t> vypln, std::optional<std::uint8_t> obrys, int tloustka)
{
    // The mask is enlarged by the outline thickness on each side, and pixels outside it count as
    // outside the shape, so the edge test near the box border never reads past the mask.
    const int t = std::max(1, tloustka);
    const int x0 = box.left() - t, y0 = box.top() - t;
    const int w = box.width() + 2 * t, h = box.height() + 2 * t;
    std::vector<char> maska(static_cast<std::size_t>(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            maska[static_cast<std::size_t>(j) * w + i] = uvnitr(x0 + i + 0.5, y0 + j + 0.5) ? 1 : 0;
    auto m = [&](int i, int j) {
        if (i < 0 || j < 0 || i >= w || j >= h)
            return false;
        return maska[static_cast<std::size_t>(j) * w + i] != 0;
    };
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            if (!m(i, j))
                continue;
            bool okraj = false;
            // A pixel is on the edge when any pixel up to t steps away along an axis lies outside
            // the shape; for t >= 2 any outside diagonal neighbour also counts. Without obrys,
            // edge pixels get the fill; with neither colour given, nothing is drawn.
            for (int d = 1; d <= t && !okraj; ++d)
                okraj = !m(i - d, j) || !m(i + d, j) || !m(i, j - d) || !m(i, j + d);
            if (!okraj && t >= 2)
                okraj = !m(i - 1, j - 1) || !m(i + 1, j - 1) || !m(i - 1, j + 1) || !m(i + 1, j + 1);
            if (okraj && obrys)
                Bod(x0 + i, y0 + j, *obrys);
            else if (vypln)
                Bod(x0 + i, y0 + j, *vypln);
        }
    }
}

// Scanline flood fill with an explicit stack: each popped seed grows to the full run of the
// original colour in its row, the run is filled, and one seed is pushed for each run of the
// original colour directly above and below.
void Platno::Zaplav(int x, int y, std::uint8_t c)
{
    if (!Uvnitr(x, y))
        return;
    const std::uint8_t puvodni = Bod(x, y);
    // Filling with the same colour is skipped: filled pixels would still match and the fill would
    // never finish.
    if (puvodni == c)
        return;
    x -= ox_;
    y -= oy_;
    std::vector<QPoint> zasobnik{QPoint(x, y)};
    while (!zasobnik.empty()) {
        QPoint p = zasobnik.back();
        zasobnik.pop_back();
        int l = p.x();
        const int yy = p.y();
        std::uint8_t* radek = obraz_.scanLine(yy);
        // The seed may already have been filled by another span since it was pushed.
        if (radek[l] != puvodni)
            continue;
        while (l > 0 && radek[l - 1] == puvodni)
            --l;
        int r = p.x();
        while (r + 1 < Sirka() && radek[r + 1] == puvodni)
            ++r;
        std::fill(radek + l, radek + r + 1, c);
        for (int sy : {yy - 1, yy + 1}) {
            if (sy < 0 || sy >= Vyska())
                continue;
            const std::uint8_t* s = obraz_.constScanLine(sy);
            bool vRuse = false;
            for (int i = l; i <= r; ++i) {
                if (s[i] == puvodni) {
                    if (!vRuse)
                        zasobnik.emplace_back(i, sy);
                    vRuse = true;
                } else {
                    vRuse = false;
                }
            }
        }
    }
}

void Platno::Prebarvi(QRect r, std::uint8_t z, std::uint8_t na)
{
    // The rectangle is moved to image coordinates and clipped to the image; an empty result makes
    // both loops skip.
    r = r.translated(-ox_, -oy_).intersected(QRect(0, 0, Sirka(), Vyska()));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        std::uint8_t* radek = obraz_.scanLine(y);
        for (int x = r.left(); x <= r.right(); ++x)
            if (radek[x] == z)
                radek[x] = na;
    }
}

void Platno::Qt(QRect r, const std::function<void(QPainter&)>& kresba)
{
    // Clipping happens in picture coordinates, since the image covers the picture from (ox_, oy_).
    r = r.intersected(QRect(ox_, oy_, Sirka(), Vyska()));
    if (r.isEmpty())
        return;
    QImage pomocny(r.size(), QImage::Format_ARGB32);
    // The transparent start means that pixels Qt leaves untouched have alpha 0 and are not copied
    // back.
    pomocny.fill(Qt::transparent);
    {
        QPainter p(&pomocny);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.translate(-r.topLeft());
        kresba(p);
    }
    for (int y = 0; y < r.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(pomocny.constScanLine(y));
        std::uint8_t* d = obraz_.scanLine(r.top() - oy_ + y) + (r.left() - ox_);
        for (int x = 0; x < r.width(); ++x) {
            const QRgb c = s[x];
            // Only opaque pixels with the exact index encoding are written; everything else keeps
            // the index already in the image.
            if (qAlpha(c) >= 128 && qGreen(c) == kZelenaKodu && qBlue(c) == kModraKodu)
                d[x] = static_cast<std::uint8_t>(qRed(c));
        }
    }
}

void Platno::Text(QRect r, const QString& text, QFont font, std::uint8_t c, int zarovnani)
{
    // Without antialiasing and with bitmap fonts preferred, glyph pixels keep the exact encoded
    // colour and are not dropped by the copy-back test.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferBitmap));
    font.setHintingPreference(QFont::PreferFullHinting);
    Qt(r, [&](QPainter& p) {
        p.setFont(font);
        p.setPen(BarvaIndexu(c));
        // r is in picture coordinates, which works because Platno::Qt translates the painter.
        p.drawText(r, zarovnani, text);
    });
}

// Every byte of the source, index 0 included, overwrites the target; pixels off the image are
// dropped by Bod.
void Platno::Vloz(const QImage& bitmapa, int x, int y)
{
    for (int j = 0; j < bitmapa.height(); ++j) {
        const std::uint8_t* s = bitmapa.constScanLine(j);
        for (int i = 0; i < bitmapa.width(); ++i)
            Bod(x + i, y + j, s[i]);
    }
}

// Each head is the half of an ellipse with horizontal semi-axis half the width and vertical
// semi-axis the head height, centred on the line where the head meets the straight body. Example:
// y0 = 0 and hlavaHorni = 10 give a top head centred on y = 10.
std::function<bool(double, double)> SvislaNadoba(double x0, double y0, double x1, double y1,
                                                 double hlavaHorni, double hlavaDolni)
{
    return [=](double x, double y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1)
            return false;
        const double cx = (x0 + x1) / 2, rx = (x1 - x0) / 2;
        const double ex = (x - cx) / rx;
        if (y < y0 + hlavaHorni) {
            const double ey = (y - (y0 + hlavaHorni)) / hlavaHorni;
            return ex * ex + ey * ey < 1;
        }
        if (y >= y1 - hlavaDolni) {
            const double ey = (y - (y1 - hlavaDolni)) / hlavaDolni;
            return ex * ex + ey * ey < 1;
        }
        return true;
    };
}

// Like SvislaNadoba turned on its side: each end is half an ellipse whose horizontal semi-axis is
// hlava and whose vertical semi-axis is half the height.
std::function<bool(double, double)> VodorovnaNadoba(double x0, double y0, double x1, double y1,
                                                     double hlava)
{
    return [=](double x, double y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1)
            return false;
        const double cy = (y0 + y1) / 2, ry = (y1 - y0) / 2;
        const double ey = (y - cy) / ry;
        if (x < x0 + hlava) {
            const double ex = (x - (x0 + hlava)) / hlava;
            return ex * ex + ey * ey < 1;
        }
        if (x >= x1 - hlava) {
            const double ex = (x - (x1 - hlava)) / hlava;
            return ex * ex + ey * ey < 1;
        }
        return true;
    };
}

std::function<bool(double, double)> Kruh(double cx, double cy, double r)
{
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; };
}

std::function<bool(double, double)> Elipsa(double cx, double cy, double rx, double ry)
{
    return [=](double x, double y) {
        const double ex = (x - cx) / rx, ey = (y - cy) / ry;
        return ex * ex + ey * ey < 1;
    };
}

std::function<bool(double, double)> Mnohouhelnik(std::vector<QPointF> body)
{
    // Even-odd crossing test: a horizontal ray from (x, y) toward +x toggles the result at each
    // edge that straddles y and crosses it to the right of x.
    return [body = std::move(body)](double x, double y) {
        bool uvnitr = false;
        for (std::size_t i = 0, j = body.size() - 1; i < body.size(); j = i++) {
            const QPointF& a = body[i];
            const QPointF& b = body[j];
            if ((a.y() > y) != (b.y() > y) &&
                x < (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()) + a.x())
                uvnitr = !uvnitr;
        }
        return uvnitr;
    };
}

} // namespace jaderna::schema
