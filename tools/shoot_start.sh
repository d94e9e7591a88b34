#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Takes the pictures of the start screen in the three languages and of the
# splash (docs/start-cs.png, docs/start-en.png, docs/start-de.png,
# docs/splash.png) from the program running on a virtual X display at scale 1.
# Needs Xvfb, xdotool and ImageMagick's import.
# usage: tools/shoot_start.sh [OUTPUT_FOLDER (default docs)]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
prog=build/src/app/jaderna
mkdir -p "$out"
source tools/virtual_display.sh

shoot() { # language, picture of the splash too?
    "$prog" --lang "$1" --scale 1 --log-dir "$work" >>"$program_log" 2>&1 &
    local pid=$!
    if [ "$2" = splash ]; then
        sleep 1.2
        import -window "$(window_of_size 392x273)" "$out/splash.png"
    fi
    sleep 3.5 # the splash is gone 3 s after the last window
    import -window "$(window_of_size 800x600)" "$out/start-$1.png"
    kill -TERM "$pid"
    wait "$pid" || true
}

shoot cs splash
shoot en no
shoot de no
ls -l "$out"/start-cs.png "$out"/start-en.png "$out"/start-de.png "$out"/splash.png
