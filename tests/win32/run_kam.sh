#!/usr/bin/env bash
# run_kam.sh KAMSIM TEST-EXE SUITE: starts the simulated KAM on the link Wine's port table
# maps as COM1 (TARVIK_KAMSIM_LINK), as SUITE needs it, runs that suite of TEST-EXE under
# Wine, and ends the simulator whatever the outcome.
set -euo pipefail
kamsim=$1 exe=$2 suite=$3
link=${TARVIK_KAMSIM_LINK:?}
rm -f "$link"

case $suite in
KamLine) "$kamsim" --link "$link" >/dev/null 2>&1 & ;;
KamStall) "$kamsim" --link "$link" --stall-after 1 >/dev/null 2>&1 & ;;
# Gone after one line; back on the same link half a second after it went.
KamGone) (
  "$kamsim" --link "$link" --hangup-after 1 >/dev/null 2>&1 || true
  sleep 0.5
  exec "$kamsim" --link "$link" >/dev/null 2>&1
) & ;;
*) echo "run_kam.sh: no such suite: $suite" >&2; exit 2 ;;
esac
sim=$!
trap 'pkill -TERM -P "$sim" >/dev/null 2>&1 || true; kill "$sim" >/dev/null 2>&1 || true; wait || true' EXIT

for _ in $(seq 100); do
  [ -e "$link" ] && break
  sleep 0.05
done
[ -e "$link" ] || { echo "run_kam.sh: the simulator did not start" >&2; exit 1; }

wine "$exe" --gtest_brief=1 "--gtest_filter=$suite.*"
