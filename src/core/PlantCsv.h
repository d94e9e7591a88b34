// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/ControlColumns.h"

#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <vector>

namespace jaderna {

struct Blok;

// The unit's table as CSV, one row per display step, as jaderna-batch --csv
// writes it: a header "CasSimulace,<column>,..." and rows of the simulated
// time ("%.6Lf") and each column's value ("%.10Lg"), lines ending in "\n".
std::string CsvHeader(std::span<const Column> columns);
void AppendCsvRow(std::string& out, Real time, std::span<const long double> values);

// The rows of a run kept as values, for writing them out later as the batch
// writes them (the console's CSV export). Keeps the last kMaxRows rows.
class CsvRecord {
public:
    static constexpr std::size_t kMaxRows = 4 * 3600; // four hours of display steps

    explicit CsvRecord(std::vector<Column> columns);

    void Clear();
    // One row of the unit's present values.
    void Row(const Blok& b);
    // Forgets the rows at or after simulated time `t` (the run went back).
    void CutBack(Real t);
    std::size_t Rows() const { return times_.size(); }
    // The simulated time of the first row kept.
    Real FirstTime() const { return times_.empty() ? 0 : times_.front(); }
    // The header and every row kept.
    std::string Text() const;

private:
    std::vector<Column> columns_;
    std::deque<Real> times_;
    std::deque<long double> values_;
};

} // namespace jaderna
