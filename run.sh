#!/usr/bin/env bash
# Builds the simulator and starts it. Works on a fresh Debian 12 machine
# (installs the packages it needs).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
jaderna_install_packages
jaderna_build
echo "The windowed simulator is not built yet: starting jaderna-batch for a"
echo "60-second demonstration run at real-time pace (protocol below)."
exec ./build/src/app/jaderna-batch --seconds 60 --realtime "$@"
