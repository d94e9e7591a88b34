// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The scheme's display step: value fields, vessel levels, rods, valve
// symbols and the other picture elements that follow the plant state.

#include "ui/scheme/fposoto.h"

#include "console/FormatHodnot.h"
#include "core/Simulator.h"
#include "ui/scheme/SchemaPrvky.h"
#include "ui/scheme/SchemeAreas.h"
#include "ui/scheme/fposoto_data.h"

#include <QAbstractButton>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace jaderna {

using namespace schema;

namespace {

// Rows of a vessel drawn as water for a level: level x scale rounded to the
// nearest integer, clamped to lo..hi.
int Radku(Real uroven, Real meritko, int lo, int hi)
{
    const Real radku = uroven * meritko;
    if (!(radku >= lo)) // also NaN
        return lo;
    if (radku >= hi)
        return hi;
    return std::clamp(static_cast<int>(std::lround(radku)), lo, hi);
}

// Rod bottom y of a group: a fully withdrawn group (350) stands at 270.
constexpr int DnoTyce(std::int32_t poloha)
{
    return 340 - poloha / 5;
}

} // namespace

void TformPOSOTO::ZobrazPole(int pole)
{
    const PoleHodnoty& p = kPole[static_cast<std::size_t>(pole)];
    const Real hodnota = p.hodnota(sim_);
    const char oddelovac[] = {DesetinnyOddelovac(sim_.Jazyk), '\0'};
    const std::string text = p.platnych == 0 ? std::to_string(static_cast<long long>(hodnota))
                                             : FormatHodnoty(hodnota, p.platnych, p.desetinnych, oddelovac, p.jednotka);
    pole_[static_cast<std::size_t>(pole)]->setText(QString::fromStdString(text));
}

void TformPOSOTO::ZobrazVentil(int ventil)
{
    const Ventil& v = kVentily[static_cast<std::size_t>(ventil)];
    const std::int8_t otevren = v.poloha(sim_) > 0 ? 1 : 0;
    std::int8_t& nakreslen = stav_.ventil[static_cast<std::size_t>(ventil)];
    if (nakreslen == otevren)
        return;
    nakreslen = otevren;
    obraz_->KresliVentil(v.x, v.y, v.vodorovne, otevren != 0);
    const int pul = kStranaVentilu / 2;
    ObnovObdelnik(QRect(v.x - pul, v.y - pul, kStranaVentilu, kStranaVentilu));
}

void TformPOSOTO::ZmenHladinu(Nadoba n, int cil, bool& zmena, int& predtim)
{
    predtim = obraz_->Radky(n);
    while (obraz_->Radky(n) < cil) {
        obraz_->PridejRadek(n);
        zmena = true;
    }
    while (obraz_->Radky(n) > cil) {
        obraz_->OdeberRadek(n);
        zmena = true;
    }
}

void TformPOSOTO::RefreshPrimary()
{
    bool zmenaPG = false, zmenaKO = false, zmenaTyci = false;
    int predtim = 0;
    // 1, 2. Steam-generator and pressurizer levels, one row at a time.
    ZmenHladinu(Nadoba::Parogenerator, Radku(sim_.hPG, 80 / 3.65L, 5, 75), zmenaPG, predtim);
    ZmenHladinu(Nadoba::Kompenzator, Radku(sim_.hKO, 120 / 12.0L, 5, 110), zmenaKO, predtim);

    // 3. Heaters lit from stage 2 on.
    const bool ohrev = sim_.StepEOKO.GetPosition() >= 2;
    if (ohrev != stav_.ohrevZapnut) {
        stav_.ohrevZapnut = ohrev;
        obraz_->KresliOhrev(ohrev);
        ObnovObdelnik(kOhrev);
    }

    // 4. Spray from stage 2 on; the flag also drives the animation.
    const bool sprej = sim_.StepSprch.GetPosition() >= 2;
    if (sprej != stav_.sprej) {
        stav_.sprej = sprej;
        obraz_->KresliVentil(kSprejX, kSprejY, true, sprej);
        obraz_->KresliSprchu(sprej);
        const int pul = kStranaVentilu / 2;
        ObnovObdelnik(QRect(kSprejX - pul, kSprejY - pul, kStranaVentilu, kStranaVentilu));
        ObnovObdelnik(kSprcha);
    }

    // 5. Control rods.
    for (int g = 0; g < kPocetTyci; ++g) {
        const int dno = DnoTyce(sim_.RegulatorR.GroupPosition(g + 1));
        if (dno != stav_.dnoTyci[static_cast<std::size_t>(g)]) {
            stav_.dnoTyci[static_cast<std::size_t>(g)] = dno;
            obraz_->KresliTyc(TSchemaObraz::kTycX[static_cast<std::size_t>(g)], dno);
            zmenaTyci = true;
        }
    }

    // 6. Cluster-group table.
    for (int g = 0; g < kPocetTyci; ++g)
        gridHRK_->SetPoloha(g, sim_.RegulatorR.GroupPosition(g + 1));
    gridHRK_->SetVybranyRadek(static_cast<int>(sim_.RegulatorR.GetWorkingGroup()) - 1);

    // 7. Value fields and the valves of the primary side.
    for (const Krok& k : kKrokyPrimarni) {
        if (k.pole >= 0)
            ZobrazPole(k.pole);
        if (k.ventil >= 0)
            ZobrazVentil(k.ventil);
    }

    // 8. Mode buttons of the primary side.
    ZobrazRezimyR();
    ZobrazPrepinace(true);

    // 9. The areas whose picture changed.
    if (zmenaPG)
        ObnovObdelnik(kParogenerator);
    if (zmenaKO)
        ObnovObdelnik(kKompenzator);
    if (zmenaTyci)
        ObnovObdelnik(kReaktor);
}

void TformPOSOTO::RefreshSecondary()
{
    bool zmenaNN = false, zmenaKond = false;
    int radkyNNPredtim = 0, predtim = 0;
    // 1, 2. Feedwater-tank and condenser levels.
    ZmenHladinu(Nadoba::NapajeciNadrz, Radku(sim_.hNN, 60 / 3.5L, 5, 55), zmenaNN, radkyNNPredtim);
    ZmenHladinu(Nadoba::Kondenzator, Radku(sim_.hKond, 80 / 1.6L, 5, 75), zmenaKond, predtim);

    // 3. Turbine mode buttons.
    ZobrazRezimyTG();

    // 4. Value fields and valves of the secondary side.
    for (const Krok& k : kKrokySekundarni) {
        if (k.pole >= 0)
            ZobrazPole(k.pole);
        if (k.ventil >= 0)
            ZobrazVentil(k.ventil);
    }

    // 5. A/R switches of the secondary side.
    ZobrazPrepinace(false);

    // 6. The areas whose picture changed. The feedwater tank's band covers
    // every row between the old and the new water line.
    if (zmenaNN) {
        const int radky = obraz_->Radky(Nadoba::NapajeciNadrz);
        const int dno = kNapajeciNadrz.bottom();
        ObnovObdelnik(QRect(QPoint(kNapajeciNadrz.left(), dno - 3 - std::max(radky, radkyNNPredtim)),
                            QPoint(kNapajeciNadrz.right(), dno + 3 - std::min(radky, radkyNNPredtim))));
    }
    if (zmenaKond)
        ObnovObdelnik(kKondenzator);
}

void TformPOSOTO::RefreshTurbineAndCooling()
{
    // 1. Thermometer of the ambient temperature (whole degrees).
    const Real tAtm = std::isfinite(sim_.TAtm) ? std::round(sim_.TAtm) : 0;
    const int teplomer = static_cast<int>(std::clamp<Real>(tAtm, -1000, 1000));
    if (teplomer != stav_.teplomer) {
        stav_.teplomer = teplomer;
        obraz_->KresliTeplomer(tAtm);
        ObnovObdelnik(kTeplomer);
    }

    // 2. Turbine and cooling values.
    for (const Krok& k : kKrokyTurbina1)
        ZobrazPole(k.pole);

    // 3. Breaker and the lines to the grid.
    if (sim_.GenVyp != stav_.vypinac) {
        stav_.vypinac = sim_.GenVyp;
        obraz_->KresliVypinac(stav_.vypinac);
        ObnovObdelnik(kElektro);
    }

    // 4. Cooling-tower spray: its drawing depends only on whether water flows.
    const bool sprcha = sim_.QCv > 0;
    if (sim_.QCv != stav_.prutokChlazeni) {
        stav_.prutokChlazeni = sim_.QCv;
        if (sprcha != stav_.sprchaVeze) {
            stav_.sprchaVeze = sprcha;
            obraz_->KresliChladiciVez(sprcha);
            ObnovObdelnik(kVez);
        }
    }

    // 5. Cooling pumps.
    ZobrazPole(Pole("lblnCHC"));
}

void TformPOSOTO::ZobrazRezimyR()
{
    const int rezim = sim_.RegulatorBloku.GetRezimR();
    for (int i = 0; i < static_cast<int>(rezimR_.size()); ++i)
        rezimR_[static_cast<std::size_t>(i)]->setChecked(i == rezim);
}

void TformPOSOTO::ZobrazRezimyTG()
{
    const int rezim = sim_.RegulatorBloku.GetRezimTG();
    if (rezim < 0 || rezim >= static_cast<int>(rezimTG_.size()))
        return; // one button always stays down
    rezimTG_[static_cast<std::size_t>(rezim)]->setChecked(true);
}

void TformPOSOTO::ZobrazPrepinace(bool primarni)
{
    const auto zobraz = [this](const auto& prepinace) {
        for (const Prepinac& p : prepinace)
            NastavPrepinac(static_cast<QAbstractButton*>(ovladace_[static_cast<std::size_t>(p.ovladac)]),
                           p.automat(sim_));
    };
    if (primarni)
        zobraz(kPrepinacePrimarni);
    else
        zobraz(kPrepinaceSekundarni);
}

void TformPOSOTO::NastavPrepinac(QAbstractButton* b, bool automat)
{
    b->setChecked(!automat);
    b->setText(automat ? QStringLiteral("A") : QStringLiteral("R"));
}

} // namespace jaderna
