#!/usr/bin/env bash
# Installs dependencies, builds, and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
echo "run: built everything in build/. The desktop program build/client/KuvVodClient"
echo "run: signs in and ends (no main window yet);"
echo "run: the storage emulator can be started with build/tools/emulator/yss-emulator --port 9000"
