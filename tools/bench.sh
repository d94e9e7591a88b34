#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Measures the simulator's speed: the whole benchmark set (jaderna-bench),
# then a headless simulated hour (jaderna-batch --seconds 3600, protocol to a
# temporary folder) RUNS times without a CSV and RUNS times with the default
# CSV columns, and prints a short table of the wall times of the whole
# program (median, min, max) and the median's ratio to real time. Builds the
# two programs in ./build-bench (Release, link-time optimisation) first.
#
# The machine's load shows in the figures: the table begins with it.
#
# JADERNA_BUILD names another build folder to measure (say, one of an older
# commit, for figures side by side); it is not built, and the benchmark set
# is skipped where it has none.
#
# usage: tools/bench.sh [RUNS (default 5)] [more jaderna-bench options]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
shift || true
build=${JADERNA_BUILD:-build-bench}
batch=$build/src/app/jaderna-batch
bench=$build/bench/jaderna-bench
if [ -z "${JADERNA_BUILD:-}" ]; then
    source tools/setup.sh
    jaderna_install_packages
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DJADERNA_LTO=ON -DJADERNA_TESTS=OFF \
          -DJADERNA_SOUNDS=OFF >/dev/null
    cmake --build "$build" -j"$(nproc)" --target jaderna-batch jaderna-bench >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -x "$bench" ]; then
    echo "== benchmarks ($bench)"
    "$bench" "$@"
    echo
fi

# The wall time of one whole run of the program, in nanoseconds.
timed_run() {
    local start end
    start=$(date +%s%N)
    "$batch" --seconds 3600 --log-dir "$work" "$@" >/dev/null
    end=$(date +%s%N)
    echo $((end - start))
}

# name, then the program's options: one row of the table.
row() {
    local name=$1
    shift
    local times=()
    for ((i = 0; i < runs; i++)); do
        times+=("$(timed_run "$@")")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v name="$name" '
        { t[NR] = $1 / 1e9 }
        END {
            m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
            printf "| %-24s | %6.0f ms | %6.0f ms | %6.0f ms | %8.0fx |\n",
                   name, m * 1000, t[1] * 1000, t[NR] * 1000, 3600 / m
        }'
}

echo "== $batch: a simulated hour, $runs runs each (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
echo "| run                      |    median |       min |       max | real time |"
echo "|--------------------------|-----------|-----------|-----------|-----------|"
row "headless, no CSV"
row "headless, default CSV" --csv "$work/hour.csv"
