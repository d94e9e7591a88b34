// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/CsvWriter.h"

#include "control/Blok.h"
#include "core/InputFile.h"
#include "core/PlantCsv.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace jaderna {

// The values buffer is sized to the columns once, so each Row refills it instead of allocating; a
// failed header write is reported right away.
CsvWriter::CsvWriter(std::ostream& out, std::string name, std::vector<Column> columns)
    : out_(out), name_(std::move(name)), columns_(std::move(columns)), values_(columns_.size())
{
    out_ << CsvHeader(columns_);
    Check();
}

void CsvWriter::Row(const Blok& s)
{
    // Cleared so that Check reports only an errno set by this row's write, never one left over
    // from earlier.
    errno = 0;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        values_[i] = columns_[i].Value(s);
    row_.clear();
    // The row starts with the block's simulated time, then the column values in column order.
    AppendCsvRow(row_, s.CasSimulace, values_);
    out_ << row_;
    Check();
}

bool CsvWriter::Finish()
{
    errno = 0;
    out_.flush();
    Check();
    return !failed_;
}

void CsvWriter::Check()
{
    // After the first failure, later ones are not reported again.
    if (out_ || failed_)
        return;
    failed_ = true;
    const int err = errno;
    std::cerr << "jaderna-batch: writing the CSV '" << QuotePath(name_) << "' failed"
              << (err ? std::string(": ") + std::strerror(err) : std::string()) << '\n';
}

} // namespace jaderna
