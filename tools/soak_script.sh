#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Starts the scripted demonstration (tools/demo.events) RUNS times on a
# virtual display, with the timing of the picture scripts: the window gets a
# click and keys while the run goes, and SIGTERM ends the program after a
# delay that differs from run to run (0.2 s, while the splash is up, to 7 s).
# Meant for a build under sanitizers: a run fails when the program reports a
# fault (AddressSanitizer, UndefinedBehaviorSanitizer, ThreadSanitizer) or
# ends with another status than 0 (ended cleanly by SIGTERM) or 143 (killed
# by SIGTERM before its handler is in place, in the first fraction of a
# second: nothing is written by then). The output of each failed
# run is kept beside the picture scripts' log.
#
# usage: tools/soak_script.sh [RUNS (default 200)] [BUILD_FOLDER (default build-asan)]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
prog=${2:-build-asan}/src/app/jaderna
display_tools="xdotool"
source tools/virtual_display.sh

delays=(0.2 0.6 1.2 2.0 3.0 4.0 4.7 5.5 7.0)
failed=0
for i in $(seq "$runs"); do
    delay=${delays[$(( (i - 1) % ${#delays[@]} ))]}
    mkdir -p "$work/log"
    "$prog" --scale 1 --log-dir "$work/log" --script tools/demo.events --seconds 900 >"$work/out" 2>&1 &
    pid=$!
    # Half the delay, then a click into the scheme and a few keys (scroll,
    # a graph window, the protocol), then the rest of the delay.
    sleep "$(awk "BEGIN { print $delay / 2 }")"
    for id in $(xdotool search --classname jaderna 2>/dev/null); do
        xdotool mousemove --window "$id" 700 500 click 1 key F10 F4 x 2>/dev/null || true
        break
    done
    sleep "$(awk "BEGIN { print $delay / 2 }")"
    kill -TERM "$pid" 2>/dev/null || true
    code=0
    wait "$pid" || code=$?
    pid=
    if { [ "$code" -ne 0 ] && [ "$code" -ne 143 ]; } || grep -q -E "Sanitizer|runtime error" "$work/out"; then
        failed=$((failed + 1))
        cp "$work/out" "$program_log.run$i"
        echo "run $i (SIGTERM after $delay s): status $code, output in $program_log.run$i"
    fi
done
echo "$runs runs, $failed failed"
[ "$failed" -eq 0 ]
