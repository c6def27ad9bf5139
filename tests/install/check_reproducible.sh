#!/bin/sh
# check_reproducible.sh PACKAGE-SCRIPT FIRST-DIR SECOND-DIR: builds the packages once more,
# in another directory (so another build path), with another umask and time zone, and
# compares each .deb with the one of the first build in FIRST-DIR byte for byte. On a
# difference it names the files inside that differ.
set -eu
package=$1 first=$2 second=$3

(umask 0002 && TZ=Etc/GMT-14 DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} nocheck" \
  DEB_BUILD_PROFILES=nocheck "$package" "$second") >/dev/null

# What differs inside two .debs: their control and data members, file by file.
explain() {
  mkdir -p "$second/explain"
  dpkg-deb -R "$1" "$second/explain/a/root" && dpkg-deb -R "$2" "$second/explain/b/root"
  diff -r "$second/explain/a/root" "$second/explain/b/root" | head -n 20 || true
  dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time >"$second/explain/a.list"
  dpkg-deb --fsys-tarfile "$2" | tar -tv --full-time >"$second/explain/b.list"
  diff "$second/explain/a.list" "$second/explain/b.list" | head -n 20 || true
}

count=0
for deb in "$first"/*.deb; do
  name=$(basename "$deb")
  [ -f "$second/$name" ] || { echo "FAIL: the second build made no $name" >&2; exit 1; }
  if ! cmp -s "$deb" "$second/$name"; then
    echo "FAIL: $name differs between the two builds:" >&2
    explain "$deb" "$second/$name" >&2
    exit 1
  fi
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "FAIL: no .deb in $first" >&2; exit 1; }
echo "PASS: $count packages are the same bit for bit from two build paths"
rm -rf "$second"
