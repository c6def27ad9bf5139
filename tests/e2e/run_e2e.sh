#!/usr/bin/env bash
# run_e2e.sh BUILD-DIR SCENARIO: one end-to-end scenario of tarvik on Xvfb.
set -euo pipefail
BUILD=$1
SCENARIO=$2
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/lib/session.sh"
. "$ROOT/tests/support/program_session.sh"

trap session_cleanup EXIT
session_begin
PROFILE=$(profile_in "$XDG_CONFIG_HOME")
start_xvfb

case $SCENARIO in
switching)
  start_kamsim "$BUILD/kamsim"
  map_com1 "$KAM_LINK"
  before=$(cat "$PROFILE")
  start_app APP
  WIN=$(window_of "$APP" "$MAIN")
  [ ! -s "$KAM_OUT" ] || fail "bytes reached the KAM before any selection"
  press "$WIN" alt+w
  expect_kam "MARK 0100" "SPACE 3000"
  press "$WIN" alt+s
  expect_kam "MARK 0100" "SPACE 3000" "MARK 1100" "SPACE 2300"
  press "$WIN" alt+n alt+n
  expect_kam "MARK 0100" "SPACE 3000" "MARK 1100" "SPACE 2300" \
             "MARK 1500" "SPACE 2300" "MARK 1500" "SPACE 2300"
  close_app "$APP" "$WIN"
  expect_kam "MARK 0100" "SPACE 3000" "MARK 1100" "SPACE 2300" \
             "MARK 1500" "SPACE 2300" "MARK 1500" "SPACE 2300" "MARK 1600" "SPACE 1800"
  [ "$(cat "$PROFILE")" = "$before" ] || fail "a plain start and close changed the profile"
  ;;
savepos)
  start_kamsim "$BUILD/kamsim"
  map_com1 "$KAM_LINK"
  printf '[Options]\nSavepos=1\n[LastPos]\nX=120\nY=90\n' >>"$PROFILE"
  start_app APP
  WIN=$(window_of "$APP" "$MAIN")
  [ "$(window_position "$WIN")" = "120 90" ] ||
    fail "window opened at $(window_position "$WIN"), not at the stored 120 90"
  xdotool windowmove --sync "$WIN" 300 200
  close_app "$APP" "$WIN"
  expect_kam "MARK 1600" "SPACE 1800"
  stored X=300 Y=200 || fail "position not stored: $(cat "$PROFILE")"
  ;;
no_profile)
  # Without a profile COM1 is the first serial port, which the program must not reach
  # on the machine that runs the tests: a scratch file stands in for it, so opening it
  # fails and the message comes before the window, whatever the machine has.
  hide_serial_ports || skip "no user and mount namespace to hide the serial ports in"
  start_app APP
  box=$(window_of "$APP" "$BOX")
  ! shown "$APP" "$MAIN" || fail "the main window showed before the port message"
  press "$box" Return
  WIN=$(window_of "$APP" "$MAIN")
  close_app "$APP" "$WIN"
  [ ! -e "$PROFILE" ] || fail "a plain start and close created the profile"
  ;;
port_missing)
  map_com1 "$SESSION_DIR/no-such-device"
  start_app APP
  box=$(window_of "$APP" "$BOX")
  ! shown "$APP" "$MAIN" || fail "the main window showed before the port message"
  press "$box" Return
  WIN=$(window_of "$APP" "$MAIN")
  press "$WIN" alt+w
  shown "$APP" "$MAIN" || fail "the main window went away after a selection"
  close_app "$APP" "$WIN"
  ;;
sheet)
  start_kamsim "$BUILD/kamsim"
  map_com1 "$KAM_LINK"
  start_app APP
  WIN=$(window_of "$APP" "$MAIN")
  press "$WIN" alt+p
  SHEET=$(window_of "$APP" Settings)
  edit_first_preset "$SHEET" 0200 2800
  press "$SHEET" Return
  wait_gone "$APP" Settings
  [ ! -s "$KAM_OUT" ] || fail "confirming the sheet sent something to the KAM"
  press "$WIN" alt+w
  expect_kam "MARK 0200" "SPACE 2800"
  close_app "$APP" "$WIN"
  expect_kam "MARK 0200" "SPACE 2800" "MARK 1600" "SPACE 1800"
  stored LowFreq=200 HighFreq=2800 || fail "edited preset not stored: $(cat "$PROFILE")"
  ;;
legacy_profile)
  # A profile left where earlier versions kept it is moved into the program's folder
  # before it is read: same bytes, same mode, and its port mapping is the one in use.
  start_kamsim "$BUILD/kamsim"
  LEGACY=$XDG_CONFIG_HOME/tarvik.INI
  printf '; mine\n[Devices]\nCOM1=%s\n' "$KAM_LINK" >"$LEGACY"
  chmod 0640 "$LEGACY"
  before=$(cat "$LEGACY")
  start_app APP
  WIN=$(window_of "$APP" "$MAIN")
  [ ! -e "$LEGACY" ] || fail "the profile was not moved from its old place"
  [ "$(cat "$PROFILE")" = "$before" ] || fail "the moved profile changed: $(cat "$PROFILE")"
  [ "$(stat -c %a "$PROFILE")" = 640 ] || fail "the moved profile lost its mode"
  [ "$(stat -c %a "$(dirname "$PROFILE")")" = 700 ] || fail "the profile's folder is not private"
  press "$WIN" alt+s
  expect_kam "MARK 1100" "SPACE 2300"
  close_app "$APP" "$WIN"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "ok: $SCENARIO"
