#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Checks the recordings of the spoken messages.
#
#   zkontroluj.sh TEXTS WAVDIR
#
# TEXTS is the list the recordings were made from ("file <TAB> voice <TAB>
# text", one line per recording, every language). For each recording, and
# for the chime JINGLE.WAV:
#  - the file is there, 16-bit PCM mono;
#  - its length fits its text: at least 0.03 s per character (nothing cut
#    off) and 0.25 s, at most 0.12 s per character + 1.5 s (no runaway or
#    silence appended); espeak-ng at 160 words a minute takes 0.06 .. 0.11 s;
#  - it is audible: RMS amplitude at least 0.03 and the peak at least 0.5 of
#    full scale, and not clipped: the peak below 0.99.
# The chime lasts 0.6 .. 0.9 s and begins and ends softly (no click).
# Prints one line per language with the shortest and longest recording and
# the quietest RMS.
set -uo pipefail

texts=$1
wavdir=$2
chyby=0

chyba() {
    echo "FAIL: $*"
    chyby=$((chyby + 1))
}

# stat FILE [effects]: "length rms peak" (peak = larger of |max| and |min|).
stat() {
    local f=$1
    shift
    sox "$f" -n "$@" stat 2>&1 | awk '
        /^Length/            { d = $3 }
        /^RMS +amplitude/    { r = $3 }
        /^Maximum amplitude/ { mx = $3 }
        /^Minimum amplitude/ { mn = -$3 }
        END { printf "%s %s %s\n", d, r, (mx > mn ? mx : mn) }'
}

# The file's format: 16-bit signed PCM, one channel.
format() {
    local f=$1
    [ "$(sox --i -b "$f" 2>/dev/null)" = 16 ] && [ "$(sox --i -c "$f" 2>/dev/null)" = 1 ] &&
        sox --i -e "$f" 2>/dev/null | grep -q "Signed Integer PCM"
}

uroven() { # name length rms peak
    awk -v r="$3" -v p="$4" 'BEGIN { exit !(r >= 0.03 && p >= 0.5 && p < 0.99) }' ||
        chyba "$1: level RMS $3, peak $4 (want RMS >= 0.03, 0.5 <= peak < 0.99)"
}

declare -A nejkratsi nejdelsi nejtissi
while IFS=$'\t' read -r soubor _ text; do
    f="$wavdir/$soubor"
    if [ ! -s "$f" ]; then
        chyba "$soubor: missing"
        continue
    fi
    format "$f" || { chyba "$soubor: not 16-bit PCM mono"; continue; }
    read -r delka rms spicka <<<"$(stat "$f")"
    znaku=$(printf '%s' "$text" | LC_ALL=C tr -d '\200-\277' | wc -c)
    awk -v d="$delka" -v n="$znaku" \
        'BEGIN { lo = 0.03 * n; if (lo < 0.25) lo = 0.25; exit !(d >= lo && d <= 0.12 * n + 1.5) }' ||
        chyba "$soubor: $delka s for $znaku characters \"$text\""
    uroven "$soubor" "$delka" "$rms" "$spicka"

    jazyk=${soubor:0:2}
    awk -v a="$delka" -v b="${nejkratsi[$jazyk]:-1e9}" 'BEGIN { exit !(a < b) }' && nejkratsi[$jazyk]=$delka
    awk -v a="$delka" -v b="${nejdelsi[$jazyk]:-0}" 'BEGIN { exit !(a > b) }' && nejdelsi[$jazyk]=$delka
    awk -v a="$rms" -v b="${nejtissi[$jazyk]:-1}" 'BEGIN { exit !(a < b) }' && nejtissi[$jazyk]=$rms
done <"$texts"

for jazyk in CZ EN DE; do
    [ -n "${nejkratsi[$jazyk]:-}" ] || { chyba "$jazyk: no recordings listed"; continue; }
    echo "$jazyk: $(grep -c "^$jazyk" "$texts") recordings, ${nejkratsi[$jazyk]} .. ${nejdelsi[$jazyk]} s, quietest RMS ${nejtissi[$jazyk]}"
done

f="$wavdir/JINGLE.WAV"
if [ ! -s "$f" ]; then
    chyba "JINGLE.WAV: missing"
else
    format "$f" || chyba "JINGLE.WAV: not 16-bit PCM mono"
    read -r delka rms spicka <<<"$(stat "$f")"
    awk -v d="$delka" 'BEGIN { exit !(d >= 0.6 && d <= 0.9) }' || chyba "JINGLE.WAV: $delka s (want 0.6 .. 0.9 s)"
    uroven JINGLE.WAV "$delka" "$rms" "$spicka"
    read -r _ _ zacatek <<<"$(stat "$f" trim 0 0.002)"
    read -r _ _ konec <<<"$(stat "$f" reverse trim 0 0.005)"
    awk -v a="$zacatek" -v b="$konec" 'BEGIN { exit !(a < 0.1 && b < 0.02) }' ||
        chyba "JINGLE.WAV: peak $zacatek in its first 2 ms, $konec in its last 5 ms (a click)"
    echo "JINGLE.WAV: $delka s, RMS $rms, peak $spicka"
fi

if [ "$chyby" -gt 0 ]; then
    echo "$chyby recordings failed their check"
    exit 1
fi
echo "All recordings are present and plausible"
