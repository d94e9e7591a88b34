#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Measures the CPU use of the windowed simulator running at its full pace
# (about 8x real time) with the control panel and the scheme shown: a
# scripted run (tools/demo.events, a main circulation pump trips at 10 s) of
# WALL seconds of wall time, i.e. 8 x WALL simulated seconds. Prints the
# program's own summary (CPU time during the run and its share of one core)
# and the whole process's times, on a virtual display (Xvfb). The pacing wait must block, so the share stays far below one core.
#
# usage: tools/measure_cpu.sh [WALL_SECONDS (default 60)] [more jaderna options]
set -euo pipefail
cd "$(dirname "$0")/.."
wall=${1:-60}
shift || true
display_tools=""
source tools/virtual_display.sh
echo "jaderna at full pace for about $wall s of wall time ($((wall * 8)) simulated seconds) on $DISPLAY"
TIMEFORMAT='whole process: %U s user + %S s system CPU in %R s wall'
time "$prog" --log-dir "$work" --script tools/demo.events --seconds $((wall * 8)) "$@"
