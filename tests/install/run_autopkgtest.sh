#!/bin/sh
# run_autopkgtest.sh DIR: runs debian/tests of the packages whose .changes is in DIR on this
# machine (autopkgtest's null runner), then removes the packages it installed, so no copy of
# the program is left on the system. Installing needs root: through sudo when that asks for
# no password, else the test is skipped (77).
set -eu
dir=$1
as_root=
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || { echo "SKIP: autopkgtest installs the packages and needs root" >&2; exit 77; }
  as_root="sudo -n"
fi
before=$(dpkg-query -W -f '${db:Status-Status}' tarvik 2>/dev/null || true)
rc=0
$as_root autopkgtest "$dir"/*.changes -- null || rc=$?
if [ "$before" != installed ]; then
  $as_root dpkg --purge tarvik-dbgsym tarvik >/dev/null 2>&1 || true
fi
exit $rc
