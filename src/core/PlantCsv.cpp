// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/PlantCsv.h"

#include "control/Blok.h"

#include <cstdio>

namespace jaderna {

// Formats the unit's rows as CSV text. CsvHeader and AppendCsvRow write the header and one row.
// CsvRecord keeps times in one deque and every row's values, flattened, in another, with
// columns_.size() values per row, so Row, CutBack and Text step through values_ in blocks of that
// width.
std::string CsvHeader(std::span<const Column> columns)
{
    std::string text = "CasSimulace";
    for (const Column& c : columns) {
        text += ',';
        text += c.Name();
    }
    text += '\n';
    return text;
}

void AppendCsvRow(std::string& out, Real time, std::span<const long double> values)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6Lf", static_cast<long double>(time));
    out += buffer;
    for (const long double v : values) {
        std::snprintf(buffer, sizeof buffer, "%.10Lg", v);
        out += ',';
        out += buffer;
    }
    out += '\n';
}

CsvRecord::CsvRecord(std::vector<Column> columns) : columns_(std::move(columns)) {}

void CsvRecord::Clear()
{
    times_.clear();
    values_.clear();
}

void CsvRecord::Row(const Blok& b)
{
    // At kMaxRows, the oldest time and its block of values go together, which keeps times_ and
    // values_ in step.
    if (times_.size() >= kMaxRows) {
        times_.pop_front();
        values_.erase(values_.begin(), values_.begin() + static_cast<std::ptrdiff_t>(columns_.size()));
    }
    times_.push_back(b.CasSimulace);
    for (const Column& c : columns_)
        values_.push_back(c.Value(b));
}

void CsvRecord::CutBack(Real t)
{
    // Drops the newest rows first. For example, times 10, 11 and 12 cut back to 11 leave only 10.
    while (!times_.empty() && times_.back() >= t) {
        times_.pop_back();
        values_.erase(values_.end() - static_cast<std::ptrdiff_t>(columns_.size()), values_.end());
    }
}

std::string CsvRecord::Text() const
{
    std::string text = CsvHeader(columns_);
    std::vector<long double> row(columns_.size());
    auto v = values_.begin();
    // Each row takes the next columns_.size() values, in the order Row stored them.
    for (const Real t : times_) {
        for (long double& x : row)
            x = *v++;
        AppendCsvRow(text, t, row);
    }
    return text;
}

} // namespace jaderna
