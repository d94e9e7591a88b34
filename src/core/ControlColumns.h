// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/Promenne.h"

#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace jaderna {

struct Blok;

// The state of the unit's control objects by name, for the batch runner's CSV
// columns: "<object>.<field>" after the object's own names. Valve positions in
// per cent, rod groups in position units (0 fully inserted, 350 withdrawn),
// stages, pump counts and mode numbers as they are kept, set-points in SI
// units (W, Pa, °C), times in s, booleans as 0 and 1.
struct ControlColumn {
    std::string_view name;
    long double (*value)(const Blok&);

    long double Value(const Blok& b) const { return value(b); }
};

// Every control column, grouped by object in the order the unit holds them.
std::span<const ControlColumn> ControlColumns();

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
