#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Takes the pictures of the console for the README and docs/ from the program
# running on a virtual X display at scale 1: a scripted run in which one main
# circulation pump trips at 60 s, shown on the scheme at three scroll
# positions, in the four graph windows, in the protocol window, and the link
# window on the start screen.
# Needs Xvfb, xdotool and ImageMagick's import.
# usage: tools/shoot_console.sh [OUTPUT_FOLDER (default docs)]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
prog=build/src/app/jaderna
mkdir -p "$out"
source tools/virtual_display.sh

key() { xdotool key "$@"; } # the console has the focus (clicked into)

# The link window, opened from the start screen.
"$prog" --scale 1 --log-dir "$work" >>"$program_log" 2>&1 &
pid=$!
sleep 4
click 295 550 # the link button beside the flags
sleep 1
shot link-window
kill -TERM "$pid"; wait "$pid" || true

# A run: the pump trips at 60 s of simulated time (the run goes at about 8x).
printf '60 %d\n' 1021 > "$work/trip.events"
"$prog" --scale 1 --log-dir "$work" --script "$work/trip.events" --seconds 900 >>"$program_log" 2>&1 &
pid=$!
sleep 4
click 700 500 # the focus into the scheme (its background)
xdotool mousemove 1000 760 # the pointer out of the way
sleep 20 # ~ 150 s of the run
shot console-scheme
for _ in $(seq 56); do key F10; done # to 896
sleep 1
shot console-scheme-900
for _ in $(seq 60); do key F10; done # to the right end, 1860
sleep 1
shot console-scheme-1860
key F9
sleep 50 # ~ 550 s of the run
for w in 1 2 3 4; do
    key F4
    sleep 1
    shot "console-graph-$w"
done
key x # the protocol window comes up at the next control step
sleep 1
shot console-protocol
kill -TERM "$pid"; wait "$pid" || true
pid=
