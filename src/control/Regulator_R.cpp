// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/Regulator_R.h"

#include "control/Blok.h"
#include "plant/Konstanty.h"

namespace jaderna {

namespace {

// Increment threshold of the pressure mode; a positive increment means the
// steam pressure is below its set-point.
constexpr Real kPrahPID_R = 20000;

constexpr Real kBlokovaniVysunuti = 10; // s, no withdrawal after a limit-system action

} // namespace

// Groups 1..n are created in that order, all fully inserted within 0..350; n below 1 leaves no
// groups, and WorkingGroup is not changed.
void TRegulator_R::CreateGroups(int n)
{
    Groups.clear();
    for (int i = 1; i <= n; ++i) {
        SkupinaTyci g;
        g.Cislo = static_cast<std::uint8_t>(i);
        g.Min = 0;
        g.Max = 350;
        g.Poloha = 0;
        Groups.push_back(g);
    }
}

SkupinaTyci* TRegulator_R::Group(int number)
{
    for (auto& g : Groups)
        if (g.Cislo == number)
            return &g;
    return nullptr;
}

void TRegulator_R::SetGroupPosition(int number, std::int32_t position)
{
    if (SkupinaTyci* g = Group(number))
        g->Poloha = position;
}

// A missing group reads as 0, the same as fully inserted, so the insert loops that wait for 0 also
// end on it.
std::int32_t TRegulator_R::GroupPosition(int number) const
{
    for (const auto& g : Groups)
        if (g.Cislo == number)
            return g.Poloha;
    return 0;
}

void TRegulator_R::InitSetPoints(Real power, Real pressure, Real temperature, Real tempDeadBand)
{
    PowerSetPoint = power;
    PressureSetPoint = pressure;
    TempSetPoint = temperature;
    TempDeadBand = tempDeadBand;
    Pid.Reset();
}

void TRegulator_R::MoveOut(const Blok& b)
{
    // A limit-system action at 100 s blocks withdrawal until 110 s simulated time.
    if (b.CasSimulace < b.LimitSystem.CasPusobeni + kBlokovaniVysunuti)
        return;
    // Group 1 at 349 cannot go 2 more units (349 > 348), so group 2 moves even though group 1 is
    // not fully out.
    for (auto& g : Groups) {
        if (g.Poloha <= g.Max - kKrok) {
            g.Poloha += kKrok;
            WorkingGroup = g.Cislo;
            return;
        }
    }
}

bool TRegulator_R::MoveInOnce()
{
    // The walk runs backwards from the last group, the reverse of MoveOut's order.
    for (auto it = Groups.rbegin(); it != Groups.rend(); ++it) {
        SkupinaTyci& g = *it;
        if (g.Poloha >= g.Min + kKrok) {
            g.Poloha -= kKrok;
            // Once a group is fully in, the next one down the list is the one
            // that will move next.
            WorkingGroup = (g.Poloha > 0 || g.Cislo == 1) ? g.Cislo
                                                           : static_cast<std::uint8_t>(g.Cislo - 1);
            // E.g. group 3 moving from 2 to 0 makes group 2 the working group; group 1 reaching 0
            // stays working group 1.
            return true;
        }
    }
    return false;
}

void TRegulator_R::MoveIn()
{
    MoveInOnce();
}

bool TRegulator_R::InsertWorkingGroupOnce()
{
    // The group is fixed at entry, while each pass moves whichever group MoveInOnce picks: with
    // groups at 350, 100 and 4 and working group 2, group 3 goes to 0 first, then group 2 goes in.
    const std::uint8_t g = WorkingGroup;
    bool pohyb = false;
    bool posunuto = false;
    do {
        posunuto = MoveInOnce();
        pohyb = pohyb || posunuto;
    } while (posunuto && GroupPosition(g) != 0);
    return pohyb;
}

void TRegulator_R::InsertWorkingGroup()
{
    InsertWorkingGroupOnce();
}

void TRegulator_R::InsertAll()
{
    bool posunuto = false;
    // Each pass drives one working group in, and the next pass takes the following group named by
    // MoveInOnce.
    do {
        posunuto = InsertWorkingGroupOnce();
    } while (posunuto && GroupPosition(1) != 0);
}

void TRegulator_R::ManualOut(const Blok& b)
{
    // Manual moves act only in reactor manual mode, and withdrawal still waits out the 10 s block.
    if (b.RegulatorBloku.GetRezimR() == TRegulatorBloku::RucniR)
        MoveOut(b);
}

void TRegulator_R::ManualIn(const Blok& b)
{
    if (b.RegulatorBloku.GetRezimR() == TRegulatorBloku::RucniR)
        MoveIn();
}

void TRegulator_R::RegulatePower(const Blok& b, Real x)
{
    if (b.RegulatorBloku.GetRezimR() != TRegulatorBloku::VykonR)
        return;
    // With set-point 1000 it inserts above 1010 and withdraws below 990, the latter only while the
    // plant's PRe, not `x`, is below PReHCC.
    if (x > 1.01L * PowerSetPoint)
        MoveIn();
    else if (x < 0.99L * PowerSetPoint && b.PRe < b.PReHCC)
        MoveOut(b);
}

void TRegulator_R::RegulatePressure(const Blok& b, Real x)
{
    if (b.RegulatorBloku.GetRezimR() != TRegulatorBloku::TlakR)
        return;
    const Real delta = Pid.Step(PressureSetPoint - x);
    if (delta > kPrahPID_R)
        MoveOut(b); // steam pressure too low: more power
    else if (delta < -kPrahPID_R)
        MoveIn();   // steam pressure too high: less power
}

void TRegulator_R::RegulateTemperature(const Blok& b, Real x)
{
    if (b.RegulatorBloku.GetRezimR() != TRegulatorBloku::TeplotaR)
        return;
    // With set-point 290 and band 0.5 it inserts above 290.5 only while the temperature rises, and
    // withdraws below 289.5 only while it falls and power is under kPNom.
    if (x > TempSetPoint + TempDeadBand && b.dTCRe > 0)
        MoveIn();
    else if (x < TempSetPoint - TempDeadBand && b.PRe < kPNom && b.dTCRe < 0)
        MoveOut(b);
}

} // namespace jaderna
