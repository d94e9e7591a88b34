#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Measures the CPU use of the windowed simulator running at its full pace
# (about 8x real time) with the control panel and the scheme shown: a
# scripted run (tools/demo.events, a main circulation pump trips at 10 s) of
# WALL seconds of wall time, i.e. 8 x WALL simulated seconds. Prints the
# program's own summary (CPU time during the run and its share of one core)
# and the whole process's times. Without a display it starts a virtual one
# (Xvfb). The pacing wait must block, so the share stays far below one core.
#
# usage: tools/measure_cpu.sh [WALL_SECONDS (default 60)] [more jaderna options]
set -euo pipefail
cd "$(dirname "$0")/.."
wall=${1:-60}
shift || true
prog=build/src/app/jaderna
if [ ! -x "$prog" ]; then
    echo "build the program first: cmake --build build --target jaderna" >&2
    exit 1
fi

work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    if ! command -v Xvfb >/dev/null; then
        echo "no display, and no Xvfb to make one (apt-get install xvfb)" >&2
        exit 1
    fi
    n=90
    while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=":$n"
    sleep 1
fi

# A runtime folder of our own, so that a copy the user runs does not answer.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
echo "jaderna at full pace for about $wall s of wall time ($((wall * 8)) simulated seconds) on $DISPLAY"
TIMEFORMAT='whole process: %U s user + %S s system CPU in %R s wall'
time "$prog" --log-dir "$work" --script tools/demo.events --seconds $((wall * 8)) "$@"
