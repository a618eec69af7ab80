#!/usr/bin/env bash
# Installs dependencies, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
scripts/build.sh "$BUILD_DIR" "$@"
ctest --test-dir "$BUILD_DIR" -j "$(nproc)" --output-on-failure --no-tests=error
