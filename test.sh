#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Builds everything and runs every test. Works on a fresh Debian 12 machine
# (installs the packages it needs).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
jaderna_install_packages
jaderna_build
cd build
# The benchmarks once, each for a minimal time: a smoke run that must not
# crash (start to exit); its table is printed, and no figure is judged.
echo "Benchmark smoke run (figures only, no thresholds):"
./bench/jaderna-bench --benchmark_min_time=0.01
ctest --output-on-failure -j"$(nproc)"
