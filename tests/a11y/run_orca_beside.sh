#!/usr/bin/env bash
# run_orca_beside.sh BUILD-DIR: the screen-reader scenario while another Orca of this
# user runs, as a blind developer's own does (a process named orca is all Orca looks
# for). The scenario passes, or skips for want of a namespace, and leaves the other one
# running.
set -euo pipefail
# Without a PID namespace the scenario skips beside another Orca, and this one would make
# a scenario that runs meanwhile skip too: nothing to show then.
unshare --user --map-current-user --pid --fork --mount-proc true 2>/dev/null ||
  { echo "SKIP (orca beside another): no PID namespace for the screen reader" >&2; exit 77; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/tarvik-other-orca.XXXXXX")
cp "$(command -v sleep)" "$dir/orca"
"$dir/orca" 600 &
other=$!
trap 'kill "$other" 2>/dev/null; wait "$other" 2>/dev/null || true; rm -rf "$dir"' EXIT
rc=0
bash "$(dirname "$0")/run_orca.sh" "$1" || rc=$?
kill -0 "$other" 2>/dev/null || { echo "FAIL (orca beside another): the other Orca was ended" >&2; exit 1; }
exit "$rc"
