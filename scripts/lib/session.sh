# Running the real program against the simulated KAM: an X display (Xvfb when there is
# none), kamsim on a link in a scratch directory, a scratch XDG_CONFIG_HOME.
# Used by scripts/demo and the end-to-end tests. Everything started is stopped by
# session_cleanup, which callers put in an EXIT trap: what SESSION_PIDS names, and then
# every other process that carries the run's mark in its environment (copies of the
# program started apart from the run, by the bus or by another copy, and what they
# started), however the run ended.
# shellcheck shell=bash

SESSION_PIDS=()
SESSION_DIR=

# session_begin: makes the scratch directory and points XDG_CONFIG_HOME into it. The run
# also gets a runtime directory of its own and no session bus, so the program neither
# meets a copy in the user's session nor offers itself there (a scenario that needs a
# bus starts a private one).
session_begin() {
  SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tarvik-session.XXXXXX")
  export TARVIK_SESSION_MARK=$SESSION_DIR
  export XDG_CONFIG_HOME=$SESSION_DIR/config
  mkdir -p "$XDG_CONFIG_HOME"
  export XDG_RUNTIME_DIR=$SESSION_DIR/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset DBUS_SESSION_BUS_ADDRESS
  # The scripted runs find windows by their English titles and type the English access
  # keys, whatever language the caller works in.
  unset LANGUAGE LC_MESSAGES
  export LC_ALL=C.UTF-8
}

# marked_pids: the processes other than this shell started with the run's mark. A process
# that has ended but is not yet reaped shows no environment, so it is not among them.
# The list of processes is taken here, in this shell, so that the search itself is not
# among them.
marked_pids() {
  local files=(/proc/[0-9]*/environ) file pid
  for file in $(grep -lzxF "TARVIK_SESSION_MARK=$SESSION_DIR" "${files[@]}" 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    [ "$pid" -eq $$ ] || [ "$pid" -eq "$BASHPID" ] || echo "$pid"
  done
}

session_cleanup() {
  local pid left _
  for pid in "${SESSION_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${SESSION_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  SESSION_PIDS=()
  if [ -n "$SESSION_DIR" ]; then
    # SIGTERM first, so that a copy of the program still sends the restore pair, and
    # SIGCONT, so that a stopped one can take it; SIGKILL for what is left after 3 s.
    left=$(marked_pids)
    for _ in $(seq 30); do
      [ -n "$left" ] || break
      # shellcheck disable=SC2086  # a list of pids
      kill -TERM $left 2>/dev/null || true
      # shellcheck disable=SC2086
      kill -CONT $left 2>/dev/null || true
      sleep 0.1
      left=$(marked_pids)
    done
    # shellcheck disable=SC2086
    [ -z "$left" ] || kill -KILL $left 2>/dev/null || true
  fi
  [ -n "$SESSION_DIR" ] && rm -rf "$SESSION_DIR"
  SESSION_DIR=
}

# start_xvfb: a private X server on a free display; exports DISPLAY. XVFB_PID is its pid.
start_xvfb() {
  local fdfile=$SESSION_DIR/xvfb.display
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fdfile" 2>"$SESSION_DIR/xvfb.log" &
  SESSION_PIDS+=($!)
  XVFB_PID=$!
  local i
  for i in $(seq 200); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  [ -s "$fdfile" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n 1 "$fdfile")"
  export QT_QPA_PLATFORM=xcb
}

# start_session_bus [CONFIG-FILE]: a session bus of the run's own at $XDG_RUNTIME_DIR/bus
# (a plain session bus without CONFIG-FILE); exports DBUS_SESSION_BUS_ADDRESS and sets
# BUS_PID. It ends with the run, as everything in SESSION_PIDS does.
start_session_bus() {
  local config=(--session)
  [ -z "${1:-}" ] || config=(--config-file="$1")
  dbus-daemon "${config[@]}" --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" --print-address=1 \
    >"$SESSION_DIR/bus.address" 2>"$SESSION_DIR/bus.log" &
  BUS_PID=$!
  SESSION_PIDS+=($!)
  wait_lines "$SESSION_DIR/bus.address" 1 10 || { echo "the session bus did not start" >&2; return 1; }
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$SESSION_DIR/bus.address")
}

# start_kamsim BIN [ARGS...]: the simulated KAM on $SESSION_DIR/kam; what it receives,
# one line per command, goes to $SESSION_DIR/kam.out.
start_kamsim() {
  local bin=$1
  shift
  KAM_LINK=$SESSION_DIR/kam
  KAM_OUT=$SESSION_DIR/kam.out
  "$bin" --link "$KAM_LINK" "$@" >"$KAM_OUT" 2>"$SESSION_DIR/kam.err" &
  SESSION_PIDS+=($!)
  KAM_PID=$!
  local i
  for i in $(seq 200); do
    [ -L "$KAM_LINK" ] && return 0
    sleep 0.05
  done
  echo "kamsim did not come up" >&2
  return 1
}

# profile_in DIR: the path of the profile for the configuration directory DIR.
profile_in() { echo "$1/tarvik/tarvik.INI"; }

# map_com1 PATH: a profile whose "Devices" section sends COM1 to PATH.
map_com1() {
  local profile
  profile=$(profile_in "$XDG_CONFIG_HOME")
  mkdir -p "$(dirname "$profile")"
  printf '[Devices]\nCOM1=%s\n' "$1" >"$profile"
}

# wait_for_window TITLE [SECONDS]: prints the id of the visible window with that exact title.
wait_for_window() {
  local title=$1 secs=${2:-20} id
  id=$(timeout "$secs" xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1) || true
  [ -n "$id" ] || { echo "no window \"$title\" after ${secs}s" >&2; return 1; }
  echo "$id"
}

# press WINDOW KEYS...: gives WINDOW the focus and types the keys through XTEST.
press() {
  local win=$1
  shift
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  xdotool key --delay 30 "$@"
}

# wait_lines FILE N [SECONDS]: waits until FILE holds at least N lines.
wait_lines() {
  local file=$1 n=$2 secs=${3:-10} i
  for i in $(seq $((secs * 20))); do
    [ "$(wc -l <"$file")" -ge "$n" ] && return 0
    sleep 0.05
  done
  echo "expected $n lines in $(basename "$file"), got $(wc -l <"$file")" >&2
  return 1
}

# wait_exit PID [SECONDS]: waits for PID to end; fails if it is still running.
wait_exit() {
  local pid=$1 secs=${2:-10} i
  for i in $(seq $((secs * 20))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.05
  done
  echo "process $pid still running after ${secs}s" >&2
  return 1
}
