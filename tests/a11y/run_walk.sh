#!/usr/bin/env bash
# run_walk.sh BUILD-DIR: the program on a private X server with its own session bus and
# accessibility bus, its windows walked over AT-SPI (walk.py); then the framework's
# announcement test again, where Qt has an accessibility bridge to send events through.
set -euo pipefail
BUILD=$1
SCENARIO=a11y
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

# A private session bus; the accessibility bus is started on demand through it.
if [ -z "${TARVIK_WALK_BUS:-}" ]; then
  TARVIK_WALK_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

. "$ROOT/scripts/lib/session.sh"
. "$ROOT/tests/support/program_session.sh"
trap session_cleanup EXIT
# session_begin keeps scenarios off any session bus; this one runs on the private bus above.
walk_bus=$DBUS_SESSION_BUS_ADDRESS
session_begin
export DBUS_SESSION_BUS_ADDRESS=$walk_bus
PROFILE=$(profile_in "$XDG_CONFIG_HOME")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
start_xvfb
bus_services_here
start_kamsim "$BUILD/kamsim"
map_com1 "$KAM_LINK"

# Debian's GObject bindings belong to the system's interpreter, which another python3
# earlier on PATH may not see.
PY=python3
"$PY" -c 'import gi' 2>/dev/null || PY=/usr/bin/python3

start_app APP
WIN=$(window_of "$APP" "$MAIN")
"$PY" "$ROOT/tests/a11y/walk.py" "$APP" || fail "the accessibility walk found faults (above)"
expect_kam "MARK 1100" "SPACE 2300"
close_app "$APP" "$WIN"

out=$("$BUILD/tests/framework/framework_tests" --gtest_filter='AnnouncementTest.*' 2>&1) ||
  fail "announcement test failed: $out"
! grep -q SKIPPED <<<"$out" || fail "no accessibility bridge for the announcement test: $out"
echo "accessibility walk passed"
