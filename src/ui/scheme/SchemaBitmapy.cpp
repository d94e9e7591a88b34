// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/scheme/SchemaBitmapy.h"

#include "console/PaletteSchema.h"
#include "ui/scheme/SchemaPlatno.h"

#include <QFont>
#include <QList>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace jaderna::schema {

namespace {

namespace b = jaderna::barva;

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
    for (int x = x0 + 10; x < x1 - 5; x += 10) {
        p.Obdelnik(x, y0 + 3, x + 2, y1 - 4, b::Namornicka);
        p.Obdelnik(x + 3, y0 + 3, x + 3, y1 - 4, b::Azurova);
    }
    p.Obdelnik(x0 + 2, y0 + 2, x1 - 3, y0 + 5, b::Azurova);
    // Name plate.
    p.Obdelnik(1820, 90, 1866, 120, b::Bila);
    p.Ramecek(1820, 90, 1866, 120, b::Cerna);
    p.Text(QRect(1820, 90, 47, 31), "G 3~", Pismo(15, true), b::Cerna, Qt::AlignCenter);
    // Exciter on the far end of the shaft.
    p.Obdelnik(1926, 100, 1934, 110, b::Seda);
    p.Tvar(QRect(1934, 80, 22, 50), [](double x, double y) { return x >= 1934 && x < 1956 && y >= 80 && y < 130; },
           b::Olivova, b::Cerna, 1);
    for (int x = 1938; x < 1954; x += 4)
        p.Obdelnik(x, 82, x, 127, b::Zluta);
    // Terminal box and the three bushings.
    p.Obdelnik(1754, 158, 1780, 168, b::Seda);
    p.Ramecek(1754, 158, 1780, 168, b::Cerna);
    for (int x : kSvorkyX) {
        p.Obdelnik(x - 2, 169, x + 1, 175, b::Bila);
        p.Ramecek(x - 2, 169, x + 1, 175, b::Cerna);
    }
}

// The breaker's housing: a cabinet with a dark frame and a roof, the three
// phases entering on the left and leaving on the right. Its fixed contacts
// and blades are drawn with the breaker's state.
void Vypinac(Platno& p)
{
    const QRect r = kSkrinVypinace;
    p.Obdelnik(r.left(), r.top(), r.right(), r.bottom(), b::Stribrna);
    p.Ramecek(r.left(), r.top(), r.right(), r.bottom(), b::Cerna);
    p.Ramecek(r.left() + 1, r.top() + 1, r.right() - 1, r.bottom() - 1, b::Seda);
    // Roof and plinth.
    p.Obdelnik(r.left() - 2, r.top() - 3, r.right() + 2, r.top() + 2, b::Seda);
    p.Ramecek(r.left() - 2, r.top() - 3, r.right() + 2, r.top() + 2, b::Cerna);
    p.Obdelnik(r.left() + 2, r.bottom() - 3, r.right() - 2, r.bottom() - 2, b::Seda);
    p.Obdelnik(r.left() + 2, r.bottom() - 4, r.right() - 2, r.bottom() - 4, b::Cerna);
}

void Transformator(Platno& p)
{
    // Tank behind the windings.
    p.Tvar(QRect(1822, 285, 102, 68),
           [](double x, double y) { return x >= 1822 && x < 1924 && y >= 285 && y < 353; }, b::Seda, b::Cerna, 2);
    for (int x = 1828; x < 1920; x += 6)
        p.Obdelnik(x, 287, x + 1, 350, b::Stribrna);
    const QPoint nn = kTrafoNN, vn = kTrafoVN;
    // Two overlapping windings, both outlines whole.
    const QRect nnBox(nn.x() - kTrafoR, nn.y() - kTrafoR, 2 * kTrafoR, 2 * kTrafoR);
    const QRect vnBox(vn.x() - kTrafoR, vn.y() - kTrafoR, 2 * kTrafoR, 2 * kTrafoR);
    p.Tvar(nnBox, Kruh(nn.x(), nn.y(), kTrafoR), b::Bila, std::nullopt, 2);
    p.Tvar(vnBox, Kruh(vn.x(), vn.y(), kTrafoR), b::Bila, std::nullopt, 2);
    p.Tvar(nnBox, Kruh(nn.x(), nn.y(), kTrafoR), std::nullopt, b::Cerna, 2);
    p.Tvar(vnBox, Kruh(vn.x(), vn.y(), kTrafoR), std::nullopt, b::Cerna, 2);
    // Winding symbols: delta on the generator side, star on the grid side.
    p.Cara(QPointF(1843, 329), QPointF(1851, 313), b::Cerna, 1);
    p.Cara(QPointF(1851, 313), QPointF(1859, 329), b::Cerna, 1);
    p.Cara(QPointF(1843, 329), QPointF(1859, 329), b::Cerna, 1);
    p.Cara(QPointF(1898, 320), QPointF(1898, 308), b::Cerna, 1);
    p.Cara(QPointF(1898, 320), QPointF(1888, 327), b::Cerna, 1);
    p.Cara(QPointF(1898, 320), QPointF(1908, 327), b::Cerna, 1);
    // HV bushings on the top.
    for (int x : {1880, 1890, 1900}) {
        p.Obdelnik(x - 2, 286, x + 1, 292, b::Bila);
        p.Ramecek(x - 2, 286, x + 1, 292, b::Cerna);
    }
    // Earthing of the star point, down out of the tank (left of the
    // transformer's caption).
    p.Obdelnik(1898, 321, 1898, 355, b::Cerna);
    p.Obdelnik(1892, 355, 1904, 355, b::Cerna);
    p.Obdelnik(1894, 358, 1902, 358, b::Cerna);
    p.Obdelnik(1896, 361, 1900, 361, b::Cerna);
}

// A lattice tower of the 400 kV line standing at centre x: two legs
// narrowing to a mast, braced, with three cross-arms, one per phase, whose
// insulator strings carry the conductor at kVodiceY, and the earth wire's
// peak on top.
constexpr int kStoziPas = 138;   // waist: the legs become the mast
constexpr int kStoziVrchol = 76; // top of the mast
constexpr int kRamenaPul[3] = {14, 22, 30}; // half span of each cross-arm
constexpr int kZemniLanoY = 72;

int RamenoY(int i)
{
    return kVodiceY[i] - 8;
}

void Stozar(Platno& p, int cx)
{
    const int zem = kStoziZem;
    // Half width of the tower's body at row y.
    auto pul = [&](double y) {
        if (y >= kStoziPas)
            return 7 + 13.0 * (y - kStoziPas) / (zem - kStoziPas);
        return 4 + 3.0 * (y - kStoziVrchol) / (kStoziPas - kStoziVrchol);
    };
    // Bracing: panels of crossed diagonals with a strut at each joint.
    std::vector<int> uzly{zem, 222, 199, 178, 158, kStoziPas, RamenoY(2), RamenoY(1), RamenoY(0)};
    for (std::size_t k = 0; k + 1 < uzly.size(); ++k) {
        const int y0 = uzly[k], y1 = uzly[k + 1];
        const double w0 = pul(y0), w1 = pul(y1);
        p.Cara(QPointF(cx - w0, y0), QPointF(cx + w1, y1), b::Seda, 1);
        p.Cara(QPointF(cx + w0, y0), QPointF(cx - w1, y1), b::Seda, 1);
        p.Cara(QPointF(cx - w1, y1), QPointF(cx + w1, y1), b::Seda, 1);
    }
    for (int s : {-1, 1}) {
        p.Cara(QPointF(cx + s * 20, zem), QPointF(cx + s * 7, kStoziPas), b::Cerna, 2);
        p.Cara(QPointF(cx + s * 7, kStoziPas), QPointF(cx + s * 4, kStoziVrchol), b::Cerna, 2);
    }
    p.Obdelnik(cx - 4, kStoziVrchol - 1, cx + 3, kStoziVrchol, b::Cerna);
    // Cross-arms: a top chord and a slanting lower chord to the mast, and
    // the insulator string hanging from each tip.
    for (int i = 0; i < 3; ++i) {
        const int y = RamenoY(i), a = kRamenaPul[i];
        p.Obdelnik(cx - a - 2, y - 1, cx + a + 1, y, b::Cerna);
        for (int s : {-1, 1}) {
            const int tip = s < 0 ? cx - a : cx + a - 1;
            p.Cara(QPointF(tip, y), QPointF(cx + s * (pul(y + 5) - 1), y + 5), b::Cerna, 1);
            for (int yy = y + 1; yy <= kVodiceY[i] - 2; ++yy)
                p.Obdelnik(tip - (yy % 2), yy, tip + (yy % 2), yy, yy % 2 ? b::Namornicka : b::Bila);
        }
    }
    // The earth wire's peak.
    p.Cara(QPointF(cx, kStoziVrchol - 1), QPointF(cx, kZemniLanoY), b::Cerna, 1);
    p.Obdelnik(cx - 3, kZemniLanoY, cx + 3, kZemniLanoY, b::Cerna);
}

// ---------------------------------------------------------------- VEZ

constexpr double kVezVrch = 82;   // rim of the shell
constexpr double kVezPas = 192;   // waist
constexpr double kVezPata = 452;  // foot of the shell
constexpr double kVezPolPas = 68; // half width at the waist
constexpr double kVezB = 177.5;   // shape of the hyperbola

// The row where the cut opening the tower's lower part begins at column x:
// a broken edge around y 350.
int RezVeze(int x)
{
    static const std::array<int, 246> rez = [] {
        std::array<int, 246> r{};
        for (int i = 0; i < 246; ++i) {
            const int sloupec = kPolohaVez.x() + i;
            r[static_cast<std::size_t>(i)] = 350 + static_cast<int>(std::lround(
                2.5 * std::sin(sloupec * 0.45) + 1.5 * std::sin(sloupec * 0.17 + 1)));
        }
        return r;
    }();
    return rez[static_cast<std::size_t>(std::clamp(x - kPolohaVez.x(), 0, 245))];
}

// A shade from 0 (grey) over silver to 1 (white), ordered-dithered.
std::uint8_t Rozptyl(int x, int y, double odstin)
{
    static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const double prah = (bayer[y & 3][x & 3] + 0.5) / 16;
    if (odstin < 0.5)
        return odstin * 2 > prah ? b::Stribrna : b::Seda;
    return (odstin - 0.5) * 2 > prah ? b::Bila : b::Stribrna;
}

} // namespace

double PulSirkaVeze(double y)
{
    const double e = (y - kVezPas) / kVezB;
    return kVezPolPas * std::sqrt(1 + e * e);
}

void KresliStoziry(Platno& p)
{
    // Ground under the towers.
    p.Obdelnik(2024, kStoziZem + 1, 2312, kStoziZem + 2, b::Olivova);
    p.Obdelnik(2024, kStoziZem + 3, 2312, kStoziZem + 3, b::Zelena);
    for (int cx : kStozaryX)
        Stozar(p, cx);
    // The earth wire from peak to peak and on with the line.
    p.Obdelnik(kStozaryX[0], kZemniLanoY, kVodiceKonecX + 4, kZemniLanoY, b::Cerna);
    // On to the grid: an arrow at the end of each conductor.
    for (int y : kVodiceY)
        for (int i = 0; i <= 9; ++i) {
            const int h = 5 - (i + 1) / 2;
            p.Obdelnik(kVodiceKonecX + i, y - 1 - h, kVodiceKonecX + i, y + h, b::Cerna);
        }
}

QImage BitmapaElektro()
{
    QImage obraz = NovaBitmapa(500, 410);
    Platno p(obraz, kPolohaElektro);
    KresliStoziry(p);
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
    const int yv = static_cast<int>(kVezVrch);
    const int yp = static_cast<int>(kVezPata);
    const double wv = PulSirkaVeze(kVezVrch);
    auto plast = [&](double x, double y) {
        return y >= kVezVrch && y < kVezPata && std::abs(x - cx) < PulSirkaVeze(y);
    };

    // The shell outside, lit from the upper left, down to the cut that
    // opens the lower part: a concrete hyperboloid shaded in grey, silver
    // and white.
    for (int y = yv - 1; y < yp; ++y) {
        const double w = PulSirkaVeze(y + 0.5);
        for (int x = static_cast<int>(cx - w) - 1; x <= static_cast<int>(cx + w) + 1; ++x) {
            if (!plast(x + 0.5, y + 0.5) || y >= RezVeze(x))
                continue;
            const double u = std::clamp((x + 0.5 - cx) / w, -1.0, 1.0);
            const double svetlo = -0.55 * u + 0.83 * std::sqrt(1 - u * u);
            p.Bod(x, y, Rozptyl(x, y, std::clamp(0.05 + 0.7 * svetlo, 0.0, 1.0)));
        }
    }
    // The inside, where the cut opens it: in shadow under the cut, then the
    // open space of the spray (the background colour).
    for (int y = 330; y < yp; ++y) {
        const double w = PulSirkaVeze(y + 0.5);
        for (int x = static_cast<int>(cx - w); x <= static_cast<int>(cx + w); ++x) {
            const int rez = RezVeze(x);
            if (!plast(x + 0.5, y + 0.5) || y < rez || y > rez + 16)
                continue;
            p.Bod(x, y, Rozptyl(x, y, 0.15 + 0.5 * (y - rez) / 16.0));
        }
    }
    // The rim, seen slightly from above: a ring, thin behind and thick in
    // front, around the opening in which the inner wall shows in shadow.
    const double rxRing = wv + 1, ryRing = 8;
    auto prstenec = [&](double x, double y) {
        const double ex = (x - cx) / rxRing, ey = (y - kVezVrch) / ryRing;
        return ex * ex + ey * ey < 1;
    };
    auto otvor = [&](double x, double y) {
        const double ex = (x - cx) / (wv - 3), ey = (y - (kVezVrch - 1.5)) / 5;
        return ex * ex + ey * ey < 1;
    };
    const QRect okraj(static_cast<int>(cx - rxRing) - 1, yv - 9, static_cast<int>(2 * rxRing) + 3, 19);
    p.Tvar(okraj, prstenec, b::Stribrna, b::Cerna, 1);
    for (int y = okraj.top(); y <= okraj.bottom(); ++y)
        for (int x = okraj.left(); x <= okraj.right(); ++x)
            if (p.Bod(x, y) == b::Stribrna && prstenec(x + 0.5, y + 0.5))
                p.Bod(x, y, Rozptyl(x, y, 0.9 - 0.8 * (x + 0.5 - okraj.left()) / okraj.width()));
    p.Tvar(okraj, otvor, b::Seda, b::Cerna, 1);
    for (int y = okraj.top(); y <= okraj.bottom(); ++y)
        for (int x = okraj.left(); x <= okraj.right(); ++x)
            if (p.Bod(x, y) == b::Seda && otvor(x + 0.5, y + 0.5) && (x + y) % 2 == 0 && x < cx - wv * 0.2)
                p.Bod(x, y, b::Cerna);
    // The shell's outline.
    for (int y = yv; y < yp; ++y) {
        const double w = PulSirkaVeze(y + 0.5);
        for (int s : {-1, 1}) {
            const int x = static_cast<int>(std::lround(cx + s * w)) - (s > 0 ? 1 : 0);
            p.Bod(x, y, b::Cerna);
            if (y < RezVeze(x))
                p.Bod(x - s, y, b::Cerna);
        }
    }
    // The cut: its edge, and the shell's wall in section on both sides
    // below it.
    for (int x = static_cast<int>(cx - PulSirkaVeze(360)); x <= static_cast<int>(cx + PulSirkaVeze(360)); ++x) {
        const int rez = RezVeze(x);
        if (!plast(x + 0.5, rez + 0.5))
            continue;
        p.Bod(x, rez - 1, b::Cerna);
        p.Bod(x, rez - 2, b::Seda);
    }
    const std::uint8_t vrstvy[] = {b::Cerna, b::Seda, b::Stribrna, b::Seda, b::Seda, b::Cerna};
    for (int y = 330; y < yp; ++y) {
        const double w = PulSirkaVeze(y + 0.5);
        for (int s : {-1, 1}) {
            const int vnejsi = static_cast<int>(std::lround(cx + s * w)) - (s > 0 ? 1 : 0);
            if (y < RezVeze(vnejsi - s * 3))
                continue;
            for (int i = 0; i < 6; ++i)
                p.Bod(vnejsi - s * i, y, vrstvy[i]);
        }
    }
    // Fill (packing) under the spray: a band of crossed slats.
    const int wp = static_cast<int>(std::lround(PulSirkaVeze(kVezPata)));
    for (int x = cx - wp + 6; x <= cx + wp - 6; ++x) {
        if (std::abs(x + 0.5 - cx) > PulSirkaVeze(446) - 6)
            continue;
        p.Bod(x, 445, b::Cerna);
        p.Bod(x, 451, b::Cerna);
        for (int y = 446; y <= 450; ++y)
            p.Bod(x, y, (x + y) % 4 == 0 || (x - y) % 4 == 0 ? b::Seda : b::Stribrna);
    }
    // The ring beam at the foot and the inlet legs under it: the air enters
    // between them.
    p.Obdelnik(cx - wp, yp, cx + wp - 1, yp + 2, b::Seda);
    p.Ramecek(cx - wp, yp, cx + wp - 1, yp + 2, b::Cerna);
    for (int x = cx - wp + 1; x + 12 <= cx + wp; x += 12) {
        p.Cara(QPointF(x, yp + 3), QPointF(x + 6, 465), b::Cerna, 2);
        p.Cara(QPointF(x + 12, yp + 3), QPointF(x + 6, 465), b::Cerna, 2);
    }
    // Basin: concrete walls around the water (drawn over them), on the ground.
    const QRect vana = kVanaVnitrek.adjusted(-4, -4, 4, 4);
    p.Obdelnik(vana.left(), vana.top(), vana.right(), vana.bottom(), b::Seda);
    p.Ramecek(vana.left(), vana.top(), vana.right(), vana.bottom(), b::Cerna);
    p.Obdelnik(vana.left() + 1, vana.top() + 1, vana.right() - 1, vana.top() + 1, b::Stribrna);
    p.Obdelnik(2278, vana.bottom() + 1, 2523, vana.bottom() + 2, b::Olivova);
    p.Obdelnik(2278, vana.bottom() + 3, 2523, vana.bottom() + 3, b::Zelena);
    // The plume leaving the top and drifting to the right.
    struct Oblak {
        int x, y, rx, ry;
    };
    const Oblak oblaky[] = {{2398, 66, 46, 12}, {2372, 58, 24, 10}, {2432, 54, 38, 13},
                            {2466, 44, 34, 12}, {2494, 35, 25, 10}, {2512, 28, 11, 6}};
    for (const Oblak& o : oblaky)
        p.Tvar(QRect(o.x - o.rx, o.y - o.ry, 2 * o.rx, 2 * o.ry), Elipsa(o.x, o.y, o.rx, o.ry), b::Bila,
               b::Seda, 1);
    for (const Oblak& o : oblaky) {
        p.Tvar(QRect(o.x - o.rx + 2, o.y - o.ry + 2, 2 * o.rx - 4, 2 * o.ry - 4),
               Elipsa(o.x, o.y, o.rx - 2, o.ry - 2), b::Bila, std::nullopt, 1);
        // A shaded underside.
        for (int y = o.y + o.ry / 3; y < o.y + o.ry - 1; ++y)
            for (int x = o.x - o.rx + 2; x < o.x + o.rx - 2; ++x)
                if (Elipsa(o.x, o.y, o.rx - 2, o.ry - 2)(x + 0.5, y + 0.5) && (x + 2 * y) % 4 == 0)
                    p.Bod(x, y, b::Stribrna);
    }
    return obraz;
}

QImage BitmapaTeplomer()
{
    QImage obraz = NovaBitmapa(76, 279);
    Platno p(obraz, kPolohaTeplomer);
    constexpr int x0 = 2555, y0 = 170, x1 = 2626, y1 = 444;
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
