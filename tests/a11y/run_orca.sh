#!/usr/bin/env bash
# run_orca.sh BUILD-DIR: what a blind operator hears. The program and a real screen reader
# (Orca) on a private X server, each with its own session and accessibility bus, runtime
# directory, home and screen-reader settings; the speech goes to a null speech module and
# is read back from the screen reader's debug log. Keys only, as the operator types them.
set -euo pipefail
BUILD=$1
SCENARIO=orca
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
HERE=$ROOT/tests/a11y/orca

. "$ROOT/tests/support/program_session.sh"
command -v orca >/dev/null || skip "no screen reader: Debian's orca is not installed"

on_private_buses "$0" "$@"

. "$ROOT/scripts/lib/session.sh"
# Orca will not start while `pgrep -u <uid> -x orca` finds another one, such as the one
# a blind developer works with. In a PID namespace of its own it sees only itself, as
# the first process there, and whatever it starts ends with it. Without such a namespace
# the scenario runs only when no other Orca of this user can be seen.
ORCA=(orca)
if unshare --user --map-current-user --pid --fork --mount-proc true 2>/dev/null; then
  ORCA=(unshare --user --map-current-user --pid --fork --mount-proc --kill-child orca)
elif pgrep -u "$(id -u)" -x orca >/dev/null; then
  skip "another Orca of this user runs, and no PID namespace can keep it out of sight"
fi
ORCA_PID=
stop_orca() {
  [ -n "$ORCA_PID" ] || return 0
  # Orca says goodbye on SIGTERM, which can take its time; it has had it after 5 s.
  local orca=$ORCA_PID _
  [ "${ORCA[0]}" = orca ] || orca=$(pgrep -P "$ORCA_PID" | head -n 1) || true
  [ -z "$orca" ] || kill "$orca" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "${orca:-$ORCA_PID}" 2>/dev/null || break; sleep 0.1; done
  { kill -KILL "$ORCA_PID"; wait "$ORCA_PID"; } 2>/dev/null || true
  ORCA_PID=
}
# The log stays in the build tree for a look at what was said.
trap 'stop_orca 2>/dev/null; [ -f "${LOG:-}" ] && cp "$LOG" "$BUILD/orca-speech.log"; session_cleanup' EXIT
# The KAM stops reading after the first two selections, until it is told to go on: its
# answer to the third comes late.
accessible_session_begin "$BUILD" --stall-after 4
# Under the leak checker: whole stacks for every allocation, so that the one leak of Qt's
# accessibility bridge that a screen reader brings about is told apart by its frames
# (tests/lsan.supp). Nothing else reads this.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}fast_unwind_on_malloc=0"

# Orca takes its settings (null speech, no braille, no key echo) from a directory of its own.
PREFS=$SESSION_DIR/orca
LOG=$SESSION_DIR/orca.log
mkdir -p "$PREFS"
: >"$LOG"
cp "$HERE/user-settings.conf" "$HERE/null_speech.py" "$PREFS/"
"${ORCA[@]}" --user-prefs "$PREFS" --debug-file "$LOG" >"$SESSION_DIR/orca.out" 2>&1 &
ORCA_PID=$!

# spoken: the utterances of the log from line FROM on, one per line.
spoken() {
  tail -n +"$1" "$LOG" |
    sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)'\( voice=[a-z]*\)\{0,1\} \{0,1\}[[{].*/\1/p"
}
# mark: the line the next utterance will be on (the log ends with the last one spoken).
mark() { echo $(($(wc -l <"$LOG") + 1)); }
# heard FROM PATTERN [SECONDS]: waits until an utterance from line FROM on matches the
# extended regular expression PATTERN.
heard() {
  local from=$1 pattern=$2 _
  for _ in $(seq $((${3:-10} * 10))); do
    spoken "$from" | grep -Eq -- "$pattern" && return 0
    sleep 0.1
  done
  fail "never heard /$pattern/; heard:
$(spoken "$from")
(orca: $(tail -n 3 "$SESSION_DIR/orca.out"))"
}
# heard_once FROM PATTERN: heard, and a while later still only once.
heard_once() {
  heard "$1" "$2"
  sleep 2
  local n
  n=$(spoken "$1" | grep -Ec -- "$2" || true)
  [ "$n" -eq 1 ] || fail "heard /$2/ $n times:
$(spoken "$1")"
}
not_heard() {  # not_heard FROM PATTERN: no utterance from line FROM on matches
  ! spoken "$1" | grep -Eq -- "$2" || fail "heard /$2/:
$(spoken "$1")"
}
# say KEY...: the keys, one at a time, each once Orca has had time to speak of the last.
say() {
  local k
  for k in "$@"; do press "$WIN" "$k"; sleep 0.3; done
}

heard 1 "^Screen reader on" 20

start_app APP
WIN=$(window_of "$APP" "$MAIN")
xdotool windowfocus --sync "$WIN"
# The first window Orca meets can take a while on a loaded machine, as its start does.
heard 1 "^$MAIN frame" 20
# The push button under its own name: the caption beside it labels the pass band.
heard 1 "^Properties push button"
not_heard 1 "Pass Band.*Properties"
# Then the link's state, once.
heard_once 1 "^Ready: .* \(COM1\)$"
# The application by its name; the window's class is still the menu entry's id.
app_name=$("$PY" -c "import sys; sys.path.insert(0, '$ROOT/tests/support')
from atspi_tree import application; print(application($APP).get_name())")
[ "$app_name" = Tarvik ] || fail "the application is named '$app_name', not Tarvik"
xprop -id "$WIN" WM_CLASS | grep -q '"org.example.tarvik"' || fail "window class: $(xprop -id "$WIN" WM_CLASS)"

# A selection says the pass band with the preset.
m=$(mark); say alt+s
heard "$m" "^Sync"
heard "$m" "Pass Band: 1100 - 2300"
# Where am I, once the KAM has answered: the link's state, and the access key.
sleep 0.5
m=$(mark); say KP_Enter
heard "$m" "Acknowledged"
heard "$m" "Alt\+S"
# The arrow keys select too.
m=$(mark); say Down
heard "$m" "^Narrow"
heard "$m" "Pass Band: 1500 - 2300"

# Flat review reads the window line by line: the pass band and the link line as their
# texts, each after its caption.
m=$(mark); say KP_8 KP_9
heard "$m" "^Pass Band: 1500 - 2300 Properties$"
m=$(mark); say KP_9 KP_9
heard "$m" "^Link:$"
heard "$m" "^Acknowledged: .* \(COM1\)$"

# The KAM answers late, while the focus is elsewhere: a selection made by another program
# goes out, and the KAM reads it only later. It is heard with the preset it selected.
m=$(mark); say Tab
heard "$m" "^Properties push button"
m=$(mark)
# The KAM holds its answer past the command's wait: the command says so (6, unconfirmed).
rc=0
"$BUILD/tarvik" --preset 1 >>"$SESSION_DIR/app.log" 2>&1 || rc=$?
[ "$rc" -eq 6 ] || fail "--preset 1 to a KAM that holds its answer ended with $rc, not 6"
heard_once "$m" "^Wide\. Pass Band: 0100 - 3000\. Sent, no answer: .* \(COM1\)$"
# A preset by its access key, the focus staying on it: the missing answer is heard once,
# with the key's own words or after them, and so is the late answer.
m=$(mark); say alt+n
heard "$m" "^Narrow"
heard_once "$m" "Sent, no answer"
spoken "$m" | grep -E "^Narrow|Sent, no answer" | head -1 | grep -q "^Narrow" ||
  fail "the missing answer came before the key's words: $(spoken "$m")"
m=$(mark)
kill -USR1 "$KAM_PID"
expect_kam "MARK 1100" "SPACE 2300" "MARK 1500" "SPACE 2300" "MARK 0100" "SPACE 3000" "MARK 1500" "SPACE 2300"
heard_once "$m" "^Acknowledged: .* \(COM1\)$"
# Another program's selection to a KAM that answers at once, the focus on Properties.
m=$(mark); say Tab
heard "$m" "^Properties push button"
m=$(mark)
"$BUILD/tarvik" --preset 2 >>"$SESSION_DIR/app.log" 2>&1 || fail "--preset 2 to a KAM that answers failed"
heard_once "$m" "^Sync\. Pass Band: 1100 - 2300\. Acknowledged: .* \(COM1\)$"
expect_kam "MARK 1100" "SPACE 2300" "MARK 1500" "SPACE 2300" "MARK 0100" "SPACE 3000" "MARK 1500" "SPACE 2300" \
  "MARK 1100" "SPACE 2300"
# Orca's status-bar command (its title command pressed twice) reads the link line.
m=$(mark); press "$WIN" Insert+KP_Enter; press "$WIN" Insert+KP_Enter
heard "$m" "^Link: Acknowledged: .* \(COM1\) status ?bar"

# The Bandwidth page: a frequency field says its new number.
m=$(mark); say alt+p
SHEET=$(window_of "$APP" Settings)
WIN=$SHEET
heard "$m" "Switch Label"
# The sheet opens with its title, its page and its first field, nothing before them and
# no container between.
spoken "$m" | head -n 1 | grep -q "^Settings dialog" || fail "the sheet opened with: $(spoken "$m")"
not_heard "$m" "layered pane"
# A number field is read whole as the focus arrives.
m=$(mark); say Tab
heard "$m" "Low Freq"
heard "$m" "^Low Freq\..* 100 spin button\.$"
not_heard "$m" "(^| )10( |\.|$)"
# Each step says the new number, and nothing of the selection or the caret on the way.
steps=$(mark)
m=$(mark); say Up
heard "$m" "^99$"
m=$(mark); say Down
heard "$m" "^100$"
m=$(mark); say Down
heard "$m" "^101$"
# A click on an arrow of another field: that field takes the focus and says its new number.
# The up arrow counts down, so a screen reader hears it named so.
point=$("$PY" "$HERE/screen_point.py" "$APP" Settings "Decrease High Freq, row 1") ||
  fail "no up arrow of the first high edge"
m=$(mark)
# shellcheck disable=SC2086  # "x y"
xdotool mousemove $point click 1
heard "$m" "^High Freq"
heard "$m" "^2999$"
not_heard "$steps" "selected|Selection|^0$"
# Another page says its name.
m=$(mark); say ctrl+Tab
heard "$m" "^Serial Port panel"
heard "$m" "^Port: combo box"
# A list says its value as the focus arrives, and each new value once.
heard_once "$m" "^COM1:$"
m=$(mark); say Down
heard_once "$m" "^COM2:$"
# A new value is said alone, without the sheet's and the page's names around the list.
not_heard "$m" "Settings dialog|panel"
# The device goes while the sheet is open: heard, once.
m=$(mark)
kill "$KAM_PID"
heard_once "$m" "\(COM1\)$"
not_heard "$m" "Acknowledged"
say Escape
WIN=$(window_of "$APP" "$MAIN")
close_app "$APP" "$WIN"
echo "screen reader test passed; what was heard is in $BUILD/orca-speech.log"
