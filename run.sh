#!/usr/bin/env bash
# Builds the simulator and starts it. Works on a fresh Debian 12 machine
# (installs the packages it needs).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
jaderna_install_packages
jaderna_build
echo "The windowed simulator is not built yet: starting jaderna-batch for a"
echo "60-second demonstration run at real-time pace, in which one main circulation"
echo "pump trips after 10 s (protocol and run messages below)."
exec ./build/src/app/jaderna-batch --seconds 60 --realtime --events tools/demo.events "$@"
