# A user manager as systemd runs one for a session, for the scenario that meets the
# program as the user unit: `systemd --user` with this run's runtime and configuration
# directories, the session bus as its unit (so the bus hands activations to it), and the
# build tree's tarvik.service. The caller sets BUILD and SCENARIO and has begun the session
# (scripts/lib/session.sh).
# shellcheck shell=bash

# The run's own cgroups, under those this shell is in: the manager and its units live
# below them, never in a cgroup another run's manager uses (stopping a unit ends every
# process in its cgroup).
MANAGER_CGROUPS=()
MANAGER_PID=

# in_own_mount_namespace SCRIPT ARGS...: runs SCRIPT again in a mount namespace of its own
# and exits with its status; inside that run it returns at once. The manager starts only
# where /run/systemd/system is there (the mark of a system that systemd booted), which a
# mount of the namespace alone provides; making one takes root.
in_own_mount_namespace() {
  [ -z "${TARVIK_OWN_MOUNTS:-}" ] || return 0
  [ "$(id -u)" -eq 0 ] || skip "a user manager runs here only as root, in a mount namespace of its own"
  command -v unshare >/dev/null && unshare --mount --propagation private true 2>/dev/null ||
    skip "no mount namespace can be made (unshare --mount)"
  TARVIK_OWN_MOUNTS=1 exec unshare --mount --propagation private bash "$@"
}

# booted_by_systemd: /run/systemd/system, in this mount namespace only. Where /run/systemd
# is not there, /run itself is replaced, unless the run's files are in it.
booted_by_systemd() {
  if [ -d /run/systemd ]; then
    mount -t tmpfs -o mode=0755 tmpfs /run/systemd || skip "cannot mount a file system (no CAP_SYS_ADMIN)"
  else
    case $SESSION_DIR in /run/*) skip "the run's files are in /run, which has no systemd directory" ;; esac
    mount -t tmpfs -o mode=0755 tmpfs /run || skip "cannot mount a file system (no CAP_SYS_ADMIN)"
  fi
  mkdir -p /run/systemd/system || fail "cannot make /run/systemd/system in the namespace"
  # A manager without a journal writes its log to the kernel's, and so do its generators:
  # here to the run's manager.log, through a pipe in the place of /dev/kmsg (read through
  # a descriptor that also writes to it, so no writer's end ends the reading).
  : >"$SESSION_DIR/manager.log"
  [ -e /dev/kmsg ] || return 0
  mkfifo "$SESSION_DIR/kmsg"
  cat <>"$SESSION_DIR/kmsg" >>"$SESSION_DIR/manager.log" &
  SESSION_PIDS+=($!)
  mount --bind "$SESSION_DIR/kmsg" /dev/kmsg || fail "cannot put a pipe in the place of /dev/kmsg in the namespace"
}

# run_cgroups: a cgroup of the run's own beside this shell in each hierarchy systemd tracks
# processes in (v1's name=systemd, v2); skips where the cgroups cannot be written.
run_cgroups() {
  local hierarchy path mount dir
  while IFS=: read -r _ hierarchy path; do
    case $hierarchy in
    name=systemd) mount=$(findmnt -n -o TARGET -t cgroup -O name=systemd | head -n 1) ;;
    "") mount=$(findmnt -n -o TARGET -t cgroup2 | head -n 1) ;;
    *) continue ;;
    esac
    [ -n "$mount" ] || continue
    dir=${mount%/}${path%/}/tarvik-${SESSION_DIR##*.}
    mkdir "$dir" 2>/dev/null || skip "no cgroup of the run's own can be made in $mount"
    MANAGER_CGROUPS+=("$dir")
  done </proc/self/cgroup
  [ ${#MANAGER_CGROUPS[@]} -gt 0 ] || skip "no cgroup hierarchy systemd can keep units in"
}

# activating_bus_conf LISTEN: $SESSION_DIR/bus.conf, a session bus listening at LISTEN
# that starts the program on demand from the build tree's copy of the service file.
activating_bus_conf() {
  cat >"$SESSION_DIR/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>$1</listen>
  <servicedir>$BUILD/dbus-services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
}

# write_user_units: the manager's configuration: the bus as the units a session has
# (socket-activated at $XDG_RUNTIME_DIR/bus, with systemd's activation, serving the build
# tree's service files), the build tree's user unit, and stops bounded well within the
# test's time should a copy hang.
write_user_units() {
  local units=$XDG_CONFIG_HOME/systemd/user
  mkdir -p "$units"
  cp "$BUILD/tests/install/unit/tarvik.service" "$units/"
  # What the unit's copies say, which a journal would otherwise keep.
  mkdir "$units/tarvik.service.d"
  printf '[Service]\nStandardError=append:%s\n' "$SESSION_DIR/unit.err" >"$units/tarvik.service.d/log.conf"
  printf '[Manager]\nDefaultTimeoutStopSec=15s\n' >"$XDG_CONFIG_HOME/systemd/user.conf"
  activating_bus_conf systemd:
  printf '[Socket]\nListenStream=%%t/bus\n' >"$units/dbus.socket"
  cat >"$units/dbus.service" <<EOF
[Unit]
Requires=dbus.socket
[Service]
Type=notify
ExecStart=dbus-daemon --config-file=$SESSION_DIR/bus.conf --nofork --nopidfile --systemd-activation
StandardError=append:$SESSION_DIR/bus.log
EOF
}

# start_user_manager: the manager and its session bus; exports DBUS_SESSION_BUS_ADDRESS.
# Its environment is the units' (the run's mark among it, so the cleanup finds what it
# started): no display, nor the test's offscreen platform, as on a computer by the radio
# without a screen.
start_user_manager() {
  [ -x /lib/systemd/systemd ] || skip "systemd is not installed"
  booted_by_systemd
  run_cgroups
  write_user_units
  # shellcheck disable=SC2016  # expanded by the inner shell
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM SYSTEMD_LOG_TARGET=kmsg sh -c '
    for dir; do echo $$ >"$dir/cgroup.procs" || exit 125; done
    exec /lib/systemd/systemd --user' sh "${MANAGER_CGROUPS[@]}" >>"$SESSION_DIR/manager.log" 2>&1 &
  MANAGER_PID=$!
  SESSION_PIDS+=("$MANAGER_PID")
  local _
  for _ in $(seq 100); do
    [ "$(systemctl --user is-system-running 2>/dev/null)" = running ] && break
    kill -0 "$MANAGER_PID" 2>/dev/null || fail "the user manager ended: $(cat "$SESSION_DIR/manager.log")"
    sleep 0.1
  done
  [ "$(systemctl --user is-system-running 2>&1)" = running ] ||
    fail "the user manager is not running: $(systemctl --user is-system-running 2>&1)"
  systemctl --user start dbus.socket dbus.service ||
    fail "the session bus did not start: $(cat "$SESSION_DIR/bus.log")"
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
  # The manager comes onto the bus once it sees the bus's units running.
  for _ in $(seq 100); do
    gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus -m org.freedesktop.DBus.NameHasOwner \
      org.freedesktop.systemd1 2>/dev/null | grep -q true && return 0
    sleep 0.1
  done
  fail "the user manager did not come onto its bus"
}

# end_user_manager: the manager ends (stopping its units), and the run's cgroups go.
end_user_manager() {
  [ -n "$MANAGER_PID" ] || return 0
  kill "$MANAGER_PID" 2>/dev/null || true
  wait_exit "$MANAGER_PID" 20 >/dev/null || kill -KILL "$MANAGER_PID" 2>/dev/null || true
  wait "$MANAGER_PID" 2>/dev/null || true
  MANAGER_PID=
}

# remove_run_cgroups: once every process of the run has ended.
remove_run_cgroups() {
  local dir
  for dir in "${MANAGER_CGROUPS[@]}"; do
    find "$dir" -depth -type d -exec rmdir {} + 2>/dev/null || true
  done
  MANAGER_CGROUPS=()
}

# unit_log: what the manager and the unit's copies said, for a failure's message.
unit_log() {
  printf 'the manager said:\n%s\nthe unit said:\n%s' "$(cat "$SESSION_DIR/manager.log")" \
    "$(cat "$SESSION_DIR/unit.err" 2>/dev/null)"
}

# unit_settles: once its copy has ended, tarvik.service is no longer active or stopping
# (within 5 s).
unit_settles() {
  local _
  for _ in $(seq 100); do
    case $(systemctl --user show -p ActiveState --value tarvik.service) in
    active | deactivating) sleep 0.05 ;;
    *) return 0 ;;
    esac
  done
  fail "the unit is still $(systemctl --user show -p ActiveState --value tarvik.service); $(unit_log)"
}

# unit_is PROPERTY=VALUE...: systemctl --user show says each of them of tarvik.service.
unit_is() {
  local want
  for want in "$@"; do
    [ "$(systemctl --user show -p "${want%%=*}" tarvik.service)" = "$want" ] ||
      fail "the unit's $(systemctl --user show -p "${want%%=*}" tarvik.service), not $want; $(unit_log)"
  done
}

# name_owner_pid: the pid of the process that owns the program's bus name.
name_owner_pid() {
  gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.GetConnectionUnixProcessID org.example.tarvik | sed -n 's/^(uint32 \([0-9]*\),)$/\1/p'
}

# the_unit_answers: the copy that owns the name is the unit's main process, and it is active.
the_unit_answers() {
  local main owner
  main=$(systemctl --user show -p MainPID --value tarvik.service)
  owner=$(name_owner_pid)
  [ -n "$owner" ] && [ "$owner" = "$main" ] || fail "the copy on the bus is $owner, the unit's is $main; $(unit_log)"
  unit_is ActiveState=active NRestarts=0
}
