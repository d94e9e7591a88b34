// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

// Drawing on an 8-bit index image for the scheme picture: every primitive
// writes palette indexes, never blended colours. Shapes, lines, pipes and the
// flood fill are rasterised here; text (and anything else that needs Qt's
// painter) is painted by Qt with antialiasing off into a scratch image whose
// colour encodes the index, and copied back index by index.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QPainter;

namespace jaderna::schema {

// How a pipe's interior is coloured: the ramp at entry b with `kroku` steps
// (3 or 5) moving from the first point of the pipe to the last, or the still
// colour b when kroku is 1.
struct Tok {
    std::uint8_t b;
    std::uint8_t kroku = 3;
};

// A pipe: a polyline with its width (pixels across the interior).
struct Potrubi {
    std::vector<QPoint> body;
    int sirka;
    Tok tok;
};

// The colour Qt paints for palette index i in a scratch image.
QColor BarvaIndexu(std::uint8_t i);

class Platno {
public:
    // All coordinates are picture coordinates; the image holds the part of
    // the picture whose top left corner is `pocatek`.
    explicit Platno(QImage& obraz, QPoint pocatek = QPoint(0, 0));

    int Sirka() const { return obraz_.width(); }
    int Vyska() const { return obraz_.height(); }
    bool Uvnitr(int x, int y) const
    {
        x -= ox_;
        y -= oy_;
        return x >= 0 && y >= 0 && x < Sirka() && y < Vyska();
    }
    std::uint8_t Bod(int x, int y) const;          // index at (x, y); 0 outside
    void Bod(int x, int y, std::uint8_t c);         // sets a pixel (ignored outside)

    // Rectangles with inclusive corners.
    void Obdelnik(int x0, int y0, int x1, int y1, std::uint8_t c);
    void Ramecek(int x0, int y0, int x1, int y1, std::uint8_t c, int tloustka = 1);

    // A straight stroke of width w (pixels across) between two points given
    // in pixel coordinates, square ends not extended.
    void Cara(QPointF a, QPointF b, std::uint8_t c, double w = 1);

    // A pipe's interior (the rule of moving strokes: stroke k covers the
    // positions 2k and 2k+1 along the pipe) and its black wall one pixel
    // wider on each side. Draw all walls first, then all interiors, so that
    // branches join cleanly.
    void TrubkaStena(const Potrubi& p);
    void TrubkaVnitrek(const Potrubi& p);

    // A shape given by a membership test of pixel centres (x + 0.5, y + 0.5)
    // within box: filled with `vypln` where given, outlined in `obrys` with
    // the given thickness (pixels inside the shape within that distance of
    // its edge).
    void Tvar(QRect box, const std::function<bool(double, double)>& uvnitr,
              std::optional<std::uint8_t> vypln, std::optional<std::uint8_t> obrys, int tloustka = 1);

    // Replaces the 4-connected region of the colour at (x, y) with c.
    void Zaplav(int x, int y, std::uint8_t c);

    // Recolours every pixel of the rectangle whose index is `z` to `na`.
    void Prebarvi(QRect r, std::uint8_t z, std::uint8_t na);

    // Paints with Qt into the rectangle r (picture coordinates; the painter is
    // translated so that it draws in picture coordinates too); every pixel Qt
    // paints is copied back as an index. Use BarvaIndexu for pens and brushes.
    void Qt(QRect r, const std::function<void(QPainter&)>& kresba);

    // Text in the given index, without antialiasing, aligned within r.
    void Text(QRect r, const QString& text, QFont font, std::uint8_t c, int zarovnani);

    // Copies an index image at (x, y).
    void Vloz(const QImage& bitmapa, int x, int y);

private:
    QImage& obraz_;
    int ox_, oy_;
};

// Shapes of the equipment, as membership tests in continuous coordinates.
// A vertical vessel from x0 to x1 (right edge exclusive) and y0 to y1 whose top
// and bottom heads are half ellipses of the given heights.
std::function<bool(double, double)> SvislaNadoba(double x0, double y0, double x1, double y1,
                                                 double hlavaHorni, double hlavaDolni);
// A horizontal vessel with elliptic ends of the given depth.
std::function<bool(double, double)> VodorovnaNadoba(double x0, double y0, double x1, double y1,
                                                     double hlava);
std::function<bool(double, double)> Kruh(double cx, double cy, double r);
std::function<bool(double, double)> Elipsa(double cx, double cy, double rx, double ry);
std::function<bool(double, double)> Mnohouhelnik(std::vector<QPointF> body);

} // namespace jaderna::schema
