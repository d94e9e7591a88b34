#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Installs the Debian packages the build needs (when missing) and configures
# and builds the project in ./build. Sourced by run.sh and test.sh.
set -euo pipefail

JADERNA_PACKAGES=(g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev
                  fonts-dejavu-core fonts-liberation2
                  # sound: playback (Qt's multimedia plays through the PulseAudio
                  # client library; libpulse0 comes with it) and the build-time
                  # recordings of the spoken messages
                  qt6-multimedia-dev espeak-ng sox
                  # the program's icon in PNG sizes
                  librsvg2-bin
                  # the manual pages (roff from their scdoc sources)
                  scdoc
                  # the validators of the desktop entry and the metainfo (tests)
                  desktop-file-utils appstream
                  # Qt's platform plugins: X11/xcb for the program, offscreen for the tests
                  qt6-qpa-plugins
                  # Qt's own texts (file dialogs, buttons) in Czech and German
                  qt6-translations-l10n)

jaderna_install_packages() {
    local missing=()
    for p in "${JADERNA_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing Debian packages: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        export DEBIAN_FRONTEND=noninteractive
        $sudo apt-get update -q
        $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

# Configures ./build and builds only the given targets and what they need.
jaderna_build_targets() {
    local top
    top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release
    cmake --build "$top/build" -j"$(nproc)" --target "$@"
}

jaderna_build() {
    local top
    top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release \
          -DJADERNA_WERROR="${JADERNA_WERROR:-OFF}" "$@"
    cmake --build "$top/build" -j"$(nproc)"
}

# Configures a build folder of its own with the whole tree under the given
# sanitizers (address: AddressSanitizer and UndefinedBehaviorSanitizer;
# thread: ThreadSanitizer) and builds the given targets. Optimised lightly
# (-O1) and without debug information, to build quickly; without the
# benchmarks and the spoken messages.
jaderna_build_sanitized() {
    local dir=$1 kind=$2 top
    shift 2
    top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    cmake -S "$top" -B "$top/$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 \
          -DJADERNA_SANITIZE="$kind" -DJADERNA_BENCH=OFF -DJADERNA_SOUNDS=OFF
    cmake --build "$top/$dir" -j"$(nproc)" --target "$@"
}
