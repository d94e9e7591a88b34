#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Builds the simulator and starts it; the arguments go to the program
# (./run.sh --help lists them). Works on a fresh Debian 12 machine (installs
# the packages it needs). Builds only the program, not the tests.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
jaderna_install_packages
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    jaderna_build_targets jaderna-batch
    echo "No display here (DISPLAY and WAYLAND_DISPLAY are unset), so the windowed"
    echo "simulator cannot start. Instead, jaderna-batch runs a 60-second demonstration"
    echo "at real-time pace, in which one main circulation pump trips after 10 s"
    echo "(protocol and run messages below)."
    exec ./build/src/app/jaderna-batch --seconds 60 --realtime --events tools/demo.events
fi
jaderna_build_targets jaderna
exec ./build/src/app/jaderna "$@"
