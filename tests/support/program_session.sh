# Driving the real program in an end-to-end scenario: what the e2e and fault scenarios
# share on top of scripts/lib/session.sh. The caller sets BUILD (the build tree),
# SCENARIO (for messages) and PROFILE (the profile's path).
# shellcheck shell=bash

MAIN="Tarvik - SSTV Filter"
BOX="tarvik"  # message boxes carry the application's name

fail() { echo "FAIL ($SCENARIO): $*" >&2; exit 1; }
# The scenario cannot be set up on this machine; 77 is what ctest counts as skipped.
skip() { echo "SKIP ($SCENARIO): $*" >&2; exit 77; }

# bus_services_here: the services a private session bus starts from now on (the
# accessibility bus among them) get this scenario's runtime directory, home and display,
# not those the bus itself was started with: two scenarios at once never share a socket.
# They get the run's mark too, so the cleanup ends them with the rest.
bus_services_here() {
  local vars=() v
  for v in HOME XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME DISPLAY TARVIK_SESSION_MARK; do
    [ -n "${!v:-}" ] && vars+=("$v")
  done
  dbus-update-activation-environment "${vars[@]}" || fail "cannot set the bus's activation environment"
}

# A command later copies of the program run under (see hide_serial_ports).
APP_PREFIX=()

start_app() {  # start_app VAR: starts a copy of the program, its pid into VAR
  "${APP_PREFIX[@]}" "$BUILD/tarvik" >>"$SESSION_DIR/app.log" 2>&1 &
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

# hide_serial_ports: later copies of the program run in a mount namespace of their own
# in which an empty scratch file stands in for each of /dev/ttyS0 to /dev/ttyS3 that
# exists, so a start without a "Devices" mapping never opens a port of this machine.
# Fails where the machine allows no such namespace. The program keeps its pid (each
# step execs the next), so the window lookups by pid still find it.
hide_serial_ports() {
  unshare --user --map-root-user --mount true 2>/dev/null || return 1
  : >"$SESSION_DIR/not-a-port"
  # shellcheck disable=SC2016  # expanded by the inner shell
  APP_PREFIX=(unshare --user --map-root-user --mount sh -c '
    for d in /dev/ttyS0 /dev/ttyS1 /dev/ttyS2 /dev/ttyS3; do
      [ ! -e "$d" ] || mount --bind "$0" "$d" || { echo "cannot hide $d" >&2; exit 125; }
    done
    exec "$@"' "$SESSION_DIR/not-a-port")
}

shown() { xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" >/dev/null 2>&1; }

wait_gone() {  # wait_gone PID TITLE: the window has closed
  local _
  for _ in $(seq 100); do shown "$1" "$2" || return 0; sleep 0.1; done
  fail "\"$2\" of process $1 did not close"
}

close_app() {  # close_app PID WIN [KEY]: KEY (Esc), then the process must end with status 0
  press "$2" "${3:-Escape}"
  wait_exit "$1" 10 || fail "the program did not end within 10 s of ${3:-Escape}"
  local rc=0
  wait "$1" || rc=$?
  [ "$rc" -eq 0 ] || fail "exit status $rc: $(cat "$SESSION_DIR/app.log")"
}

window_position() {  # prints "x y" of a window
  xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}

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

# stored LINE...: waits (boundedly) until the profile holds each LINE; the sheet's writes
# follow its window's closing.
stored() {
  local line _
  for line in "$@"; do
    for _ in $(seq 100); do grep -qxF "$line" "$PROFILE" 2>/dev/null && break; sleep 0.1; done
    grep -qxF "$line" "$PROFILE" 2>/dev/null || return 1
  done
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

# edit_first_preset SHEET LOW HIGH: types new edges for the first preset on the
# Bandwidth page, which has the focus in its caption edit as the sheet opens.
edit_first_preset() {
  press "$1" Tab ctrl+a
  xdotool type --delay 30 "$2"
  press "$1" Tab ctrl+a
  xdotool type --delay 30 "$3"
}

# on_private_buses SCRIPT [ARGS...]: runs SCRIPT again under a private session bus, through
# which the accessibility bus starts on demand, and exits with its status; inside that run
# it returns at once. Both buses get a runtime directory of their own: without one the
# accessibility bus puts its socket in ~/.cache, where a concurrent test's bus could take
# its place.
on_private_buses() {
  [ -z "${TARVIK_PRIVATE_RUNTIME:-}" ] || return 0
  TARVIK_PRIVATE_RUNTIME=$(mktemp -d "${TMPDIR:-/tmp}/tarvik-buses.XXXXXX")
  export TARVIK_PRIVATE_RUNTIME XDG_RUNTIME_DIR=$TARVIK_PRIVATE_RUNTIME
  local rc=0
  dbus-run-session -- bash "$@" || rc=$?
  rm -rf "$TARVIK_PRIVATE_RUNTIME"
  exit "$rc"
}

# accessible_session_begin BUILD [KAMSIM-OPTIONS...]: session_begin for a scenario that
# reads the program over AT-SPI. It stays on the private session bus the caller runs in (the
# accessibility bus starts through it on demand), gives the scenario a home of its own (so
# neither the bus's services nor a screen reader touch the user's), turns Qt's bridge on,
# starts Xvfb and the simulated KAM on COM1's link, and sets PY to a python3 with Debian's
# GObject bindings, which belong to the system's interpreter that another python3 earlier
# on PATH may not see.
accessible_session_begin() {
  local bus=$DBUS_SESSION_BUS_ADDRESS build=$1
  shift
  session_begin
  export DBUS_SESSION_BUS_ADDRESS=$bus
  export HOME=$SESSION_DIR/home XDG_DATA_HOME=$SESSION_DIR/home/.local/share
  export XDG_CACHE_HOME=$SESSION_DIR/home/.cache
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  PROFILE=$(profile_in "$XDG_CONFIG_HOME")
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
  start_xvfb
  bus_services_here
  start_kamsim "$build/kamsim" "$@"
  map_com1 "$KAM_LINK"
  PY=python3
  "$PY" -c 'import gi' 2>/dev/null || PY=/usr/bin/python3
}
