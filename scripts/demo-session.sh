#!/usr/bin/env bash
# One session of KuvVodClient against the local emulators: starts
# vod-openapi-emulator (with the storage emulator inside it) with a demo account,
# prints that account's AccessKey pair and runs the program pointed at it, with
# its data in SESSION_DIR.
#   demo-session.sh PROGRAM EMULATOR SESSION_DIR interactive
#     the user signs in and uploads; the session ends with the program.
#   demo-session.sh PROGRAM EMULATOR SESSION_DIR drive
#     on a virtual X server: signs in with the demo pair, uploads a sample file,
#     and saves a screenshot of the uploaded page as SESSION_DIR/uploaded.png.
set -euo pipefail
PROGRAM=$(realpath "$1")
EMULATOR=$(realpath "$2")
SESSION=$(realpath -m "$3")
MODE=$4

DEMO_ID=LTAIdemoAccount01
DEMO_SECRET=demoSecretForTheLocalEmulator01

if [ "$MODE" = drive ] && [ "${KUV_INSIDE_XVFB:-}" != 1 ]; then
  KUV_INSIDE_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
  exit
fi

rm -rf "$SESSION"
mkdir -p "$SESSION/work" "$SESSION/data" "$SESSION/config" "$SESSION/storage"
mkdir -m 700 "$SESSION/runtime"

"$EMULATOR" --access-key-id "$DEMO_ID" --access-key-secret "$DEMO_SECRET" --data "$SESSION/storage" \
  >"$SESSION/emulator.out" 2>&1 &
emulator=$!
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  kill "$emulator" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
  grep -q '^openapi endpoint ' "$SESSION/emulator.out" && break
  kill -0 "$emulator" 2>/dev/null || { cat "$SESSION/emulator.out" >&2; exit 1; }
  sleep 0.1
done
endpoint=$(sed -n 's/^openapi endpoint //p' "$SESSION/emulator.out")
[ -n "$endpoint" ] || { echo "demo: the emulator did not start" >&2; exit 1; }

echo "demo: the local service answers at ${endpoint/\{region\}/<region>}"
echo "demo: sign in with   AccessKey ID:     $DEMO_ID"
echo "demo:                AccessKey Secret: $DEMO_SECRET"
echo "demo: the program keeps its data in $SESSION"

export KUV_VOD_TEST_OPENAPI_ENDPOINT=$endpoint
export XDG_DATA_HOME=$SESSION/data XDG_CONFIG_HOME=$SESSION/config XDG_RUNTIME_DIR=$SESSION/runtime
cd "$SESSION/work"
# The window speaks English; the login window can switch.
printf '[General]\ntranslator=en\n' >config.ini

if [ "$MODE" = interactive ]; then
  "$PROGRAM"
  exit
fi

# ---- driven on the virtual X server ------------------------------------------
export QT_QPA_PLATFORM=xcb
fail() {
  echo "demo: $*" >&2
  exit 1
}
# The newest visible window of the program whose title is given, as "id x y".
window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --pid "$program" --name "$1" 2>/dev/null | tail -1) && [ -n "$id" ] && break
    kill -0 "$program" 2>/dev/null || fail "the program ended"
    sleep 0.2
  done
  [ -n "$id" ] || fail "no window \"$1\""
  sleep 1  # let it paint
  eval "$(xdotool getwindowgeometry --shell "$id")"
  echo "$id $X $Y"
}
# Waits until the program's log holds a line matching the pattern; false when
# it does not come within the given seconds.
wait_log() {
  local tries=$(($2 * 5))
  for _ in $(seq "$tries"); do
    grep -qs "$1" "$SESSION"/data/*/log/*.log && return 0
    sleep 0.2
  done
  return 1
}
# Clicks at a point of a window given as "id x y".
click() {
  local -a w=($1)
  xdotool mousemove $((w[1] + $2)) $((w[2] + $3)) click 1
  sleep 0.3
}

sample=$SESSION/work/sample.mp4
head -c $((3 * 1024 * 1024 + 4321)) /dev/urandom >"$sample"

"$PROGRAM" >"$SESSION/program.out" 2>&1 &
program=$!

# Sign in: the two fields and the button of the login window.
login=$(window ZorvikVodClient)
click "$login" 228 133 && xdotool type --delay 20 "$DEMO_ID"
click "$login" 228 205 && xdotool type --delay 20 "$DEMO_SECRET"
import -window "${login%% *}" "$SESSION/login.png"
click "$login" 228 255

# The main window: Add Files, then the file's path in the dialog.
sleep 2
main=$(window ZorvikVodClient)
click "$main" 307 246
dialog=$(window '^upload$')
read -r _ dx dy <<<"$dialog"
xdotool mousemove $((dx + 200)) $((dy + 100))
xdotool type --delay 10 "$sample"
xdotool key Return
# A slow (sanitized) build may still be closing the dialog: wait for the row.
wait_log 'add preupload item' 30 || fail "the file was not added"
sleep 1
import -window "${main%% *}" "$SESSION/added.png"

# Upload (clicked again while the window had not yet taken the click), and
# wait until the upload reports success in the program's log.
for _ in 1 2 3 4 5; do
  click "$main" 1020 761
  wait_log 'on_btnStartUpload_clicked' 3 && break
done
wait_log 'OnUploadSucceed' 90 || fail "the upload did not finish"
click "$main" 73 228
import -window "${main%% *}" "$SESSION/uploaded.png"

# The object in the storage emulator is the file, byte for byte.
# An object is kept whole, or, after a multipart upload, as its numbered parts.
found=$(find "$SESSION/storage" -type f -size "$(stat -c %s "$sample")c" -exec cmp -s {} "$sample" \; -print | head -1)
for parts in "$SESSION"/storage/buckets/*/objects/*.parts; do
  [ -z "$found" ] && [ -d "$parts" ] || break
  (cd "$parts" && ls | sort -n | xargs cat) | cmp -s - "$sample" && found=$parts
done
[ -n "$found" ] || fail "no stored object equals the sample file"

# Escape closes the window (nothing is running) and the program ends with 0.
xdotool mousemove $(($(cut -d' ' -f2 <<<"$main") + 600)) $(($(cut -d' ' -f3 <<<"$main") + 500))
xdotool key Escape
status=0
wait "$program" || status=$?
program=""
[ "$status" -eq 0 ] || fail "the program ended with $status"
echo "demo: uploaded $(basename "$sample"); the uploaded page: $SESSION/uploaded.png"
