#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# A second copy of jaderna, started while the first runs, asks the first to
# come to the front and ends with 0; a scripted run runs beside it, never in
# its protocol folder; SIGTERM then ends the first the clean way: its run
# ends with the end line and the separator in MASTER.LOG.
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

# A scripted run does not hand over: into the running copy's protocol
# folder it refuses to go (status 2, one line) ...
"$prog" --log-dir "$work/log" --script "$events" --seconds 2 >"$work/script.out" 2>"$work/script.err"
rc=$?
[ "$rc" -eq 2 ] || fail "a scripted run into the first's protocol folder ended with $rc"
[ "$(grep -c "^jaderna:" "$work/script.err")" -eq 1 ] || fail "the scripted run said: $(cat "$work/script.err")"
grep -q "^jaderna: the running copy writes its protocol to '$work/log'; give the --script run a folder of its own with --log-dir$" \
    "$work/script.err" || fail "the scripted run said: $(cat "$work/script.err")"
# ... and with a folder of its own it runs beside the first.
mkdir -p "$work/own"
"$prog" --log-dir "$work/own" --script "$events" --seconds 2 >"$work/own.out" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "a scripted run with its own protocol folder ended with $rc"
grep -q "^simulated" "$work/own.out" || fail "the scripted run with its own folder did not run"
grep -q "Konec běhu simulace" "$work/own/MASTER.LOG" || fail "no end line in the scripted run's own protocol"
kill -0 "$first" 2>/dev/null || fail "the first copy ended when the scripted runs came"
grep -q "Konec běhu simulace" "$work/log/MASTER.LOG" && fail "a scripted run touched the first's protocol"

kill -TERM "$first"
wait "$first"
rc=$?
[ "$rc" -eq 0 ] || fail "the first copy ended with $rc after SIGTERM"
grep -q "Konec běhu simulace" "$work/log/MASTER.LOG" || fail "no end line after SIGTERM"
grep -Eq "^={52}"$'\r'"?$" "$work/log/MASTER.LOG" || fail "no separator after SIGTERM"
[ ! -e "$work/runtime/jaderna.lock" ] || fail "the lock file stayed behind"
echo "second copy: 0; first copy after SIGTERM: 0, run ended with its end lines"
