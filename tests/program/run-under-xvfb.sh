#!/bin/sh
# The real program on a virtual X server: the login window appears (a screenshot
# is kept as an artefact), Escape ends it with 0 and a log file that begins with
# the version line; a second run killed by SIGSEGV leaves a crash report; a
# third signs in against the OpenAPI emulator, closes the main window with Escape
# and ends with 0 and the account's store.
# Usage: run-under-xvfb.sh PROGRAM ARTEFACT_DIR OPENAPI_EMULATOR
set -eu
PROGRAM=$(realpath "$1")
ARTEFACTS=$(realpath -m "$2")
EMULATOR=$(realpath "$3")

if [ "${KUV_INSIDE_XVFB:-}" != 1 ]; then
  HOME_DIR=$(mktemp -d)
  trap 'rm -rf "$HOME_DIR"' EXIT
  mkdir -p "$ARTEFACTS" "$HOME_DIR/work"
  status=0
  KUV_INSIDE_XVFB=1 XDG_DATA_HOME="$HOME_DIR/data" XDG_CONFIG_HOME="$HOME_DIR/config" \
    XDG_RUNTIME_DIR="$HOME_DIR" KUV_WORK_DIR="$HOME_DIR/work" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$PROGRAM" "$ARTEFACTS" "$EMULATOR" || status=$?
  exit "$status"
fi

cd "$KUV_WORK_DIR"

fail() {
  echo "$*" >&2
  exit 1
}

# Waits until the program shows a window.
wait_for_window() {
  i=0
  while ! xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; do
    i=$((i + 1))
    if [ "$i" -gt 100 ] || ! kill -0 "$1" 2>/dev/null; then
      fail "no window from the program"
    fi
    sleep 0.2
  done
  sleep 1  # let it paint
}

"$PROGRAM" &
pid=$!
wait_for_window "$pid"
import -window root "$ARTEFACTS/login-window.png"
# Without a window manager the keyboard follows the pointer.
xdotool mousemove 512 384
xdotool key Escape
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "Escape: exit status $status"
log=$(ls "$XDG_DATA_HOME"/*/log/*.log | head -1)
[ "$(head -1 "$log")" = "log file version 20221012" ] || fail "the log starts: $(head -1 "$log")"

"$PROGRAM" &
pid=$!
wait_for_window "$pid"
kill -SEGV "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq $((128 + 11)) ] || fail "SIGSEGV: exit status $status"
report=$(ls VodClient_*.txt)
grep -q "(SIGSEGV)" "$report" && grep -q "^backtrace:" "$report" || fail "report: $(cat "$report")"
# Kept apart: among the screenshots it would read as a real crash.
mkdir -p "$ARTEFACTS/deliberate-crash"
cp "$report" "$ARTEFACTS/deliberate-crash/"

"$EMULATOR" --port 0 --access-key-id LTAIxvfbUser01 --access-key-secret xvfbSecret01 > emulator.out &
emulator=$!
trap 'kill "$emulator" 2>/dev/null || true' EXIT
i=0
until grep -q "^openapi endpoint " emulator.out; do
  i=$((i + 1))
  [ "$i" -le 100 ] || fail "the OpenAPI emulator did not start"
  sleep 0.1
done
KUV_VOD_TEST_OPENAPI_ENDPOINT=$(sed -n 's/^openapi endpoint //p' emulator.out) "$PROGRAM" &
pid=$!
wait_for_window "$pid"
xdotool mousemove 512 384
# The ID field has the focus; Return presses Login.
xdotool type --delay 20 LTAIxvfbUser01
xdotool key Tab
xdotool type --delay 20 xvfbSecret01
xdotool key Return
# The main window follows; Escape closes it, as nothing uploads.
i=0
until ls "$XDG_DATA_HOME"/*/LTAIxvfbUser01/vod2.db >/dev/null 2>&1; do
  i=$((i + 1))
  [ "$i" -le 100 ] || fail "no store for the account"
  sleep 0.1
done
sleep 2
xdotool mousemove 512 384
xdotool key Escape
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "login: exit status $status"
[ -f "$XDG_DATA_HOME"/*/LTAIxvfbUser01/vod2.db ] || fail "no store for the account"
echo "login window: $ARTEFACTS/login-window.png; report of the deliberate crash: $ARTEFACTS/deliberate-crash/$report"
