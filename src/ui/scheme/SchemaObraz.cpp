// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/scheme/SchemaObraz.h"

#include "control/Blok.h"
#include "ui/scheme/SchemaPlatno.h"
#include "ui/scheme/SchemeAreas.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace jaderna {

namespace {

using schema::Platno;

// How the level of a vessel is drawn: the row for count n is dno - n; adding
// a row recolours the steam colours in it to water, removing one recolours
// the water colours back to steam.
struct HladinaNadoby {
    // Bottom edge of the vessel; with count n the top water row is dno - n, so the first added row
    // is dno - 1.
    int dno;
    // Inclusive column span that a level change scans.
    int x0, x1;
    // The four palette indices that PridejRadek turns into voda; other indices in the row, such as
    // outlines, stay as they are.
    std::array<std::uint8_t, 4> para;
    std::uint8_t voda;
    // The indices that OdeberRadek turns back into paraZpet. For the pressurizer, adding a row
    // turns 132 into 130 and removing it turns 130 back into 132.
    std::array<std::uint8_t, 4> vodaZpet;
    std::uint8_t paraZpet;
};

// Looked up by the numeric value of Nadoba, so entry k belongs to the enumerator with value k.
constexpr std::array<HladinaNadoby, 4> kHladiny{{
    // pressurizer: steam 132, hot water 130
    {schema::kKompenzator.bottom(), schema::kKompenzator.left(), 358,
     {132, 132, 132, 132}, 130, {130, 130, 130, 130}, 132},
    // steam generator
    {schema::kParogenerator.bottom(), schema::kParogenerator.left(), 708,
     {106, 107, 108, 141}, 138, {100, 101, 102, 138}, 141},
    // feedwater tank
    {schema::kNapajeciNadrz.bottom(), schema::kNapajeciNadrz.left(), 1218,
     {174, 175, 176, 142}, 138, {100, 101, 102, 138}, 142},
    // condenser
    {schema::kKondenzator.bottom(), schema::kKondenzator.left(), schema::kKondenzator.right(),
     {169, 170, 171, 141}, 138, {189, 190, 191, 138}, 141},
}};

const HladinaNadoby& Hladina(Nadoba n)
{
    return kHladiny[static_cast<std::size_t>(n)];
}

// The spray cone of the pressurizer hangs from this point.
constexpr int kSprchaX = schema::kSprcha.center().x(), kSprchaY = schema::kSprcha.top();

// Thermometer column.
constexpr int kTeplomerX0 = 2574, kTeplomerX1 = 2578; // 5 pixels
// Top and bottom rows of the column. KresliTeplomer maps its whole clamped range onto exactly
// these rows.
constexpr int kTeplomerNahore = 183, kTeplomerDole = 393;

// Breaker.
constexpr int kVypinacX0 = 1781, kVypinacX1 = 1795;
// Rows of the three phase conductors through the breaker. They also bound the breaker's background
// rectangle.
constexpr std::array<int, 3> kFazeY{208, 215, 222};

// Cooling-tower spray: nozzles at offsets from this point.
constexpr int kVezX = schema::kTryskyVeze.x(), kVezY = schema::kTryskyVeze.y();

} // namespace

// The polylines of the three phases, from the generator to the grid (the
// breaker's own segment excluded). Defined with the static painting.
namespace schema {
std::vector<Potrubi> ElektrickeVedeni();
std::array<QPoint, 7> TryskyVeze();
} // namespace schema

// The image holds only 8-bit palette indices. Its colour table is the built palette, while
// postavena_ and ziva_ keep separate copies for presentation and animation. The static picture is
// painted last, once the table is set.
TSchemaObraz::TSchemaObraz()
    : index_(kSirka, kVyska, QImage::Format_Indexed8),
      postavena_(PaletteSchemaArgb()),
      ziva_(postavena_)
{
    QList<QRgb> tabulka(postavena_.begin(), postavena_.end());
    index_.setColorTable(tabulka);
    KresliStatickyObraz();
}

// Returns a value in 0..n-1 by modulo, and 0 for n <= 0. KresliTyc relies on this when it calls
// Nahoda(0) at its first row.
int TSchemaObraz::Nahoda(int n)
{
    if (n <= 0)
        return 0;
    return static_cast<int>(nahoda_() % static_cast<std::uint32_t>(n));
}

// Coordinates outside the image read as index 0 instead of failing.
std::uint8_t TSchemaObraz::Index(int x, int y) const
{
    if (x < 0 || y < 0 || x >= kSirka || y >= kVyska)
        return 0;
    return index_.constScanLine(y)[x];
}

const QImage& TSchemaObraz::IndexImage() const
{
    return index_;
}

int TSchemaObraz::Radky(Nadoba n) const
{
    return radky_[static_cast<std::size_t>(n)];
}

// The count is raised before the row is computed, and OdeberRadek recolours before lowering it, so
// the two calls undo each other on the same row. If the row falls outside the image, only the
// count changes.
void TSchemaObraz::PridejRadek(Nadoba n)
{
    const HladinaNadoby& h = Hladina(n);
    int& radky = radky_[static_cast<std::size_t>(n)];
    ++radky;
    const int y = h.dno - radky;
    if (y < 0 || y >= kVyska)
        return;
    std::uint8_t* radek = index_.scanLine(y);
    for (int x = h.x0; x <= h.x1; ++x)
        if (std::find(h.para.begin(), h.para.end(), radek[x]) != h.para.end())
            radek[x] = h.voda;
}

void TSchemaObraz::OdeberRadek(Nadoba n)
{
    const HladinaNadoby& h = Hladina(n);
    int& radky = radky_[static_cast<std::size_t>(n)];
    const int y = h.dno - radky;
    if (y >= 0 && y < kVyska) {
        std::uint8_t* radek = index_.scanLine(y);
        for (int x = h.x0; x <= h.x1; ++x)
            if (std::find(h.vodaZpet.begin(), h.vodaZpet.end(), radek[x]) != h.vodaZpet.end())
                radek[x] = h.paraZpet;
    }
    --radky;
}

// Paints a six-pixel-wide strip, columns x to x+5. Rows 265 and 266 are painted by both loops, and
// the second loop's colours win.
void TSchemaObraz::KresliTyc(int x, int bottom)
{
    Platno p(index_);
    // Core water in the bar's column: hot water above the core, then by
    // depth from hot to cold.
    for (int y = 200; y <= 266; ++y)
        for (int i = 0; i <= 5; ++i)
            p.Bod(x + i, y, static_cast<std::uint8_t>(barva::HorkaVodaPO + Nahoda(5)));
    // r is drawn from 0..y-266, so deeper rows reach the higher bands more often. At y = 265 r is
    // always 0 (hot water). At y = 300 r is at most 34, giving hot, upper-core or lower-core
    // colours. Cold water can only appear from y = 307, where r can first reach 41.
    for (int y = 265; y <= 340; ++y) {
        for (int i = 0; i <= 5; ++i) {
            const int r = Nahoda(y - 265);
            std::uint8_t c;
            if (r >= 41)
                c = static_cast<std::uint8_t>(barva::StudenaVodaPO + Nahoda(5));
            else if (r >= 26)
                c = static_cast<std::uint8_t>(barva::AktivniZonaDolni + Nahoda(3));
            else if (r < 6)
                c = static_cast<std::uint8_t>(barva::HorkaVodaPO + Nahoda(5));
            else
                c = static_cast<std::uint8_t>(barva::AktivniZonaHorni + Nahoda(3));
            p.Bod(x + i, y, c);
        }
    }
    // The bar.
    p.Obdelnik(x, bottom - 70, x + 5, bottom, barva::BilaSymbol);
    p.Ramecek(x, bottom - 70, x + 5, bottom, barva::Cerna);
}

// The heater's colour lives in a palette entry, not in the pixels. Setting it in both palettes and
// in the image's table recolours every heater pixel at once. The zigzag is then redrawn on top.
void TSchemaObraz::KresliOhrev(bool zapnut)
{
    const QRgb c = Argb(zapnut ? barva::OhrevZapnut : barva::OhrevVypnut);
    postavena_[barva::Ohrivak] = c;
    ziva_[barva::Ohrivak] = c;
    index_.setColor(barva::Ohrivak, c);
    Platno p(index_);
    const QPoint cik[] = {{270, 150}, {345, 150}, {320, 157}, {345, 164},
                          {320, 171}, {345, 178}, {270, 178}};
    for (std::size_t i = 0; i + 1 < std::size(cik); ++i)
        p.Cara(cik[i], cik[i + 1], barva::Ohrivak, 2);
}

void TSchemaObraz::KresliSprchu(bool sprej)
{
    Platno p(index_);
    // Angles run from 225 to 315 degrees in steps of 6. Because sy is -sin, 270 degrees points
    // straight down in image coordinates, so the cone opens below the spray point.
    for (int uhel = 225; uhel <= 316; uhel += 6) {
        const double a = uhel * std::numbers::pi / 180;
        const double cx = std::cos(a), sy = -std::sin(a);
        for (int r = 22; r <= 38; r += 2) {
            // Bands cycle every three radii. r = 22 gives offset 2, r = 24 gives 1, r = 26 gives
            // 0, and then the cycle repeats. When the spray is off, the same pixels are set back
            // to steam.
            const std::uint8_t c =
                sprej ? static_cast<std::uint8_t>(barva::SprchaKuzel + 2 - ((r + 2) / 2) % 3) : barva::ParaKO;
            // A segment from radius r to r + 2, leaving the vessel's wall alone.
            const int kroku = 4;
            for (int s = 0; s <= kroku; ++s) {
                const double rr = r + 2.0 * s / kroku;
                const int x = static_cast<int>(std::lround(kSprchaX + rr * cx));
                const int y = static_cast<int>(std::lround(kSprchaY + rr * sy));
                if (p.Bod(x, y) != barva::Cerna)
                    p.Bod(x, y, c);
            }
        }
    }
    // With 100 or more rows in the pressurizer, the level reaches row 100 or higher. The water
    // rectangle from the level down to row 100 is then repainted after the cone.
    const int hladina = 200 - Radky(Nadoba::Kompenzator);
    if (hladina <= 100)
        p.Obdelnik(301, hladina, 358, 100, barva::VodaKO);
}

void TSchemaObraz::KresliVentil(int x, int y, bool vodorovne, bool otevren)
{
    Platno p(index_);
    // A horizontal valve is 24 by 16 pixels and a vertical one 16 by 24.
    const int pw = vodorovne ? 12 : 8;  // half width
    const int ph = vodorovne ? 8 : 12;  // half height
    p.Obdelnik(x - pw, y - ph, x + pw - 1, y + ph - 1, barva::Stribrna);
    const QPointF tl(x - pw, y - ph), tr(x + pw, y - ph), bl(x - pw, y + ph), br(x + pw, y + ph);
    // Joining opposite corners crosswise draws a bow tie: two triangles meeting at the centre.
    // They point along the pipe, left and right for a horizontal valve and up and down for a
    // vertical one.
    std::vector<QPointF> body = vodorovne ? std::vector<QPointF>{tl, br, tr, bl}
                                          : std::vector<QPointF>{tl, br, bl, tr};
    p.Tvar(QRect(x - pw, y - ph, 2 * pw, 2 * ph), schema::Mnohouhelnik(std::move(body)),
           otevren ? barva::VentilOtevren : barva::Seda, barva::Cerna);
}

void TSchemaObraz::KresliTeplomer(Real TAtm)
{
    Platno p(index_);
    // The temperature is rounded and clamped to -30..40, so vrch runs from 393 down to 183. At t =
    // 40 the column is all blue, at t = -30 all white, and at t = 0 blue starts at row 303.
    const int t = static_cast<int>(std::clamp<long>(std::lround(static_cast<double>(TAtm)), -30, 40));
    const int vrch = 303 - 3 * t;
    if (vrch > kTeplomerNahore)
        p.Obdelnik(kTeplomerX0, kTeplomerNahore, kTeplomerX1, vrch - 1, barva::Bila);
    if (vrch < kTeplomerDole)
        p.Obdelnik(kTeplomerX0, vrch, kTeplomerX1, kTeplomerDole - 1, barva::Modra);
}

void TSchemaObraz::KresliVypinac(bool zapnut)
{
    Platno p(index_);
    // The breaker's space: blades or straight segments.
    p.Obdelnik(kVypinacX0 + 1, kFazeY[0] - 13, kVypinacX1 + 2, kFazeY[2] + 2, barva::Stribrna);
    // Every conductor segment gets the same flow style below, so the whole line from the generator
    // to the grid shows the breaker state.
    std::vector<schema::Potrubi> vedeni = schema::ElektrickeVedeni();
    const schema::Tok tok = zapnut ? schema::Tok{barva::Elektro, 3} : schema::Tok{barva::Seda, 1};
    if (zapnut) {
        for (int y : kFazeY)
            vedeni.push_back({{QPoint(kVypinacX0, y), QPoint(kVypinacX1, y)}, 2, tok});
    } else {
        // Grey blades lifted from the left contacts, edged in black so that
        // they stand out from the background.
        for (int i = 0; i < 3; ++i) {
            const QPointF a(1785.5, 198.5 + 7 * i), z(1795.5, 208.5 + 7 * i);
            // n is a perpendicular offset of about 1.5 pixels, so each blade is a quad about three
            // pixels wide along a 45-degree diagonal. d lengthens it at the a end.
            const QPointF d(-1.1, -1.1), n(1.06, -1.06);
            p.Tvar(QRect(1782, 195 + 7 * i, 16, 16),
                   schema::Mnohouhelnik({a + d + n, z + n, z - n, a + d - n}), barva::Seda, barva::Cerna);
        }
    }
    for (schema::Potrubi& v : vedeni) {
        v.tok = tok;
        p.TrubkaVnitrek(v);
    }
    // The fixed contacts on both sides of the breaker.
    for (int y : kFazeY) {
        p.Obdelnik(kVypinacX0 - 1, y - 2, kVypinacX0, y + 1, barva::Cerna);
        p.Obdelnik(kVypinacX1, y - 2, kVypinacX1 + 1, y + 1, barva::Cerna);
    }
}

void TSchemaObraz::KresliChladiciVez(bool prutok)
{
    Platno p(index_);
    const std::array<QPoint, 7> trysky = schema::TryskyVeze();
    for (int n = 0; n < 7; ++n) {
        const QPoint t = trysky[static_cast<std::size_t>(n)] + QPoint(kVezX, kVezY);
        // dx is sin and dy is cos, so 0 degrees points straight down and each nozzle fans over
        // plus or minus 30 degrees.
        for (int uhel = -30; uhel <= 30; uhel += 6) {
            const double a = uhel * std::numbers::pi / 180;
            const double dx = std::sin(a), dy = std::cos(a);
            for (int r = 15; r <= 54; r += 3) {
                // The band index is shifted by n, so neighbouring nozzles are out of phase. With
                // no flow, the fan is repainted silver, which the test below accepts again, so the
                // spray can be switched on and off repeatedly.
                const std::uint8_t c =
                    prutok ? static_cast<std::uint8_t>(barva::SprchaVeze + 4 - (r / 3 + n) % 5) : barva::Stribrna;
                // Four samples cover radii r to r+3, so consecutive radius steps join without
                // gaps.
                for (int s = 0; s <= 3; ++s) {
                    const int x = static_cast<int>(std::lround(t.x() + (r + s) * dx));
                    const int y = static_cast<int>(std::lround(t.y() + (r + s) * dy));
                    const std::uint8_t stary = p.Bod(x, y);
                    // Only the tower's open inside: the spray never paints
                    // over the shell or the water.
                    if (stary == barva::Stribrna || (stary >= barva::SprchaVeze && stary < barva::SprchaVeze + 5))
                        p.Bod(x, y, c);
                }
            }
        }
    }
}

// Hands the phase counter and both palettes to KrokAnimace and returns its result unchanged.
bool TSchemaObraz::Animuj(const Blok& b, bool sprej)
{
    return KrokAnimace(b, sprej, faze_, postavena_, ziva_);
}

QRgb TSchemaObraz::ZivaBarva(int index) const
{
    // Indices outside 0..255 give opaque black.
    if (index < 0 || index > 255)
        return 0xFF000000u;
    return ziva_[static_cast<std::size_t>(index)];
}

void TSchemaObraz::Prezentuj(int scrollX, QImage& cil) const
{
    // The target is reallocated only when its size or format differs, so a target reused every
    // frame keeps its buffer.
    if (cil.width() != kOkno || cil.height() != kVyska || cil.format() != QImage::Format_RGB32)
        cil = QImage(kOkno, kVyska, QImage::Format_RGB32);
    // The window is kept inside the image. For example, a negative scroll shows column 0, and an
    // oversized one shows the last kOkno columns.
    const int x0 = std::clamp(scrollX, 0, kSirka - kOkno);
    // Pixels go through ziva_, not the image's colour table, so palette animation appears without
    // touching the index data.
    const QRgb* paleta = ziva_.data();
    for (int y = 0; y < kVyska; ++y) {
        const std::uint8_t* s = index_.constScanLine(y) + x0;
        QRgb* d = reinterpret_cast<QRgb*>(cil.scanLine(y));
        for (int x = 0; x < kOkno; ++x)
            d[x] = paleta[s[x]];
    }
}

// Same mapping as Prezentuj but over the full width, into a freshly allocated image.
QImage TSchemaObraz::CelyObraz() const
{
    QImage obraz(kSirka, kVyska, QImage::Format_RGB32);
    const QRgb* paleta = ziva_.data();
    for (int y = 0; y < kVyska; ++y) {
        const std::uint8_t* s = index_.constScanLine(y);
        QRgb* d = reinterpret_cast<QRgb*>(obraz.scanLine(y));
        for (int x = 0; x < kSirka; ++x)
            d[x] = paleta[s[x]];
    }
    return obraz;
}

} // namespace jaderna
