#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
"""Prints the cells of the two steam-expansion tables used by HExpanze as C++
rows, as they stand in src/plant/ParaVoda.cpp; a test compares the two.

Each row starts with its pressure in Pa (an exact integer, so that a pressure
on the grid finds its own row). Each cell holds the specific entropy
(kJ/(kg K)) and the specific enthalpy (kJ/kg) at the row's pressure and the
column's temperature, from IAPWS-IF97 (python3-iapws): compressed water below
the row's saturation temperature, superheated steam above it; a cell exactly
at saturation takes the saturated liquid. Values are rounded to four
significant digits, but never finer than the customary steam-table resolution
of 0.0001 kJ/(kg K) and 0.1 kJ/kg (the water cells near 0 degC would otherwise
carry digits far below the accuracy of the table).

Two reference rows (0.01 MPa and 0.1 MPa) are part of the plant's data set
and are emitted as given; their differences from IAPWS-IF97 are listed on
standard error.

Usage: /usr/bin/python3 tools/gen_expansion_table.py > rows.txt
       /usr/bin/python3 tools/gen_expansion_table.py --check src/plant/ParaVoda.cpp
The second form (a test) prints the rows again and compares them with the two
tables in the source: status 0 when both hold exactly these rows, 1 with the
first difference otherwise, 77 when python3-iapws is missing.
"""

import contextlib
import io
import re
import sys

try:
    from iapws import IAPWS97
except ImportError:
    print("python3-iapws is missing (apt-get install python3-iapws)", file=sys.stderr)
    sys.exit(77)

LOW_PRESSURES = [0.001, 0.004, 0.005, 0.006, 0.007, 0.008, 0.009, 0.01, 0.012,
                 0.014, 0.016, 0.018, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08,
                 0.09]
LOW_TEMPERATURES = list(range(0, 201, 10))

HIGH_PRESSURES = [0.1, 0.12, 0.13, 0.14, 0.15, 0.16, 0.18, 0.2, 0.25, 0.3,
                  0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0]
HIGH_TEMPERATURES = [0, 20, 40, 50, 60, 80, 100, 120, 140, 150, 160, 180, 200]

# Reference rows, kept as given: (entropies, enthalpies) by column.
REFERENCE = {
    0.01: ([0, 0.1511, 0.2964, 0.4363, 0.5715, 8.17, 8.227, 8.283, 8.337,
            8.39, 8.442, 8.493, 8.542, 8.589, 8.636, 8.682, 8.727, 8.771,
            8.814, 8.856, 8.897],
           [0, 41.9, 83.7, 125.6, 167.5, 2592, 2611, 2630, 2649, 2669, 2688,
            2707, 2726, 2745, 2764, 2783, 2802, 2822, 2841, 2860, 2879]),
    0.1: ([0, 0.2964, 0.5715, 0.7031, 0.8307, 1.0748, 7.361, 7.465, 7.562,
           7.608, 7.654, 7.743, 7.828],
          [0.1, 83.9, 167.5, 209.3, 251.1, 334.9, 2676, 2717, 2757, 2776,
           2796, 2835, 2875]),
}

ENTROPY_DECIMALS = 4   # kJ/(kg K)
ENTHALPY_DECIMALS = 1  # kJ/kg
CELLS_PER_LINE = 4


def rounded(value, decimals):
    """Four significant digits, no finer than `decimals` places."""
    value = float(f"{value:.4g}")
    value = float(f"{value:.{decimals}f}")
    return 0.0 if value == 0 else value  # no negative zero


def literal(value):
    """A C++ literal of a Real: integers plain, decimals with the L suffix."""
    if value == int(value):
        return str(int(value))
    return repr(value) + "L"


def cell(p_mpa, t_c):
    """(entropy, enthalpy) of water or steam at p_mpa, t_c, unrounded."""
    t_sat = IAPWS97(P=p_mpa, x=0).T
    t_k = 273.15 + t_c
    if t_k == t_sat:
        state = IAPWS97(P=p_mpa, x=0)
    else:
        state = IAPWS97(P=p_mpa, T=t_k)
        expected_region = 1 if t_k < t_sat else 2
        if state.region != expected_region:
            sys.exit(f"unexpected region {state.region} at {p_mpa} MPa, {t_c} \u00b0C")
    return state.s, state.h


def row_cells(p_mpa, temperatures):
    computed = [(rounded(s, ENTROPY_DECIMALS), rounded(h, ENTHALPY_DECIMALS))
                for s, h in (cell(p_mpa, t) for t in temperatures)]
    if p_mpa not in REFERENCE:
        return computed
    ref_s, ref_h = REFERENCE[p_mpa]
    for t, (s, h), rs, rh in zip(temperatures, computed, ref_s, ref_h):
        if s != rs or h != rh:
            print(f"{p_mpa} MPa, {t} \u00b0C: kept s={rs} h={rh}, "
                  f"IAPWS-IF97 gives s={s:g} h={h:g}", file=sys.stderr)
    return list(zip(ref_s, ref_h))


def print_table(name, pressures, temperatures):
    print(f"// {name}: columns {', '.join(map(str, temperatures))} \u00b0C")
    for p in pressures:
        t_sat = IAPWS97(P=p, x=0).T - 273.15
        cells = [f"{{{literal(s)}, {literal(h)}}}" for s, h in row_cells(p, temperatures)]
        lines = [", ".join(cells[i:i + CELLS_PER_LINE])
                 for i in range(0, len(cells), CELLS_PER_LINE)]
        print(f"        // {p} MPa, saturation {t_sat:.2f} \u00b0C")
        print(f"        {{{round(p * 1e6)}, {{{{")
        print(",\n".join("            " + line for line in lines))
        print("        }}},")


def rows(name, pressures, temperatures):
    """The lines print_table prints for one table, without its heading."""
    out = io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
        print_table(name, pressures, temperatures)
    return out.getvalue().splitlines()[1:]


def rows_in_source(text, table):
    """The row lines of `table` (kNizkyTlak, kVysokyTlak) in the source."""
    match = re.search(r"constexpr Tabulka<\d+, \d+> " + table + r"\{\n.*?\n    \{\{\n(.*?)\n    \}\},\n\};",
                      text, re.S)
    return match.group(1).splitlines() if match else []


def check(source):
    text = open(source, encoding="utf-8").read()
    status = 0
    for table, name, pressures, temperatures in (
            ("kNizkyTlak", "low pressure", LOW_PRESSURES, LOW_TEMPERATURES),
            ("kVysokyTlak", "high pressure", HIGH_PRESSURES, HIGH_TEMPERATURES)):
        expected = rows(name, pressures, temperatures)
        found = rows_in_source(text, table)
        if found == expected:
            continue
        status = 1
        line = next((i for i, (a, b) in enumerate(zip(found, expected)) if a != b),
                    min(len(found), len(expected)))
        print(f"{source}: {table} differs from the generated rows at its row line {line + 1}:\n"
              f"  source:    {found[line] if line < len(found) else '(ends)'}\n"
              f"  generated: {expected[line] if line < len(expected) else '(ends)'}", file=sys.stderr)
    return status


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        sys.exit(check(sys.argv[2]))
    print_table("low pressure", LOW_PRESSURES, LOW_TEMPERATURES)
    print()
    print_table("high pressure", HIGH_PRESSURES, HIGH_TEMPERATURES)


if __name__ == "__main__":
    main()
