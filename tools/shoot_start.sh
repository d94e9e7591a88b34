#!/usr/bin/env bash
# Takes the pictures of the start screen in the three languages and of the
# splash (docs/start-cs.png, docs/start-en.png, docs/start-de.png,
# docs/splash.png) from the program running on a virtual X display at scale 1.
# Needs Xvfb, xdotool and ImageMagick's import.
# usage: tools/shoot_start.sh [OUTPUT_FOLDER (default docs)]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
prog=build/src/app/jaderna
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done
[ -x "$prog" ] || { echo "build the program first: cmake --build build --target jaderna" >&2; exit 1; }
mkdir -p "$out"

work=$(mktemp -d)
n=90
while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=":$n"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
sleep 1

# The window of the program whose size is $1 (WIDTHxHEIGHT).
window_of_size() {
    local id
    for id in $(xdotool search --classname jaderna 2>/dev/null); do
        if xdotool getwindowgeometry "$id" | grep -q "Geometry: $1\$"; then
            echo "$id"
            return
        fi
    done
}

shoot() { # language, picture of the splash too?
    "$prog" --lang "$1" --scale 1 --log-dir "$work" >/dev/null 2>&1 &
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
