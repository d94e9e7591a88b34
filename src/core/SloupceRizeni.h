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
struct SloupecRizeni {
    std::string_view name;
    long double (*hodnota)(const Blok&);

    long double Hodnota(const Blok& b) const { return hodnota(b); }
};

// Every control column, grouped by object in the order the unit holds them.
std::span<const SloupecRizeni> SloupceRizeni();

// The control column of the given name, or nullptr.
const SloupecRizeni* NajdiSloupecRizeni(std::string_view name);

// One column of a table of the unit: a plant variable or a control object's
// state, so that a list of columns may mix both.
class Sloupec {
public:
    Sloupec(const Promenna& p) : zdroj_(&p) {}
    Sloupec(const SloupecRizeni& s) : zdroj_(&s) {}

    std::string_view Name() const;
    long double Hodnota(const Blok& b) const;

    friend bool operator==(const Sloupec&, const Sloupec&) = default;

private:
    std::variant<const Promenna*, const SloupecRizeni*> zdroj_;
};

// The full set: every plant variable in its order, then every control column.
std::vector<Sloupec> VsechnySloupce();

// The plant variable or control column of the given name (names are
// case-sensitive); nothing when there is none.
std::optional<Sloupec> NajdiSloupec(std::string_view name);

// A column whose name differs from `name` only in letter case, for the hint
// of an error message; nothing when there is none.
std::optional<Sloupec> PodobnySloupec(std::string_view name);

} // namespace jaderna
