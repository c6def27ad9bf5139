#!/usr/bin/env bash
# run_devices.sh BUILD-DIR: each of two adapters is chosen for COM1 on the Serial Port page
# by keyboard alone; the profile then holds its by-id path and the next preset reaches it.
set -euo pipefail
BUILD=$1
SCENARIO=choose_by_keyboard
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/lib/session.sh"
. "$ROOT/tests/support/program_session.sh"

trap session_cleanup EXIT
session_begin
PROFILE=$(profile_in "$XDG_CONFIG_HOME")
start_xvfb

# The first KAM through the shared helper, the second beside it.
start_kamsim "$BUILD/kamsim"
KAM1_OUT=$KAM_OUT
KAM2_LINK=$SESSION_DIR/kam2
KAM2_OUT=$SESSION_DIR/kam2.out
"$BUILD/kamsim" --link "$KAM2_LINK" >"$KAM2_OUT" 2>"$SESSION_DIR/kam2.err" &
SESSION_PIDS+=($!)
for _ in $(seq 200); do [ -L "$KAM2_LINK" ] && break; sleep 0.05; done
[ -L "$KAM2_LINK" ] || fail "the second KAM did not come up"

# What the listing finds instead of the machine's devices, in the order it lists them.
export TARVIK_SERIAL_DEVICE_DIR=$SESSION_DIR/by-id
mkdir "$TARVIK_SERIAL_DEVICE_DIR"
ADAPTER1=$TARVIK_SERIAL_DEVICE_DIR/usb-FTDI_FT232R_USB_UART_A1-if00-port0
ADAPTER2=$TARVIK_SERIAL_DEVICE_DIR/usb-Prolific_Technology_Inc._USB-Serial_Controller_B2-if00-port0
ln -s "$(readlink "$KAM_LINK")" "$ADAPTER1"
ln -s "$(readlink "$KAM2_LINK")" "$ADAPTER2"

# COM1 starts mapped to nothing, so the program starts with its port message.
map_com1 "$SESSION_DIR/unplugged"
start_app APP
press "$(window_of "$APP" "$BOX")" Return
WIN=$(window_of "$APP" "$MAIN")

# choose DOWNS: on the Serial Port page, Alt+E and DOWNS times Down from the current mapping,
# then Enter confirms the sheet.
choose() {
  local downs=() _
  for _ in $(seq "$1"); do downs+=(Down); done
  confirm_sheet "$APP" "$WIN" ctrl+Tab alt+e "${downs[@]}"
  wait_gone "$APP" Settings
}

profile_with() {  # the whole profile once the sheet has stored COM1=$1 and its defaults
  printf '[Devices]\nCOM1=%s\n\n' "$1"
  printf '[Filter0]\nHighFreq=3000\nLowFreq=100\nCaption=&Wide\n\n'
  printf '[Filter1]\nHighFreq=2300\nLowFreq=1100\nCaption=&Sync\n\n'
  printf '[Filter2]\nHighFreq=2300\nLowFreq=1500\nCaption=&Narrow\n\n'
  printf '[Serial]\nPort=0\nBaudRate=5\nDataBits=1\nParity=0\nHandshake=1\n\n'
  printf '[Options]\nRestoreSpace=1800\nRestoreMark=1600\nTopmost=0\nSavepos=0\n'
}

expect_profile() {
  local want
  want=$(profile_with "$1")
  stored "COM1=$1" || fail "COM1 not stored as $1: $(cat "$PROFILE")"
  [ "$(cat "$PROFILE")" = "$want" ] || fail "profile:
$(cat "$PROFILE")
expected:
$want"
}

# The list: the current mapping, then the first adapter, then the second.
choose 1
expect_profile "$ADAPTER1"
press "$WIN" alt+w
expect_kam "MARK 0100" "SPACE 3000"

# Now the first adapter is the current mapping and listed once: one step down is the second.
choose 1
expect_profile "$ADAPTER2"
press "$WIN" alt+s
KAM_OUT=$KAM2_OUT expect_kam "MARK 1100" "SPACE 2300"

close_app "$APP" "$WIN"
KAM_OUT=$KAM2_OUT expect_kam "MARK 1100" "SPACE 2300" "MARK 1600" "SPACE 1800"
KAM_OUT=$KAM1_OUT expect_kam "MARK 0100" "SPACE 3000"
echo "ok: $SCENARIO"
