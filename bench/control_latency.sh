#!/usr/bin/env bash
# bench/control_latency.sh [RUNS]: control from other programs, medians of RUNS runs
# (default 30; the cold start and the memory take RUNS / 3, at least 3). Builds the
# optimised tree in build-bench/ as scripts/bench does.
#   - `tarvik --preset N` against a running copy, from exec to its exit with the KAM's
#     acknowledgement, next to a bare `gdbus call` of SelectPreset, which replies at the
#     same moment. Target: within 1.5 times the gdbus call.
#   - From nothing to the outcome: `tarvik --preset N` with no copy running and no display,
#     so a copy without a window is started for it (ended with --quit between runs).
#   - Peak memory (VmHWM) of the copy without a window against the window's, each after
#     one switch. Target: 0.6 times the window's or less.
set -euo pipefail
. "$(dirname "$0")/../scripts/lib/common.sh"
. "$TARVIK_ROOT/scripts/lib/session.sh"
cd "$TARVIK_ROOT"

runs=${1:-30}
case $runs in *[!0-9]* | 0 | '')
  echo "usage: bench/control_latency.sh [RUNS]" >&2
  exit 2
  ;;
esac
few=$((runs / 3 < 3 ? 3 : runs / 3))

ensure_packages "${TARVIK_BUILD_PACKAGES[@]}" xvfb libxcb1-dev dbus libglib2.0-bin
cmake -S bench -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVIK_WERROR=ON >/dev/null
cmake --build build-bench --parallel 4 >/dev/null
B=$TARVIK_ROOT/build-bench
T=$B/tree/tarvik
MAIN="Tarvik - SSTV Filter"

trap session_cleanup EXIT
session_begin
dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" --print-address=1 \
  >"$SESSION_DIR/bus.address" 2>/dev/null &
SESSION_PIDS+=($!)
wait_lines "$SESSION_DIR/bus.address" 1 10
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$SESSION_DIR/bus.address")
start_xvfb
start_kamsim "$B/tree/kamsim"
map_com1 "$KAM_LINK"
RESULTS=$SESSION_DIR/results
: >"$RESULTS"

# gone: waits until no copy owns the name any more.
gone() {
  local _
  for _ in $(seq 200); do
    "$T" --status >/dev/null 2>&1 || [ $? -ne 3 ] || return 0
    sleep 0.05
  done
  echo "the copy did not leave the bus" >&2
  exit 1
}
# serving: waits until a copy answers on the bus.
serving() {
  local _
  for _ in $(seq 200); do
    "$T" --status >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "no copy came onto the bus" >&2
  exit 1
}
# peak NAME PID: the process's peak resident memory, in KB, into the results.
peak() { awk -v n="$1" '$1=="VmHWM:"{print n, $2}' "/proc/$2/status" >>"$RESULTS"; }

"$T" >"$SESSION_DIR/app.log" 2>&1 &
APP=$!
SESSION_PIDS+=("$APP")
wait_for_window "$MAIN" >/dev/null
# Interleaved rounds, so that a slow spell of the machine weighs on both alike.
for _ in 1 2 3; do
  "$B/control_latency" "$KAM_OUT" "$runs" tarvik "$T" --preset "{}" >>"$RESULTS"
  "$B/control_latency" "$KAM_OUT" "$runs" gdbus gdbus call --session -d org.example.tarvik \
    -o /org/example/tarvik -m org.example.tarvik.Filter.SelectPreset "{}" >>"$RESULTS"
done
peak window_kb "$APP"
"$T" --quit
gone

for _ in $(seq "$few"); do
  env -u DISPLAY "$B/control_latency" "$KAM_OUT" 1 cold "$T" --preset "{}" >>"$RESULTS"
  "$T" --quit
  gone
done
for _ in $(seq "$few"); do
  env -u DISPLAY "$T" --headless 2>/dev/null &
  H=$!
  serving
  "$T" --preset 2 >/dev/null 2>&1 || { echo "no switch through the copy without a window" >&2; exit 1; }
  peak headless_kb "$H"
  kill -TERM "$H"
  wait "$H" || true
  "$T" >/dev/null 2>&1 &
  W=$!
  wait_for_window "$MAIN" >/dev/null
  "$T" --preset 2 >/dev/null 2>&1 || { echo "no switch through the window" >&2; exit 1; }
  peak window_kb "$W"
  "$T" --quit
  wait "$W" || true
done

pick() { awk -v k="$1" '$1==k{print $2}' "$RESULTS" | sort -n | awk '{v[NR]=$1} END{print v[int((NR+1)/2)]}'; }
awk -v v="$(pick tarvik_us)" -v b="$(pick gdbus_us)" -v vm="$(pick tarvik_min_us)" -v bm="$(pick gdbus_min_us)" \
    -v cold="$(pick cold_us)" -v h="$(pick headless_kb)" -v w="$(pick window_kb)" 'BEGIN{
  printf "| %-52s | %12s | %12s | %6s | %-6s | %-3s |\n", "figure", "value", "baseline", "ratio", "target", "met"
  printf "| %-52s | %9.1f us | %9.1f us | %6.3f | <= 1.5 | %-3s |\n", "--preset N to its exit, acknowledged (vs gdbus call)", v, b, v / b, (v / b <= 1.5 ? "yes" : "NO")
  printf "| %-52s | %9.1f us | %9.1f us | %6.3f | -      | -   |\n", "the same, fastest runs", vm, bm, vm / bm
  printf "| %-52s | %9.1f us | %12s | %6s | -      | -   |\n", "no copy running: --preset N to its exit, cold start", cold, "-", "-"
  printf "| %-52s | %9d KB | %9d KB | %6.3f | <= 0.6 | %-3s |\n", "peak memory, copy without a window (vs the window)", h, w, h / w, (h / w <= 0.6 ? "yes" : "NO")
}'
