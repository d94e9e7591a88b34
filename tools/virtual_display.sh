# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Sourced by the picture scripts: checks the tools, makes a work folder and
# starts a virtual X display (Xvfb, 1024 x 768) for the program; both go
# away when the script exits. Sets DISPLAY, XDG_RUNTIME_DIR and $work.

# The sourcing script may set $prog (the program, by default the build's) and
# $display_tools (the tools it needs beside Xvfb).
prog=${prog:-build/src/app/jaderna}
for tool in Xvfb ${display_tools-xdotool import}; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done
[ -x "$prog" ] || { echo "build the program first: $prog is missing" >&2; exit 1; }

work=$(mktemp -d)
# What the program writes (its messages, and the reason if it ever aborts)
# outlives the work folder.
program_log=${TMPDIR:-/tmp}/jaderna-pictures.log
: >"$program_log"
display_number=90
while [ -e "/tmp/.X$display_number-lock" ]; do display_number=$((display_number + 1)); done
Xvfb ":$display_number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pid=
trap '[ -n "$pid" ] && kill -TERM $pid 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=":$display_number"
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

# The console's window (800 x 600 at scale 1), a picture of it into
# $out/NAME.png, and a click at a point of it.
console() { window_of_size 800x600; }
shot() { import -window "$(console)" "$out/$1.png"; echo "$out/$1.png"; }
click() { xdotool mousemove --window "$(console)" "$1" "$2" click 1; }
