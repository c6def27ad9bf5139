#!/usr/bin/env bash
# run_faults.sh BUILD-DIR SCENARIO: tarvik on Xvfb where the KAM or the port goes wrong.
set -euo pipefail
BUILD=$1
SCENARIO=$2
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/lib/session.sh"

MAIN="Tarvik - SSTV Filter"
BOX="tarvik"  # message boxes carry the application's name

fail() { echo "FAIL ($SCENARIO): $*" >&2; exit 1; }

start_app() {  # start_app VAR: starts a copy of the program, its pid into VAR
  "$BUILD/tarvik" >>"$SESSION_DIR/app.log" 2>&1 &
  SESSION_PIDS+=($!)
  printf -v "$1" '%s' $!
}

# window_of PID TITLE [SECONDS]: the id of PID's visible window with that exact title.
window_of() {
  local id
  id=$(timeout "${3:-20}" xdotool search --sync --all --onlyvisible --pid "$1" --name "^$2\$" |
       head -n 1) || true
  [ -n "$id" ] || fail "no window \"$2\" of process $1"
  echo "$id"
}
shown() { xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" >/dev/null 2>&1; }

wait_gone() {  # wait_gone PID TITLE: the window has closed
  local _
  for _ in $(seq 100); do shown "$1" "$2" || return 0; sleep 0.1; done
  fail "\"$2\" of process $1 did not close"
}

# confirm_sheet PID WIN [KEYS...]: opens the settings sheet, types KEYS into it and
# confirms it with Enter.
confirm_sheet() {
  local pid=$1 win=$2 sheet
  shift 2
  press "$win" alt+p
  sheet=$(window_of "$pid" Settings)
  [ $# -eq 0 ] || press "$sheet" "$@"
  press "$sheet" Return
}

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

# stored LINE...: waits (boundedly) until the profile holds each LINE; the sheet's writes
# follow its window's closing.
stored() {
  local line _
  for line in "$@"; do
    for _ in $(seq 100); do grep -qxF "$line" "$PROFILE" 2>/dev/null && break; sleep 0.1; done
    grep -qxF "$line" "$PROFILE" 2>/dev/null || return 1
  done
}

close_app() {  # close_app PID WIN: Esc, then the process must end, with status 0
  press "$2" Escape
  wait_exit "$1" 10 || fail "the program did not end within 10 s of Esc"
  local rc=0
  wait "$1" || rc=$?
  [ "$rc" -eq 0 ] || fail "exit status $rc: $(cat "$SESSION_DIR/app.log")"
}

trap session_cleanup EXIT
session_begin
PROFILE=$XDG_CONFIG_HOME/tarvik.INI
start_xvfb

case $SCENARIO in
hangup_close)
  # The KAM goes away after the first selection; the rest fail without a word and the
  # restore at close does not block the exit.
  start_kamsim "$BUILD/kamsim" --hangup-after 2
  map_com1 "$KAM_LINK"
  start_app APP
  WIN=$(window_of "$APP" "$MAIN")
  press "$WIN" alt+w
  wait_exit "$KAM_PID" 10 || fail "the simulated KAM did not hang up"
  press "$WIN" alt+s alt+n
  no_box_since "$APP" "$WIN"
  close_app "$APP" "$WIN"
  [ "$(cat "$KAM_OUT")" = $'MARK 0100\nSPACE 3000' ] ||
    fail "the KAM received: $(cat "$KAM_OUT")"
  ;;
hangup_reopen)
  # With the device gone, confirming the sheet reports the port; once a KAM is back on
  # the same link, confirming again makes the port work.
  start_kamsim "$BUILD/kamsim" --hangup-after 2
  map_com1 "$KAM_LINK"
  start_app APP
  WIN=$(window_of "$APP" "$MAIN")
  press "$WIN" alt+w
  wait_exit "$KAM_PID" 10 || fail "the simulated KAM did not hang up"
  press "$WIN" alt+s
  no_box_since "$APP" "$WIN"
  confirm_sheet "$APP" "$WIN"
  box=$(window_of "$APP" "$BOX" 10)
  press "$box" Return
  wait_gone "$APP" "$BOX"
  start_kamsim "$BUILD/kamsim"
  confirm_sheet "$APP" "$WIN"
  wait_gone "$APP" Settings
  no_box_since "$APP" "$WIN"
  press "$WIN" alt+n
  wait_lines "$KAM_OUT" 2 10 || fail "nothing reached the new KAM"
  close_app "$APP" "$WIN"
  [ "$(cat "$KAM_OUT")" = $'MARK 1500\nSPACE 2300\nMARK 1600\nSPACE 1800' ] ||
    fail "the new KAM received: $(cat "$KAM_OUT")"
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
  # Copy 1: the Options page (two pages back from the first, round by About; forwards,
  # Ctrl+Tab does not get past the Serial Port page), "Remember last position" on.
  confirm_sheet "$APP1" "$WIN1" ctrl+shift+Tab ctrl+shift+Tab alt+r
  wait_gone "$APP1" Settings
  stored Savepos=1 || fail "copy 1 did not store its option: $(cat "$PROFILE")"
  # Copy 2: the first preset's edges.
  press "$WIN2" alt+p
  sheet=$(window_of "$APP2" Settings)
  press "$sheet" Tab ctrl+a
  xdotool type --delay 30 0200
  press "$sheet" Tab ctrl+a
  xdotool type --delay 30 2800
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
