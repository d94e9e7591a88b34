// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/ControlColumns.h"

#include "control/Blok.h"

#include <algorithm>
#include <cctype>

namespace jaderna {

namespace {

long double Bit(bool b) { return b ? 1.0L : 0.0L; }

// The valve regulators under their names in the unit.
using Valve = const TRegulator& (*)(const Blok&);
const TRegulator& RegDoplnPO(const Blok& b) { return b.RegDoplnPO; }
const TRegulator& RegOdpustPO(const Blok& b) { return b.RegOdpustPO; }
const TRegulator& RegQNN(const Blok& b) { return b.RegQNN; }
const TRegulator& RegQKond(const Blok& b) { return b.RegQKond; }
const TRegulator& RegDoplnSO(const Blok& b) { return b.RegDoplnSO; }
const TRegulator& RegOdpustSO(const Blok& b) { return b.RegOdpustSO; }
const TRegulator& RegCB0(const Blok& b) { return b.RegCB0; }
const TRegulator& RegCB15(const Blok& b) { return b.RegCB15; }
const TRegulator& RegVykonTG(const Blok& b) { return b.RegVykonTG; }
const TRegulator& RegNTO(const Blok& b) { return b.RegNTO; }
const TRegulator& RegVTO(const Blok& b) { return b.RegVTO; }
const TRegulator& RegTUV(const Blok& b) { return b.RegTUV; }
const TRegulator& RegPSA(const Blok& b) { return b.RegPSA; }
const TRegulator& RegPSK(const Blok& b) { return b.RegPSK; }
const TRegulator& RegTlakTG(const Blok& b) { return b.RegTlakTG; }

template <Valve V>
long double Position(const Blok& b) // %
{
    return V(b).GetPosition();
}
template <Valve V>
long double Auto(const Blok& b)
{
    return Bit(V(b).IsAuto());
}

template <int Number>
long double Group(const Blok& b) // 0 fully inserted .. 350 fully withdrawn
{
    return b.RegulatorR.GroupPosition(Number);
}

template <TStepControl Situation::*S>
long double Stage(const Blok& b)
{
    return (b.*S).GetPosition();
}
template <TStepControl Situation::*S>
long double StageAuto(const Blok& b)
{
    return Bit((b.*S).IsAuto());
}

// Pumps counted as on: running or starting up.
template <TCerpadla Situation::*C>
long double Running(const Blok& b)
{
    return (b.*C).PocetBezicich();
}

template <int LevelIndex>
long double Level(const Blok& b)
{
    return Bit(b.LimitSystem.Pusobi[LevelIndex]);
}

const ControlColumn kColumns[] = {
    {"RegulatorBloku.RezimR", [](const Blok& b) -> long double { return b.RegulatorBloku.GetRezimR(); }},
    {"RegulatorBloku.RezimTG", [](const Blok& b) -> long double { return b.RegulatorBloku.GetRezimTG(); }},

    {"RegulatorR.Group1", Group<1>},
    {"RegulatorR.Group2", Group<2>},
    {"RegulatorR.Group3", Group<3>},
    {"RegulatorR.Group4", Group<4>},
    {"RegulatorR.Group5", Group<5>},
    {"RegulatorR.WorkingGroup", [](const Blok& b) -> long double { return b.RegulatorR.GetWorkingGroup(); }},
    {"RegulatorR.PowerSetPoint", [](const Blok& b) -> long double { return b.RegulatorR.PowerSetPoint; }},
    {"RegulatorR.PressureSetPoint", [](const Blok& b) -> long double { return b.RegulatorR.PressureSetPoint; }},
    {"RegulatorR.TempSetPoint", [](const Blok& b) -> long double { return b.RegulatorR.TempSetPoint; }},

    {"RegDoplnPO.Position", Position<RegDoplnPO>},
    {"RegDoplnPO.Auto", Auto<RegDoplnPO>},
    {"RegOdpustPO.Position", Position<RegOdpustPO>},
    {"RegOdpustPO.Auto", Auto<RegOdpustPO>},
    {"RegQNN.Position", Position<RegQNN>},
    {"RegQNN.Auto", Auto<RegQNN>},
    {"RegQKond.Position", Position<RegQKond>},
    {"RegQKond.Auto", Auto<RegQKond>},
    {"RegDoplnSO.Position", Position<RegDoplnSO>},
    {"RegDoplnSO.Auto", Auto<RegDoplnSO>},
    {"RegOdpustSO.Position", Position<RegOdpustSO>},
    {"RegOdpustSO.Auto", Auto<RegOdpustSO>},
    {"RegCB0.Position", Position<RegCB0>},
    {"RegCB0.Auto", Auto<RegCB0>},
    {"RegCB15.Position", Position<RegCB15>},
    {"RegCB15.Auto", Auto<RegCB15>},
    {"RegVykonTG.Position", Position<RegVykonTG>},
    {"RegVykonTG.Auto", Auto<RegVykonTG>},
    {"RegNTO.Position", Position<RegNTO>},
    {"RegNTO.Auto", Auto<RegNTO>},
    {"RegVTO.Position", Position<RegVTO>},
    {"RegVTO.Auto", Auto<RegVTO>},
    {"RegTUV.Position", Position<RegTUV>},
    {"RegTUV.Auto", Auto<RegTUV>},
    {"RegPSA.Position", Position<RegPSA>},
    {"RegPSA.Auto", Auto<RegPSA>},
    {"RegPSK.Position", Position<RegPSK>},
    {"RegPSK.Auto", Auto<RegPSK>},
    {"RegTlakTG.Position", Position<RegTlakTG>},
    {"RegTlakTG.Auto", Auto<RegTlakTG>},

    {"StepSprch.Position", Stage<&Situation::StepSprch>},
    {"StepSprch.Auto", StageAuto<&Situation::StepSprch>},
    {"StepEOKO.Position", Stage<&Situation::StepEOKO>},
    {"StepEOKO.Auto", StageAuto<&Situation::StepEOKO>},

    {"CerpadlaHCC.Running", Running<&Situation::CerpadlaHCC>},
    {"CerpadlaNC.Running", Running<&Situation::CerpadlaNC>},
    {"CerpadlaKC.Running", Running<&Situation::CerpadlaKC>},
    {"CerpadlaCHC.Running", Running<&Situation::CerpadlaCHC>},

    {"LimitSystem.A", Level<TLimitSystem::A>},
    {"LimitSystem.B", Level<TLimitSystem::B>},
    {"LimitSystem.C", Level<TLimitSystem::C>},
    {"LimitSystem.D", Level<TLimitSystem::D>},
    // s, the last action of any level (-999 when none since the run start)
    {"LimitSystem.CasPusobeni", [](const Blok& b) -> long double { return b.LimitSystem.CasPusobeni; }},

    {"OchranyTG.Pusobi", [](const Blok& b) { return Bit(b.OchranyTG.Pusobi); }},
};

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

} // namespace

std::span<const ControlColumn> ControlColumns()
{
    return kColumns;
}

const ControlColumn* FindControlColumn(std::string_view name)
{
    const auto it = std::ranges::find(kColumns, name, &ControlColumn::name);
    return it == std::end(kColumns) ? nullptr : &*it;
}

std::string_view Column::Name() const
{
    return std::visit([](auto p) { return p->name; }, source_);
}

long double Column::Value(const Blok& b) const
{
    return std::visit([&](auto p) { return p->Value(b); }, source_);
}

std::vector<Column> AllColumns()
{
    std::vector<Column> columns;
    for (const Promenna& p : PromenneStavu())
        columns.emplace_back(p);
    for (const ControlColumn& s : ControlColumns())
        columns.emplace_back(s);
    return columns;
}

std::optional<Column> FindColumn(std::string_view name)
{
    if (const Promenna* p = NajdiPromennou(name))
        return Column(*p);
    if (const ControlColumn* s = FindControlColumn(name))
        return Column(*s);
    return std::nullopt;
}

std::optional<Column> SimilarColumn(std::string_view name)
{
    for (const Column& s : AllColumns())
        if (EqualIgnoringCase(s.Name(), name))
            return s;
    return std::nullopt;
}

} // namespace jaderna
