// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "console/GrafData.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace jaderna {

// The unit of the value that the graph store keeps with each sample of
// variable `id` (1..21): SI units, temperatures in °C, speed in 1/min,
// reactivity absolute ("-").
const char* JednotkaHodnoty(int id);

// Samples of the graph store as CSV text: a header line naming the columns
// with their units, then one line per sample of `vzorky` (indexes of the
// whole run: those a graph window shows, or all of them): the simulated time
// of the sample and the value of each variable. `ids` are the window's slots (0 = none, left out);
// `nazev(id)` names a variable in the header. With the decimal comma the
// fields are separated by ";" (as spreadsheets of such locales expect),
// otherwise by ",". Lines end with CR LF; a slot without a value at a
// position gives an empty field.
std::string CsvGrafu(const TGrafData& data, std::span<const std::size_t> vzorky, std::span<const std::uint8_t> ids,
                     const std::function<std::string(int id)>& nazev, char desetinnaTecka);

// The indexes of every sample of the whole run kept.
std::vector<std::size_t> VsechnyVzorky(const TGrafData& data);

} // namespace jaderna
