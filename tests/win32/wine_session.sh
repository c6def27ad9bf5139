#!/usr/bin/env bash
# start: makes the private prefix if needed, maps COM1 and COM12 to the simulated KAM's
# link, and leaves one persistent server running with Wine's services up; stop: ends it.
# WINEPREFIX, HOME and TARVIK_KAMSIM_LINK come from the test's environment.
set -euo pipefail
: "${WINEPREFIX:?}" "${HOME:?}" "${TARVIK_KAMSIM_LINK:?}"

case ${1:-} in
start)
  mkdir -p "$HOME" "$(dirname "$TARVIK_KAMSIM_LINK")"
  wineserver -k 2>/dev/null || true
  wineserver -w
  wineboot -i >/dev/null 2>&1 </dev/null
  # The port table, not a dosdevices link: the server resets such a link to /dev/ttyS0,
  # the machine's real port, whenever it starts. Without a window manager (Xvfb) Wine would
  # wait 2 s at each window's close for one, unless it manages its windows itself.
  reg=$(dirname "$WINEPREFIX")/session.reg
  cat >"$reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"Managed"="N"

[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]
"COM1"="$TARVIK_KAMSIM_LINK"
"COM12"="$TARVIK_KAMSIM_LINK"
REG
  wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1 </dev/null
  # The ports are read when the server starts.
  wineserver -k
  wineserver -w
  # Its output must not be the test's: ctest waits for every holder of that pipe.
  wineserver -p >/dev/null 2>&1 </dev/null
  wine cmd /c exit >/dev/null 2>&1 </dev/null
  ;;
stop)
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  ;;
*)
  echo "usage: $0 start|stop" >&2
  exit 2
  ;;
esac
