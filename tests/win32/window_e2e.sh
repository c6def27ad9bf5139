#!/usr/bin/env bash
# window_e2e.sh KAMSIM TARVIK-EXE PROBE-EXE [SHOTS-DIR]: the Windows program under Wine on a private
# Xvfb against the simulated KAM (COM1 in Wine's port table is TARVIK_KAMSIM_LINK), driven
# with keys and clicks as an operator would: what goes on the wire and when, what the sheet
# writes to the profile, the box for a port that does not open, and the restore pair last
# at every end, the shown pair again when the device comes back (PROBE-EXE tells the
# windows so, as Windows would), the topmost option. With SHOTS-DIR it leaves a picture of the window and of each page there.
# Ends every process it started, also when a check fails.
set -euo pipefail
kamsim=$1 exe=$2 probe=$3 shots=${4:-}
link=${TARVIK_KAMSIM_LINK:?}
: "${WINEPREFIX:?}"
scratch=$(mktemp -d)
xvfb= kam= app=

finish() {
  # A copy started by a --preset call is this start's too.
  [ -z "${DISPLAY:-}" ] || ! shown 'Tarvik - SSTV Filter' || wine "$exe" --quit >/dev/null 2>&1 || true
  for pid in $app $kam $xvfb; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

fail() {
  echo "FAILED: $*" >&2
  echo "--- the wire:" >&2
  cat "$scratch/wire" >&2 2>/dev/null || true
  exit 1
}

# waits up to 10 s for a command to succeed
eventually() {
  for _ in $(seq 200); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
  return 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
eventually test -s "$scratch/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$scratch/display")
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")
profile=$appdata/tarvik/tarvik.INI

start_kam() {
  rm -f "$link"
  : >"$scratch/wire"
  "$kamsim" --link "$link" "$@" >"$scratch/wire" 2>/dev/null &
  kam=$!
  eventually test -e "$link" || fail "the simulator did not start"
}
stop_kam() {
  kill "$kam" 2>/dev/null || true
  wait "$kam" 2>/dev/null || true
  kam=
  rm -f "$link"
}
window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
shown() { [ -n "$(window "$1")" ]; }
hidden() { [ -z "$(window "$1")" ]; }
start_app() {
  wine "$exe" >/dev/null 2>&1 &
  app=$!
  eventually shown 'Tarvik - SSTV Filter' || fail "no window"
  main=$(window 'Tarvik - SSTV Filter')
  # Shown is not yet focused: the keys are for the window.
  sleep 0.5
}
gone() { ! kill -0 "$app" 2>/dev/null; }
wait_gone() {
  eventually gone || fail "$1: the program did not end"
  wait "$app" 2>/dev/null || true
  app=
}
keys() { xdotool key --delay 80 "$@"; }
lines() { wc -l <"$scratch/wire"; }
has_lines() { [ "$(lines)" -ge "$1" ]; }
# the wire holds exactly these lines (each ended by CR on the wire, one per line here)
wire_is() {
  local want
  want=$(printf '%s\n' "$@")
  eventually has_lines $# || fail "the wire has $(lines) lines, expected: $*"
  sleep 0.3
  [ "$(cat "$scratch/wire")" = "$want" ] || fail "the wire is not: $*"
}
shot() {
  [ -n "$shots" ] || return 0
  sleep 0.5
  import -window "$1" "$shots/$2" 2>/dev/null || fail "no picture of $2"
}

rm -f "$profile"

echo "Keys and clicks put the exact pairs on the wire, nothing before the first pick, Esc restores"
start_kam
start_app
sleep 1
[ "$(lines)" -eq 0 ] || fail "something was sent before the first pick"
keys alt+w
wire_is "MARK 0100" "SPACE 3000"
# The Narrow button, where the template puts it at Wine's default dialog font.
xdotool mousemove --window "$main" 180 38 click 1
wire_is "MARK 0100" "SPACE 3000" "MARK 1500" "SPACE 2300"
keys alt+s
wire_is "MARK 0100" "SPACE 3000" "MARK 1500" "SPACE 2300" "MARK 1100" "SPACE 2300"
shot "$main" windows-main.png
keys Escape
wait_gone "Esc"
wire_is "MARK 0100" "SPACE 3000" "MARK 1500" "SPACE 2300" "MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800"
[ ! -e "$profile" ] || fail "closing wrote a profile without Savepos"
stop_kam

echo "The sheet's Cancel writes nothing, its OK writes every section and key; Alt+F4 restores"
start_kam
start_app
keys alt+p
eventually shown Settings || fail "no settings sheet"
sheet=$(window Settings)
shot "$sheet" windows-bandwidth.png
keys ctrl+Tab
shot "$sheet" windows-serial-port.png
keys ctrl+Tab
shot "$sheet" windows-options.png
keys ctrl+Tab
shot "$sheet" windows-about.png
keys Escape
eventually hidden Settings || fail "Cancel left the sheet open"
sleep 0.5
[ ! -e "$profile" ] || fail "Cancel wrote the profile"
keys alt+p
eventually shown Settings || fail "no settings sheet the second time"
keys Return
eventually hidden Settings || fail "OK left the sheet open"
eventually test -e "$profile" || fail "OK wrote no profile"
for key in Filter0/HighFreq Filter0/LowFreq Filter0/Caption Filter1/Caption Filter2/LowFreq \
           Serial/Port Serial/BaudRate Serial/DataBits Serial/Parity Serial/Handshake \
           Options/RestoreSpace Options/RestoreMark Options/Topmost Options/Savepos; do
  section=${key%/*} name=${key#*/}
  awk -v s="[$section]" -v k="$name" 'BEGIN{FS="="} {sub(/\r$/,"")} $0==s{in_s=1; next} /^\[/{in_s=0}
       in_s && $1==k{found=1} END{exit !found}' "$profile" || fail "OK did not write $key"
done
[ "$(lines)" -eq 0 ] || fail "the sheet sent something"
keys alt+n
wire_is "MARK 1500" "SPACE 2300"
keys alt+F4
wait_gone "Alt+F4"
wire_is "MARK 1500" "SPACE 2300" "MARK 1600" "SPACE 1800"
stop_kam

echo "Topmost, and the remembered position is where the window opens and what its close stores"
printf '[Options]\r\nSavepos=1\r\nTopmost=1\r\n[LastPos]\r\nX=100\r\nY=120\r\n' >"$profile"
start_kam
start_app
wine "$probe" topmost 'Tarvik - SSTV Filter' || fail "Topmost=1 left the window out of the topmost band"
geometry=$(xdotool getwindowgeometry "$main")
case $geometry in *"Position: 100,120 "*) ;; *) fail "the window did not open at 100,120: $geometry" ;; esac
keys Escape
wait_gone "Esc with Savepos"
# Without a stored position the window is centred, and its close stores where it was.
printf '[Options]\r\nSavepos=1\r\n' >"$profile"
start_app
wine "$probe" topmost 'Tarvik - SSTV Filter' && fail "the window is topmost without the option"
position=$(xdotool getwindowgeometry "$main" | sed -n 's/^ *Position: \([0-9]*\),\([0-9]*\) .*/X=\1 Y=\2/p')
[ -n "$position" ] && [ "$position" != "X=0 Y=0" ] || fail "the window was not centred: $position"
keys Escape
wait_gone "Esc with Savepos, centred"
stored=$(tr -d '\r' <"$profile" | grep -E '^[XY]=' | tr '\n' ' ')
[ "$stored" = "$position " ] || fail "the close stored '$stored', the window was at '$position'"
rm -f "$profile"
stop_kam

echo "A port that does not open is told in its box; the window works on"
# The box comes before the window shows.
wine "$exe" >/dev/null 2>&1 &
app=$!
eventually shown tarvik || fail "no box for the port that does not open"
sleep 0.5
keys Return
eventually hidden tarvik || fail "the box stayed"
sleep 0.5
keys Escape
wait_gone "Esc after the box"

echo "A device that went and came back gets the shown pair again"
start_kam
start_app
keys alt+s
wire_is "MARK 1100" "SPACE 2300"
stop_kam
sleep 1
start_kam
wine "$probe" device-notice || fail "the device notice was not delivered"
wire_is "MARK 1100" "SPACE 2300"
keys Escape
wait_gone "Esc after the return"
wire_is "MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800"
stop_kam

echo "The end of the session restores"
start_kam
start_app
keys alt+s
wire_is "MARK 1100" "SPACE 2300"
wine wineboot --end-session >/dev/null 2>&1 || true
wait_gone "the end of the session"
wire_is "MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800"
stop_kam

# runs the program with arguments; its exit status in $status, its output in $out and $err
call() {
  status=0
  wine "$exe" "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
  out=$(tr -d '\r' <"$scratch/out") err=$(tr -d '\r' <"$scratch/err")
}
expect_status() {
  [ "$status" -eq "$1" ] || fail "$2: exit status $status, not $1 (stderr: $err)"
}

echo "The command line: no copy, a copy started for --preset, the KAM answering, the sheet open, --quit over it"
start_kam
call --status
expect_status 3 "--status with no copy"
[ "$err" = "tarvik: no copy of the program is running" ] || fail "--status with no copy said: $err"
call --headless
expect_status 2 "--headless"
call --preset 9
expect_status 2 "--preset 9"
[ "$(lines)" -eq 0 ] || fail "a refused call sent something"
call --preset 2
expect_status 0 "--preset 2 starting the window"
shown 'Tarvik - SSTV Filter' || fail "--preset 2 left no window"
wire_is "MARK 1100" "SPACE 2300"
call --list
expect_status 0 "--list"
[ "$out" = "$(printf '1\tWide\t100\t3000\t-\n2\tSync\t1100\t2300\t*\n3\tNarrow\t1500\t2300\t-')" ] ||
  fail "--list printed: $out"
call --preset narrow
expect_status 0 "--preset narrow"
call --status
[ "$out" = "selected: 3 Narrow (1500 - 2300); link: Acknowledged: COM1" ] || fail "--status printed: $out"
call
expect_status 0 "a second plain start"
keys alt+p
eventually shown Settings || fail "no settings sheet for the refusal"
call --preset 1
expect_status 1 "--preset 1 with the sheet open"
# --quit ends the window with its sheet still open.
call --quit
expect_status 0 "--quit"
eventually hidden 'Tarvik - SSTV Filter' || fail "--quit left the window"
hidden Settings || fail "--quit left the sheet"
wire_is "MARK 1100" "SPACE 2300" "MARK 1500" "SPACE 2300" "MARK 1600" "SPACE 1800"
stop_kam

echo "The command line's statuses with the KAM refusing and silent"
mkdir -p "$(dirname "$profile")"
printf '[Filter0]\r\nLowFreq=10\r\n' >"$profile"
start_kam
call --preset 1
expect_status 1 "--preset 1 refused by the KAM"
call --quit
eventually hidden 'Tarvik - SSTV Filter' || fail "--quit left the window"
stop_kam
start_kam --silent
call --preset 2
expect_status 6 "--preset 2 to a silent KAM"
case $err in "tarvik: Sent, no answer: "*) ;; *) fail "a silent KAM gave: $err" ;; esac
call --quit
eventually hidden 'Tarvik - SSTV Filter' || fail "--quit left the window"
stop_kam
rm -f "$profile"

echo "German when the user's language is, with its access keys"
export LANG=de_DE.UTF-8
call --status
expect_status 3 "--status in German"
[ "$err" = "tarvik: es läuft keine Instanz des Programms" ] || fail "German --status said: $err"
start_kam
wine "$exe" >/dev/null 2>&1 &
app=$!
eventually shown 'Tarvik - SSTV-Filter' || fail "no German window"
keys alt+e
eventually shown Einstellungen || fail "Alt+E opened no sheet"
keys Escape
eventually hidden Einstellungen || fail "the German sheet stayed"
keys alt+s
wire_is "MARK 1100" "SPACE 2300"
keys Escape
wait_gone "Esc in German"
wire_is "MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800"
stop_kam
echo "All passed"
