#!/usr/bin/env bash
# run_walk.sh BUILD-DIR: the program on a private X server with its own session bus and
# accessibility bus, its windows walked over AT-SPI (walk.py); then the framework's
# announcement test again, where Qt has an accessibility bridge to send events through.
set -euo pipefail
BUILD=$1
SCENARIO=a11y
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

. "$ROOT/scripts/lib/session.sh"
. "$ROOT/tests/support/program_session.sh"
on_private_buses "$0" "$@"
trap session_cleanup EXIT
accessible_session_begin "$BUILD"

start_app APP
WIN=$(window_of "$APP" "$MAIN")
"$PY" "$ROOT/tests/a11y/walk.py" "$APP" || fail "the accessibility walk found faults (above)"
expect_kam "MARK 1100" "SPACE 2300"
close_app "$APP" "$WIN"

out=$("$BUILD/tests/framework/framework_tests" --gtest_filter='AnnouncementTest.*' 2>&1) ||
  fail "announcement test failed: $out"
! grep -q SKIPPED <<<"$out" || fail "no accessibility bridge for the announcement test: $out"
echo "accessibility walk passed"
