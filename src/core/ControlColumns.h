// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/Promenne.h"

#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace jaderna {

struct Blok;

// What a group of like control columns holds, for the batch runner's help and
// the README: its meaning and units as one line of plain text, and for a group
// of several objects with the same fields (the valves) the word that stands
// for the object in their names ("valve": <valve>.Position).
struct ControlColumnGroup {
    std::string_view meaning;
    std::string_view object = {};
};

// The state of the unit's control objects by name, for the batch runner's CSV
// columns: "<object>.<field>" after the object's own names. Valve positions in
// per cent, rod groups in position units (0 fully inserted, 350 withdrawn),
// stages, pump counts and mode numbers as they are kept, set-points in SI
// units (W, Pa, °C), times in s, booleans as 0 and 1.
struct ControlColumn {
    std::string_view name;
    long double (*value)(const Blok&);
    const ControlColumnGroup* group; // the same for a run of like columns

    long double Value(const Blok& b) const { return value(b); }
};

// Every control column, grouped by object in the order the unit holds them.
std::span<const ControlColumn> ControlColumns();

// A group of control columns: a run of ControlColumns() of one group.
struct GroupedColumns {
    const ControlColumnGroup* group;
    std::span<const ControlColumn> columns;
};

// The groups of control columns in the order of the columns.
std::vector<GroupedColumns> ControlColumnGroups();

// How GroupNames writes names: plain for a terminal, or as Markdown code.
enum class NameStyle { Plain, Markdown };

// The names of a group's columns in short: a numbered or lettered run as its
// first and last name ("RegulatorR.Group1 .. .Group5"), the same fields of
// several objects through the group's object word ("<valve>.Position,
// <valve>.Auto for RegQNN, RegPSA"), the fields of one object after its name
// once ("StepEOKO.Position, .Auto"; Markdown writes each name in full),
// anything else name by name.
std::string GroupNames(const GroupedColumns& g, NameStyle style);

// The control column of the given name, or nullptr.
const ControlColumn* FindControlColumn(std::string_view name);

// One column of a table of the unit: a plant variable or a control object's
// state, so that a list of columns may mix both.
class Column {
public:
    Column(const Promenna& p) : source_(&p) {}
    Column(const ControlColumn& s) : source_(&s) {}

    std::string_view Name() const;
    long double Value(const Blok& b) const;

    friend bool operator==(const Column&, const Column&) = default;

private:
    std::variant<const Promenna*, const ControlColumn*> source_;
};

// The full set: every plant variable in its order, then every control column.
std::vector<Column> AllColumns();

// The plant variable or control column of the given name (names are
// case-sensitive); nothing when there is none.
std::optional<Column> FindColumn(std::string_view name);

// A column whose name differs from `name` only in letter case, for the hint
// of an error message; nothing when there is none.
std::optional<Column> SimilarColumn(std::string_view name);

} // namespace jaderna
