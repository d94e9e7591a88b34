// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/ControlColumns.h"

#include <ostream>
#include <string>
#include <vector>

namespace jaderna {

struct Blok;

// Writes plant variables and control objects' states as CSV rows. The first
// write that fails (a full disk, /dev/full) is reported once on standard
// error; the run goes on, and the program's exit status tells.
class CsvWriter {
public:
    // Writes the header row at once.
    CsvWriter(std::ostream& out, std::string name, std::vector<Column> columns);
    void Row(const Blok& s);
    // After the last row: everything handed over? The stream is flushed (a
    // file is closed by its owner and checked with Check).
    bool Finish();
    // Reports the first failure of the stream.
    void Check();

private:
    std::ostream& out_;
    std::string name_;
    std::vector<Column> columns_;
    std::vector<long double> values_;
    std::string row_;
    bool failed_ = false;
};

} // namespace jaderna
