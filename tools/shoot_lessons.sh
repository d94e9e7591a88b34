#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Takes the pictures of the lessons and the debriefing for the README and
# docs/ from the program running on a virtual X display at scale 1: the
# lesson picker over the start screen, a graph window showing the whole run
# of the first lesson (about 15 simulated minutes), and the protocol after
# that run has ended.
# Needs Xvfb, xdotool and ImageMagick's import.
# usage: tools/shoot_lessons.sh [OUTPUT_FOLDER (default docs)] [LANGUAGE (default en)]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
lang=${2:-en}
prog=build/src/app/jaderna
mkdir -p "$out"
source tools/virtual_display.sh


"$prog" --scale 1 --lang "$lang" --log-dir "$work" >>"$program_log" 2>&1 &
pid=$!
sleep 5
click 590 557 # Lessons… on the start screen
sleep 1
shot lesson-picker
xdotool key Return # the first lesson for the next run
sleep 1
click 400 500 # START
sleep 2
xdotool key F1 # the run, at about 8x
sleep 120
xdotool key F4 # the first graph window
sleep 1
click 239 520 # Whole run
sleep 1
shot graph-whole-run
xdotool key F3 # stop
sleep 2
xdotool key x # the protocol of the run just ended
sleep 1
shot protocol-after-run
kill -TERM "$pid"; wait "$pid" || true
pid=
