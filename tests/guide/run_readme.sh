#!/usr/bin/env bash
# run_readme.sh BUILD-DIR: the commands README.md gives, run as they are written, with
# the build's `tarvik` first on PATH, against the simulated KAM on COM1's link, on a
# session bus of the run's own and without a display. Every ```sh and ```crontab block
# and every macro is taken from the README: it is run, or named here with the reason it
# is not, and a block this script does not know fails the test. What the KAM received
# from them all is checked line by line, and so is what the README says a call prints.
set -euo pipefail
BUILD=$1
SCENARIO=readme
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/lib/session.sh"
. "$ROOT/tests/support/program_session.sh"

trap session_cleanup EXIT
session_begin
unset DISPLAY WAYLAND_DISPLAY
export PATH="$BUILD:$PATH"
start_session_bus || fail "no session bus"
start_kamsim "$BUILD/kamsim"
map_com1 "$KAM_LINK"

blocks=$SESSION_DIR/blocks
mkdir -p "$blocks"
awk -v dir="$blocks" '
  /^```(sh|crontab)$/ { n++; file = sprintf("%s/%02d.%s", dir, n, substr($0, 4)); open = 1; next }
  /^```/ && open     { open = 0; close(file); next }
  open               { print > file }
' "$ROOT/README.md"
[ -n "$(ls "$blocks")" ] || fail "README.md holds no command block"

ran=()
run_here() {  # run_here NAME COMMAND...: must end with status 0; its output into NAME.out
  local name=$1 rc=0
  shift
  timeout 30 "$@" >"$SESSION_DIR/$name.out" 2>"$SESSION_DIR/$name.err" || rc=$?
  [ "$rc" -eq 0 ] || fail "$name ended with $rc: $(cat "$SESSION_DIR/$name.out" "$SESSION_DIR/$name.err")"
  ran+=("$name")
}

# The macro's command, as the SSTV program would run it.
grep -o '<EXEC>[^<]*</EXEC>' "$ROOT/README.md" | sed 's/<[/]*EXEC>//g' >"$SESSION_DIR/macros"
[ -s "$SESSION_DIR/macros" ] || fail "README.md gives no macro"
while IFS= read -r macro; do
  run_here "macro" sh -c "$macro"
done <"$SESSION_DIR/macros"

for block in "$blocks"/*; do
  name=README-block-$(basename "$block")
  first=$(head -n 1 "$block")
  case $first in
  scripts/demo) echo "not run: $first (guide.demo runs it)" ;;
  scripts/test) echo "not run: $first (it runs the suite this test is part of)" ;;
  scripts/package*) echo "not run: $first (it builds and installs a package on this system)" ;;
  "cmake -S"*) echo "not run: $first (it installs into /usr/local)" ;;
  "systemctl --user"*) echo "not run: $first (it needs a systemd user manager and enables a unit of it)" ;;
  "tarvik --"* | "gdbus call"*) run_here "$name" bash -e "$block" ;;
  "#!/bin/sh") run_here "$name" sh "$block" martin1 ;;
  "# m h dom mon dow"*)
    # A crontab: its job's command as cron runs it, without the session's bus address; the
    # runtime directory is this run's own, standing for the login manager's.
    job=$(grep -E '^[0-9*@]' "$block" | head -n 1 | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }')
    [ -n "$job" ] || fail "the crontab block holds no job"
    run_here "$name" env -u DBUS_SESSION_BUS_ADDRESS sh -c "$job"
    ;;
  "mkdir -p -m 700"*)
    # A machine without a systemd user manager: no runtime directory, no session bus. The
    # copy of the session is ended first, so the one this starts gets the port.
    run_here "quit" tarvik --quit
    home=$SESSION_DIR/bare-home
    mkdir -p "$home"
    bare=(env -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS HOME="$home")
    run_here "$name" "${bare[@]}" bash -e "$block"
    # The block leaves the copy starting in the background, as a login script does; the
    # scripts that use it come later.
    "${bare[@]}" bash -c 'export XDG_RUNTIME_DIR=$HOME/.run
      for _ in $(seq 100); do tarvik --status >/dev/null 2>&1 && exit 0; sleep 0.1; done; exit 1' ||
      fail "the copy the block started did not come onto its bus: $(cat "$home/tarvik.log")"
    run_here "bare-preset" "${bare[@]}" bash -c 'export XDG_RUNTIME_DIR=$HOME/.run; tarvik --preset 1'
    run_here "bare-quit" "${bare[@]}" bash -c 'export XDG_RUNTIME_DIR=$HOME/.run; tarvik --quit'
    ;;
  *) fail "README.md has a command block this test does not know, starting: $first" ;;
  esac
done

# What the README says the bus calls print.
bus=$SESSION_DIR/README-block-$(grep -l '^gdbus call' "$blocks"/* | head -n 1 | xargs basename).out
grep -qE "^\('acknowledged', 'Acknowledged: (.*) \(COM1\)', \{'device': <'\1'>, 'port': <0>, 'state': <'acknowledged'>\}\)$" "$bus" || fail "the gdbus call printed: $(cat "$bus")"
grep -qx 's "acknowledged"' "$bus" || fail "busctl printed: $(cat "$bus")"

expect_kam "MARK 1500" "SPACE 2300" \
           "MARK 1500" "SPACE 2300" \
           "MARK 0100" "SPACE 3000" \
           "MARK 1500" "SPACE 2300" \
           "MARK 1100" "SPACE 2300" \
           "MARK 1600" "SPACE 1800" \
           "MARK 0100" "SPACE 3000" \
           "MARK 1600" "SPACE 1800"
echo "README's commands ran: ${ran[*]}"
