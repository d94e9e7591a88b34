#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# jaderna started as a user would into faults of its surroundings.
# usage: faults.sh PROGRAM WORKDIR EVENTS CASE
#   stale_locks      whatever a lock no live copy holds looks like, a start
#                    takes it over at once; an unusable runtime folder means
#                    running without the guard, said once
#   no_display       a display that does not answer: status 1, one line
#   small_screen     the screen warning goes to standard error too, and
#                    SIGTERM closes it (status 1)
set -u
prog=$1 work=$2 events=$3 case=$4
fail() { echo "FAIL: $*"; for f in "$work"/*.out "$work"/*.err; do [ -s "$f" ] && { echo "--- $f:"; cat "$f"; }; done; exit 1; }

rm -rf "$work"
mkdir -p "$work/log" "$work/state"
export XDG_STATE_HOME=$work/state QT_QPA_PLATFORM=offscreen

# Polls (up to 60 s) until the command succeeds; false if it never does.
poll() { for _ in $(seq 1 600); do "$@" && return 0; sleep 0.1; done; return 1; }

# A fresh private runtime folder.
runtime() { rm -rf "$work/runtime"; mkdir -p "$work/runtime"; chmod 700 "$work/runtime"; }

case $case in
stale_locks)
    lock=$work/runtime/jaderna.lock
    # What stands at the lock's name when no live copy holds it.
    leave() {
        rm -rf "$lock"
        case $1 in
            empty) : >"$lock" ;;
            garbage) head -c 300 /dev/urandom >"$lock" ;;
            directory) mkdir "$lock" ;;
            other_host) printf '1\njaderna\nanother-host.example\n' >"$lock" ;;
        esac
    }
    for what in empty garbage directory other_host; do
        runtime
        leave $what
        # A scripted run starts and ends as if the lock were not there.
        XDG_RUNTIME_DIR=$work/runtime "$prog" --log-dir "$work/log" --script "$events" --seconds 2 \
            >"$work/$what.out" 2>"$work/$what.err"
        rc=$?
        [ "$rc" -eq 0 ] || fail "$what: a scripted run ended with $rc"
        grep -q "^simulated" "$work/$what.out" || fail "$what: the scripted run did not run"
        # (The offscreen platform's own remarks aside.)
        ! grep -q "^jaderna:" "$work/$what.err" || fail "$what: it said $(grep "^jaderna:" "$work/$what.err")"
        # So does the program itself: it becomes the running copy.
        leave $what
        XDG_RUNTIME_DIR=$work/runtime "$prog" --log-dir "$work/log" >"$work/$what-console.out" 2>&1 &
        pid=$!
        poll test -S "$work/runtime/jaderna.socket" || { kill -KILL $pid; fail "$what: the program never listened"; }
        kill -0 $pid 2>/dev/null || fail "$what: the program ended"
        [ "$(head -n 1 "$lock")" = "$pid" ] || { kill -KILL $pid; fail "$what: the lock does not name the program"; }
        kill -TERM $pid
        wait $pid
        rc=$?
        [ "$rc" -eq 0 ] || fail "$what: the program ended with $rc after SIGTERM"
    done
    # A runtime folder that takes no files (/proc does not, even for root):
    # the program runs without the guard, and says so once.
    XDG_RUNTIME_DIR=/proc "$prog" --log-dir "$work/log" --script "$events" --seconds 2 \
        >"$work/proc.out" 2>"$work/proc.err"
    rc=$?
    [ "$rc" -eq 0 ] || fail "read-only runtime folder: ended with $rc"
    grep -q "^simulated" "$work/proc.out" || fail "read-only runtime folder: the run did not run"
    [ "$(grep -c "^jaderna:" "$work/proc.err")" -eq 1 ] || fail "read-only runtime folder: not one line"
    grep -Eq "^jaderna: .*; running without the single-instance guard$" "$work/proc.err" ||
        fail "read-only runtime folder: $(cat "$work/proc.err")"
    echo "stale locks taken over, an unusable runtime folder said once"
    ;;
no_display)
    runtime
    # A display number nobody serves.
    n=4242
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=:$n XDG_RUNTIME_DIR=$work/runtime \
        "$prog" --log-dir "$work/log" >"$work/display.out" 2>"$work/display.err"
    rc=$?
    [ "$rc" -eq 1 ] || fail "ended with $rc, not 1"
    [ ! -s "$work/display.out" ] || fail "it said something on standard output"
    [ "$(wc -l <"$work/display.err")" -eq 1 ] || fail "not one line on standard error"
    grep -q "^jaderna: cannot open the display (DISPLAY=':$n': no answer)" "$work/display.err" ||
        fail "$(cat "$work/display.err")"
    echo "a display that does not answer: status 1, one line"
    ;;
small_screen)
    runtime
    # The offscreen screen is 800 x 600: too small for the console at 2x.
    XDG_RUNTIME_DIR=$work/runtime "$prog" --scale 2 --log-dir "$work/log" >"$work/screen.out" 2>"$work/screen.err" &
    pid=$!
    poll grep -q "^jaderna: Pro běh programu je požadován grafický mód 800x600 256 barev. Nastavte tento mód a program znovu spusťte.$" \
        "$work/screen.err" || { kill -KILL $pid; fail "no warning on standard error"; }
    kill -TERM $pid
    poll eval '! kill -0 $pid 2>/dev/null' || { kill -KILL $pid; fail "SIGTERM did not close the warning"; }
    wait $pid
    rc=$?
    [ "$rc" -eq 1 ] || fail "ended with $rc, not 1"
    echo "the screen warning on standard error, closed by SIGTERM with status 1"
    ;;
*)
    fail "unknown case $case"
    ;;
esac
