#!/bin/sh
# run_autopkgtest.sh DIR: runs debian/tests of the packages whose .changes is in DIR on this
# machine (autopkgtest's null runner), then removes the packages it installed, so no copy of
# the program is left on the system. Skipped (77) without root, which installing needs.
set -eu
dir=$1
[ "$(id -u)" -eq 0 ] || { echo "SKIP: autopkgtest installs the packages and needs root" >&2; exit 77; }
before=$(dpkg-query -W -f '${db:Status-Status}' tarvik 2>/dev/null || true)
rc=0
autopkgtest "$dir"/*.changes -- null || rc=$?
if [ "$before" != installed ]; then
  dpkg --purge tarvik-dbgsym tarvik >/dev/null 2>&1 || true
fi
exit $rc
