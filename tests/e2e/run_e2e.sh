#!/usr/bin/env bash
# run_e2e.sh BUILD-DIR SCENARIO: one end-to-end scenario of tarvik on Xvfb.
set -euo pipefail
BUILD=$1
SCENARIO=$2
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/lib/session.sh"

MAIN="Tarvik - SSTV Filter"
BOX="tarvik"          # message boxes carry the application's name
PROFILE=

fail() { echo "FAIL ($SCENARIO): $*" >&2; exit 1; }

expect_kam() {  # expect_kam LINE...: the KAM received exactly these lines, in order
  local want got
  want=$(printf '%s\n' "$@")
  wait_lines "$KAM_OUT" $# 10 || true
  got=$(cat "$KAM_OUT")
  [ "$got" = "$want" ] || fail "KAM received:
$got
expected:
$want"
}

start_app() {
  "$BUILD/tarvik" >"$SESSION_DIR/app.log" 2>&1 &
  APP=$!
  SESSION_PIDS+=($APP)
}

close_app() {  # close_app KEY: closes the main window with KEY and waits for the process
  press "$WIN" "$1"
  wait_exit "$APP" 10 || fail "the program did not end after $1"
  local rc=0
  wait "$APP" || rc=$?
  [ "$rc" -eq 0 ] || fail "exit status $rc: $(cat "$SESSION_DIR/app.log")"
}

window_position() {  # prints "x y" of a window
  xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}

visible() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

trap session_cleanup EXIT
session_begin
PROFILE=$XDG_CONFIG_HOME/tarvik.INI
start_xvfb

case $SCENARIO in
switching)
  start_kamsim "$BUILD/kamsim"
  map_com1 "$KAM_LINK"
  before=$(cat "$PROFILE")
  start_app
  WIN=$(wait_for_window "$MAIN")
  [ ! -s "$KAM_OUT" ] || fail "bytes reached the KAM before any selection"
  press "$WIN" alt+w
  expect_kam "MARK 0100" "SPACE 3000"
  press "$WIN" alt+s
  expect_kam "MARK 0100" "SPACE 3000" "MARK 1100" "SPACE 2300"
  press "$WIN" alt+n alt+n
  expect_kam "MARK 0100" "SPACE 3000" "MARK 1100" "SPACE 2300" \
             "MARK 1500" "SPACE 2300" "MARK 1500" "SPACE 2300"
  close_app Escape
  expect_kam "MARK 0100" "SPACE 3000" "MARK 1100" "SPACE 2300" \
             "MARK 1500" "SPACE 2300" "MARK 1500" "SPACE 2300" "MARK 1600" "SPACE 1800"
  [ "$(cat "$PROFILE")" = "$before" ] || fail "a plain start and close changed the profile"
  ;;
savepos)
  start_kamsim "$BUILD/kamsim"
  map_com1 "$KAM_LINK"
  printf '[Options]\nSavepos=1\n[LastPos]\nX=120\nY=90\n' >>"$PROFILE"
  start_app
  WIN=$(wait_for_window "$MAIN")
  [ "$(window_position "$WIN")" = "120 90" ] ||
    fail "window opened at $(window_position "$WIN"), not at the stored 120 90"
  xdotool windowmove --sync "$WIN" 300 200
  close_app Escape
  expect_kam "MARK 1600" "SPACE 1800"
  grep -qx 'X=300' "$PROFILE" && grep -qx 'Y=200' "$PROFILE" ||
    fail "position not stored: $(cat "$PROFILE")"
  ;;
no_profile)
  start_app
  # COM1 is the machine's first serial port here; where it cannot be opened the
  # message comes first and is answered.
  for _ in $(seq 100); do
    visible "$MAIN" && break
    if visible "$BOX"; then press "$(wait_for_window "$BOX")" Return; fi
    sleep 0.1
  done
  WIN=$(wait_for_window "$MAIN")
  close_app Escape
  [ ! -e "$PROFILE" ] || fail "a plain start and close created the profile"
  ;;
port_missing)
  map_com1 "$SESSION_DIR/no-such-device"
  start_app
  box=$(wait_for_window "$BOX")
  visible "$MAIN" && fail "the main window showed before the port message"
  press "$box" Return
  WIN=$(wait_for_window "$MAIN")
  press "$WIN" alt+w
  visible "$MAIN" || fail "the main window went away after a selection"
  close_app Escape
  ;;
sheet)
  start_kamsim "$BUILD/kamsim"
  map_com1 "$KAM_LINK"
  start_app
  WIN=$(wait_for_window "$MAIN")
  press "$WIN" alt+p
  SHEET=$(wait_for_window "Settings")
  # Bandwidth page: caption, low edge, high edge of the first preset, in tab order.
  press "$SHEET" Tab ctrl+a
  xdotool type --delay 30 0200
  press "$SHEET" Tab ctrl+a
  xdotool type --delay 30 2800
  press "$SHEET" Return
  for _ in $(seq 100); do visible "Settings" || break; sleep 0.1; done
  visible "Settings" && fail "the sheet stayed open after Enter"
  [ ! -s "$KAM_OUT" ] || fail "confirming the sheet sent something to the KAM"
  press "$WIN" alt+w
  expect_kam "MARK 0200" "SPACE 2800"
  close_app Escape
  expect_kam "MARK 0200" "SPACE 2800" "MARK 1600" "SPACE 1800"
  grep -qx 'LowFreq=200' "$PROFILE" && grep -qx 'HighFreq=2800' "$PROFILE" ||
    fail "edited preset not stored: $(cat "$PROFILE")"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "ok: $SCENARIO"
