#!/usr/bin/env bash
# bench/control_latency.sh [RUNS]: `tarvik --preset N` against a running copy, from exec to
# the pair on the wire (the simulated KAM printing its "SPACE" line), next to a bare
# `gdbus call` of SelectPreset doing the same (medians of RUNS runs, default 30). Builds
# the optimised tree in build-bench/ as scripts/bench does. Target: within 1.5 times the
# gdbus call.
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

ensure_packages "${TARVIK_BUILD_PACKAGES[@]}" xvfb libxcb1-dev dbus libglib2.0-bin
cmake -S bench -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVIK_WERROR=ON >/dev/null
cmake --build build-bench --parallel 4 >/dev/null
B=$TARVIK_ROOT/build-bench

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
"$B/tree/tarvik" >"$SESSION_DIR/app.log" 2>&1 &
SESSION_PIDS+=($!)
wait_for_window "Tarvik - SSTV Filter" >/dev/null

RESULTS=$SESSION_DIR/results
# Interleaved rounds, so that a slow spell of the machine weighs on both alike.
for _ in 1 2 3; do
  "$B/control_latency" "$KAM_OUT" "$runs" tarvik "$B/tree/tarvik" --preset "{}" >>"$RESULTS"
  "$B/control_latency" "$KAM_OUT" "$runs" gdbus gdbus call --session -d org.example.tarvik \
    -o /org/example/tarvik -m org.example.tarvik.Filter.SelectPreset "{}" >>"$RESULTS"
done
pick() { awk -v k="$1" '$1==k{print $2}' "$RESULTS" | sort -n | awk '{v[NR]=$1} END{print v[int((NR+1)/2)]}'; }
awk -v v="$(pick tarvik_us)" -v b="$(pick gdbus_us)" -v vm="$(pick tarvik_min_us)" -v bm="$(pick gdbus_min_us)" 'BEGIN{
  printf "| %-44s | %10s | %10s | %6s | %-6s | %-3s |\n", "figure", "tarvik", "gdbus", "ratio", "target", "met"
  printf "| %-44s | %7.1f us | %7.1f us | %6.3f | <= 1.5 | %-3s |\n", "exec to pair on the wire, median", v, b, v / b, (v / b <= 1.5 ? "yes" : "NO")
  printf "| %-44s | %7.1f us | %7.1f us | %6.3f | -      | -   |\n", "exec to pair on the wire, fastest", vm, bm, vm / bm
}'
