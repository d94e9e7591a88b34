#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Builds everything and runs every test. Works on a fresh Debian 12 machine
# (installs the packages it needs).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
# For the tests only: the steam tables' generator (its rows are compared with
# the source).
JADERNA_PACKAGES+=(python3-iapws)
jaderna_install_packages
# At -O2 and without link-time optimisation: the tests judge the same
# results (the golden CSV is the same to the last bit either way) in about
# half the build time. A fresh ./run.sh and tools/bench.sh (a build folder
# of its own) build with both.
jaderna_build -DJADERNA_LTO=OFF "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
cd build
# The benchmarks once, each for a minimal time: a smoke run that must not
# crash (start to exit); its table is printed, and no figure is judged.
echo "Benchmark smoke run (figures only, no thresholds):"
./bench/jaderna-bench --benchmark_min_time=0.01
ctest --output-on-failure -j"$(nproc)"

# Every layer below the windows, the console programs end to end and the
# runner, once more under AddressSanitizer and UndefinedBehaviorSanitizer:
# any invalid access, leak or undefined operation fails the test that
# caused it. (The link's threads run under ThreadSanitizer above, in the
# tests labelled "sanitize".)
cd ..
jaderna_build_sanitized build-asan address \
    test_plant test_control test_model test_core test_console test_link \
    jaderna-batch batch_csv_check batch_endings jaderna
cd build-asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$(cd .. && pwd)/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --output-on-failure -j"$(nproc)" -L '^(plant|control|model|core|console|link|batch)$'
ctest --output-on-failure -j"$(nproc)" -R '^app[.]e2e[.]'
