/*
 * Paints the three fixed 16-colour bitmaps of the scheme into new index images: the electrical
 * part, the cooling tower and the thermometer board. Each Bitmapa function makes an image of its
 * size and wraps it in a Platno built with that bitmap's position in the whole picture. Its
 * drawing steps then run in order, so later shapes cover earlier ones. All coordinates are
 * whole-picture coordinates, which lets the header's shared constants (transformer centres, tower
 * positions, tower centre line) serve here and in the dynamic elements alike.
 */
#include "ui/SchemaBitmapy.h"

#include "core/PaletteSchema.h"
#include "ui/SchemaPlatno.h"

#include <QFont>
#include <QList>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace jaderna::schema {

namespace {

namespace b = jaderna::barva;

// The colour table holds only the 16 scheme palette entries, so every index drawn must stay in
// 0..15. The silver fill is the background wherever nothing is painted later.
QImage NovaBitmapa(int w, int h)
{
    QImage obraz(w, h, QImage::Format_Indexed8);
    QList<QRgb> tabulka;
    const auto& paleta = PaletteSchema();
    for (int i = 0; i < 16; ++i)
        tabulka.push_back(Argb(paleta[static_cast<std::size_t>(i)]));
    obraz.setColorTable(tabulka);
    obraz.fill(b::Stribrna);
    return obraz;
}

// The size is set in pixels, so text keeps the same size in the bitmap whatever the screen's dpi.
QFont Pismo(int px, bool tucne)
{
    QFont f("DejaVu Sans");
    f.setPixelSize(px);
    f.setBold(tucne);
    return f;
}

// ---------------------------------------------------------------- ELEKTRO

// Generator: stator housing with cooling ribs, end shields, exciter, and the
// terminal box from which the three phases leave downwards.
void Generator(Platno& p)
{
    // The end shields are drawn before the housing, which then covers their inner halves. Only a
    // half ellipse shows outside x0 and x1.
    constexpr int x0 = 1768, x1 = 1918, y0 = 52, y1 = 158;
    // End shields.
    p.Tvar(QRect(x0 - 8, y0 + 14, 16, y1 - y0 - 28), Elipsa(x0, (y0 + y1) / 2.0, 8, (y1 - y0 - 28) / 2.0),
           b::Seda, b::Cerna);
    p.Tvar(QRect(x1 - 8, y0 + 14, 17, y1 - y0 - 28), Elipsa(x1, (y0 + y1) / 2.0, 8, (y1 - y0 - 28) / 2.0),
           b::Seda, b::Cerna);
    // Stator housing.
    p.Tvar(QRect(x0, y0, x1 - x0, y1 - y0),
           [&](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, b::Modrozelena,
           b::Cerna, 2);
    // Ribs every 10 px from 1778 to 1908, fourteen in all. Each is a dark 3-px bar with a light
    // column just right of it.
    for (int x = x0 + 10; x < x1 - 5; x += 10) {
        p.Obdelnik(x, y0 + 3, x + 2, y1 - 4, b::Namornicka);
        p.Obdelnik(x + 3, y0 + 3, x + 3, y1 - 4, b::Azurova);
    }
    p.Obdelnik(x0 + 2, y0 + 2, x1 - 3, y0 + 5, b::Azurova);
    // Name plate.
    p.Obdelnik(1820, 90, 1866, 120, b::Bila);
    p.Ramecek(1820, 90, 1866, 120, b::Cerna);
    // The text rect of 47 x 31 px matches the plate's inclusive corners 1820..1866 by 90..120.
    p.Text(QRect(1820, 90, 47, 31), "G 3~", Pismo(15, true), b::Cerna, Qt::AlignCenter);
    // Exciter on the far end of the shaft.
    p.Obdelnik(1926, 100, 1934, 110, b::Seda);
    p.Tvar(QRect(1934, 80, 22, 50), [](double x, double y) { return x >= 1934 && x < 1956 && y >= 80 && y < 130; },
           b::Olivova, b::Cerna, 1);
    for (int x = 1938; x < 1954; x += 4)
        p.Obdelnik(x, 82, x, 127, b::Zluta);
    // Terminal box and the three bushings.
    p.Obdelnik(1756, 158, 1786, 168, b::Seda);
    p.Ramecek(1756, 158, 1786, 168, b::Cerna);
    // Three bushings 7 px apart. Each is 4 px wide, white with a black frame, hanging below the
    // terminal box.
    for (int x : {1762, 1769, 1776})
        p.Obdelnik(x - 2, 169, x + 1, 175, b::Bila), p.Ramecek(x - 2, 169, x + 1, 175, b::Cerna);
}

// The breaker's frame and fixed contacts (its blades are drawn as the state
// changes).
void Vypinac(Platno& p)
{
    // A dotted outline: every second pixel along the four sides of 1777..1799 by 192..228.
    for (int y = 192; y <= 228; y += 2) {
        p.Bod(1777, y, b::Cerna);
        p.Bod(1799, y, b::Cerna);
    }
    for (int x = 1777; x <= 1799; x += 2) {
        p.Bod(x, 192, b::Cerna);
        p.Bod(x, 228, b::Cerna);
    }
    for (int y : {208, 215, 222}) {
        p.Obdelnik(1779, y - 2, 1781, y + 1, b::Cerna);
        p.Obdelnik(1795, y - 2, 1797, y + 1, b::Cerna);
    }
}

void Transformator(Platno& p)
{
    // Tank behind the windings.
    p.Tvar(QRect(1822, 285, 102, 68),
           [](double x, double y) { return x >= 1822 && x < 1924 && y >= 285 && y < 353; }, b::Seda, b::Cerna, 1);
    // Light slats every 6 px across the tank.
    for (int x = 1828; x < 1920; x += 6)
        p.Obdelnik(x, 287, x + 1, 350, b::Stribrna);
    // The winding circles overlap, with centres 35 px apart and radius 26. The high-voltage circle
    // is only outlined, so it does not hide the filled low-voltage one.
    const QPoint nn = kTrafoNN, vn = kTrafoVN;
    p.Tvar(QRect(nn.x() - kTrafoR, nn.y() - kTrafoR, 2 * kTrafoR, 2 * kTrafoR), Kruh(nn.x(), nn.y(), kTrafoR),
           b::Bila, b::Cerna, 2);
    p.Tvar(QRect(vn.x() - kTrafoR, vn.y() - kTrafoR, 2 * kTrafoR, 2 * kTrafoR), Kruh(vn.x(), vn.y(), kTrafoR),
           std::nullopt, b::Cerna, 2);
    // Winding symbols: delta on the generator side, star on the grid side.
    p.Cara(QPointF(1843, 329), QPointF(1851, 313), b::Cerna, 1);
    p.Cara(QPointF(1851, 313), QPointF(1859, 329), b::Cerna, 1);
    p.Cara(QPointF(1843, 329), QPointF(1859, 329), b::Cerna, 1);
    p.Cara(QPointF(1898, 320), QPointF(1898, 308), b::Cerna, 1);
    p.Cara(QPointF(1898, 320), QPointF(1888, 327), b::Cerna, 1);
    p.Cara(QPointF(1898, 320), QPointF(1908, 327), b::Cerna, 1);
    // HV bushings on the top.
    for (int x : {1880, 1890, 1900})
        p.Obdelnik(x - 2, 286, x + 1, 292, b::Bila), p.Ramecek(x - 2, 286, x + 1, 292, b::Cerna);
    // Earthing of the star point.
    p.Obdelnik(1916, 340, 1916, 356, b::Cerna);
    p.Obdelnik(1910, 356, 1922, 356, b::Cerna);
    p.Obdelnik(1912, 359, 1920, 359, b::Cerna);
    p.Obdelnik(1914, 362, 1918, 362, b::Cerna);
}

// A lattice tower of the 400 kV line standing at centre x.
void Stozar(Platno& p, int cx)
{
    const int zem = kStoziZem;
    const int pas = 124; // waist under the cross-arm
    // Leg on side s (-1 left, 1 right): 20 px off centre at the ground, 6 px at the waist, 4 px at
    // the top at y 84.
    auto noha = [&](int s) {
        p.Cara(QPointF(cx + s * 20, zem), QPointF(cx + s * 6, pas), b::Cerna, 2);
        p.Cara(QPointF(cx + s * 6, pas), QPointF(cx + s * 4, 84), b::Cerna, 2);
    };
    noha(-1);
    noha(1);
    // Bracing.
    for (int y = zem; y > pas + 10; y -= 24) {
        const double w0 = 6 + 14.0 * (y - pas) / (zem - pas);
        const int y2 = y - 24 < pas ? pas : y - 24;
        const double w1 = 6 + 14.0 * (y2 - pas) / (zem - pas);
        p.Cara(QPointF(cx - w0, y), QPointF(cx + w1, y2), b::Seda, 1);
        p.Cara(QPointF(cx + w0, y), QPointF(cx - w1, y2), b::Seda, 1);
        p.Cara(QPointF(cx - w1, y2), QPointF(cx + w1, y2), b::Seda, 1);
    }
    // Cross-arm, the peak with the earth wire, insulator strings.
    p.Cara(QPointF(cx - kStoziRameno - 6, 104), QPointF(cx + kStoziRameno + 6, 104), b::Cerna, 2);
    p.Cara(QPointF(cx - kStoziRameno - 6, 104), QPointF(cx - 6, 112), b::Cerna, 1);
    p.Cara(QPointF(cx + kStoziRameno + 6, 104), QPointF(cx + 6, 112), b::Cerna, 1);
    p.Cara(QPointF(cx - 10, 88), QPointF(cx + 10, 88), b::Cerna, 2);
    p.Cara(QPointF(cx, 84), QPointF(cx, 74), b::Cerna, 1);
    // The outer strings hang at ±kStoziRameno down to one row above kStoziRamenoY, where the
    // dynamic phases attach. Navy dots every second row on a white line make the beads.
    for (int s : {-1, 1}) {
        const int x = cx + s * kStoziRameno;
        p.Obdelnik(x, 105, x, kStoziRamenoY - 1, b::Bila);
        for (int y = 106; y < kStoziRamenoY; y += 2)
            p.Bod(x, y, b::Namornicka);
    }
    // The middle string, from the peak's bar down to just above kStoziVrcholY.
    p.Obdelnik(cx, 89, cx, kStoziVrcholY - 1, b::Bila);
    for (int y = 90; y < kStoziVrcholY; y += 2)
        p.Bod(cx, y, b::Namornicka);
}

// ---------------------------------------------------------------- VEZ

constexpr double kVezVrch = 82;   // rim of the shell
constexpr double kVezPas = 192;   // waist
constexpr double kVezPata = 452;  // foot of the shell
constexpr double kVezPolPas = 68; // half width at the waist
// At the waist the half width equals kVezPolPas; kVezB sets how fast the shell widens away from
// it.
constexpr double kVezB = 177.5;   // shape of the hyperbola

} // namespace

// Computes 68·sqrt(1 + ((y − 192)/177.5)²): 68 at the waist, about 80.0 at the rim y 82, about
// 120.6 at the foot y 452.
double PulSirkaVeze(double y)
{
    const double e = (y - kVezPas) / kVezB;
    return kVezPolPas * std::sqrt(1 + e * e);
}

QImage BitmapaElektro()
{
    // The ground band spans 2005..2252, under the towers at 2060, 2150 and 2240; they are drawn
    // over it.
    QImage obraz = NovaBitmapa(500, 410);
    Platno p(obraz, kPolohaElektro);
    // Ground under the towers.
    p.Obdelnik(2005, kStoziZem + 1, 2252, kStoziZem + 2, b::Olivova);
    p.Obdelnik(2005, kStoziZem + 3, 2252, kStoziZem + 3, b::Zelena);
    for (int cx : kStozaryX)
        Stozar(p, cx);
    Generator(p);
    Vypinac(p);
    Transformator(p);
    return obraz;
}

QImage BitmapaVez()
{
    QImage obraz = NovaBitmapa(246, 500);
    Platno p(obraz, kPolohaVez);
    const int cx = kVezStredX;
    // The plume drifting to the right.
    struct Oblak {
        int x, y, rx, ry;
    };
    const Oblak oblaky[] = {{2400, 70, 50, 14}, {2425, 56, 44, 14}, {2460, 44, 42, 14},
                            {2492, 34, 30, 11}, {2372, 62, 26, 10}, {2510, 27, 14, 6}};
    for (const Oblak& o : oblaky)
        p.Tvar(QRect(o.x - o.rx, o.y - o.ry, 2 * o.rx, 2 * o.ry), Elipsa(o.x, o.y, o.rx, o.ry), b::Bila,
               b::Seda, 1);
    // A second pass repaints each interior 2 px in, with no outline. This covers the outlines that
    // fall inside other clouds, so the six ellipses read as one plume edged in grey.
    for (const Oblak& o : oblaky)
        p.Tvar(QRect(o.x - o.rx + 2, o.y - o.ry + 2, 2 * o.rx - 4, 2 * o.ry - 4),
               Elipsa(o.x, o.y, o.rx - 2, o.ry - 2), b::Bila, std::nullopt, 1);
    // The shell in section: two walls following the hyperbola.
    auto stena = [&](int strana) {
        for (int y = static_cast<int>(kVezVrch); y <= static_cast<int>(kVezPata); ++y) {
            const double w = PulSirkaVeze(y);
            const int vnejsi = static_cast<int>(std::lround(cx + strana * w));
            for (int i = 0; i < 4; ++i)
                p.Bod(vnejsi - strana * i, y, i == 0 || i == 3 ? b::Cerna : b::Seda);
        }
    };
    stena(-1);
    stena(1);
    // Rim.
    const int wv = static_cast<int>(std::lround(PulSirkaVeze(kVezVrch)));
    p.Obdelnik(cx - wv - 1, static_cast<int>(kVezVrch) - 2, cx - wv + 4, static_cast<int>(kVezVrch), b::Cerna);
    p.Obdelnik(cx + wv - 4, static_cast<int>(kVezVrch) - 2, cx + wv + 1, static_cast<int>(kVezVrch), b::Cerna);
    // Legs between the shell's foot and the basin.
    const int wp = static_cast<int>(std::lround(PulSirkaVeze(kVezPata)));
    for (int s : {-1, 1}) {
        for (int i = 0; i < 3; ++i) {
            const int x = cx + s * (wp - 2 - 8 * i);
            p.Cara(QPointF(x, kVezPata), QPointF(x - s * 6, 466), b::Cerna, 2);
            p.Cara(QPointF(x - s * 6, kVezPata), QPointF(x, 466), b::Seda, 1);
        }
    }
    // Basin.
    p.Obdelnik(cx - wp - 4, 466, cx + wp + 4, 468, b::Cerna);
    p.Obdelnik(cx - wp - 4, 466, cx - wp - 1, 504, b::Seda);
    p.Obdelnik(cx + wp + 1, 466, cx + wp + 4, 504, b::Seda);
    p.Obdelnik(cx - wp - 4, 501, cx + wp + 4, 504, b::Seda);
    p.Ramecek(cx - wp - 4, 466, cx + wp + 4, 504, b::Cerna);
    // Ground.
    p.Obdelnik(2278, 505, 2523, 506, b::Olivova);
    p.Obdelnik(2278, 507, 2523, 507, b::Zelena);
    // Fill (packing) under the spray.
    for (int x = cx - wp + 10; x <= cx + wp - 10; x += 6)
        p.Obdelnik(x, 446, x + 3, 450, b::Seda);
    return obraz;
}

QImage BitmapaTeplomer()
{
    QImage obraz = NovaBitmapa(76, 279);
    Platno p(obraz, kPolohaTeplomer);
    constexpr int x0 = 2555, y0 = 170, x1 = 2626, y1 = 444;
    // A point is inside when it lies within r of its clamp into the rectangle shrunk by r.
    // Interior points clamp to themselves, so only the four corners become 8-px arcs.
    p.Tvar(QRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1),
           [](double x, double y) {
               // A board with rounded corners.
               const double r = 8;
               const double cx = std::clamp(x, x0 + r, x1 + 1 - r);
               const double cy = std::clamp(y, y0 + r, y1 + 1 - r);
               return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
           },
           b::Bila, b::Cerna, 2);
    p.Obdelnik(x0 + 3, y0 + 3, x1 - 3, y0 + 4, b::Azurova);
    // Glass tube around the column x 2574..2578 and the bulb.
    p.Ramecek(2572, 178, 2580, 396, b::Cerna);
    p.Obdelnik(2573, 179, 2579, 182, b::Bila);
    p.Obdelnik(2573, 183, 2573, 395, b::Stribrna);
    p.Obdelnik(2579, 183, 2579, 395, b::Stribrna);
    p.Tvar(QRect(2565, 392, 23, 23), Kruh(2576.5, 404, 11), b::Modra, b::Cerna, 2);
    p.Obdelnik(2574, 390, 2578, 396, b::Modra);
    p.Obdelnik(2571, 400, 2573, 403, b::Bila);
    // Scale: a tick every 5 degrees from -30 to +40, labelled every 10.
    for (int t = -30; t <= 40; t += 5) {
        const int y = 303 - 3 * t;
        const bool dlouha = t % 10 == 0;
        p.Obdelnik(2582, y, dlouha ? 2591 : 2587, y, b::Cerna);
        p.Obdelnik(dlouha ? 2562 : 2566, y, 2570, y, b::Cerna);
        if (dlouha)
            p.Text(QRect(2592, y - 7, 30, 14), QString::number(t), Pismo(11, t == 0), b::Cerna,
                   Qt::AlignRight | Qt::AlignVCenter);
    }
    p.Text(QRect(2590, 418, 34, 16), QString::fromUtf8("\u00b0C"), Pismo(13, true), b::Cerna, Qt::AlignCenter);
    return obraz;
}

} // namespace jaderna::schema
