#!/usr/bin/env bash
# run_demo.sh BUILD-DIR: scripts/demo as a user without a display runs it, on the
# programs of BUILD-DIR. Its whole output is checked: the KAM's lines beside what sent
# them, the script's own switch with its exit status, and not one line more (no warning
# of a missing bus or anything else the program might say).
set -euo pipefail
BUILD=$1
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp "${TMPDIR:-/tmp}/tarvik-demo.XXXXXX")
trap 'rm -f "$out"' EXIT

rc=0
env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS TARVIK_DEMO_BUILD="$BUILD" \
  timeout 120 "$ROOT/scripts/demo" >"$out" 2>&1 || rc=$?
shot=${BUILD#"$ROOT"/}/demo/main-window.png
want="No display: running the demo on Xvfb.
What the KAM received:
  MARK 0100    <- Alt+W
  SPACE 3000
  MARK 1100    <- Alt+S
  SPACE 2300
  MARK 1500    <- Alt+N
  SPACE 2300
  MARK 1100    <- tarvik --preset Sync: exit status 0
  SPACE 2300
  MARK 1600    <- closing the window: the restore pair
  SPACE 1800
Screenshot of the main window: $shot"
if [ "$rc" -ne 0 ] || [ "$(cat "$out")" != "$want" ]; then
  echo "FAIL (demo): exit status $rc; it printed:" >&2
  cat "$out" >&2
  echo "expected:" >&2
  echo "$want" >&2
  exit 1
fi
[ -s "$BUILD/demo/main-window.png" ] || { echo "FAIL (demo): no screenshot" >&2; exit 1; }
echo "demo printed what it should"
