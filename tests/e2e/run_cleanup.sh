#!/usr/bin/env bash
# run_cleanup.sh BUILD-DIR: a scenario that fails while a copy of the program runs that it
# never started itself (`tarvik --preset` starts one apart from its caller) leaves no
# process of its run behind: the cleanup finds that copy by the run's mark.
set -euo pipefail
BUILD=$1
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

if [ "${2:-}" = failing ]; then
  . "$ROOT/scripts/lib/session.sh"
  trap session_cleanup EXIT
  session_begin
  unset DISPLAY
  start_session_bus
  start_kamsim "$BUILD/kamsim"
  map_com1 "$KAM_LINK"
  echo "$TARVIK_SESSION_MARK"
  timeout 30 "$BUILD/tarvik" --preset 2 >&2
  # The copy that took the call, and anything else not in SESSION_PIDS.
  for pid in $(marked_pids); do
    [[ " ${SESSION_PIDS[*]} " == *" $pid "* ]] || echo "$pid"
  done
  exit 1
fi

fail() { echo "FAIL (cleanup): $*" >&2; exit 1; }
out=$(mktemp "${TMPDIR:-/tmp}/tarvik-cleanup.XXXXXX")
trap 'rm -f "$out"' EXIT
rc=0
bash "$0" "$BUILD" failing >"$out" || rc=$?
[ "$rc" -eq 1 ] || fail "the failing run ended with $rc, not 1"
mark=$(head -n 1 "$out")
started=$(tail -n +2 "$out")
[ -n "$started" ] || fail "no copy of the program ran apart from the run"
# A copy started apart is init's child: once ended it may wait a moment to be reaped.
running() { grep -qs '^State:[[:space:]]*[^Z[:space:]]' "/proc/$1/status"; }
for pid in $started; do
  ! running "$pid" || fail "process $pid outlived the failing run: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
done
left=$(grep -lzxF "TARVIK_SESSION_MARK=$mark" /proc/[0-9]*/environ 2>/dev/null || true)
[ -z "$left" ] || fail "left running: $left"
echo "a failing run left nothing behind (it ended: $(echo $started))"
