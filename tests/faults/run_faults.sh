#!/usr/bin/env bash
# run_faults.sh BUILD-DIR SCENARIO: tarvik on Xvfb where the KAM or the port goes wrong.
set -euo pipefail
BUILD=$1
SCENARIO=$2
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/lib/session.sh"
. "$ROOT/tests/support/program_session.sh"

# no_box_since PID WIN: whatever was pressed before has been handled without a message:
# the sheet opens (so the window took every key before it), and no box is up.
no_box_since() {
  press "$2" alt+p
  local sheet
  sheet=$(window_of "$1" Settings)
  ! shown "$1" "$BOX" || fail "a message box appeared"
  press "$sheet" Escape
  wait_gone "$1" Settings
}

# start_with_kam_hanging_up: the program against a KAM that hangs up after the first
# selection's two lines; APP and WIN are the program and its main window.
start_with_kam_hanging_up() {
  start_kamsim "$BUILD/kamsim" --hangup-after 2
  map_com1 "$KAM_LINK"
  start_app APP
  WIN=$(window_of "$APP" "$MAIN")
  press "$WIN" alt+w
  wait_exit "$KAM_PID" 10 || fail "the simulated KAM did not hang up"
}

# start_remembering APP-VAR WIN-VAR [KAMSIM-ARGS...]: the program with "Savepos" on against a
# fresh KAM, Sync selected and on the wire.
start_remembering() {
  start_kamsim "$BUILD/kamsim" "${@:3}"
  map_com1 "$KAM_LINK"
  printf '[Options]\nSavepos=1\n' >>"$PROFILE"
  start_app "$1"
  printf -v "$2" '%s' "$(window_of "${!1}" "$MAIN")"
  press "${!2}" alt+s
  wait_lines "$KAM_OUT" 2 10 || fail "the selection did not reach the KAM"
}

# ends_well PID: the program ends by itself within 10 s, with status 0, having sent the
# restore pair after Sync and stored its position.
ends_well() {
  wait_exit "$1" 10 || fail "the program did not end"
  local rc=0
  wait "$1" || rc=$?
  [ "$rc" -eq 0 ] || fail "exit status $rc: $(cat "$SESSION_DIR/app.log")"
  expect_kam "MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800"
  grep -q '^X=' "$PROFILE" || fail "the position was not stored: $(cat "$PROFILE")"
}

trap session_cleanup EXIT
session_begin
PROFILE=$(profile_in "$XDG_CONFIG_HOME")
start_xvfb

case $SCENARIO in
hangup_close)
  # The KAM goes away after the first selection; the rest fail without a word and the
  # restore at close does not block the exit.
  start_with_kam_hanging_up
  press "$WIN" alt+s alt+n
  no_box_since "$APP" "$WIN"
  close_app "$APP" "$WIN"
  expect_kam "MARK 0100" "SPACE 3000"
  ;;
hangup_reopen)
  # With the device gone, confirming the sheet reports the port. Once a KAM is back on
  # the same link, the program opens it by itself and sends the preset it shows, once;
  # confirming the sheet again opens it without a message.
  start_with_kam_hanging_up
  press "$WIN" alt+s
  no_box_since "$APP" "$WIN"
  confirm_sheet "$APP" "$WIN"
  box=$(window_of "$APP" "$BOX" 10)
  press "$box" Return
  wait_gone "$APP" "$BOX"
  start_kamsim "$BUILD/kamsim"
  wait_lines "$KAM_OUT" 2 10 || fail "the shown preset did not reach the KAM that came back"
  confirm_sheet "$APP" "$WIN"
  wait_gone "$APP" Settings
  no_box_since "$APP" "$WIN"
  press "$WIN" alt+n
  wait_lines "$KAM_OUT" 4 10 || fail "the click did not reach the KAM"
  close_app "$APP" "$WIN"
  expect_kam "MARK 1100" "SPACE 2300" "MARK 1500" "SPACE 2300" "MARK 1600" "SPACE 1800"
  ;;
signal_term | signal_hup | signal_int)
  # Shutdown, logout and Ctrl+C end the program as Esc does.
  start_remembering APP WIN
  kill "-${SCENARIO#signal_}" "$APP"
  ends_well "$APP"
  ;;
display_gone)
  # The X server goes away under the program: it still sends the restore pair.
  start_remembering APP WIN
  kill "$XVFB_PID"
  ends_well "$APP"
  ;;
signal_in_sheet)
  # A signal while the settings sheet is open cancels the sheet and ends the program.
  start_remembering APP WIN
  press "$WIN" alt+p
  window_of "$APP" Settings >/dev/null
  kill -TERM "$APP"
  ends_well "$APP"
  ;;
stalled_close)
  # The KAM holds the line off (Xon/Xoff) after the first pair: the next click gives up
  # within its bound, and Esc still ends the program promptly without a late pair.
  start_kamsim "$BUILD/kamsim" --stall-after 2 --xoff
  map_com1 "$KAM_LINK"
  printf '[Serial]\nHandshake=0\n' >>"$PROFILE"
  start_app APP
  WIN=$(window_of "$APP" "$MAIN")
  press "$WIN" alt+w
  wait_lines "$KAM_OUT" 2 10 || fail "the first selection did not reach the KAM"
  press "$WIN" alt+s
  close_app "$APP" "$WIN"
  kill -USR1 "$KAM_PID"
  sleep 0.5
  expect_kam "MARK 0100" "SPACE 3000"
  ;;
missing_then_plugged)
  # No KAM at start: the port's message, then a click that cannot go out; once the KAM
  # is there, the shown preset reaches it by itself, once.
  map_com1 "$SESSION_DIR/kam"
  start_app APP
  box=$(window_of "$APP" "$BOX")
  press "$box" Return
  WIN=$(window_of "$APP" "$MAIN")
  press "$WIN" alt+n
  start_kamsim "$BUILD/kamsim"
  wait_lines "$KAM_OUT" 2 10 || fail "the shown preset did not reach the KAM once it was there"
  close_app "$APP" "$WIN"
  expect_kam "MARK 1500" "SPACE 2300" "MARK 1600" "SPACE 1800"
  ;;
file_size_limit)
  # Under a file-size limit too small for a rewrite of the profile, the sheet's OK and the
  # close each say the profile could not be written; the program lives on, the settings
  # work until it closes, and the file keeps every byte it had.
  start_kamsim "$BUILD/kamsim"
  map_com1 "$KAM_LINK"
  { printf '[Options]\nSavepos=1\n'
    for i in $(seq 200); do printf '; line %03d of the notes kept by hand in the profile\n' "$i"; done
  } >>"$PROFILE"
  cp "$PROFILE" "$SESSION_DIR/profile.before"
  APP_PREFIX=(bash -c 'ulimit -f 4 && exec "$@"' limited)
  start_app APP
  WIN=$(window_of "$APP" "$MAIN")
  confirm_sheet "$APP" "$WIN"
  box=$(window_of "$APP" "$BOX" 10)
  press "$box" Return
  wait_gone "$APP" "$BOX"
  press "$WIN" alt+s
  wait_lines "$KAM_OUT" 2 10 || fail "the click after the failed save did not reach the KAM"
  press "$WIN" Escape
  box=$(window_of "$APP" "$BOX" 10)
  press "$box" Return
  wait_exit "$APP" 10 || fail "the program did not end"
  rc=0
  wait "$APP" || rc=$?
  [ "$rc" -eq 0 ] || fail "exit status $rc: $(cat "$SESSION_DIR/app.log")"
  cmp -s "$PROFILE" "$SESSION_DIR/profile.before" || fail "the profile changed"
  litter=$(ls -A "$(dirname "$PROFILE")" | grep -v -x -e tarvik.INI -e tarvik.INI.lock || true)
  [ -z "$litter" ] || fail "left beside the profile: $litter"
  expect_kam "MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800"
  ;;
two_copies)
  # The second copy finds the port held; settings confirmed in each copy both stay.
  start_kamsim "$BUILD/kamsim"
  map_com1 "$KAM_LINK"
  start_app APP1
  WIN1=$(window_of "$APP1" "$MAIN")
  start_app APP2
  box=$(window_of "$APP2" "$BOX")
  ! shown "$APP2" "$MAIN" || fail "the second copy showed its window before the port message"
  press "$box" Return
  WIN2=$(window_of "$APP2" "$MAIN")
  # Copy 1: the Options page (two pages back from the first, round by About),
  # "Remember last position" on.
  confirm_sheet "$APP1" "$WIN1" ctrl+shift+Tab ctrl+shift+Tab alt+r
  wait_gone "$APP1" Settings
  stored Savepos=1 || fail "copy 1 did not store its option: $(cat "$PROFILE")"
  # Copy 2: the first preset's edges.
  press "$WIN2" alt+p
  sheet=$(window_of "$APP2" Settings)
  edit_first_preset "$sheet" 0200 2800
  # Its Options page shows what copy 1 stored, so its OK keeps it.
  press "$sheet" ctrl+shift+Tab ctrl+shift+Tab
  press "$sheet" Return
  wait_gone "$APP2" Settings
  # Its reopening finds the port still held by copy 1.
  box=$(window_of "$APP2" "$BOX" 10)
  press "$box" Return
  wait_gone "$APP2" "$BOX"
  stored LowFreq=200 HighFreq=2800 ||
    fail "copy 2's preset was not stored: $(cat "$PROFILE")"
  grep -qx 'Savepos=1' "$PROFILE" || fail "copy 2's OK undid copy 1's option: $(cat "$PROFILE")"
  close_app "$APP2" "$WIN2"
  close_app "$APP1" "$WIN1"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "ok: $SCENARIO"
