#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# A second copy of jaderna, started while the first runs, asks the first to
# come to the front and ends with 0; SIGTERM then ends the first the clean
# way: its run ends with the end line and the separator in MASTER.LOG.
# usage: second_copy.sh PROGRAM WORKDIR EVENTS
set -u
prog=$1 work=$2 events=$3
fail() { echo "FAIL: $*"; echo "--- first copy:"; cat "$work/first.out" 2>/dev/null; exit 1; }

rm -rf "$work"
mkdir -p "$work/runtime" "$work/log" "$work/state"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state QT_QPA_PLATFORM=offscreen

"$prog" --log-dir "$work/log" --script "$events" --seconds 100000 >"$work/first.out" 2>&1 &
first=$!

# Wait until the first copy's run has started (polling, up to 60 s).
for _ in $(seq 1 600); do
    grep -q "Start běhu simulace" "$work/log/MASTER.LOG" 2>/dev/null && break
    kill -0 "$first" 2>/dev/null || fail "the first copy ended early"
    sleep 0.1
done
grep -q "Start běhu simulace" "$work/log/MASTER.LOG" || fail "the first copy's run never started"
[ -S "$work/runtime/jaderna.socket" ] || fail "no socket in the runtime folder"

"$prog" --log-dir "$work/log" >"$work/second.out" 2>&1
second=$?
[ "$second" -eq 0 ] || fail "the second copy ended with $second"
[ ! -s "$work/second.out" ] || fail "the second copy said: $(cat "$work/second.out")"
kill -0 "$first" 2>/dev/null || fail "the first copy ended when the second started"
grep -q "Konec běhu simulace" "$work/log/MASTER.LOG" && fail "the second copy touched the first's protocol"

kill -TERM "$first"
wait "$first"
rc=$?
[ "$rc" -eq 0 ] || fail "the first copy ended with $rc after SIGTERM"
grep -q "Konec běhu simulace" "$work/log/MASTER.LOG" || fail "no end line after SIGTERM"
grep -Eq "^={52}"$'\r'"?$" "$work/log/MASTER.LOG" || fail "no separator after SIGTERM"
[ ! -e "$work/runtime/jaderna.lock" ] || fail "the lock file stayed behind"
echo "second copy: 0; first copy after SIGTERM: 0, run ended with its end lines"
