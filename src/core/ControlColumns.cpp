// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/ControlColumns.h"

#include "control/Blok.h"

#include <algorithm>
#include <cctype>

namespace jaderna {

namespace {

// Turns a flag into 1 or 0, so that every column yields a long double.
long double Bit(bool b) { return b ? 1.0L : 0.0L; }

// The valve regulators under their names in the unit.
using Valve = const TRegulator& (*)(const Blok&);
// Each accessor returns the named regulator of the unit. Their addresses are used as template
// arguments, so each column below is a plain function pointer that captures nothing.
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

// Reads the valve's opening in per cent through the accessor V.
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

// GroupPosition gives 0 for a group number the regulator does not have, so such a column reads as
// fully inserted.
template <int Number>
long double Group(const Blok& b) // 0 fully inserted .. 350 fully withdrawn
{
    return b.RegulatorR.GroupPosition(Number);
}

// S is a member of Situation, applied to the unit through b.*S, so one template serves both stage
// switches.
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

// LevelIndex indexes the limit system's Pusobi flags, so the column is 1 while that level acts.
template <int LevelIndex>
long double Level(const Blok& b)
{
    return Bit(b.LimitSystem.Pusobi[LevelIndex]);
}

// What each group of columns holds (one line of plain text each).
constexpr ControlColumnGroup kModes{"regulation modes: reactor 0 manual, 1 power, 2 steam pressure, "
                                    "3 mean temperature; turbine 0 manual, 1 power, 2 pressure"};
constexpr ControlColumnGroup kRods{"control-rod group positions, 0 fully inserted to 350 fully withdrawn "
                                   "(2 per move)"};
constexpr ControlColumnGroup kWorkingGroup{"the rod group that moved last (1 to 5)"};
constexpr ControlColumnGroup kSetPoints{"the reactor regulator's set-points: W, Pa, °C"};
// The second argument, "valve", is the word GroupNames shows as the placeholder "<valve>." when it
// names this group compactly.
constexpr ControlColumnGroup kValves{"valve opening in per cent, and automatic (1) or manual (0); the "
                                     "manual-only valves always show Auto 0",
                                     "valve"};
constexpr ControlColumnGroup kSpray{"pressurizer spray stage 1 to 3, and automatic (1) or manual (0)"};
constexpr ControlColumnGroup kHeaters{"pressurizer heater stage 1 to 5, and automatic (1) or manual (0)"};
constexpr ControlColumnGroup kPumps{"pumps on (running or starting up) of the main circulation, "
                                    "feedwater, condensate and cooling groups"};
constexpr ControlColumnGroup kLimitLevels{"a limit-system level acts in this control step"};
constexpr ControlColumnGroup kLimitTime{"s, the limit system's last action (-999 when none since the run "
                                        "start; rod withdrawal is blocked for 10 s after it)"};
constexpr ControlColumnGroup kProtection{"a turbogenerator protection acts"};

// ControlColumnGroups merges only adjacent entries with the same group address, so a group's
// columns must stay together. GroupNames also expects them object by object, with the fields in
// the same order for each object.
const ControlColumn kColumns[] = {
    {"RegulatorBloku.RezimR", [](const Blok& b) -> long double { return b.RegulatorBloku.GetRezimR(); },
     &kModes},
    {"RegulatorBloku.RezimTG", [](const Blok& b) -> long double { return b.RegulatorBloku.GetRezimTG(); },
     &kModes},

    {"RegulatorR.Group1", Group<1>, &kRods},
    {"RegulatorR.Group2", Group<2>, &kRods},
    {"RegulatorR.Group3", Group<3>, &kRods},
    {"RegulatorR.Group4", Group<4>, &kRods},
    {"RegulatorR.Group5", Group<5>, &kRods},
    {"RegulatorR.WorkingGroup", [](const Blok& b) -> long double { return b.RegulatorR.GetWorkingGroup(); },
     &kWorkingGroup},
    {"RegulatorR.PowerSetPoint", [](const Blok& b) -> long double { return b.RegulatorR.PowerSetPoint; },
     &kSetPoints},
    {"RegulatorR.PressureSetPoint", [](const Blok& b) -> long double { return b.RegulatorR.PressureSetPoint; },
     &kSetPoints},
    {"RegulatorR.TempSetPoint", [](const Blok& b) -> long double { return b.RegulatorR.TempSetPoint; },
     &kSetPoints},

    {"RegDoplnPO.Position", Position<RegDoplnPO>, &kValves},
    {"RegDoplnPO.Auto", Auto<RegDoplnPO>, &kValves},
    {"RegOdpustPO.Position", Position<RegOdpustPO>, &kValves},
    {"RegOdpustPO.Auto", Auto<RegOdpustPO>, &kValves},
    {"RegQNN.Position", Position<RegQNN>, &kValves},
    {"RegQNN.Auto", Auto<RegQNN>, &kValves},
    {"RegQKond.Position", Position<RegQKond>, &kValves},
    {"RegQKond.Auto", Auto<RegQKond>, &kValves},
    {"RegDoplnSO.Position", Position<RegDoplnSO>, &kValves},
    {"RegDoplnSO.Auto", Auto<RegDoplnSO>, &kValves},
    {"RegOdpustSO.Position", Position<RegOdpustSO>, &kValves},
    {"RegOdpustSO.Auto", Auto<RegOdpustSO>, &kValves},
    {"RegCB0.Position", Position<RegCB0>, &kValves},
    {"RegCB0.Auto", Auto<RegCB0>, &kValves},
    {"RegCB15.Position", Position<RegCB15>, &kValves},
    {"RegCB15.Auto", Auto<RegCB15>, &kValves},
    {"RegVykonTG.Position", Position<RegVykonTG>, &kValves},
    {"RegVykonTG.Auto", Auto<RegVykonTG>, &kValves},
    {"RegNTO.Position", Position<RegNTO>, &kValves},
    {"RegNTO.Auto", Auto<RegNTO>, &kValves},
    {"RegVTO.Position", Position<RegVTO>, &kValves},
    {"RegVTO.Auto", Auto<RegVTO>, &kValves},
    {"RegTUV.Position", Position<RegTUV>, &kValves},
    {"RegTUV.Auto", Auto<RegTUV>, &kValves},
    {"RegPSA.Position", Position<RegPSA>, &kValves},
    {"RegPSA.Auto", Auto<RegPSA>, &kValves},
    {"RegPSK.Position", Position<RegPSK>, &kValves},
    {"RegPSK.Auto", Auto<RegPSK>, &kValves},
    {"RegTlakTG.Position", Position<RegTlakTG>, &kValves},
    {"RegTlakTG.Auto", Auto<RegTlakTG>, &kValves},

    {"StepSprch.Position", Stage<&Situation::StepSprch>, &kSpray},
    {"StepSprch.Auto", StageAuto<&Situation::StepSprch>, &kSpray},
    {"StepEOKO.Position", Stage<&Situation::StepEOKO>, &kHeaters},
    {"StepEOKO.Auto", StageAuto<&Situation::StepEOKO>, &kHeaters},

    {"CerpadlaHCC.Running", Running<&Situation::CerpadlaHCC>, &kPumps},
    {"CerpadlaNC.Running", Running<&Situation::CerpadlaNC>, &kPumps},
    {"CerpadlaKC.Running", Running<&Situation::CerpadlaKC>, &kPumps},
    {"CerpadlaCHC.Running", Running<&Situation::CerpadlaCHC>, &kPumps},

    {"LimitSystem.A", Level<TLimitSystem::A>, &kLimitLevels},
    {"LimitSystem.B", Level<TLimitSystem::B>, &kLimitLevels},
    {"LimitSystem.C", Level<TLimitSystem::C>, &kLimitLevels},
    {"LimitSystem.D", Level<TLimitSystem::D>, &kLimitLevels},
    {"LimitSystem.CasPusobeni", [](const Blok& b) -> long double { return b.LimitSystem.CasPusobeni; },
     &kLimitTime},

    {"OchranyTG.Pusobi", [](const Blok& b) { return Bit(b.OchranyTG.Pusobi); }, &kProtection},
};

// Compares byte by byte, so strings of different length never match. Each char goes through
// unsigned char before std::tolower, because a negative char value is not a valid argument to it.
bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

} // namespace

// Returns a view over the static table, valid for the whole program.
std::span<const ControlColumn> ControlColumns()
{
    return kColumns;
}

// Finds an exact, case-sensitive match and returns nullptr when there is none.
const ControlColumn* FindControlColumn(std::string_view name)
{
    const auto it = std::ranges::find(kColumns, name, &ControlColumn::name);
    return it == std::end(kColumns) ? nullptr : &*it;
}

// Cuts the table into runs of adjacent columns that share a group pointer. RezimR and RezimTG
// (both kModes) become one group of two, and Group1..Group5 become one group of five. A group
// address that appeared again after a different one would start a separate entry.
std::vector<GroupedColumns> ControlColumnGroups()
{
    std::vector<GroupedColumns> groups;
    const std::span<const ControlColumn> all = kColumns;
    // i is not advanced by the loop header; it jumps to the end of the run just found.
    for (std::size_t i = 0; i < all.size();) {
        std::size_t end = i + 1;
        while (end < all.size() && all[end].group == all[i].group)
            ++end;
        groups.push_back({all[i].group, all.subspan(i, end - i)});
        i = end;
    }
    return groups;
}

namespace {

// Both parts view the column name, so they stay valid only as long as that string does. The
// table's names are literals.
struct ObjectField {
    std::string_view object;
    std::string_view field;
};

// Splits at the first dot: "LimitSystem.CasPusobeni" gives "LimitSystem" and "CasPusobeni". A name
// without a dot is all object with an empty field.
ObjectField Split(std::string_view name)
{
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

// Fields that differ only in their last character, counting up by one from
// the first: Group1, Group2, Group3 or A, B, C, D.
bool IsRun(const std::vector<std::string_view>& fields)
{
    // Two fields never count as a run, so a pair like Position, Auto is listed instead.
    if (fields.size() < 3)
        return false;
    const std::string_view first = fields.front();
    // Each field must equal the first except for the last character, which rises by i. For
    // Group1..Group5, i = 4 needs '1' + 4, that is '5'. An empty first field ends the check before
    // the size - 1 substrings are taken.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view f = fields[i];
        if (first.empty() || f.size() != first.size() ||
            f.substr(0, f.size() - 1) != first.substr(0, first.size() - 1) ||
            f.back() != static_cast<char>(first.back() + i))
            return false;
    }
    return true;
}

// Joins the texts with ", "; an empty list gives an empty string.
template <class T, class F>
std::string Joined(const std::vector<T>& items, F text)
{
    std::string s;
    for (const T& item : items) {
        if (!s.empty())
            s += ", ";
        s += text(item);
    }
    return s;
}

// Keeps items in the order they first appear; duplicates are dropped.
void AddOnce(std::vector<std::string_view>& list, std::string_view item)
{
    if (std::ranges::find(list, item) == list.end())
        list.push_back(item);
}

} // namespace

// Builds a short label for a group's column names, in plain text or markdown with each name in
// backticks. It picks the first form that fits the group's shape.
std::string GroupNames(const GroupedColumns& g, NameStyle style)
{
    const bool markdown = style == NameStyle::Markdown;
    auto code = [&](std::string_view text) {
        return markdown ? "`" + std::string(text) + "`" : std::string(text);
    };

    // The objects and fields in their order; is the group every field of
    // every object, object by object?
    std::vector<std::string_view> objects;
    std::vector<std::string_view> fields;
    std::vector<std::string_view> names;
    for (const ControlColumn& c : g.columns) {
        AddOnce(objects, Split(c.name).object);
        AddOnce(fields, Split(c.name).field);
        names.push_back(c.name);
    }
    // The group is complete only if it has objects × fields names, each at the object i / fields
    // and field i % fields. For 15 valves × 2 fields that is 30 names, and names[3] must be
    // RegOdpustPO.Auto (object 1, field 1).
    bool everyField = names.size() == objects.size() * fields.size();
    for (std::size_t i = 0; everyField && i < names.size(); ++i) {
        const ObjectField of = Split(names[i]);
        everyField = of.object == objects[i / fields.size()] && of.field == fields[i % fields.size()];
    }

    // A group without an object word cannot use the placeholder form.
    const std::string word = g.group ? std::string(g.group->object) : std::string();
    // Several objects sharing several fields: the valves give "<valve>.Position, <valve>.Auto for
    // RegDoplnPO, RegOdpustPO, …".
    if (everyField && objects.size() > 1 && fields.size() > 1 && !word.empty()) {
        const std::string placeholder = "<" + word + ">.";
        return Joined(fields, [&](std::string_view f) { return code(placeholder + std::string(f)); }) +
               " for " + Joined(objects, code);
    }
    // One object whose fields form a run: the rod groups give "RegulatorR.Group1 .. .Group5" in
    // plain text, or "`RegulatorR.Group1` … `RegulatorR.Group5`" in markdown. The limit levels
    // give "LimitSystem.A .. .D".
    if (everyField && objects.size() == 1 && IsRun(fields)) {
        const std::string last = markdown ? code(names.back()) : "." + std::string(fields.back());
        return code(names.front()) + (markdown ? " … " : " .. ") + last;
    }
    // One object, plain text only: the set-points give "RegulatorR.PowerSetPoint,
    // .PressureSetPoint, .TempSetPoint".
    if (everyField && objects.size() == 1 && !markdown) {
        std::string text(names.front());
        for (std::size_t i = 1; i < fields.size(); ++i)
            text += ", ." + std::string(fields[i]);
        return text;
    }
    // Everything else is listed in full. This covers the pumps (four objects with one field each)
    // and every one-object group in markdown.
    return Joined(names, code);
}

// The column holds a pointer to either a state variable or a control column; both expose name, so
// one generic lambda serves both.
std::string_view Column::Name() const
{
    return std::visit([](auto p) { return p->name; }, source_);
}

// Forwards the unit to whichever source the column holds.
long double Column::Value(const Blok& b) const
{
    return std::visit([&](auto p) { return p->Value(b); }, source_);
}

// State variables come first, then the control columns. SimilarColumn relies on this order, so a
// state variable wins a case-insensitive tie.
std::vector<Column> AllColumns()
{
    std::vector<Column> columns;
    for (const Promenna& p : PromenneStavu())
        columns.emplace_back(p);
    for (const ControlColumn& s : ControlColumns())
        columns.emplace_back(s);
    return columns;
}

// Finds an exact match, looking among the state variables first, and returns nullopt when neither
// list has the name.
std::optional<Column> FindColumn(std::string_view name)
{
    if (const Promenna* p = NajdiPromennou(name))
        return Column(*p);
    if (const ControlColumn* s = FindControlColumn(name))
        return Column(*s);
    return std::nullopt;
}

// Rebuilds the full list on each call and returns its first case-insensitive match.
// "regulatorr.group1" finds RegulatorR.Group1 unless a state variable matches earlier.
std::optional<Column> SimilarColumn(std::string_view name)
{
    for (const Column& s : AllColumns())
        if (EqualIgnoringCase(s.Name(), name))
            return s;
    return std::nullopt;
}

} // namespace jaderna
