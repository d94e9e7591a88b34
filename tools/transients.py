#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
"""Six transients from full power, each begun at 30 s and followed for ten
minutes by jaderna-batch: the power after 10 min, the turning points of the
plant and the limit-system and protection lines, with their times after the
disturbance, beside what VVER-1000 units reported in the same events. Prints
the Markdown table of docs/transients.md, one column per jaderna-batch given
(an older build first, to compare).

usage: tools/transients.py [[LABEL=]JADERNA_BATCH ...]
       (default: simulator=build/src/app/jaderna-batch)
"""

import csv
import pathlib
import re
import subprocess
import sys
import tempfile

START = 30.0    # s, the disturbance
LENGTH = 600.0  # s followed after it

# Each transient: its title, its events (code, count), its turning points
# (what, column, kind, scale, unit, window after the disturbance in s; kind
# "min" or "max" in the window, "below" the first row under the value given
# as the window's third item), and what the units reported (sources S1..S12
# of docs/transients.md).
TRANSIENTS = [
    ("One of four main circulation pumps trips", [(1021, 1)], [
        ("hot leg highest", "TCRe2", "max", 1, "°C", (0, 60)),
        ("power below 2250 MW", "PRe", "below", 1e-6, "MW", (0, 120, 2.25e9)),
        ("power lowest", "PRe", "min", 1e-6, "MW", (0, 120)),
    ], "unloaded by the regulations to 67 % thermal, 550 MWe (S1); to 66 % (S2); "
       "automatically to 590 MWe (S3); cut to 50 % by design, then shut down (S4)"),
    ("The turbine trips", [(2111, 1)], [
        ("power lowest", "PRe", "min", 1e-6, "MW", (0, 30)),
        ("steam pressure highest", "pSO", "max", 1e-6, "MPa", (0, 120)),
        ("turbine below 1500/min", "nTG", "below", 1, "/min", (0, LENGTH, 1500)),
    ], "reactor cut to 37 % by design; 34 % and 0 MWe 2.5 h later (S5)"),
    ("The generator breaker opens", [(2121, 1)], [
        ("turbine speed highest", "nTG", "max", 1, "/min", (0, 30)),
        ("power lowest", "PRe", "min", 1e-6, "MW", (0, 30)),
        ("steam pressure highest", "pSO", "max", 1e-6, "MPa", (0, 120)),
    ], "taken off the grid (planned): turbine shut down, reactor at 30 % (S12); "
       "a VVER-1200 shed to house load stayed stable (S10)"),
    ("One of two cooling-water pumps trips", [(3001, 1)], [
        ("condenser pressure highest", "pKond", "max", 1e-3, "kPa", (0, 120)),
        ("power lowest", "PRe", "min", 1e-6, "MW", (0, 120)),
    ], "reactor cut automatically to 37 %, turbine-generator to 270 MWe (S6)"),
    ("Both running feedwater pumps trip", [(2001, 2)], [
        ("power lowest", "PRe", "min", 1e-6, "MW", (0, 30)),
        ("steam generator level lowest", "hPG", "min", 1, "m", (0, 60)),
        ("steam generator level highest", "hPG", "max", 1, "m", (30, 200)),
    ], "one of two turbine-driven feed pumps tripped: unloaded by 50 %, stayed on line (S7); "
       "a VVER-1200 with one feed pump lost at 100 % stayed stable (S10)"),
    ("All four main circulation pumps trip", [(1021, 4)], [
        ("hot leg highest", "TCRe2", "max", 1, "°C", (0, LENGTH)),
    ], "emergency protection acted (S11)"),
]

COLUMNS = ["PRe", "WElGen", "TCRe2", "pSO", "nTG", "pKond", "hPG"]
STAMPED = re.compile(r"^(\d\d):(\d\d):(\d\d),(\d\d)  (.*)$")

# The protocol lines in short: limit-system and protection causes by their
# level and number, the automatic switching and the breaker in a few words.
SHORT = [
    (re.compile(r"^LS: ([ABCD]) (\d+) .*"), r"\1 \2"),
    (re.compile(r"^OTG: +(\d+) .*"), r"OTG \1"),
    (re.compile(r"^Switch-on of (\w+) pump at .*"), r"\1 pump on"),
    (re.compile(r"^Switch-off of (\w+) pump at .*"), r"\1 pump off"),
    (re.compile(r"^Generator switch was switched off.*"), "breaker open"),
]


def run(batch, events, work):
    ev = work / "transient.events"
    ev.write_text("".join(f"{START:g} {code}\n" * count for code, count in events))
    out = work / "transient.csv"
    res = subprocess.run([batch, "--seconds", f"{START + LENGTH:g}", "--events", str(ev), "--lang", "en",
                          "--log-dir", str(work), "--csv", str(out), "--columns", ",".join(COLUMNS)],
                         capture_output=True, text=True)
    lines = []
    for line in res.stdout.splitlines():
        m = STAMPED.match(line)
        if not m or " of simulation" in m.group(5) or "simulation was finished" in m.group(5):
            continue
        t = int(m.group(1)) * 3600 + int(m.group(2)) * 60 + int(m.group(3)) + int(m.group(4)) / 100
        text = m.group(5)
        for pattern, short in SHORT:
            if pattern.match(text):
                text = pattern.sub(short, text)
                break
        lines.append((t - START, text))
    with open(out) as f:
        rows = [{k: float(v) for k, v in r.items()} for r in csv.DictReader(f)]
    return res.returncode, lines, rows


def turning(rows, column, kind, window):
    inside = [r for r in rows if window[0] <= r["CasSimulace"] - START <= window[1]]
    if kind == "below":
        inside = [r for r in inside if r[column] < window[2]][:1]
    if not inside:
        return None
    r = (min if kind == "min" else max)(inside, key=lambda r: r[column])
    return r["CasSimulace"] - START, r[column]


def cell(batch, events, points):
    with tempfile.TemporaryDirectory() as d:
        code, lines, rows = run(batch, events, pathlib.Path(d))
    items = []
    if code == 3:
        items.append(f"run ended by limit system D at +{lines[-1][0]:.1f} s")
    else:
        last = rows[-1]
        items.append(f"**after 10 min: {last['PRe'] / 3e7:.0f} %** ({last['PRe'] / 1e6:.0f} MW), "
                     f"{last['WElGen'] / 1e6:.0f} MWe")
    for what, column, kind, scale, unit, window in points:
        found = turning(rows, column, kind, window)
        if found and kind == "below":
            items.append(f"{what} at +{found[0]:.0f} s")
        elif found:
            items.append(f"{what}: {found[1] * scale:.4g} {unit} at +{found[0]:.0f} s")
    # Lines of the same moment together: "+1.7 s: A 18, C 19".
    moments = []
    for t, text in lines:
        if moments and abs(moments[-1][0] - t) < 0.005:
            moments[-1][1].append(text)
        else:
            moments.append((t, [text]))
    items.append("; ".join(f"+{t:.1f} s: {', '.join(texts)}" for t, texts in moments))
    return "<br>".join(items)


def main():
    # Each argument a jaderna-batch, or LABEL=JADERNA_BATCH to head its column.
    columns = [a.split("=", 1) if "=" in a else [a, a] for a in sys.argv[1:]]
    if not columns or any(a.startswith("-") for a in sys.argv[1:]):
        if sys.argv[1:]:
            print(__doc__.strip())
            return 2
        columns = [["simulator", "build/src/app/jaderna-batch"]]
    print("| transient | " + " | ".join(label for label, _ in columns) + " | VVER-1000 units |")
    print("|---" * (len(columns) + 2) + "|")
    for title, events, points, plant in TRANSIENTS:
        cells = [cell(batch, events, points) for _, batch in columns]
        print(f"| {title} | " + " | ".join(cells) + f" | {plant} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
