// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The static part of the scheme picture: equipment, pipes, vessel contents,
// the three stored drawings and the background, painted once when the
// picture is created. The painting rules:
//  - outlines in black, the background silver by flood fills from seed points
//    outside the equipment at the end;
//  - a moving stream is a row of short strokes in consecutive ramp entries
//    (stroke k covers the positions 2k and 2k + 1 along the pipe), so that
//    rotating the entries makes it travel in the direction of flow;
//  - vessels are filled with their fixed colours and sprinkled with dots of
//    their ramps, which the animation makes shimmer.

#include "ui/scheme/SchemaBitmapy.h"
#include "ui/scheme/SchemaObraz.h"
#include "ui/scheme/SchemaPlatno.h"
#include "ui/scheme/SchemeAreas.h"

#include <QFont>

#include <cmath>
#include <numbers>

namespace jaderna {

namespace b = barva;
using schema::Platno;
using schema::Potrubi;
using schema::Tok;
using schema::kSvorkyX;
using schema::kTrafoNN;
using schema::kTrafoR;
using schema::kVodiceKonecX;
using schema::kVodiceY;

namespace {

constexpr std::uint8_t kNenamalovano = 229; // canvas colour before the background fill

// Flows of the pipes.
constexpr Tok kHorka{b::HorkaVodaPO, 5};
constexpr Tok kStudena{b::StudenaVodaPO, 5};
constexpr Tok kPara{b::OstraPara, 3};
constexpr Tok kNapajeci{b::NapajeciVoda, 3};
constexpr Tok kKondenzat{b::Kondenzat, 3};
constexpr Tok kChladici{b::ChladiciVoda, 3};
constexpr Tok kVodaVeze{b::VodaVeze, 3};
constexpr Tok kParaVT{b::ParaTurbina, 3};

// ---- Fixed coordinates of the equipment.
// The vessels' outlines around their insides (SchemeAreas.h). The reactor
// vessel (its walls two pixels outside), core barrel, core.
constexpr int kNadobaX0 = schema::kReaktor.left() - 2, kNadobaX1 = schema::kReaktor.right() + 2;
constexpr int kNadobaY0 = schema::kReaktor.top() - 2, kNadobaY1 = schema::kReaktor.bottom() + 3;
constexpr int kKosX0 = 78, kKosX1 = 162, kKosY0 = 194, kKosY1 = 346;
// Pressurizer, steam generator and feedwater tank: one pixel around the
// inside, two below it.
constexpr int kKoX0 = schema::kKompenzator.left() - 1, kKoX1 = schema::kKompenzator.right() + 1;
constexpr int kKoY0 = schema::kKompenzator.top() - 1, kKoY1 = schema::kKompenzator.bottom() + 2;
constexpr int kPgX0 = schema::kParogenerator.left() - 1, kPgX1 = schema::kParogenerator.right() + 1;
constexpr int kPgY0 = schema::kParogenerator.top() - 1, kPgY1 = schema::kParogenerator.bottom() + 2;
constexpr int kNnX0 = schema::kNapajeciNadrz.left() - 1, kNnX1 = schema::kNapajeciNadrz.right() + 1;
constexpr int kNnY0 = schema::kNapajeciNadrz.top() - 1, kNnY1 = schema::kNapajeciNadrz.bottom() + 2;
// Condenser, with its neck two rows above the inside; its cooling-water
// tubes (two groups of four) and the partition of the water box between
// inlet and outlet.
constexpr int kKondX0 = schema::kKondenzator.left() - 1, kKondX1 = schema::kKondenzator.right();
constexpr int kKondY0 = schema::kKondenzator.top() - 2, kKondY1 = schema::kKondenzator.bottom();
constexpr int kTrubkyNahore = 216, kTrubkyDole = 240, kPrepazka = 237;
constexpr int kChladiciVstupY = 245, kChladiciVystupY = 232;
// Pumps: main circulation, condensate, feedwater, cooling, and the small ones.
constexpr QPoint kHCC{398, 365};
constexpr QPoint kKC{1421, 390};
constexpr QPoint kNC{1010, 478};
constexpr QPoint kCHC{2128, 490};
constexpr QPoint kCerpadloDopln{560, 430};
constexpr QPoint kCerpadloVTO{846, 358};
constexpr QPoint kCerpadloNTO{1256, 503};
// Boron control tanks.
constexpr QRect kNadrzDopln(QPoint(265, 465), QPoint(335, 492));
constexpr QRect kNadrzCB15(QPoint(435, 468), QPoint(505, 492));
constexpr QRect kNadrzCB0(QPoint(615, 468), QPoint(685, 492));
// Heaters.
constexpr QRect kVTO(QPoint(869, 350), QPoint(929, 410));
constexpr QRect kNTO(QPoint(1538, 470), QPoint(1572, 510));
constexpr int kNTOVystupY = 503; // the condensate leaves the LP heater here
// Separator-reheater.
constexpr QRect kSeparator(QPoint(1310, 20), QPoint(1340, 50));

// Nozzles of the cooling-tower spray, as offsets from schema::kTryskyVeze.
constexpr int kTryskyY = 212;

} // namespace

namespace schema {

std::array<QPoint, 7> TryskyVeze()
{
    std::array<QPoint, 7> t;
    for (int i = 0; i < 7; ++i)
        t[static_cast<std::size_t>(i)] = QPoint(42 + 27 * i, kTryskyY);
    return t;
}

// The three phases from the generator's terminals to the breaker, from the
// breaker to the transformer, and from the transformer over the towers
// towards the grid.
std::vector<Potrubi> ElektrickeVedeni()
{
    std::vector<Potrubi> v;
    const Tok tok{b::Elektro, 3};
    for (int i = 0; i < 3; ++i) {
        const int y = 208 + 7 * i;
        v.push_back({{QPoint(kSvorkyX[i], 176), QPoint(kSvorkyX[i], y), QPoint(1781, y)}, 2, tok});
        const int xDolu = 1817 - 7 * i;
        const int yTrafo = 308 + 10 * i;
        const int xTrafo = kTrafoNN.x() - static_cast<int>(std::lround(
                                              std::sqrt(double(kTrafoR * kTrafoR - (yTrafo - kTrafoNN.y()) *
                                                                                       (yTrafo - kTrafoNN.y())))));
        v.push_back({{QPoint(1795, y), QPoint(xDolu, y), QPoint(xDolu, yTrafo), QPoint(xTrafo, yTrafo)}, 2, tok});
        // High-voltage side: nested steps from the bushings at x 1880..1900,
        // under the breaker's caption and over the "400 kV" one, up to the
        // conductor's height and straight over the towers' cross-arms.
        const int xVN = 1880 + 10 * i;
        const int yVodorovne = 230 + 10 * i;
        const int xSvisle = 1996 + 10 * i;
        v.push_back({{QPoint(xVN, 286), QPoint(xVN, yVodorovne), QPoint(xSvisle, yVodorovne),
                      QPoint(xSvisle, kVodiceY[i]), QPoint(kVodiceKonecX, kVodiceY[i])},
                     2,
                     tok});
    }
    return v;
}

} // namespace schema

// Paints the static picture on behalf of TSchemaObraz.
class SchemaKresba {
public:
    explicit SchemaKresba(TSchemaObraz& o) : o_(o), p_(o.index_) {}

    void Vse()
    {
        o_.index_.fill(kNenamalovano);
        Bitmapy();
        Kontejnment();
        PotrubiPrimaru();
        PotrubiSekundaru();
        PotrubiChlazeni();
        for (const Potrubi& t : trubky_)
            p_.TrubkaStena(t);
        for (const Potrubi& t : trubky_)
            p_.TrubkaVnitrek(t);
        for (const Potrubi& t : nahore_) {
            p_.TrubkaStena(t);
            p_.TrubkaVnitrek(t);
        }
        Reaktor();
        // The outlet nozzle leads from the upper plenum through the downcomer.
        p_.TrubkaStena({{{kKosX1 - 1, 255}, {kNadobaX1 + 6, 255}}, 11, kHorka});
        p_.TrubkaVnitrek(horkaVetev_);
        for (const Potrubi& t : nahore_) {
            p_.TrubkaStena(t);
            p_.TrubkaVnitrek(t);
        }
        Kompenzator();
        Parogenerator();
        Cerpadla();
        BorovaRegulace();
        Turbina();
        Kondenzator();
        NapajeciNadrz();
        Ohrivaky();
        ChladiciVez();
        OdvetraniPSA();
        Pozadi();
        PocatecniStav();
    }

private:
    TSchemaObraz& o_;
    Platno p_;
    std::vector<Potrubi> trubky_;
    std::vector<Potrubi> nahore_; // pipes crossing in front of others
    Potrubi horkaVetev_;

    void Trubka(std::vector<QPoint> body, int sirka, Tok tok) { trubky_.push_back({std::move(body), sirka, tok}); }

    // Dots in ramp colours over a zone of `zaklad` inside box: on a grid of
    // 3 x 3 cells, a dot in three positions out of four, one pixel or 2 x 2,
    // colour b + random(3).
    void Posyp(QRect box, std::uint8_t zaklad, std::uint8_t rampa)
    {
        for (int y = box.top(); y <= box.bottom(); y += 3) {
            for (int x = box.left(); x <= box.right(); x += 3) {
                if (o_.Nahoda(4) == 0)
                    continue;
                const std::uint8_t c = static_cast<std::uint8_t>(rampa + o_.Nahoda(3));
                const int velikost = o_.Nahoda(3) == 0 ? 2 : 1;
                const int dx = o_.Nahoda(2), dy = o_.Nahoda(2);
                for (int j = 0; j < velikost; ++j)
                    for (int i = 0; i < velikost; ++i)
                        if (p_.Bod(x + dx + i, y + dy + j) == zaklad)
                            p_.Bod(x + dx + i, y + dy + j, c);
            }
        }
    }

    // A pump: a circle with a turning rotor of sectors in a three-step
    // pattern, and its hub.
    void Cerpadlo(QPoint c, int r, std::uint8_t rotor)
    {
        p_.Tvar(QRect(c.x() - r, c.y() - r, 2 * r + 1, 2 * r + 1), schema::Kruh(c.x() + 0.5, c.y() + 0.5, r),
                b::Stribrna, b::Cerna, 2);
        const int rr = r - 3;
        for (int y = -rr; y <= rr; ++y) {
            for (int x = -rr; x <= rr; ++x) {
                const double px = x, py = y;
                if (px * px + py * py >= rr * rr)
                    continue;
                const double uhel = std::atan2(py, px) + std::numbers::pi; // 0 .. 2 pi
                const int sektor = static_cast<int>(uhel / (2 * std::numbers::pi) * 12) % 12;
                p_.Bod(c.x() + x, c.y() + y, static_cast<std::uint8_t>(rotor + 2 - sektor % 3));
            }
        }
        p_.Tvar(QRect(c.x() - 3, c.y() - 3, 7, 7), schema::Kruh(c.x() + 0.5, c.y() + 0.5, 3), b::Cerna,
                b::Cerna, 1);
    }

    static std::function<bool(double, double)> Obdelnik(QRect r)
    {
        return [r](double x, double y) {
            return x >= r.left() && x < r.right() + 1 && y >= r.top() && y < r.bottom() + 1;
        };
    }

    // ------------------------------------------------------------ pictures
    void Bitmapy()
    {
        p_.Vloz(schema::BitmapaElektro(), schema::kPolohaElektro.x(), schema::kPolohaElektro.y());
        p_.Vloz(schema::BitmapaVez(), schema::kPolohaVez.x(), schema::kPolohaVez.y());
        p_.Vloz(schema::BitmapaTeplomer(), schema::kPolohaTeplomer.x(), schema::kPolohaTeplomer.y());
        // The towers reach past the right edge of "ELEKTRO" (into the gap
        // before "VEZ"): all of them again over the whole picture.
        p_.Obdelnik(schema::kPolohaElektro.x() + 500, schema::kPolohaElektro.y(), schema::kPolohaVez.x() - 1,
                    schema::kPolohaElektro.y() + 409, b::Stribrna);
        schema::KresliStoziry(p_);
    }

    // The boundary of the hermetic zone around the primary circuit: a dashed
    // wall that the steam and feedwater lines pass through.
    void Kontejnment()
    {
        constexpr int x0 = 22, y0 = 10, x1 = 752, y1 = 532, r = 24;
        auto carka = [&](int x, int y, int i) {
            if ((i / 8) % 2 == 0)
                p_.Obdelnik(x - 1, y - 1, x + 1, y + 1, b::Seda);
        };
        for (int x = x0 + r; x <= x1 - r; ++x) {
            carka(x, y0, x - x0);
            carka(x, y1, x - x0);
        }
        for (int y = y0 + r; y <= y1 - r; ++y) {
            carka(x0, y, y - y0);
            carka(x1, y, y - y0);
        }
        for (int a = 0; a <= 90; a += 2) {
            const double u = a * std::numbers::pi / 180;
            const int dx = static_cast<int>(std::lround(r * std::cos(u)));
            const int dy = static_cast<int>(std::lround(r * std::sin(u)));
            const int k = a / 2;
            carka(x0 + r - dx, y0 + r - dy, k);
            carka(x1 - r + dx, y0 + r - dy, k);
            carka(x0 + r - dx, y1 - r + dy, k);
            carka(x1 - r + dx, y1 - r + dy, k);
        }
    }

    // ------------------------------------------------------------ pipes
    void PotrubiPrimaru()
    {
        // Hot leg: from the upper plenum through the outlet nozzle, right at
        // y 250..260 to x 585, up into the steam generator.
        horkaVetev_ = {{{kKosX1 - 1, 255}, {585, 255}, {585, kPgY1 - 6}}, 11, kHorka};
        trubky_.push_back(horkaVetev_);
        // Cold leg: down from the steam generator, left to the main pump, and
        // diagonally back up to the vessel's inlet nozzle.
        Trubka({{605, kPgY1 - 6}, {605, 365}, {kHCC.x() + 10, 365}}, 11, kStudena);
        Trubka({{kHCC.x() - 10, 365}, {360, 365}, {270, 275}, {kNadobaX1 - 5, 275}}, 11, kStudena);
        // Surge line between the pressurizer's bottom and the hot leg.
        Trubka({{330, 249}, {330, kKoY1 - 4}}, 6, Tok{b::VodaKO, 1});
        // Spray line: from the cold leg up to the valve (262, 33) and on to
        // the pressurizer's top at (330, 60). It passes in front of the hot leg.
        nahore_.push_back({{{230, 270}, {230, 33}, {250, 33}}, 5, Tok{b::SprchaPotrubi, 3}});
        Trubka({{274, 33}, {330, 33}, {330, 62}}, 5, Tok{b::SprchaVentil, 3});
        // Let-down: from the cold leg down through its valve (300, 420) into
        // the make-up tank.
        Trubka({{300, 306}, {300, kNadrzDopln.top() + 2}}, 5, Tok{b::Odpust, 3});
        // Make-up: boric acid and clean condensate through their valves, the
        // make-up pump, the make-up valve (560, 396) and into the cold leg.
        Trubka({{490, kNadrzCB15.top() + 2}, {490, 451}, {560, 451}}, 5, Tok{b::KyselinaBorita, 3});
        Trubka({{630, kNadrzCB0.top() + 2}, {630, 451}, {560, 451}}, 5, Tok{b::CistyKondenzat, 3});
        Trubka({{560, 449}, {560, 370}}, 5, Tok{b::DoplnPO, 3});
    }

    void PotrubiSekundaru()
    {
        // Main steam line: the two outlets of the steam generator, right at
        // y 47..60 through the quick-closing and control valves, down into
        // the high-pressure turbine.
        Trubka({{537, kPgY0 + 3}, {537, 58}}, 10, kPara);
        Trubka({{685, kPgY0 + 3}, {685, 58}}, 10, kPara);
        Trubka({{532, 54}, {1212, 54}, {1212, 105}, {1234, 105}}, 14, kPara);
        // Steam dump to the atmosphere through its valve (910, 100).
        Trubka({{910, 61}, {910, 150}, {830, 150}, {830, 92}}, 6, Tok{b::ParaPSA, 3});
        // Heating steam to the high-pressure heater through (953, 380).
        Trubka({{1003, 61}, {1003, 380}, {kVTO.right() - 2, 380}}, 6, Tok{b::ParaVTO, 3});
        // Heating steam to the feedwater tank through (1183, 332).
        Trubka({{1040, 61}, {1040, 300}, {1183, 300}, {1183, kNnY0 + 4}}, 6, Tok{b::ParaTUV, 3});
        // Steam dump to the condenser through (1063, 240), into the exhaust
        // neck above the tube bundle.
        Trubka({{1063, 61}, {1063, 275}, {1345, 275}, {1345, 190}, {1384, 190}}, 8, Tok{b::ParaPSK, 3});
        // Crossover: high-pressure exhaust to the separator-reheater and on to
        // the low-pressure turbine.
        Trubka({{1276, 75}, {1295, 75}, {1295, 35}, {kSeparator.left() + 2, 35}}, 8, kParaVT);
        Trubka({{kSeparator.right() - 2, 35}, {1421, 35}, {1421, 88}}, 8, kParaVT);
        // Extraction steam to the low-pressure heater through (1277, 396); it
        // passes behind the steam dump line.
        nahore_.push_back({{{1277, 146}, {1277, 545}, {1548, 545}, {1548, kNTO.bottom() - 2}}, 5, Tok{b::ParaNTO, 3}});
        // Condensate: condenser -> pump -> valve (1421, 428) -> LP heater ->
        // booster pump -> feedwater tank.
        Trubka({{1421, kKondY1 - 2}, {1421, kKC.y() - 12}}, 8, kKondenzat);
        Trubka({{1421, kKC.y() + 12}, {1421, 455}, {1560, 455}, {1560, kNTO.top() + 2}}, 8, kKondenzat);
        Trubka({{kNTO.right() - 2, kNTOVystupY}, {1600, kNTOVystupY}, {1600, 565}, {1256, 565}, {1256, kCerpadloNTO.y() + 8}}, 8,
               kKondenzat);
        Trubka({{1256, kCerpadloNTO.y() - 8}, {1256, 460}, {1195, 460}, {1195, kNnY1 - 3}}, 8, kKondenzat);
        // Feedwater: tank -> feedwater pump -> HP heater -> valve (898, 280)
        // -> steam generator.
        Trubka({{1130, kNnY1 - 3}, {1130, 478}, {kNC.x() + 12, 478}}, 8, kNapajeci);
        Trubka({{kNC.x() - 12, 478}, {898, 478}, {898, kVTO.bottom() - 2}}, 8, kNapajeci);
        Trubka({{898, kVTO.top() + 2}, {898, 185}, {800, 185}, {800, 130}, {kPgX1 - 3, 130}}, 8, kNapajeci);
        // Drain of the HP heater, pumped into the feedwater after the heater.
        Trubka({{kVTO.left() + 2, 400}, {kCerpadloVTO.x(), 400}, {kCerpadloVTO.x(), kCerpadloVTO.y() + 8}}, 4,
               Tok{b::ParaVTO, 3});
        Trubka({{kCerpadloVTO.x(), kCerpadloVTO.y() - 8}, {kCerpadloVTO.x(), 320}, {894, 320}}, 4,
               Tok{b::ParaVTO, 3});
        // Secondary make-up into the condenser's hot well through (1520, 329).
        Trubka({{1598, 329}, {1460, 329}, {1460, kKondY1 - 2}}, 6, Tok{b::DoplnSO, 3});
        // Secondary let-down from the condensate through (1481, 492) to the drain.
        Trubka({{1438, 459}, {1438, 492}, {1522, 492}, {1522, 530}}, 5, Tok{b::OdpustSO, 3});
    }

    void PotrubiChlazeni()
    {
        // Cold water from the basin through the cooling pump into the
        // condenser, warm water back up to the tower's spray.
        Trubka({{2300, 490}, {kCHC.x() + 14, 490}}, 8, kChladici);
        Trubka({{kCHC.x() - 14, 490}, {1640, 490}, {1640, kChladiciVstupY}, {kKondX1 - 2, kChladiciVstupY}}, 8,
               kChladici);
        // The riser climbs outside the shell; the spray header enters
        // through its wall.
        Trubka({{kKondX1 - 2, kChladiciVystupY}, {1660, kChladiciVystupY}, {1660, 437}, {2275, 437}, {2275, 376}, {2306, 376}}, 6,
               kChladici);
        Trubka({{2306, 376}, {2488, 376}}, 6, kVodaVeze);
        // The shaft of the turbogenerator, turning.
        Trubka({{1280, 105}, {1371, 105}}, 6, Tok{b::RotorTG, 3});
        Trubka({{1471, 105}, {1760, 105}}, 6, Tok{b::RotorTG, 3});
    }

    // ------------------------------------------------------------ primary
    void Reaktor()
    {
        // Vessel: a thick steel wall (black outline, grey inside), cavity.
        auto vnejsi = schema::SvislaNadoba(kNadobaX0, kNadobaY0, kNadobaX1 + 1, kNadobaY1, 22, 34);
        auto dutina = schema::SvislaNadoba(kNadobaX0 + 4, kNadobaY0 + 4, kNadobaX1 - 3, kNadobaY1 - 4, 18, 30);
        const QRect box(kNadobaX0, kNadobaY0, kNadobaX1 - kNadobaX0 + 1, kNadobaY1 - kNadobaY0);
        // Leave the nozzles' openings: paint the wall only where no pipe is.
        p_.Tvar(box, [&](double x, double y) { return vnejsi(x, y) && !dutina(x, y); }, b::Seda, b::Cerna, 1);
        p_.Tvar(box, dutina, b::StudenaVodaPO, std::nullopt, 1);
        // Flange of the closure head.
        p_.Obdelnik(kNadobaX0 - 4, 192, kNadobaX1 + 4, 196, b::Seda);
        p_.Ramecek(kNadobaX0 - 4, 192, kNadobaX1 + 4, 196, b::Cerna);
        // The rod drives' nozzles standing on the closure head above each
        // rod group.
        for (int x : TSchemaObraz::kTycX) {
            int y = 173;
            while (y < kNadobaY0 + 22 && p_.Bod(x + 1, y) == kNenamalovano && p_.Bod(x + 4, y) == kNenamalovano) {
                p_.Obdelnik(x + 1, y, x + 4, y, b::Seda);
                p_.Bod(x + 1, y, b::Cerna);
                p_.Bod(x + 4, y, b::Cerna);
                ++y;
            }
            p_.Obdelnik(x, 172, x + 5, 173, b::Cerna);
        }
        // Downcomer: cold water running down between the wall and the barrel.
        for (int y = kNadobaY0; y < kNadobaY1; ++y)
            for (int x = kNadobaX0; x <= kNadobaX1; ++x)
                if (p_.Bod(x, y) == b::StudenaVodaPO && y > 196)
                    p_.Bod(x, y, static_cast<std::uint8_t>(b::StudenaVodaPO + 4 - ((y - 196) / 2) % 5));
        // Upper head: hot water.
        for (int y = kNadobaY0; y < 192; ++y)
            for (int x = kNadobaX0; x <= kNadobaX1; ++x)
                if (dutina(x + 0.5, y + 0.5))
                    p_.Bod(x, y, static_cast<std::uint8_t>(b::HorkaVodaPO + o_.Nahoda(5)));
        // Lower plenum: cold water.
        for (int y = kKosY1; y < kNadobaY1; ++y)
            for (int x = kNadobaX0; x <= kNadobaX1; ++x)
                if (dutina(x + 0.5, y + 0.5))
                    p_.Bod(x, y, static_cast<std::uint8_t>(b::StudenaVodaPO + o_.Nahoda(5)));
        // Core barrel with the upper plenum, the core and the support plate.
        for (int y = kKosY0 + 2; y <= 340; ++y) {
            for (int x = kKosX0 + 2; x <= kKosX1 - 2; ++x)
                p_.Bod(x, y, VodaJadra(y));
        }
        p_.Obdelnik(kKosX0, kKosY0, kKosX0 + 1, kKosY1, b::Cerna);
        p_.Obdelnik(kKosX1 - 1, kKosY0, kKosX1, 250, b::Cerna);
        p_.Obdelnik(kKosX1 - 1, 261, kKosX1, kKosY1, b::Cerna);
        p_.Obdelnik(kKosX0, kKosY0, kKosX1, kKosY0 + 1, b::Cerna);
        // Core: fuel assemblies between the rod columns, plates above and below.
        const int mezery[][2] = {{80, 87}, {94, 102}, {109, 117}, {124, 132}, {139, 147}, {154, 160}};
        for (const auto& m : mezery) {
            for (int x = m[0] + 1; x <= m[1] - 1; x += 3)
                p_.Obdelnik(x, 270, x, 338, b::Kastanova);
            p_.Obdelnik(m[0], 265, m[1], 267, b::Seda);
            p_.Obdelnik(m[0], 341, m[1], 343, b::Seda);
        }
        p_.Obdelnik(kKosX0 + 2, 344, kKosX1 - 2, 345, b::Cerna);
        for (int x = kKosX0 + 4; x < kKosX1 - 2; x += 6)
            p_.Obdelnik(x, 344, x + 2, 345, b::StudenaVodaPO);
    }

    // Core water at row y by depth (the rule of the rods' columns).
    std::uint8_t VodaJadra(int y)
    {
        if (y <= 264)
            return static_cast<std::uint8_t>(b::HorkaVodaPO + o_.Nahoda(5));
        const int r = o_.Nahoda(y - 265);
        if (r >= 41)
            return static_cast<std::uint8_t>(b::StudenaVodaPO + o_.Nahoda(5));
        if (r >= 26)
            return static_cast<std::uint8_t>(b::AktivniZonaDolni + o_.Nahoda(3));
        if (r < 6)
            return static_cast<std::uint8_t>(b::HorkaVodaPO + o_.Nahoda(5));
        return static_cast<std::uint8_t>(b::AktivniZonaHorni + o_.Nahoda(3));
    }

    void Kompenzator()
    {
        const QRect box(kKoX0, kKoY0, kKoX1 - kKoX0, kKoY1 - kKoY0);
        p_.Tvar(box, schema::SvislaNadoba(kKoX0, kKoY0, kKoX1, kKoY1, 41, 42), b::ParaKO, b::Cerna, 2);
        for (int n = 1; n <= o_.Radky(Nadoba::Kompenzator); ++n)
            p_.Prebarvi(QRect(300, 200 - n, 59, 1), b::ParaKO, b::VodaKO);
    }

    void Parogenerator()
    {
        const QRect box(kPgX0, kPgY0, kPgX1 - kPgX0, kPgY1 - kPgY0);
        auto tvar = schema::VodorovnaNadoba(kPgX0, kPgY0, kPgX1, kPgY1, 24);
        p_.Tvar(box, tvar, b::ParaPG, b::Cerna, 2);
        const int hladina = 150 - o_.Radky(Nadoba::Parogenerator);
        p_.Prebarvi(QRect(kPgX0, hladina, kPgX1 - kPgX0, kPgY1 - hladina), b::ParaPG, b::Voda);
        // Hot and cold collectors and the horizontal tube bundle.
        p_.Tvar(QRect(578, 100, 15, 50), Obdelnik(QRect(578, 100, 15, 50)), std::nullopt, b::Cerna, 1);
        p_.Tvar(QRect(598, 100, 15, 50), Obdelnik(QRect(598, 100, 15, 50)), std::nullopt, b::Cerna, 1);
        for (int y = 101; y < 150; ++y) {
            for (int x = 579; x <= 591; ++x)
                p_.Bod(x, y, static_cast<std::uint8_t>(b::HorkaVodaPO + 4 - ((150 - y) / 2) % 5));
            for (int x = 599; x <= 611; ++x)
                p_.Bod(x, y, static_cast<std::uint8_t>(b::StudenaVodaPO + 4 - ((y - 100) / 2) % 5));
        }
        for (int r = 0; r < 5; ++r) {
            const int yHorni = 118 + 6 * r, yDolni = yHorni + 3;
            // Out from the hot collector along the upper tube, back along the
            // lower one to the cold collector; both sides.
            for (int x = 530 + 4 * r; x < 578; ++x) {
                p_.Bod(x, yHorni, static_cast<std::uint8_t>(b::HorkaVodaPO + 4 - ((578 - x) / 2) % 5));
                p_.Bod(x, yDolni, static_cast<std::uint8_t>(b::StudenaVodaPO + 4 - ((x - 530) / 2) % 5));
            }
            p_.Obdelnik(530 + 4 * r, yHorni, 530 + 4 * r, yDolni, b::HorkaVodaPO + 2);
            for (int x = 613; x <= 690 - 4 * r; ++x) {
                p_.Bod(x, yHorni, static_cast<std::uint8_t>(b::StudenaVodaPO + 4 - ((690 - x) / 2) % 5));
                p_.Bod(x, yDolni, static_cast<std::uint8_t>(b::HorkaVodaPO + 4 - ((x - 613) / 2) % 5));
            }
            p_.Obdelnik(690 - 4 * r, yHorni, 690 - 4 * r, yDolni, b::HorkaVodaPO + 2);
        }
        // Steam separators under the outlets.
        for (int x : {537, 685})
            for (int i = -8; i <= 8; i += 4)
                p_.Obdelnik(x + i, 73, x + i + 1, 78, b::Seda);
        Posyp(QRect(kPgX0, kPgY0, kPgX1 - kPgX0, hladina - kPgY0), b::ParaPG, b::OstraPara);
        Posyp(QRect(kPgX0, hladina, kPgX1 - kPgX0, kPgY1 - hladina), b::Voda, b::NapajeciVoda);
    }

    void Cerpadla()
    {
        Cerpadlo(kHCC, 16, b::RotorHCC);
        Cerpadlo(kKC, 14, b::RotorKC);
        Cerpadlo(kNC, 15, b::RotorNC);
        Cerpadlo(kCHC, 15, b::RotorCHC);
        Cerpadlo(kCerpadloDopln, 11, b::DoplnPO);
        Cerpadlo(kCerpadloVTO, 9, b::ParaVTO);
        Cerpadlo(kCerpadloNTO, 10, b::Kondenzat);
    }

    void BorovaRegulace()
    {
        auto nadrz = [&](QRect r, std::uint8_t vypln) {
            p_.Tvar(QRect(r.left(), r.top(), r.width(), r.height()), schema::VodorovnaNadoba(r.left(), r.top(),
                                                                                               r.right() + 1,
                                                                                               r.bottom() + 1, 6),
                    vypln, b::Cerna, 2);
        };
        nadrz(kNadrzDopln, b::ModraVoda);
        nadrz(kNadrzCB15, b::Olivova);
        nadrz(kNadrzCB0, b::Azurova);
        QFont f("DejaVu Sans");
        f.setPixelSize(12);
        f.setBold(true);
        p_.Text(kNadrzCB15.adjusted(2, 2, -2, -2), "15 g/kg", f, b::Zluta, Qt::AlignCenter);
        p_.Text(kNadrzCB0.adjusted(2, 2, -2, -2), "0 g/kg", f, b::Cerna, Qt::AlignCenter);
    }

    // ------------------------------------------------------------ secondary
    // A turbine section filled with fan strokes in the rotor colours.
    void Lopatky(const std::function<bool(double, double)>& tvar, QRect box, int stredX)
    {
        p_.Tvar(box, tvar, b::RotorTG, b::Cerna, 2);
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (p_.Bod(x, y) != b::RotorTG || !tvar(x + 0.5, y + 0.5))
                    continue;
                // Blades fan out from the shaft; the pattern runs outwards.
                const int k = std::abs(x - stredX) / 2;
                p_.Bod(x, y, static_cast<std::uint8_t>(b::RotorTG + 2 - k % 3));
            }
        }
        for (int x = box.left() + 6; x < box.right() - 2; x += 8)
            for (int y = box.top(); y <= box.bottom(); ++y)
                if (tvar(x + 0.5, y + 0.5) && tvar(x + 0.5, y - 2.5) && tvar(x + 0.5, y + 3.5))
                    p_.Bod(x, y, b::Cerna);
    }

    void Turbina()
    {
        // High-pressure turbine: a trapezoid widening to the right.
        auto vt = schema::Mnohouhelnik({{1230, 85}, {1281, 60}, {1281, 151}, {1230, 126}});
        Lopatky(vt, QRect(1230, 60, 52, 92), 1230);
        // Low-pressure turbine: double flow, steam enters in the middle.
        auto nt = schema::Mnohouhelnik(
            {{1370, 60}, {1421, 85}, {1473, 60}, {1473, 151}, {1421, 126}, {1370, 151}});
        Lopatky(nt, QRect(1370, 60, 104, 92), 1421);
        // Separator-reheater.
        p_.Tvar(kSeparator, Obdelnik(kSeparator), b::ParaTurbina, b::Cerna, 2);
        for (int y = kSeparator.top() + 4; y < kSeparator.bottom() - 2; y += 5)
            p_.Obdelnik(kSeparator.left() + 4, y, kSeparator.right() - 4, y + 1, b::Seda);
        // Exhaust neck from the low-pressure turbine into the condenser.
        auto hrdlo = schema::Mnohouhelnik({{1392, 151}, {1450, 151}, {1466, kKondY0 + 1}, {1376, kKondY0 + 1}});
        const QRect box(1376, 151, 91, kKondY0 - 150);
        p_.Tvar(box, hrdlo, b::ParaTurbina, b::Cerna, 2);
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (p_.Bod(x, y) == b::ParaTurbina && hrdlo(x + 0.5, y + 0.5)) {
                    // A wide band: ten strokes to a colour.
                    const int k = (y - 151) / 2;
                    p_.Bod(x, y, static_cast<std::uint8_t>(b::ParaTurbina + 2 - (k % 30) / 10));
                }
    }

    void Kondenzator()
    {
        const QRect r(QPoint(kKondX0, kKondY0), QPoint(kKondX1, kKondY1));
        p_.Tvar(r, Obdelnik(r), b::ParaPG, b::Cerna, 2);
        const int hladina = 290 - o_.Radky(Nadoba::Kondenzator);
        Posyp(QRect(kKondX0 + 2, kKondY0 + 2, kKondX1 - kKondX0 - 3, hladina - kKondY0 - 2), b::ParaPG,
              b::ParaTurbina);
        p_.Prebarvi(QRect(kKondX0, hladina, kKondX1 - kKondX0 + 1, kKondY1 - hladina), b::ParaPG, b::Voda);
        Posyp(QRect(kKondX0 + 2, hladina, kKondX1 - kKondX0 - 3, kKondY1 - hladina - 2), b::Voda, b::Kondenzat);
        // Tube bundle of the cooling water: from the inlet chamber of the
        // water box on the right along the lower tubes, through the return
        // chamber on the left, back along the upper tubes to the outlet
        // chamber.
        for (int i = 0; i < 4; ++i) {
            const int yDolni = kTrubkyDole + 3 * i, yHorni = kTrubkyNahore + 3 * i;
            for (int x = kKondX0 + 8; x <= kKondX1 - 9; ++x) {
                p_.Bod(x, yDolni, static_cast<std::uint8_t>(b::ChladiciVoda + 2 - ((kKondX1 - x) / 2) % 3));
                p_.Bod(x, yHorni, static_cast<std::uint8_t>(b::ChladiciVoda + 2 - ((x - kKondX0) / 2) % 3));
            }
        }
        auto komora = [&](int x0, int y0, int x1, int y1, bool dolu) {
            for (int y = y0; y <= y1; ++y) {
                const int k = (dolu ? y - y0 : y1 - y) / 2;
                p_.Obdelnik(x0, y, x1, y, static_cast<std::uint8_t>(b::ChladiciVoda + 2 - k % 3));
            }
            p_.Ramecek(x0 - 1, y0 - 1, x1 + 1, y1 + 1, b::Cerna);
        };
        komora(kKondX0 + 3, kTrubkyNahore - 3, kKondX0 + 7, kTrubkyDole + 11, false); // return, upwards
        komora(kKondX1 - 8, kTrubkyNahore - 3, kKondX1 - 2, kPrepazka - 1, false);   // outlet
        komora(kKondX1 - 8, kPrepazka + 1, kKondX1 - 2, kTrubkyDole + 11, true);     // inlet
    }

    void NapajeciNadrz()
    {
        const QRect box(kNnX0, kNnY0, kNnX1 - kNnX0, kNnY1 - kNnY0);
        p_.Tvar(box, schema::VodorovnaNadoba(kNnX0, kNnY0, kNnX1, kNnY1, 20), b::ParaNN, b::Cerna, 2);
        const int hladina = 420 - o_.Radky(Nadoba::NapajeciNadrz);
        p_.Prebarvi(QRect(kNnX0, hladina, kNnX1 - kNnX0, kNnY1 - hladina), b::ParaNN, b::Voda);
        Posyp(QRect(kNnX0, kNnY0, kNnX1 - kNnX0, hladina - kNnY0), b::ParaNN, b::ParaTUV);
        Posyp(QRect(kNnX0, hladina, kNnX1 - kNnX0, kNnY1 - hladina), b::Voda, b::NapajeciVoda);
    }

    void Ohrivaky()
    {
        // High-pressure heater: shell of heating steam, feedwater in a U-tube.
        p_.Tvar(kVTO, schema::SvislaNadoba(kVTO.left(), kVTO.top(), kVTO.right() + 1, kVTO.bottom() + 1, 8, 8),
                b::ParaVTO + 1, b::Cerna, 2);
        for (int y = kVTO.top() + 3; y <= kVTO.bottom() - 3; ++y)
            for (int x = kVTO.left() + 3; x <= kVTO.right() - 3; ++x)
                if (p_.Bod(x, y) == b::ParaVTO + 1)
                    p_.Bod(x, y, static_cast<std::uint8_t>(b::ParaVTO + 2 - ((y - kVTO.top()) / 2) % 3));
        auto trubicka = [&](std::vector<QPoint> body, Tok tok = kNapajeci) {
            Potrubi t{std::move(body), 4, tok};
            p_.TrubkaStena(t);
            p_.TrubkaVnitrek(t);
        };
        // The feedwater's coil: in at the bottom, to and fro across the
        // shell, out at the top.
        trubicka({{898, kVTO.bottom() - 2}, {898, 401}, {914, 401}, {914, 390}, {882, 390}, {882, 378}, {914, 378},
                  {914, 366}, {898, 366}, {898, kVTO.top() + 2}});
        // Low-pressure heater.
        p_.Tvar(kNTO, schema::SvislaNadoba(kNTO.left(), kNTO.top(), kNTO.right() + 1, kNTO.bottom() + 1, 6, 6),
                b::ParaNTO + 1, b::Cerna, 2);
        for (int y = kNTO.top() + 3; y <= kNTO.bottom() - 3; ++y)
            for (int x = kNTO.left() + 3; x <= kNTO.right() - 3; ++x)
                if (p_.Bod(x, y) == b::ParaNTO + 1)
                    p_.Bod(x, y, static_cast<std::uint8_t>(b::ParaNTO + 2 - ((kNTO.bottom() - y) / 2) % 3));
        // The condensate's coil: in at the top, out at the side.
        trubicka({{1560, kNTO.top() + 2}, {1560, 476}, {1546, 476}, {1546, 485}, {1564, 485}, {1564, 494},
                  {1546, 494}, {1546, kNTOVystupY}, {kNTO.right() - 2, kNTOVystupY}}, kKondenzat);
    }

    void OdvetraniPSA()
    {
        // Vent to the atmosphere: a silencer on the end of the dump line,
        // open at the top under its rain cap.
        p_.Tvar(QRect(822, 68, 16, 25), schema::SvislaNadoba(822, 68, 838, 93, 3, 3), b::Seda, b::Cerna, 1);
        for (int y = 73; y <= 87; y += 4)
            p_.Obdelnik(825, y, 834, y, b::Cerna);
        p_.Obdelnik(823, 64, 836, 65, b::Cerna);
        p_.Obdelnik(829, 66, 830, 67, b::Cerna);
        // The secondary let-down's drain and the make-up's source.
        p_.Obdelnik(1515, 530, 1529, 532, b::Cerna);
        p_.Obdelnik(1518, 534, 1526, 535, b::Cerna);
        p_.Obdelnik(1521, 537, 1523, 538, b::Cerna);
        p_.Tvar(QRect(1598, 314, 22, 30), schema::SvislaNadoba(1598, 314, 1620, 344, 5, 5), b::DoplnSO,
                b::Cerna, 2);
    }

    void ChladiciVez()
    {
        // Basin water, moving towards the outlet on the left.
        const QRect vana = schema::kVanaVnitrek;
        for (int y = vana.top() + 2; y <= vana.bottom(); ++y)
            for (int x = vana.left(); x <= vana.right(); ++x)
                p_.Bod(x, y, static_cast<std::uint8_t>(b::VodaVeze + ((x / 2 + (y - 472) / 3) % 3)));
        p_.Obdelnik(vana.left(), vana.top(), vana.right(), vana.top() + 1, b::VodaVeze + 2);
        // Nozzles on the distribution header.
        for (const QPoint& t : schema::TryskyVeze()) {
            const int x = schema::kTryskyVeze.x() + t.x(), y = schema::kTryskyVeze.y() + t.y();
            p_.Obdelnik(x - 2, y - 6, x + 2, y - 4, b::Cerna);
            p_.Obdelnik(x - 1, y - 3, x + 1, y - 2, b::Cerna);
        }
    }

    // ------------------------------------------------------------ background
    void Pozadi()
    {
        const QPoint semena[] = {
            {5, 5},       {20, 300},   {400, 300},  {620, 300},  {700, 560},  {780, 300},
            {870, 200},   {1000, 560}, {1150, 200}, {1150, 520}, {1350, 300}, {1500, 300},
            {1620, 400},  {1700, 560}, {2000, 470}, {2200, 560}, {1620, 20},  {760, 20},
            {450, 150},   {250, 400},  {900, 330},  {1100, 450}, {1300, 450}, {1500, 560},
            {2400, 540},  {2540, 540}, {2640, 300}, {2540, 100}, {1400, 520},
            // Closed by pipes: above the steam generator, between the legs,
            // around the steam branches and the heater's drain.
            {543, 62},    {691, 62},   {1044, 62},  {173, 262},  {849, 323},
            {1300, 40},   {1700, 300},
        };
        for (const QPoint& s : semena)
            if (p_.Bod(s.x(), s.y()) == kNenamalovano)
                p_.Zaplav(s.x(), s.y(), b::Stribrna);
    }

    // ------------------------------------------------------------ dynamic
    void PocatecniStav()
    {
        for (std::size_t g = 0; g < 5; ++g)
            o_.KresliTyc(TSchemaObraz::kTycX[g], TSchemaObraz::kTycDnoNaZacatku[g]);
        o_.KresliOhrev(false);
        o_.KresliSprchu(false);
        struct Ventil {
            int x, y;
            bool vodorovne;
        };
        constexpr Ventil ventily[] = {
            {560, 396, false}, {300, 420, false}, {898, 280, false},  {1421, 428, false}, {1520, 329, true},
            {1481, 492, true}, {600, 451, true},  {520, 451, true},   {1277, 396, false}, {953, 380, true},
            {1183, 332, false}, {910, 100, false}, {1063, 240, false}, {1189, 53, true},   {1126, 53, true},
            {262, 33, true},
        };
        for (const Ventil& v : ventily)
            o_.KresliVentil(v.x, v.y, v.vodorovne, false);
        o_.KresliTeplomer(0);
        o_.KresliVypinac(false);
        o_.KresliChladiciVez(false);
    }
};

void TSchemaObraz::KresliStatickyObraz()
{
    SchemaKresba(*this).Vse();
}

} // namespace jaderna
