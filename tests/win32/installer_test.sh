#!/usr/bin/env bash
# installer_test.sh SETUP-EXE: the installer under Wine, silently (/S), as a user without
# administrator rights: the files, the Start-menu shortcut and the Add/Remove Programs entry;
# a start of the installed program on a private Xvfb; the silent uninstall, which leaves the
# user's profile. Ends every process it started, also when a check fails.
set -euo pipefail
setup=$1
: "${WINEPREFIX:?}"
scratch=$(mktemp -d)
xvfb= app=
finish() {
  for pid in $app $xvfb; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
eventually() {
  for _ in $(seq 300); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
  return 1
}
# The display first: the first program with a window sets up Wine's desktop, on the
# display it finds.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
eventually test -s "$scratch/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$scratch/display")

winvar() { winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')"; }
key=$'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarvik'
value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v v="$1" '$1==v {$1=""; $2=""; sub(/^ +/, ""); print}'; }

local_appdata=$(winvar LOCALAPPDATA)
appdata=$(winvar APPDATA)
dir=$local_appdata/Programs/Tarvik
link=$appdata/Microsoft/Windows/Start\ Menu/Programs/Tarvik.lnk
profile=$appdata/tarvik/tarvik.INI

echo "A silent install puts the program, its uninstaller, a shortcut and its entry in place"
wine "$setup" /S
eventually test -e "$dir/uninstall.exe" || fail "no uninstall.exe in $dir"
[ -e "$dir/tarvik.exe" ] || fail "no tarvik.exe in $dir"
[ -e "$link" ] || fail "no Start-menu shortcut"
[ "$(value DisplayName)" = "Tarvik" ] || fail "DisplayName is '$(value DisplayName)'"
[ "$(value DisplayVersion)" = "$TARVIK_VERSION" ] || fail "DisplayVersion is '$(value DisplayVersion)'"
[ -n "$(value Publisher)" ] || fail "no Publisher"
case $(value DisplayIcon) in *'\tarvik.exe,0') ;; *) fail "DisplayIcon is '$(value DisplayIcon)'" ;; esac

echo "The installed program starts"
wine "$dir/tarvik.exe" >/dev/null 2>&1 &
app=$!
shown() { [ -n "$(xdotool search --name '^Tarvik - SSTV Filter$' 2>/dev/null)" ]; }
eventually shown || fail "the installed program showed no window"
# A port that does not open (nothing is mapped here) brings its box first.
sleep 1
xdotool key Return
sleep 0.5
xdotool key Escape
gone() { ! kill -0 "$app" 2>/dev/null; }
eventually gone || fail "the installed program did not end"
app=

echo "A silent uninstall removes all of it but the user's profile"
mkdir -p "$(dirname "$profile")"
printf '[Options]\r\nTopmost=1\r\n' >"$profile"
wine "$dir/uninstall.exe" /S
# The uninstaller runs from a copy of itself, which it leaves running.
eventually test ! -e "$dir/tarvik.exe" || fail "tarvik.exe is still there"
eventually test ! -e "$dir" || fail "the program's folder is still there"
eventually test ! -e "$link" || fail "the shortcut is still there"
entry_gone() { ! wine reg query "$key" >/dev/null 2>&1; }
eventually entry_gone || fail "the Add/Remove Programs entry is still there"
[ "$(cat "$profile")" = "$(printf '[Options]\r\nTopmost=1\r')" ] || fail "the profile did not stay as it was"
rm -f "$profile"
echo "All passed"
