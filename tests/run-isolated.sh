#!/bin/sh
# Runs one test case in a fresh home of its own: KUV_TEST_HOME is emptied, the
# XDG folders that the test's environment names are created (the runtime one
# private, as Qt wants it), and the case runs
# in KUV_TEST_HOME/work.
set -eu
rm -rf "$KUV_TEST_HOME"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$KUV_TEST_HOME/work"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$KUV_TEST_HOME/work"
exec "$@"
