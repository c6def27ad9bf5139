#!/usr/bin/env bash
# run_control.sh BUILD-DIR SCENARIO: the real program controlled from the command line
# and over a private session bus, on Xvfb against the simulated KAM.
set -euo pipefail
BUILD=$1
SCENARIO=$2
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/lib/session.sh"
. "$ROOT/tests/support/program_session.sh"
. "$ROOT/tests/control/user_manager.sh"
[ "$SCENARIO" != systemd_user ] || in_own_mount_namespace "$0" "$@"

T=$BUILD/tarvik
# A copy stopped on purpose must go on again, or the cleanup would wait for it forever.
STOPPED=
trap '[ -z "$STOPPED" ] || kill -CONT "$STOPPED" 2>/dev/null; end_user_manager; session_cleanup; remove_run_cgroups' EXIT
session_begin
PROFILE=$(profile_in "$XDG_CONFIG_HOME")

# Each run has its own bus in its own runtime directory (see session_begin), so runs
# side by side never meet and nothing of the user's session is reached.
# The activation scenario's bus also starts the program on demand, from the build tree's
# copy of the service file; that of systemd_user is the user manager's, which starts it
# as the user unit.
start_bus() {
  if [ "$SCENARIO" = systemd_user ]; then
    start_user_manager
    return
  fi
  if [ "$SCENARIO" != activation ]; then
    start_session_bus || fail "the session bus did not start"
    return
  fi
  activating_bus_conf "unix:path=$XDG_RUNTIME_DIR/bus"
  start_session_bus "$SESSION_DIR/bus.conf" || fail "the session bus did not start"
}

# run NAME STATUS ARGS...: runs the program with ARGS, which must end with STATUS; its
# standard output goes to $SESSION_DIR/NAME.out, its standard error to NAME.err.
run() {
  local name=$1 want=$2 rc=0
  shift 2
  timeout 30 "$T" "$@" >"$SESSION_DIR/$name.out" 2>"$SESSION_DIR/$name.err" || rc=$?
  [ "$rc" -eq "$want" ] || fail "tarvik $* ended with $rc, not $want: $(cat "$SESSION_DIR/$name.err")"
}
says() {  # says NAME TEXT: NAME's output (either stream) holds TEXT
  grep -qF -- "$2" "$SESSION_DIR/$1.out" "$SESSION_DIR/$1.err" ||
    fail "$1 did not say \"$2\": $(cat "$SESSION_DIR/$1.out" "$SESSION_DIR/$1.err")"
}
# wait_text FILE TEXT: FILE comes to hold TEXT (within 10 s).
wait_text() {
  local _
  for _ in $(seq 200); do grep -qF -- "$2" "$1" 2>/dev/null && return 0; sleep 0.05; done
  fail "$(basename "$1") did not come to say \"$2\": $(cat "$1")"
}
# start_headless VAR: a copy without a window, its pid into VAR, its standard error in
# $SESSION_DIR/headless.err; it has opened the port once it says so.
start_headless() {
  : >"$SESSION_DIR/headless.err"
  "$T" --headless 2>"$SESSION_DIR/headless.err" &
  SESSION_PIDS+=($!)
  printf -v "$1" '%s' $!
  wait_text "$SESSION_DIR/headless.err" "tarvik: link: "
}
# ends_with PID STATUS: the child PID ends (within 10 s) with STATUS.
ends_with() {
  wait_exit "$1" 10 || fail "process $1 did not end"
  local rc=0
  wait "$1" || rc=$?
  [ "$rc" -eq "$2" ] || fail "process $1 ended with $rc, not $2"
}
# bus_get PROPERTY: the property as gdbus prints it.
bus_get() {
  gdbus call --session -d org.example.tarvik -o /org/example/tarvik \
    -m org.freedesktop.DBus.Properties.Get org.example.tarvik.Filter "$1"
}
# status_is TEXT: --status says exactly TEXT once the KAM's answer to the last selection is
# in (it arrives after the command has gone out).
status_is() {
  local _
  for _ in $(seq 50); do
    run status 0 --status
    [ "$(cat "$SESSION_DIR/status.out")" = "$1" ] && return 0
    sleep 0.1
  done
  fail "status: $(cat "$SESSION_DIR/status.out"), not: $1"
}
one_line_error() {  # one_line_error NAME: exactly one line on standard error, none on output
  [ "$(wc -l <"$SESSION_DIR/$1.err")" -eq 1 ] && [ ! -s "$SESSION_DIR/$1.out" ] ||
    fail "$1 did not give a one-line error: $(cat "$SESSION_DIR/$1.out" "$SESSION_DIR/$1.err")"
}
start_app_with() {  # start_app_with VAR ARGS...: a copy of the program with ARGS, its pid into VAR
  local var=$1
  shift
  "$T" "$@" >>"$SESSION_DIR/app.log" 2>&1 &
  SESSION_PIDS+=($!)
  printf -v "$var" '%s' $!
}
windows() { xdotool search --all --onlyvisible --name "^$MAIN\$" 2>/dev/null | wc -l; }
# started_copy PIDVAR WINVAR: the window of a copy the program started apart from the
# test (so no child of it), and that copy's pid; it is stopped at cleanup all the same.
started_copy() {
  local win pid
  win=$(wait_for_window "$MAIN") || fail "no window of the copy started"
  pid=$(xdotool getwindowpid "$win")
  SESSION_PIDS+=("$pid")
  printf -v "$1" '%s' "$pid"
  printf -v "$2" '%s' "$win"
}
# close_copy PID WIN: Esc, then the copy must end (its status is its parent's to see).
close_copy() {
  press "$2" Escape
  wait_exit "$1" 10 || fail "the copy did not end within 10 s of Escape"
}
# reply WORD TEXT: a switching call's reply as gdbus prints it, for the KAM on COM1: the
# outcome, its text and the same as values.
reply() {
  printf "('%s', '%s: %s (COM1)', {'device': <'%s'>, 'port': <0>, 'state': <'%s'>})" \
    "$1" "$2" "$KAM_LINK" "$KAM_LINK" "$1"
}
gcall() {  # gcall MEMBER ARGS...: a call of the Filter interface through gdbus
  local member=$1
  shift
  gdbus call --session -d org.example.tarvik -o /org/example/tarvik -m "org.example.tarvik.Filter.$member" "$@"
}

start_bus
start_xvfb
start_kamsim "$BUILD/kamsim"
map_com1 "$KAM_LINK"

case $SCENARIO in
kam_answers)
  # What the KAM answers reaches the link line, which --status reads: refused, hung up,
  # and a KAM that takes the commands without a word.
  # A caption from a hand-edited profile, with a tab and an escape sequence in it.
  printf '[Filter0]\nCaption=&Wi\tde\033[7m\\\n[Filter2]\nLowFreq=12000\n' >>"$PROFILE"
  start_app_with APP
  WIN=$(window_of "$APP" "$MAIN")
  # --list keeps its five fields: the caption's tab, escape and backslash come escaped.
  run list 0 --list
  printf '1\tWi\\tde\\x1b[7m\\\\\t100\t3000\t-\n2\tSync\t1100\t2300\t-\n3\tNarrow\t12000\t2300\t-\n' \
    >"$SESSION_DIR/list.want"
  cmp -s "$SESSION_DIR/list.out" "$SESSION_DIR/list.want" || fail "list: $(cat -A "$SESSION_DIR/list.out")"
  status_is "selected: none; link: Ready: $KAM_LINK (COM1)"
  # Each outcome and its exit status: refused (EH?), acknowledged (echo), not sent (the
  # device is gone), unconfirmed (a KAM that says nothing).
  run narrow 1 --preset 3
  one_line_error narrow
  says narrow "Refused by the KAM (EH?): $KAM_LINK (COM1)"
  status_is "selected: 3 Narrow (12000 - 2300); link: Refused by the KAM (EH?): $KAM_LINK (COM1)"
  run sync 0 --preset sync
  [ ! -s "$SESSION_DIR/sync.err" ] || fail "an acknowledged switch said: $(cat "$SESSION_DIR/sync.err")"
  expect_kam "MARK 12000" "SPACE 2300" "MARK 1100" "SPACE 2300"
  kill "$KAM_PID"
  wait "$KAM_PID" 2>/dev/null || true
  status_is "selected: 2 Sync (1100 - 2300); link: Port closed, hung up: $KAM_LINK (COM1)"
  run gone_restore 1 --restore
  run gone 1 --preset 2
  one_line_error gone
  says gone "Not sent, no such device: $KAM_LINK (COM1)"
  # Back, silent: the window gives it the shown preset by itself, and no answer comes.
  start_kamsim "$BUILD/kamsim" --silent
  status_is "selected: 2 Sync (1100 - 2300); link: Sent, no answer: $KAM_LINK (COM1)"
  run silent 6 --preset 2
  one_line_error silent
  says silent "tarvik: Sent, no answer: $KAM_LINK (COM1)"
  run silent_restore 6 --restore
  [ "$(gcall SelectPreset 1)" = "$(reply unconfirmed 'Sent, no answer')" ] ||
    fail "gdbus: $(gcall SelectPreset 1)"
  close_app "$APP" "$WIN"
  expect_kam "MARK 1100" "SPACE 2300" "MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800" "MARK 0100" "SPACE 3000" \
             "MARK 1600" "SPACE 1800"
  ;;
notices)
  # What other programs hear of a click: one PropertiesChanged for each state the window
  # passes through. The new selection comes with what became of its commands, never
  # alone, and no notice repeats the state before it.
  start_app_with APP
  WIN=$(window_of "$APP" "$MAIN")
  status_is "selected: none; link: Ready: $KAM_LINK (COM1)"
  gdbus monitor --session --dest org.example.tarvik >"$SESSION_DIR/monitor.out" 2>&1 &
  SESSION_PIDS+=($!)
  # It says who owns the name once it is listening.
  wait_lines "$SESSION_DIR/monitor.out" 2 10 || fail "the bus monitor did not start"
  sel=0 link="Ready: $KAM_LINK (COM1)" heard=0
  # The key, the Selection it must announce, and what --status says once the KAM answered.
  for click in "alt+s 2 2 Sync (1100 - 2300)" "alt+n 3 3 Narrow (1500 - 2300)" "alt+w 1 1 Wide (100 - 3000)"; do
    read -r key want selected <<<"$click"
    press "$WIN" "$key"
    status_is "selected: $selected; link: Acknowledged: $KAM_LINK (COM1)"
    # Every notice of the click has reached the monitor once a new one says acknowledged.
    for _ in $(seq 100); do
      [ "$(grep -cF PropertiesChanged "$SESSION_DIR/monitor.out")" -gt "$heard" ] &&
        tail -n 1 "$SESSION_DIR/monitor.out" | grep -qF "'LinkState': <'acknowledged'>" && break
      sleep 0.05
    done
    grep -F PropertiesChanged "$SESSION_DIR/monitor.out" | tail -n +$((heard + 1)) >"$SESSION_DIR/click.out"
    n=$(wc -l <"$SESSION_DIR/click.out")
    heard=$((heard + n))
    # Sent, then perhaps acknowledged: one notice or two.
    [ "$n" -ge 1 ] && [ "$n" -le 2 ] || fail "$key gave $n notices: $(cat "$SESSION_DIR/click.out")"
    first=$(head -n 1 "$SESSION_DIR/click.out")
    grep -qF "'Selection': <$want>" <<<"$first" && grep -qF "'LinkState'" <<<"$first" ||
      fail "$key: the first notice is not the selection with its link: $first"
    while read -r line; do
      next_sel=$sel next_link=$link
      [[ $line =~ \'Selection\':\ \<([0-9]+)\> ]] && next_sel=${BASH_REMATCH[1]}
      [[ $line =~ \'LinkState\':\ \<\'([^\']*)\'\> ]] && next_link=${BASH_REMATCH[1]}
      [ "$next_sel $next_link" != "$sel $link" ] || fail "$key: a notice repeated the state before it: $line"
      sel=$next_sel link=$next_link
    done <"$SESSION_DIR/click.out"
  done
  close_app "$APP" "$WIN"
  ;;
windows_1252)
  # A profile brought from a Windows machine holds its accents as Windows-1252 bytes: the
  # command line shows and matches the words as the window does.
  printf '[Filter0]\nCaption=&Sch\344rfe\n' >>"$PROFILE"
  start_app_with APP
  WIN=$(window_of "$APP" "$MAIN")
  run list 0 --list
  printf '1\tSch\303\244rfe\t100\t3000\t-\n2\tSync\t1100\t2300\t-\n3\tNarrow\t1500\t2300\t-\n' >"$SESSION_DIR/list.want"
  cmp -s "$SESSION_DIR/list.out" "$SESSION_DIR/list.want" || fail "list: $(cat "$SESSION_DIR/list.out")"
  run byname 0 --preset "$(printf 'SCH\303\204RFE')"
  status_is "$(printf 'selected: 1 Sch\303\244rfe (100 - 3000); link: Acknowledged: %s (COM1)' "$KAM_LINK")"
  close_app "$APP" "$WIN"
  expect_kam "MARK 0100" "SPACE 3000" "MARK 1600" "SPACE 1800"
  grep -q "$(printf 'Caption=&Sch\344rfe')" "$PROFILE" || fail "the caption's bytes changed"
  ;;
options)
  # Help and version need neither a display nor a bus.
  rc=0
  env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS "$T" --help >"$SESSION_DIR/help.out" 2>&1 || rc=$?
  [ "$rc" -eq 0 ] || fail "--help without a display ended with $rc"
  for option in --preset --list --status --restore --version; do says help "$option"; done
  run version 0 --version
  [ "$(cat "$SESSION_DIR/version.out")" = "tarvik 1.0.0.1" ] || fail "version: $(cat "$SESSION_DIR/version.out")"

  run none 3 --status
  says none "no copy"
  [ ! -s "$KAM_OUT" ] || fail "asking with no copy running reached the KAM"

  # With no copy running, --preset starts one apart from the caller, which returns with
  # the KAM's answer as it would from a running copy.
  run started 0 --preset sync
  started_copy APP WIN
  expect_kam "MARK 1100" "SPACE 2300"
  status_is "selected: 2 Sync (1100 - 2300); link: Acknowledged: $KAM_LINK (COM1)"

  run byname 0 --preset NARROW
  run bynumber 0 --preset 1
  expect_kam "MARK 1100" "SPACE 2300" "MARK 1500" "SPACE 2300" "MARK 0100" "SPACE 3000"
  run list 0 --list
  printf '1\tWide\t100\t3000\t*\n2\tSync\t1100\t2300\t-\n3\tNarrow\t1500\t2300\t-\n' >"$SESSION_DIR/list.want"
  cmp -s "$SESSION_DIR/list.out" "$SESSION_DIR/list.want" || fail "list: $(cat "$SESSION_DIR/list.out")"
  run restore 0 --restore
  expect_kam "MARK 1100" "SPACE 2300" "MARK 1500" "SPACE 2300" "MARK 0100" "SPACE 3000" \
             "MARK 1600" "SPACE 1800"
  status_is "selected: restore pair; link: Acknowledged: $KAM_LINK (COM1)"

  # Other programs reach the same interface, and it describes itself as shipped.
  gcall SelectPreset 3 >/dev/null
  [ "$(gcall ListPresets)" = "([(1, '&Wide', 100, 3000, false), (2, '&Sync', 1100, 2300, false), (3, '&Narrow', 1500, 2300, true)],)" ] ||
    fail "ListPresets: $(gcall ListPresets)"
  gdbus introspect --session -d org.example.tarvik -o /org/example/tarvik --xml >"$SESSION_DIR/live.xml"
  for member in SelectPreset SelectPresetByName Restore ListPresets Raise Quit Selection Restored \
                LinkState LinkText Presets org.freedesktop.Application Activate; do
    grep -q "name=\"$member\"" "$SESSION_DIR/live.xml" || fail "introspection lacks $member"
  done
  close_copy "$APP" "$WIN"
  expect_kam "MARK 1100" "SPACE 2300" "MARK 1500" "SPACE 2300" "MARK 0100" "SPACE 3000" \
             "MARK 1600" "SPACE 1800" "MARK 1500" "SPACE 2300" "MARK 1600" "SPACE 1800"
  # The copy that closed has left the bus.
  run after 3 --list
  ;;
single_copy)
  start_app APP
  WIN=$(window_of "$APP" "$MAIN")
  # Docks match the window to its menu entry by the window's class.
  entry_class=$(sed -n 's/^StartupWMClass=//p' "$ROOT/data/org.example.tarvik.desktop")
  [ "$entry_class" = org.example.tarvik ] || fail "the desktop entry's StartupWMClass is \"$entry_class\""
  xprop -id "$WIN" WM_CLASS | grep -qF ", \"$entry_class\"" || fail "window class: $(xprop -id "$WIN" WM_CLASS)"
  # Another window takes the focus; a second start must give it back, not open a window.
  xmessage -title other other >/dev/null 2>&1 &
  SESSION_PIDS+=($!)
  OTHER=$(wait_for_window other)
  xdotool windowfocus --sync "$OTHER"
  run second 0
  for _ in $(seq 50); do [ "$(xdotool getwindowfocus)" = "$WIN" ] && break; sleep 0.1; done
  [ "$(xdotool getwindowfocus)" = "$WIN" ] || fail "the running window did not get the focus"
  [ "$(windows)" -eq 1 ] || fail "$(windows) main windows after a second start"
  [ ! -s "$KAM_OUT" ] || fail "raising the window sent something to the KAM"
  # Started while a copy runs, --preset switches that copy.
  run second_preset 0 --preset 2
  expect_kam "MARK 1100" "SPACE 2300"
  [ "$(windows)" -eq 1 ] || fail "$(windows) main windows after --preset"
  close_app "$APP" "$WIN"
  ;;
errors)
  printf '[Filter1]\nCaption=S&YNC\n[Filter2]\nCaption=&Sync\n' >>"$PROFILE"
  # Bad input needs no running copy to be refused, and opens no window.
  run nosuch 2 --preset wide-ish
  one_line_error nosuch
  says nosuch '"Wide", "SYNC", "Sync"'
  run twice 2 --preset sync
  says twice '2 "S&YNC", 3 "&Sync"'
  run zero 2 --preset 0
  says zero "1 to 3"
  run bogus 2 --bogus
  one_line_error bogus
  says bogus "--preset NAME|N, --list, --status, --restore"
  run both 2 --list --restore
  [ "$(windows)" -eq 0 ] || fail "a refused start opened a window"

  start_app APP
  WIN=$(window_of "$APP" "$MAIN")
  run running_twice 2 --preset SYNC
  one_line_error running_twice
  says running_twice '2 "S&YNC", 3 "&Sync"'
  run running_four 2 --preset 4
  # A huge or unprintable name is refused without coming back whole or raw.
  gcall SelectPresetByName "$(head -c 100000 /dev/zero | tr '\0' x)" >"$SESSION_DIR/huge.out" 2>&1 || true
  grep -qF "NameTooLong" "$SESSION_DIR/huge.out" && [ "$(wc -c <"$SESSION_DIR/huge.out")" -lt 400 ] ||
    fail "a 100 kB name: $(head -c 300 "$SESSION_DIR/huge.out")"
  run escape 2 --preset "$(printf 'w\033]0;x\007')"
  ! grep -q "$(printf '\033')" "$SESSION_DIR/escape.err" && says escape '"w\x1b]0;x\x07"' ||
    fail "an escape sequence reached the terminal: $(cat -A "$SESSION_DIR/escape.err")"
  # While the settings sheet is open nothing may switch; reading still works.
  press "$WIN" alt+p
  SHEET=$(window_of "$APP" Settings)
  run sheet_preset 1 --preset 1
  says sheet_preset "settings sheet is open"
  run sheet_restore 1 --restore
  run sheet_status 0 --status
  [ ! -s "$KAM_OUT" ] || fail "a refused call reached the KAM: $(cat "$KAM_OUT")"
  press "$SHEET" Escape
  wait_gone "$APP" Settings
  run after_sheet 0 --preset wide
  expect_kam "MARK 0100" "SPACE 3000"
  close_app "$APP" "$WIN"
  ;;
flood)
  start_app APP
  WIN=$(window_of "$APP" "$MAIN")
  want=()
  lows=(0100 1100 1500)
  highs=(3000 2300 2300)
  # A script switching as fast as it can, the command line and gdbus in turn.
  for i in $(seq 0 299); do
    n=$(((i * 7) % 3))
    if [ $((i % 2)) -eq 0 ]; then
      "$T" --preset $((n + 1)) || fail "call $i ended with $?"
    else
      gcall SelectPreset $((n + 1)) >/dev/null || fail "gdbus call $i failed"
    fi
    want+=("MARK ${lows[n]}" "SPACE ${highs[n]}")
  done
  expect_kam "${want[@]}"
  # The window stays live: a click still switches.
  press "$WIN" alt+w
  expect_kam "${want[@]}" "MARK 0100" "SPACE 3000"
  close_app "$APP" "$WIN"
  ;;
hang)
  start_app APP
  WIN=$(window_of "$APP" "$MAIN")
  kill -STOP "$APP"
  STOPPED=$APP
  # The calls wait out their time-outs side by side. Their callers are gone when the copy
  # goes on: none of it is carried out, so a script that retries on 5 acts once.
  run stuck 5 --status &
  stuck=$!
  run stuck_raise 5 &
  raise=$!
  run stuck_preset 5 --preset 1 &
  preset=$!
  run stuck_quit 5 --quit &
  quit=$!
  for p in "$stuck" "$raise" "$preset" "$quit"; do
    wait "$p" || fail "a call against a stuck copy: $(cat "$SESSION_DIR"/stuck*.err)"
  done
  one_line_error stuck
  says stuck "did not answer within 5 s"
  [ "$(windows)" -eq 1 ] || fail "a start against a stuck copy opened a window"
  kill -CONT "$APP"
  STOPPED=
  run resumed 0 --preset 3
  expect_kam "MARK 1500" "SPACE 2300"
  kill -0 "$APP" || fail "the copy carried out the --quit of a caller that had given up"
  close_app "$APP" "$WIN"
  ;;
race)
  # Two plain starts at once: exactly one window, and the other start ends with 0 after
  # handing its request to it. Then two --preset calls at once with no copy running: one
  # copy is started, it carries out both, and both callers end with 0.
  want=()
  for round in 1 2 3; do
    start_app_with A
    start_app_with B
    for _ in $(seq 100); do
      ! kill -0 "$A" 2>/dev/null || ! kill -0 "$B" 2>/dev/null && break
      sleep 0.1
    done
    if kill -0 "$A" 2>/dev/null; then WINNER=$A LOSER=$B; else WINNER=$B LOSER=$A; fi
    rc=0
    wait "$LOSER" || rc=$?
    [ "$rc" -eq 0 ] || fail "round $round: the second copy ended with $rc: $(cat "$SESSION_DIR/app.log")"
    WIN=$(window_of "$WINNER" "$MAIN")
    [ "$(windows)" -eq 1 ] || fail "round $round: $(windows) main windows"
    close_app "$WINNER" "$WIN"
    want+=("MARK 1600" "SPACE 1800")
    expect_kam "${want[@]}"

    "$T" --preset 3 >>"$SESSION_DIR/app.log" 2>&1 &
    P1=$!
    "$T" --preset 3 >>"$SESSION_DIR/app.log" 2>&1 &
    P2=$!
    for p in "$P1" "$P2"; do
      rc=0
      wait "$p" || rc=$?
      [ "$rc" -eq 0 ] || fail "round $round: a racing --preset ended with $rc: $(cat "$SESSION_DIR/app.log")"
    done
    started_copy APP WIN
    [ "$(windows)" -eq 1 ] || fail "round $round: $(windows) main windows after racing --preset"
    want+=("MARK 1500" "SPACE 2300" "MARK 1500" "SPACE 2300")
    expect_kam "${want[@]}"
    close_copy "$APP" "$WIN"
    want+=("MARK 1600" "SPACE 1800")
    expect_kam "${want[@]}"
  done
  ;;
overlap_echo_on | overlap_echo_off)
  # Overlapping callers each get the outcome of their own pair, as the KAM's lines say:
  # two racing --preset calls with no copy running and with one, and two bus calls back to
  # back. Five trials of each keep the scenario short on a small machine.
  if [ "$SCENARIO" = overlap_echo_off ]; then
    kill "$KAM_PID"
    wait "$KAM_PID" 2>/dev/null || true
    start_kamsim "$BUILD/kamsim" --echo off
  fi
  want=()
  # racers A B: two --preset calls at once; both must end with 0, each pair read once.
  racers() {
    local p1 p2 rc
    "$T" --preset "$1" >>"$SESSION_DIR/racers.log" 2>&1 &
    p1=$!
    "$T" --preset "$2" >>"$SESSION_DIR/racers.log" 2>&1 &
    p2=$!
    for p in "$p1" "$p2"; do
      rc=0
      wait "$p" || rc=$?
      [ "$rc" -eq 0 ] || fail "trial $trial: a racing --preset ended with $rc: $(cat "$SESSION_DIR/racers.log")"
    done
  }
  lines_of() { case $1 in 1) echo "MARK 0100|SPACE 3000" ;; 2) echo "MARK 1100|SPACE 2300" ;; esac; }
  # kam_got N A B: the KAM's last four of N lines are the pairs of presets A and B, in either order.
  kam_got() {
    wait_lines "$KAM_OUT" "$1" 10 || fail "trial $trial: the KAM got $(wc -l <"$KAM_OUT") lines, not $1"
    local got
    got=$(tail -n 4 "$KAM_OUT" | paste -sd'|')
    [ "$got" = "$(lines_of "$2")|$(lines_of "$3")" ] || [ "$got" = "$(lines_of "$3")|$(lines_of "$2")" ] ||
      fail "trial $trial: the KAM got $got"
  }
  n=0
  for trial in 1 2 3 4 5; do
    racers 1 2
    started_copy APP WIN
    n=$((n + 4))
    kam_got "$n" 1 2
    close_copy "$APP" "$WIN"
    n=$((n + 2))
  done
  start_app_with APP
  WIN=$(window_of "$APP" "$MAIN")
  status_is "selected: none; link: Ready: $KAM_LINK (COM1)"
  for trial in 1 2 3 4 5; do
    racers 2 1
    n=$((n + 4))
    kam_got "$n" 1 2
    gcall SelectPreset 1 >"$SESSION_DIR/g1.out" 2>&1 &
    g1=$!
    gcall SelectPreset 2 >"$SESSION_DIR/g2.out" 2>&1 &
    g2=$!
    wait "$g1" "$g2" || fail "trial $trial: a bus call failed: $(cat "$SESSION_DIR"/g?.out)"
    for g in 1 2; do
      grep -qF "$(reply acknowledged Acknowledged)" "$SESSION_DIR/g$g.out" ||
        fail "trial $trial: bus call $g: $(cat "$SESSION_DIR/g$g.out")"
    done
    n=$((n + 4))
    kam_got "$n" 1 2
  done
  close_app "$APP" "$WIN"
  ;;
stall)
  # The KAM reads two lines and no more: of two overlapping callers only the one whose
  # pair it read is acknowledged; the other hears, after its second, that no answer came,
  # and the link never claims an answer to the pair the KAM did not read. A line the port
  # holds leaves the copy answering at once.
  start_stalled() {
    kill "$KAM_PID"
    wait "$KAM_PID" 2>/dev/null || true
    start_kamsim "$BUILD/kamsim" --stall-after 2 "$@"
  }
  for trial in 1 2 3 4 5; do
    start_stalled
    start_app_with APP
    WIN=$(window_of "$APP" "$MAIN")
    status_is "selected: none; link: Ready: $KAM_LINK (COM1)"
    if [ $((trial % 2)) -eq 1 ]; then
      gcall SelectPreset 1 >"$SESSION_DIR/g1.out" 2>&1 &
      g1=$!
      gcall SelectPreset 2 >"$SESSION_DIR/g2.out" 2>&1 &
      g2=$!
      wait "$g1" "$g2" || fail "trial $trial: a bus call failed: $(cat "$SESSION_DIR"/g?.out)"
      acked=$(grep -lF "'acknowledged'" "$SESSION_DIR"/g?.out | sed 's/.*g\([12]\)\.out/\1/')
      unconfirmed=$(grep -lF "$(reply unconfirmed 'Sent, no answer')" "$SESSION_DIR"/g?.out | wc -l)
    else
      rc1=0 rc2=0
      "$T" --preset 1 >"$SESSION_DIR/g1.out" 2>&1 & p1=$!
      "$T" --preset 2 >"$SESSION_DIR/g2.out" 2>&1 & p2=$!
      wait "$p1" || rc1=$?
      wait "$p2" || rc2=$?
      acked= unconfirmed=0
      [ "$rc1" -eq 0 ] && acked=1
      [ "$rc2" -eq 0 ] && acked=$acked${acked:+ }2
      for rc in "$rc1" "$rc2"; do [ "$rc" -eq 6 ] && unconfirmed=$((unconfirmed + 1)); done
      # Exit 6's one line says it once.
      [ "$(cat "$SESSION_DIR"/g?.out | grep -o 'no answer' | wc -l)" -eq 1 ] ||
        fail "trial $trial: exit 6 said: $(cat "$SESSION_DIR"/g?.out)"
    fi
    wait_lines "$KAM_OUT" 2 10 || fail "trial $trial: the KAM read nothing"
    read_first=$(head -n 1 "$KAM_OUT")
    case $read_first in "MARK 0100") read=1 ;; "MARK 1100") read=2 ;; *) fail "trial $trial: the KAM read $read_first" ;; esac
    [ "$acked" = "$read" ] && [ "$unconfirmed" -eq 1 ] ||
      fail "trial $trial: acknowledged: '$acked', unconfirmed: $unconfirmed; the KAM read preset $read: $(cat "$SESSION_DIR"/g?.out)"
    run status 0 --status
    grep -qF "link: Sent, no answer: $KAM_LINK (COM1)" "$SESSION_DIR/status.out" ||
      fail "trial $trial: with the KAM on preset $read, --status says: $(cat "$SESSION_DIR/status.out")"
    close_app "$APP" "$WIN"
  done

  # A held line (Xon/Xoff and a KAM that sends XOFF): the switch waits out its 2 s while
  # a property read and --status are answered at once. --status is timed against the
  # same command on the idle copy, so what is measured is the copy's answer.
  start_stalled --xoff
  printf '[Serial]\nHandshake=0\n' >>"$PROFILE"
  start_app_with APP
  WIN=$(window_of "$APP" "$MAIN")
  run first 0 --preset 1
  ms() { echo $(($(date +%s%N) / 1000000)); }
  idle=100000
  for _ in 1 2 3; do
    t0=$(ms); run status 0 --status; t=$(($(ms) - t0))
    [ "$t" -lt "$idle" ] && idle=$t
  done
  t0=$(ms)
  run held 1 --preset 2 &
  held=$!
  # The held call has reached the copy and its line waits.
  sleep 0.3
  PY=python3
  "$PY" -c 'import gi' 2>/dev/null || PY=/usr/bin/python3
  "$PY" - "$SESSION_DIR/read_ms" <<'PYEOF'
import sys, time
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
start = time.monotonic()
reply = bus.call_sync("org.example.tarvik", "/org/example/tarvik", "org.freedesktop.DBus.Properties", "Get",
                      GLib.Variant("(ss)", ("org.example.tarvik.Filter", "LinkState")), None, 0, 5000, None)
open(sys.argv[1], "w").write("%d %s\n" % ((time.monotonic() - start) * 1000, reply.unpack()[0]))
PYEOF
  t2=$(ms); run status 0 --status; t3=$(ms)
  read -r read_ms state <"$SESSION_DIR/read_ms"
  status_ms=$((t3 - t2))
  [ "$state" = sent ] || fail "while the line is held the link reads $state, not sent"
  [ "$read_ms" -lt 50 ] || fail "a property read took $read_ms ms while a line was held"
  [ "$((status_ms - idle))" -lt 50 ] || fail "--status took $status_ms ms while a line was held, $idle ms idle"
  grep -qF "link: Sent, waiting for the KAM: $KAM_LINK (COM1)" "$SESSION_DIR/status.out" ||
    fail "held: $(cat "$SESSION_DIR/status.out")"
  echo "held line: property read $read_ms ms, --status $status_ms ms (idle $idle ms)" >&2
  wait "$held" || fail "the held --preset: $(cat "$SESSION_DIR/held.err")"
  held_ms=$(($(ms) - t0))
  [ "$held_ms" -ge 1900 ] || fail "the held switch ended after $held_ms ms, before its 2 s"
  says held "Not sent, not accepting data: $KAM_LINK (COM1)"
  close_app "$APP" "$WIN"
  ;;
ending)
  # SIGTERM amid overlapping --preset calls: a call that meets the copy's end is not lost
  # to a raw bus error; the command line starts a new copy for it, and every call ends
  # with 0, with the documented "not sent" of an ending copy, or, for a switch that went
  # out just as the copy ended, with 6 and the link still waiting for the KAM.
  start_app_with APP
  WIN=$(window_of "$APP" "$MAIN")
  shells=()
  for sh in 1 2 3 4; do
    (
      i=0
      while [ ! -e "$SESSION_DIR/stop" ] && [ "$i" -lt 200 ]; do
        i=$((i + 1))
        rc=0
        "$T" --preset $(((i + sh) % 3 + 1)) >"$SESSION_DIR/end_${sh}_$i.out" 2>"$SESSION_DIR/end_${sh}_$i.err" || rc=$?
        echo "$rc" >"$SESSION_DIR/end_${sh}_$i.rc"
      done
    ) &
    shells+=($!)
  done
  sleep 0.5
  kill -TERM "$APP"
  wait_exit "$APP" 10 || fail "the copy did not end on SIGTERM"
  # The calls go on against no copy, or the one started for them.
  sleep 1
  touch "$SESSION_DIR/stop"
  for p in "${shells[@]}"; do wait "$p"; done
  echo "$(ls "$SESSION_DIR"/end_*.rc | wc -l) calls around the end" >&2
  for f in "$SESSION_DIR"/end_*.rc; do
    rc=$(cat "$f")
    err=${f%.rc}.err
    case $rc in
      0) ;;
      1) grep -qF "not sent: the copy is ending" "$err" || fail "a call at the end: $(cat "$err")" ;;
      6) grep -qF "Sent, waiting for the KAM" "$err" || fail "a call at the end: $(cat "$err")" ;;
      *) fail "a call at the end ended with $rc: $(cat "$err")" ;;
    esac
  done
  ! grep -l "No such object\|org.freedesktop.DBus.Error" "$SESSION_DIR"/end_*.err ||
    fail "a raw bus error reached a caller"
  started_copy APP WIN
  close_copy "$APP" "$WIN"
  ;;
late_copy)
  # The copy --preset starts is watched: one slow to come onto the bus is waited for (its
  # 10 s), one that ends before it gets there is reported at once, with its own reason.
  # The copy is caught while the --preset that started it still waits for it; on a loaded
  # machine the copy can be on the bus before it is seen, and is then ended for another try.
  child=
  for _ in 1 2 3 4 5; do
    "$T" --preset 2 >"$SESSION_DIR/late.out" 2>"$SESSION_DIR/late.err" &
    L=$!
    while [ -z "$child" ] && kill -0 "$L" 2>/dev/null; do
      child=$(pgrep -P "$L" || true)
      [ -n "$child" ] || sleep 0.005
    done
    [ -z "$child" ] || break
    wait "$L" || fail "--preset ended with $?: $(cat "$SESSION_DIR/late.err")"
    run quit_late 0 --quit
    for _ in $(seq 200); do "$T" --status >/dev/null 2>&1 || break; sleep 0.05; done
  done
  [ -n "$child" ] || fail "--preset started no copy that could be caught before it came onto the bus"
  kill -STOP "$child"
  STOPPED=$child
  sleep 2
  kill -CONT "$child"
  STOPPED=
  rc=0
  wait "$L" || rc=$?
  [ "$rc" -eq 0 ] || fail "--preset for a copy slow to start ended with $rc: $(cat "$SESSION_DIR/late.err")"
  started_copy APP WIN
  close_copy "$APP" "$WIN"
  # The program alone in a folder of its own: the copy it starts finds no window module.
  mkdir "$SESSION_DIR/alone"
  cp "$T" "$SESSION_DIR/alone/tarvik"
  t0=$(date +%s%N)
  rc=0
  "$SESSION_DIR/alone/tarvik" --preset 2 >"$SESSION_DIR/broken.out" 2>"$SESSION_DIR/broken.err" || rc=$?
  took=$((($(date +%s%N) - t0) / 1000000))
  [ "$rc" -eq 1 ] || fail "--preset for a copy that cannot start ended with $rc: $(cat "$SESSION_DIR/broken.err")"
  one_line_error broken
  says broken "the copy started for this ended before it came onto the session bus: cannot load the window:"
  [ "$took" -lt 5000 ] || fail "the copy's end was reported after $took ms"
  echo "a copy that cannot start: reported after $took ms" >&2
  ;;
headless)
  # No display at all: the copy without a window serves the session, and no widget
  # toolkit is loaded for it.
  unset DISPLAY QT_QPA_PLATFORM
  rc=0
  env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$SESSION_DIR" "$T" --headless 2>"$SESSION_DIR/nobus.err" || rc=$?
  [ "$rc" -eq 4 ] && grep -qF "nothing to serve" "$SESSION_DIR/nobus.err" ||
    fail "--headless without a bus ended with $rc: $(cat "$SESSION_DIR/nobus.err")"
  want=()
  # Each way it is told to end sends the restore pair first, and ends with 0.
  for how in TERM INT HUP quit; do
    start_headless H
    wait_text "$SESSION_DIR/headless.err" "tarvik: link: Ready: $KAM_LINK (COM1)"
    ! grep -qE 'libQt6(Widgets|Gui)' "/proc/$H/maps" || fail "the copy without a window loaded the widget toolkit"
    run pick 0 --preset 2
    status_is "selected: 2 Sync (1100 - 2300); link: Acknowledged: $KAM_LINK (COM1)"
    # A window start finds it, and says so, instead of fighting it for the port.
    run plain 1
    says plain "runs without a window"
    [ "$(bus_get LinkState)" = "(<'acknowledged'>,)" ] || fail "LinkState: $(bus_get LinkState)"
    if [ "$how" = quit ]; then run quit 0 --quit; else kill -"$how" "$H"; fi
    ends_with "$H" 0
    want+=("MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800")
    expect_kam "${want[@]}"
  done
  # A KAM that refuses the commands (EH?): said as the window would, status 1.
  printf '[Filter2]\nLowFreq=12000\n' >>"$PROFILE"
  start_headless H
  run refused 1 --preset 3
  says refused "Refused by the KAM (EH?): $KAM_LINK (COM1)"
  run refused_quit 0 --quit
  ends_with "$H" 0
  want+=("MARK 12000" "SPACE 2300" "MARK 1600" "SPACE 1800")
  expect_kam "${want[@]}"
  map_com1 "$KAM_LINK"
  # With no copy running and no display, --preset starts a copy without a window. Read
  # through a pipe, as a macro reads a command's output: the copy holds no end of it.
  rc=0
  piped=$(timeout 20 "$T" --preset 3 2>&1) || rc=$?
  [ "$rc" -eq 0 ] && [ -z "$piped" ] || fail "--preset through a pipe ended with $rc: $piped"
  want+=("MARK 1500" "SPACE 2300")
  expect_kam "${want[@]}"
  run ondemand_status 0 --status
  run ondemand_quit 0 --quit
  want+=("MARK 1600" "SPACE 1800")
  expect_kam "${want[@]}"

  # A copy that crashed leaves no name behind (the bus drops it with its connection), nor
  # the port's lock: the next --preset starts a new copy, which opens the port.
  start_headless H
  kill -KILL "$H"
  wait "$H" 2>/dev/null || true
  run after_crash 0 --preset 1
  run after_crash_quit 0 --quit
  want+=("MARK 0100" "SPACE 3000" "MARK 1600" "SPACE 1800")
  expect_kam "${want[@]}"

  # A switch waiting for a KAM that says nothing when the copy is told to end: the caller
  # is answered (unconfirmed), and the restore pair still goes out.
  kill "$KAM_PID"
  wait "$KAM_PID" 2>/dev/null || true
  start_kamsim "$BUILD/kamsim" --silent
  start_headless H
  "$T" --preset 1 >"$SESSION_DIR/waiting.out" 2>"$SESSION_DIR/waiting.err" &
  C=$!
  wait_lines "$KAM_OUT" 2 10 || fail "the switch did not reach the KAM"
  kill -TERM "$H"
  ends_with "$C" 6
  ends_with "$H" 0
  expect_kam "MARK 0100" "SPACE 3000" "MARK 1600" "SPACE 1800"

  # A device that is not there: said on standard error and in the link state, never in a box.
  map_com1 "$SESSION_DIR/no-kam-here"
  start_headless H
  wait_text "$SESSION_DIR/headless.err" "tarvik: link: Port closed, no such device: $SESSION_DIR/no-kam-here (COM1)"
  [ "$(bus_get LinkState)" = "(<'down'>,)" ] || fail "LinkState: $(bus_get LinkState)"
  run gone 1 --preset 1
  says gone "Not sent, no such device"
  kill -TERM "$H"
  ends_with "$H" 0
  ;;
activation)
  # The bus starts the program when a call comes while no copy runs, and the call gets
  # the outcome. Its environment names no display at first: the copy runs without a window.
  [ "$(gcall SelectPreset 2)" = "$(reply acknowledged Acknowledged)" ] ||
    fail "activated SelectPreset: $(gcall SelectPreset 2)"
  [ "$(windows)" -eq 0 ] || fail "a window opened without a display"
  run quit 0 --quit
  expect_kam "MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800"
  # Where a user manager is on the bus, --preset has the bus start the copy (which hands
  # it to systemd as the user unit): the bus says it started the copy, at --preset's request.
  PY=python3
  "$PY" -c 'import gi' 2>/dev/null || PY=/usr/bin/python3
  "$PY" -c 'from gi.repository import Gio, GLib
Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.systemd1", 0, None, None, None)
GLib.MainLoop().run()' &
  MANAGER=$!
  SESSION_PIDS+=("$MANAGER")
  for _ in $(seq 100); do
    gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus -m org.freedesktop.DBus.NameHasOwner \
      org.freedesktop.systemd1 | grep -q true && break
    sleep 0.05
  done
  run managed 0 --preset 3
  grep -q "Activating service name='org.example.tarvik' requested by .*--preset 3" "$SESSION_DIR/bus.log" ||
    fail "the copy for --preset was not started by the bus: $(cat "$SESSION_DIR/bus.log")"
  run managed_quit 0 --quit
  kill "$MANAGER"
  wait "$MANAGER" 2>/dev/null || true
  expect_kam "MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800" "MARK 1500" "SPACE 2300" "MARK 1600" "SPACE 1800"
  # A desktop session hands the bus its display, and a launcher activates the entry: the
  # copy the bus starts opens its window, and Activate raises it.
  gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.UpdateActivationEnvironment "{'DISPLAY': '$DISPLAY', 'QT_QPA_PLATFORM': 'xcb'}" >/dev/null
  gdbus call --session -d org.example.tarvik -o /org/example/tarvik -m org.freedesktop.Application.Activate '{}' \
    >/dev/null || fail "Activate failed"
  started_copy APP WIN
  xmessage -title other other >/dev/null 2>&1 &
  SESSION_PIDS+=($!)
  OTHER=$(wait_for_window other)
  xdotool windowfocus --sync "$OTHER"
  gdbus call --session -d org.example.tarvik -o /org/example/tarvik -m org.freedesktop.Application.Activate '{}' \
    >/dev/null || fail "Activate failed"
  for _ in $(seq 50); do [ "$(xdotool getwindowfocus)" = "$WIN" ] && break; sleep 0.1; done
  [ "$(xdotool getwindowfocus)" = "$WIN" ] || fail "Activate did not give the window the focus"
  close_copy "$APP" "$WIN"
  expect_kam "MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800" "MARK 1500" "SPACE 2300" "MARK 1600" "SPACE 1800" \
             "MARK 1600" "SPACE 1800"
  ;;
systemd_user)
  # A real user manager runs the session: a copy started by --preset, by a call or by
  # systemctl --user start is one and the same, the unit's, and a copy started by hand
  # neither makes the unit fail nor gets a second copy beside it. The manager has no
  # display: its copies run without a window.
  unset DISPLAY QT_QPA_PLATFORM
  run first 0 --preset 2
  expect_kam "MARK 1100" "SPACE 2300"
  the_unit_answers
  ! grep -qE 'libQt6(Widgets|Gui)' "/proc/$(name_owner_pid)/maps" || fail "the unit's copy loaded the widget toolkit"
  # Stopped, the unit's copy sends the restore pair and ends; the next call has the bus
  # start the unit again.
  COPY=$(name_owner_pid)
  systemctl --user stop tarvik.service || fail "systemctl --user stop failed"
  unit_is ActiveState=inactive Result=success
  ! kill -0 "$COPY" 2>/dev/null || fail "the unit's copy runs on after its stop"
  expect_kam "MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800"
  [ "$(gcall SelectPreset 1)" = "$(reply acknowledged Acknowledged)" ] ||
    fail "activated SelectPreset: $(gcall SelectPreset 1)"
  the_unit_answers
  run again_status 0 --status
  says again_status "selected: 1 Wide (100 - 3000); link: Acknowledged: $KAM_LINK (COM1)"
  # Told to quit, its copy ends the unit for good: a quit is no failure to restart over.
  COPY=$(name_owner_pid)
  run again_quit 0 --quit
  wait_exit "$COPY" 10 || fail "the unit's copy did not end on --quit"
  unit_settles
  unit_is ActiveState=inactive Result=success NRestarts=0
  want=("MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800" "MARK 0100" "SPACE 3000" "MARK 1600" "SPACE 1800")
  expect_kam "${want[@]}"
  # A copy started by hand serves the session: the unit's start succeeds with nothing to
  # run, neither failed nor restarting, and the copy by hand goes on answering.
  start_headless H
  systemctl --user start tarvik.service || fail "systemctl --user start beside a running copy failed"
  unit_is ActiveState=inactive Result=success NRestarts=0 ConditionResult=no MainPID=0
  [ "$(name_owner_pid)" = "$H" ] || fail "the copy on the bus is $(name_owner_pid), not the one started by hand ($H)"
  copies=$(for pid in $(marked_pids); do [ "$(cat "/proc/$pid/comm" 2>/dev/null)" != tarvik ] || echo "$pid"; done)
  [ "$copies" = "$H" ] || fail "the copies running: $copies, not the one started by hand ($H)"
  run by_hand 0 --preset 3
  run by_hand_quit 0 --quit
  ends_with "$H" 0
  want+=("MARK 1500" "SPACE 2300" "MARK 1600" "SPACE 1800")
  expect_kam "${want[@]}"
  unit_is ActiveState=inactive NRestarts=0
  # The session ends (the manager with it): the unit's copy is stopped before the bus, and
  # so ends on its stop, with the restore pair last, not on the bus's end.
  run last 0 --preset 2
  the_unit_answers
  COPY=$(name_owner_pid)
  end_user_manager
  wait_exit "$COPY" 10 || fail "the unit's copy outlived its session"
  want+=("MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800")
  expect_kam "${want[@]}"
  ! grep -qF "the session bus has gone" "$SESSION_DIR/unit.err" || fail "the bus went before the copy; $(unit_log)"
  ;;
box)
  # The window shows its start-up box (the device is missing). The bus answers meanwhile:
  # reads at once, switches refused by name; none waits for the box.
  map_com1 "$SESSION_DIR/no-kam-here"
  start_app APP
  BOXWIN=$(window_of "$APP" "$BOX")
  run boxed_status 0 --status
  says boxed_status "selected: none; link: Port closed, no such device"
  [ "$(bus_get LinkState)" = "(<'down'>,)" ] || fail "LinkState: $(bus_get LinkState)"
  run boxed 1 --preset 1
  one_line_error boxed
  says boxed "a message box is open in the window (Port closed, no such device: $SESSION_DIR/no-kam-here (COM1))"
  [ "$(windows)" -eq 0 ] || fail "the window showed before its box was answered"
  press "$BOXWIN" Return
  WIN=$(window_of "$APP" "$MAIN")
  run after 1 --preset 1
  says after "Not sent, no such device"
  close_app "$APP" "$WIN"
  ;;
takeover)
  # A window start that finds a copy without a window running: that copy hands the KAM
  # over and ends, without the restore pair between, and the window shows its preset.
  env -u DISPLAY "$T" --headless 2>"$SESSION_DIR/headless.err" &
  H=$!
  SESSION_PIDS+=("$H")
  wait_text "$SESSION_DIR/headless.err" "tarvik: link: Ready"
  run pick 0 --preset 2
  start_app APP
  WIN=$(window_of "$APP" "$MAIN")
  ends_with "$H" 0
  grep -qF "a window takes the KAM over" "$SESSION_DIR/headless.err" || fail "no word of the hand-over"
  status_is "selected: 2 Sync (1100 - 2300); link: Acknowledged: $KAM_LINK (COM1)"
  expect_kam "MARK 1100" "SPACE 2300" "MARK 1100" "SPACE 2300"
  close_app "$APP" "$WIN"
  expect_kam "MARK 1100" "SPACE 2300" "MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800"
  ;;
no_bus)
  unset DBUS_SESSION_BUS_ADDRESS
  rm -f "$XDG_RUNTIME_DIR/bus"
  run nobus 4 --status
  one_line_error nobus
  says nobus "no session bus (DBUS_SESSION_BUS_ADDRESS is not set and there is no $XDG_RUNTIME_DIR/bus)"
  # The window still runs alone, with the preset asked for.
  start_app_with APP --preset 3
  WIN=$(window_of "$APP" "$MAIN")
  expect_kam "MARK 1500" "SPACE 2300"
  grep -qF "the window runs alone" "$SESSION_DIR/app.log" || fail "no word of running alone"
  close_app "$APP" "$WIN"
  # A bus that is named but dead (its daemon killed, the socket left behind) or not there
  # at all: the same, with one line that says why.
  start_bus
  kill -KILL "${SESSION_PIDS[-1]}"
  wait "${SESSION_PIDS[-1]}" 2>/dev/null || true
  [ -S "$XDG_RUNTIME_DIR/bus" ] || fail "the killed bus left no socket"
  for address in "$DBUS_SESSION_BUS_ADDRESS" "unix:path=$SESSION_DIR/no-bus-here"; do
    export DBUS_SESSION_BUS_ADDRESS=$address
    run deadbus 4 --status
    one_line_error deadbus
    says deadbus "the session bus cannot be used"
    : >"$SESSION_DIR/app.log"
    start_app_with APP --preset 1
    WIN=$(window_of "$APP" "$MAIN")
    close_app "$APP" "$WIN"
    [ "$(grep -c . "$SESSION_DIR/app.log")" -eq 1 ] && grep -qF "the window runs alone" "$SESSION_DIR/app.log" ||
      fail "not one line of running alone: $(cat "$SESSION_DIR/app.log")"
  done
  expect_kam "MARK 1500" "SPACE 2300" "MARK 1600" "SPACE 1800" "MARK 0100" "SPACE 3000" "MARK 1600" "SPACE 1800" \
             "MARK 0100" "SPACE 3000" "MARK 1600" "SPACE 1800"
  ;;
copy_life)
  # What a copy without a window leaves behind: nothing of its caller's, and nothing once
  # its session bus has gone. No display: the copies started here run without a window.
  WINDOW_DISPLAY=$DISPLAY
  unset DISPLAY QT_QPA_PLATFORM
  want=()
  # A job that guards itself with a lock on a descriptor of its own starts the copy: the
  # copy holds neither the lock nor the job's pipe.
  exec 9>"$SESSION_DIR/job.lock"
  flock -n 9 || fail "the job's lock is taken before the job"
  "$T" --preset '&sYnC' 2>"$SESSION_DIR/job.err" |
    { readlink /proc/self/fd/0 >"$SESSION_DIR/job.pipe" && cat >"$SESSION_DIR/job.out"; } ||
    fail "the job's --preset failed: $(cat "$SESSION_DIR/job.err")"
  exec 9>&-
  want+=("MARK 1100" "SPACE 2300")
  expect_kam "${want[@]}"
  COPY=$(gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.GetConnectionUnixProcessID org.example.tarvik | sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
  [ -n "$COPY" ] && [ -d "/proc/$COPY" ] || fail "no copy on the bus after --preset"
  SESSION_PIDS+=("$COPY")
  flock -n "$SESSION_DIR/job.lock" true || fail "the started copy holds the job's lock: $(ls -l "/proc/$COPY/fd")"
  # Its input and output are /dev/null; its standard error is the memory file the launcher
  # reads its last words from, should it end before it comes onto the bus.
  for fd in 0 1 2; do
    held=$(readlink "/proc/$COPY/fd/$fd")
    case $fd:$held in
    [01]:/dev/null | 2:/memfd:tarvik-copy-stderr*) ;;
    *) fail "the copy's descriptor $fd: $held" ;;
    esac
  done
  ! find "/proc/$COPY/fd" -mindepth 1 -maxdepth 1 -lname "$(cat "$SESSION_DIR/job.pipe")" | grep -q . ||
    fail "the started copy holds the job's pipe: $(ls -l "/proc/$COPY/fd")"
  # Names as the presets show them, over the bus too.
  [ "$(gcall SelectPresetByName '&Wide')" = "$(reply acknowledged Acknowledged)" ] ||
    fail "SelectPresetByName &Wide: $(gcall SelectPresetByName '&Wide')"
  want+=("MARK 0100" "SPACE 3000")
  run quit 0 --quit
  wait_exit "$COPY" 10 || fail "the started copy did not end on --quit"
  want+=("MARK 1600" "SPACE 1800")
  expect_kam "${want[@]}"

  # A German copy: a caller in English is refused in English, one in German in German,
  # and the bus's own error message is English for every caller. What became of a switch,
  # and the link --status shows, come in the caller's language too. A caption with a
  # right-to-left override reaches no terminal raw.
  printf '[Filter0]\nCaption=&Wi\342\200\256de\n[Filter2]\nLowFreq=12000\n' >>"$PROFILE"
  LC_ALL= LANG=C.UTF-8 LANGUAGE=de "$T" --headless 2>"$SESSION_DIR/headless.err" &
  H=$!
  SESSION_PIDS+=("$H")
  wait_text "$SESSION_DIR/headless.err" "tarvik: link: Bereit: $KAM_LINK (COM1)"
  LC_ALL=C LANGUAGE= run english 2 --preset nosuch
  says english 'no preset is called "nosuch": choose one of'
  LC_ALL= LANG=C.UTF-8 LANGUAGE=de run german 2 --preset nosuch
  says german 'keine Voreinstellung heißt "nosuch"'
  LC_ALL=C LANGUAGE= run english_range 2 --preset 7
  says english_range "preset 7 is out of range"
  LC_ALL=C LANGUAGE= run english_refused 1 --preset 3
  says english_refused "tarvik: Refused by the KAM (EH?): $KAM_LINK (COM1)"
  LC_ALL=C LANGUAGE= run english_status 0 --status
  says english_status "link: Refused by the KAM (EH?): $KAM_LINK (COM1)"
  LC_ALL= LANG=C.UTF-8 LANGUAGE=de run german_refused 1 --preset 3
  says german_refused "tarvik: Vom KAM abgelehnt (EH?): $KAM_LINK (COM1)"
  want+=("MARK 12000" "SPACE 2300" "MARK 12000" "SPACE 2300")
  gcall SelectPresetByName nosuch >"$SESSION_DIR/gdbus.out" 2>&1 || true
  grep -qF 'NoSuchPreset: no preset is called "nosuch"' "$SESSION_DIR/gdbus.out" ||
    fail "the bus's error message: $(cat "$SESSION_DIR/gdbus.out")"
  run bidi 0 --preset 1
  want+=("MARK 0100" "SPACE 3000")
  run bidi_list 0 --list
  run bidi_status 0 --status
  ! grep -q "$(printf '\342\200\256')" "$SESSION_DIR"/bidi_*.out || fail "U+202E reached the terminal raw"
  says bidi_list "$(printf '1\tWi\\u202ede\t100')"
  says bidi_status "selected: 1 Wi\\u202ede (100 - 3000); link: Acknowledged: $KAM_LINK (COM1)"
  kill -TERM "$H"
  ends_with "$H" 0
  want+=("MARK 1600" "SPACE 1800")
  expect_kam "${want[@]}"
  map_com1 "$KAM_LINK"

  # The log of ten switches and an end: one line for each change of the link, none for
  # the moment before the KAM's answer, and the restore pair's own answer last.
  start_headless H
  lows=(0100 1100 1500)
  highs=(3000 2300 2300)
  for i in $(seq 0 9); do
    run "log_$i" 0 --preset $((i % 3 + 1))
    want+=("MARK ${lows[i % 3]}" "SPACE ${highs[i % 3]}")
  done
  run log_quit 0 --quit
  ends_with "$H" 0
  want+=("MARK 1600" "SPACE 1800")
  expect_kam "${want[@]}"
  printf 'tarvik: link: %s: %s (COM1)\n' Ready "$KAM_LINK" Acknowledged "$KAM_LINK" >"$SESSION_DIR/log.want"
  printf 'tarvik: restore pair: Acknowledged: %s (COM1)\n' "$KAM_LINK" >>"$SESSION_DIR/log.want"
  diff "$SESSION_DIR/log.want" "$SESSION_DIR/headless.err" >&2 || fail "the log of ten switches and an end"
  # The adapter goes and comes back: said as such. It goes again before the end: the
  # restore pair cannot go out, and the end says so.
  start_headless H
  run back_pick 0 --preset 2
  kill "$KAM_PID"
  wait "$KAM_PID" 2>/dev/null || true
  wait_text "$SESSION_DIR/headless.err" "tarvik: link: Port closed, hung up: $KAM_LINK (COM1)"
  start_kamsim "$BUILD/kamsim"
  wait_text "$SESSION_DIR/headless.err" "tarvik: link: opened again: "
  expect_kam "MARK 1100" "SPACE 2300"
  kill "$KAM_PID"
  wait "$KAM_PID" 2>/dev/null || true
  wait_lines "$SESSION_DIR/headless.err" 5 10 || fail "the second hang-up was not logged: $(cat "$SESSION_DIR/headless.err")"
  run back_quit 0 --quit
  ends_with "$H" 0
  tail -n 1 "$SESSION_DIR/headless.err" | grep -qF "tarvik: the restore pair could not go out: Not sent, " ||
    fail "the end did not say the restore pair could not go out: $(cat "$SESSION_DIR/headless.err")"
  start_kamsim "$BUILD/kamsim"
  want=()

  # The session bus ends under a copy without a window: the copy sends the restore pair,
  # lets the port go and ends with 0 within 5 s, saying so in one line.
  rm -f "$XDG_RUNTIME_DIR/bus"
  start_bus
  BUS=$BUS_PID
  start_headless H
  run pick 0 --preset 3
  want+=("MARK 1500" "SPACE 2300")
  kill "$BUS"
  wait_exit "$H" 5 || fail "the copy ran on 5 s after its bus had gone"
  ends_with "$H" 0
  want+=("MARK 1600" "SPACE 1800")
  expect_kam "${want[@]}"
  [ "$(grep -c 'session bus has gone' "$SESSION_DIR/headless.err")" -eq 1 ] ||
    fail "not one line of the bus's end: $(cat "$SESSION_DIR/headless.err")"
  # As measured: a copy started for --preset inside dbus-run-session ends with it, and
  # the next copy finds the port free.
  env -u DBUS_SESSION_BUS_ADDRESS timeout 30 dbus-run-session -- sh -c '"$1" --preset Narrow' sh "$T" ||
    fail "--preset inside dbus-run-session ended with $?"
  want+=("MARK 1500" "SPACE 2300")
  wait_lines "$KAM_OUT" $((${#want[@]} + 2)) 5 || fail "no restore pair within 5 s of the bus's end"
  want+=("MARK 1600" "SPACE 1800")
  expect_kam "${want[@]}"
  rm -f "$XDG_RUNTIME_DIR/bus"
  start_bus
  # Another program holds the device: the link says which, and so does the refusal.
  flock -o "$KAM_LINK" sh -c 'echo $$ >"$1"; exec sleep 60' sh "$SESSION_DIR/holder.pid" >/dev/null 2>&1 &
  HOLDER=$!
  SESSION_PIDS+=("$HOLDER")
  touch "$SESSION_DIR/holder.pid"
  wait_lines "$SESSION_DIR/holder.pid" 1 5 || fail "flock did not start its command"
  SESSION_PIDS+=("$(cat "$SESSION_DIR/holder.pid")")
  start_headless H
  wait_text "$SESSION_DIR/headless.err" "tarvik: link: Port closed, busy, held by flock (process $HOLDER): $KAM_LINK (COM1)"
  run busy 1 --preset 1
  says busy "Not sent, busy, held by flock (process $HOLDER)"
  kill "$HOLDER" "$(cat "$SESSION_DIR/holder.pid")"
  wait "$HOLDER" 2>/dev/null || true
  # Free again: the next switch opens the port, where the selection that could not go
  # out goes first.
  run free 0 --preset 2
  want+=("MARK 0100" "SPACE 3000" "MARK 1100" "SPACE 2300")
  kill -TERM "$H"
  ends_with "$H" 0
  want+=("MARK 1600" "SPACE 1800")
  expect_kam "${want[@]}"
  # A window runs on alone when its bus goes, and ends as closing it always does.
  export DISPLAY=$WINDOW_DISPLAY QT_QPA_PLATFORM=xcb
  rm -f "$XDG_RUNTIME_DIR/bus"
  start_bus
  BUS=$BUS_PID
  start_app APP
  WIN=$(window_of "$APP" "$MAIN")
  kill "$BUS"
  wait "$BUS" 2>/dev/null || true
  press "$WIN" alt+n
  want+=("MARK 1500" "SPACE 2300")
  expect_kam "${want[@]}"
  close_app "$APP" "$WIN"
  want+=("MARK 1600" "SPACE 1800")
  expect_kam "${want[@]}"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "ok: $SCENARIO"
