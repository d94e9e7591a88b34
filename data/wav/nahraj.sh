#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Speaks the run messages into the program's WAV folder.
#
#   nahraj.sh TEXTS WAVDIR TOOL
#
# TEXTS: one line per recording, "file <TAB> espeak-ng voice <TAB> text"
# (written by `jaderna-nahravky texty`). Each text is spoken by espeak-ng at
# a calm pace, then converted by sox to 16-bit PCM mono at 22050 Hz with its
# peak normalised to -1 dBFS, so every message is equally loud and none clips.
# TOOL writes the chime JINGLE.WAV. Recordings of messages no longer in the
# list are removed. The files are spoken in parallel, one job per core.
#
# The folder keeps a fingerprint of the list, this script and the versions of
# espeak-ng and sox it was made with; while they are the same and every file
# is there, nothing is spoken again.
set -euo pipefail

texts=$1
wavdir=$2
tool=$3

readonly RYCHLOST=160  # words per minute (espeak-ng's default is 175)

command -v espeak-ng >/dev/null || { echo "nahraj.sh: espeak-ng is missing" >&2; exit 1; }
command -v sox >/dev/null || { echo "nahraj.sh: sox is missing" >&2; exit 1; }

mkdir -p "$wavdir"

otisk=$( { cat "$texts" "${BASH_SOURCE[0]}"; espeak-ng --version; sox --version; } | sha256sum | cut -d' ' -f1)
otiskSoubor="$wavdir/.otisk"
vse_tam() {
    local soubor _
    while IFS=$'\t' read -r soubor _; do
        [ -s "$wavdir/$soubor" ] || return 1
    done <"$texts"
}

"$tool" jingle "$wavdir/JINGLE.WAV.new"
mv -f "$wavdir/JINGLE.WAV.new" "$wavdir/JINGLE.WAV"

if [ "$(cat "$otiskSoubor" 2>/dev/null)" = "$otisk" ] && vse_tam; then
    exit 0
fi
rm -f "$otiskSoubor"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/jaderna-wav.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

start=$EPOCHREALTIME

# One recording: the line "file <TAB> voice <TAB> text".
nahraj() {
    local soubor hlas text
    IFS=$'\t' read -r soubor hlas text <<<"$1"
    printf '%s' "$text" | espeak-ng -b 1 -v "$hlas" -s "$RYCHLOST" -w "$tmp/$soubor.raw.wav"
    sox "$tmp/$soubor.raw.wav" -b 16 -c 1 -r 22050 -e signed-integer "$tmp/$soubor" gain -n -1
    mv -f "$tmp/$soubor" "$wavdir/$soubor"
}
export -f nahraj
export tmp wavdir RYCHLOST

jobs=$(nproc 2>/dev/null || echo 2)
xargs -d '\n' -n 1 -P "$jobs" bash -c 'nahraj "$1"' _ <"$texts"

# Recordings of messages that are gone.
declare -A platne=([JINGLE.WAV]=1)
while IFS=$'\t' read -r soubor _; do
    platne[$soubor]=1
done <"$texts"
for f in "$wavdir"/*.WAV; do
    [ -e "$f" ] || continue
    [ -n "${platne[$(basename "$f")]:-}" ] || rm -f "$f"
done

echo "$otisk" >"$otiskSoubor"
awk -v n="$(wc -l <"$texts")" -v a="$start" -v b="$EPOCHREALTIME" \
    'BEGIN { printf "Spoke %d recordings and the chime in %.1f s\n", n, b - a }'
