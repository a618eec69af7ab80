#!/usr/bin/env bash
# Installs dependencies, builds, installs into build/install, and runs the main
# job: KuvVodClient against the local emulators with a demo account. With a
# display the window opens for you; without one the program runs on a virtual
# X server, signs in, uploads a sample file and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
cmake --install build --prefix build/install >/dev/null
mode=drive
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  mode=interactive
fi
exec scripts/demo-session.sh build/install/bin/KuvVodClient build/tools/openapi-emulator/vod-openapi-emulator \
  build/session "$mode"
