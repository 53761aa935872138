# A real GNOME Shell for one end-to-end run, on Wayland (headless) or on X11, sourced by tests/e2e/inspect.sh
# after tests/e2e/xserver.sh (which gives the run's temporary folder `work`), whose caller has set
# `xkeys` and a function `fail`.
#   start_gnome KEYS   starts, in a session of their own (setsid): a private bus given as the
#                      system bus (without one gnome-shell stops at start), a private session
#                      bus, gnome-shell as a headless Wayland compositor on a virtual 1920 x 1080
#                      monitor (it starts Xwayland itself) and gnome-settings-daemon's media keys,
#                      with HOME and XDG_RUNTIME_DIR in `work`. Exports DISPLAY and XAUTHORITY
#                      of that Xwayland and the session bus, starts the key injector KEYS
#                      (tests/e2e/gnomekeys.py) and closes the overview in which the shell starts.
#   gnome_key COMMAND  a command of the injector (`key 133 100`): a key pressed at the compositor.
#   overview_active    prints "true" while the shell's overview is open, else "false".
#   start_gnome_x11    starts GNOME Shell as the X11 window and compositing manager of the run's
#                      Xvfb (start_xserver first), in a session of its own with the two private
#                      buses as above and HOME in `work`, exports the session bus and closes the
#                      overview in which the shell starts (Escape through XTest: `xkeys`).
# When the run ends, pass or fail, every process of that session goes (SIGTERM, then SIGKILL to
# what is left after about 3 s), and so do the displays' lock files and sockets; a watchdog in the
# session ends it too when the shell that started it is killed.

# Sends SIGNAL to every process of the session SID but the caller. Runs in the EXIT trap too,
# under `set -e`: nothing in it may fail.
signal_session() {
  local sid="$1" signal="$2" stat rest pid
  local -a fields
  for stat in /proc/[0-9]*/stat; do
    pid="${stat#/proc/}" pid="${pid%/stat}"
    [ "$pid" = "$BASHPID" ] && continue
    read -r rest 2>/dev/null <"$stat" || continue
    read -r -a fields <<<"${rest##*) }"  # state ppid pgrp session...
    [ "${fields[3]:-}" = "$sid" ] && { kill "-$signal" "$pid" 2>/dev/null || true; }
  done
  return 0
}

# Prints the pids of the session SID, but not those that have ended and wait to be reaped.
session_pids() {
  local sid="$1" stat rest
  local -a fields
  for stat in /proc/[0-9]*/stat; do
    read -r rest 2>/dev/null <"$stat" || continue
    read -r -a fields <<<"${rest##*) }"
    [ "${fields[3]:-}" = "$sid" ] && [ "${fields[0]}" != Z ] && {
      rest="${stat#/proc/}"
      echo "${rest%/stat}"
    }
  done
  return 0
}

# What both kinds of session start first: a watchdog that ends the session with the shell that
# started it, and the two private buses, whose addresses it exports. Runs in the session's leader.
session_buses() {
  local work="$1" owner="$2" sid="$$"
  ( while kill -0 "$owner" 2>/dev/null; do sleep 1; done
    signal_session "$sid" KILL ) &
  dbus-daemon --config-file="$work/system-bus.conf" --nofork >"$work/system-bus.log" 2>&1 &
  dbus-daemon --session --nofork --address="unix:path=$work/session-bus" \
    >"$work/session-bus.log" 2>&1 &
  for _ in $(seq 600); do [ -S "$work/system-bus" ] && [ -S "$work/session-bus" ] && break; sleep 0.05; done
  export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system-bus"
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session-bus"
}

# The session's leader: the buses, the shell and the media keys, and the watchdog. Runs as
# `setsid bash -c`, with the run's folder and the pid of the shell that started it.
gnome_session() {
  local work="$1" owner="$2"
  session_buses "$work" "$owner"
  gnome-shell --headless --wayland --virtual-monitor 1920x1080 >"$work/gnome-shell.log" 2>&1 &
  # The media keys need the compositor: started as the session manager would, once it listens.
  for _ in $(seq 600); do [ -S "$XDG_RUNTIME_DIR/wayland-0" ] && break; sleep 0.05; done
  WAYLAND_DISPLAY=wayland-0 /usr/libexec/gsd-media-keys >"$work/gsd.log" 2>&1 &
  wait
}

# The leader of a session of GNOME Shell as the X11 window and compositing manager of the run's
# Xvfb, as gnome_session is of one on Wayland.
gnome_x11_session() {
  local work="$1" owner="$2"
  session_buses "$work" "$owner"
  gnome-shell --x11 --replace --sm-disable >"$work/gnome-shell.log" 2>&1 &
  wait
}

gnome_packages="gnome-shell xwayland gnome-settings-daemon dbus-daemon libglib2.0-bin python3-gi gir1.2-glib-2.0"
gnome_sid=""
end_gnome() {
  local pid display
  [ -n "${GNOME_KEYS_PID:-}" ] && { kill "$GNOME_KEYS_PID" 2>/dev/null || true; }
  [ -n "$gnome_sid" ] || return 0
  signal_session "$gnome_sid" TERM
  for _ in $(seq 25); do [ -z "$(session_pids "$gnome_sid")" ] && break; sleep 0.05; done
  if [ -n "$(session_pids "$gnome_sid")" ]; then
    signal_session "$gnome_sid" KILL
    for _ in $(seq 20); do [ -z "$(session_pids "$gnome_sid")" ] && break; sleep 0.05; done
    [ -z "$(session_pids "$gnome_sid")" ] ||
      echo "processes of the GNOME session are left: $(session_pids "$gnome_sid")" >&2
  fi
  # The shell leaves its displays' lock files and sockets behind.
  pid="$(cat "$work/gnome-shell.pid" 2>/dev/null)" || return 0
  for display in $(sed -n 's/.*Using public X11 display :\([0-9]*\), (using :\([0-9]*\) for.*/\1 \2/p' "$work/gnome-shell.log"); do
    [ "$(tr -d ' \n' <"/tmp/.X$display-lock" 2>/dev/null)" = "$pid" ] &&
      rm -f "/tmp/.X$display-lock" "/tmp/.X11-unix/X$display"
  done
  return 0
}

# The private bus given as the system bus: anyone may own, send and receive.
write_system_bus_conf() {
  cat >"$work/system-bus.conf" <<EOF
<busconfig>
  <listen>unix:path=$work/system-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/>
  </policy>
</busconfig>
EOF
}

start_gnome() {
  local keys="$1" xwayland="" auth="" args command
  local -a argv
  for command in gnome-shell Xwayland /usr/libexec/gsd-media-keys dbus-daemon gdbus; do
    command -v "$command" >/dev/null ||
      fail "$command is not installed: install the packages $gnome_packages (scripts/test does)"
  done
  /usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0")' 2>/dev/null ||
    fail "python3-gi is not installed: install the packages $gnome_packages (scripts/test does)"
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8 LC_ALL= LC_MESSAGES=
  unset DISPLAY XAUTHORITY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS \
    XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP
  mkdir -p "$HOME"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  write_system_bus_conf
  trap 'end_gnome; end_run' EXIT
  setsid bash -c "$(declare -f signal_session session_buses gnome_session); gnome_session \"\$@\"" gnome \
    "$work" "$$" &
  gnome_sid=$!
  disown  # ended by end_gnome, without a word from this shell
  # Xwayland, started by the shell: its display and auth file.
  for _ in $(steps); do
    for pid in $(session_pids "$gnome_sid"); do
      [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xwayland ] && xwayland="$pid"
      [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = gnome-shell ] && echo "$pid" >"$work/gnome-shell.pid"
    done
    [ -n "$xwayland" ] && break
    sleep 0.05
  done
  [ -n "$xwayland" ] || fail "GNOME Shell started no Xwayland: $(tail -n 5 "$work/gnome-shell.log")"
  mapfile -d '' -t argv <"/proc/$xwayland/cmdline"
  for ((args = 1; args < ${#argv[@]}; ++args)); do
    [ "${argv[args]}" = -auth ] && auth="${argv[args + 1]}"
  done
  export DISPLAY="${argv[1]}" XAUTHORITY="$auth" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session-bus"
  for _ in $(steps); do "$xkeys" numlock >/dev/null 2>&1 && break; sleep 0.05; done
  "$xkeys" numlock >/dev/null || fail "Xwayland does not answer on $DISPLAY"
  for _ in $(steps); do overview_active >/dev/null 2>&1 && break; sleep 0.05; done
  overview_active >/dev/null || fail "GNOME Shell does not answer: $(tail -n 5 "$work/gnome-shell.log")"

  coproc GNOME_KEYS { /usr/bin/python3 "$keys" 2>"$work/gnomekeys.err"; }
  local reply=""
  read -r -t "$patience" reply <&"${GNOME_KEYS[0]}" || true
  [ "$reply" = ready ] || fail "no key injector: $(cat "$work/gnomekeys.err")"
  # The shell opens its overview once it has started: Escape closes it (pressed again if the
  # shell was still busy opening it).
  for _ in $(steps); do [ "$(overview_active)" = true ] && break; sleep 0.05; done
  for _ in 1 2 3; do
    [ "$(overview_active)" = false ] && break
    gnome_key key 9
    for _ in $(seq 100); do [ "$(overview_active)" = false ] && break; sleep 0.05; done
  done
  [ "$(overview_active)" = false ] || fail "the overview does not close"
}

start_gnome_x11() {
  local command pid
  for command in gnome-shell dbus-daemon gdbus xprop; do
    command -v "$command" >/dev/null ||
      fail "$command is not installed: install the packages $gnome_packages x11-utils (scripts/test does)"
  done
  export HOME="$work/home"
  unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS XDG_SESSION_TYPE \
    XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP
  mkdir -p "$HOME"
  write_system_bus_conf
  trap 'end_gnome; end_run' EXIT
  setsid bash -c "$(declare -f signal_session session_buses gnome_x11_session); gnome_x11_session \"\$@\"" \
    gnome "$work" "$$" &
  gnome_sid=$!
  disown  # ended by end_gnome, without a word from this shell
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session-bus"
  # The shell has announced itself as the window manager and answers on its bus.
  for _ in $(seq 400); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
      overview_active >/dev/null 2>&1 && break
    sleep 0.05
  done
  overview_active >/dev/null 2>&1 ||
    fail "GNOME Shell does not answer on X11: $(tail -n 5 "$work/gnome-shell.log")"
  for pid in $(session_pids "$gnome_sid"); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = gnome-shell ] && echo "$pid" >"$work/gnome-shell.pid"
  done
  # The overview in which the shell starts: Escape, through XTest, closes it.
  for _ in $(seq 100); do [ "$(overview_active)" = true ] && break; sleep 0.05; done
  for _ in 1 2 3; do
    [ "$(overview_active)" = false ] && break
    "$xkeys" key 9
    for _ in $(seq 20); do [ "$(overview_active)" = false ] && break; sleep 0.05; done
  done
  [ "$(overview_active)" = false ] || fail "the overview does not close"
}

gnome_key() {
  local reply=""
  echo "$*" >&"${GNOME_KEYS[1]}"
  read -r -t "$patience" reply <&"${GNOME_KEYS[0]}" || true
  [ "$reply" = ok ] || fail "the compositor took no '$*': ${reply:-no answer} $(cat "$work/gnomekeys.err")"
}

overview_active() {
  local reply
  reply="$(gdbus call --session --timeout "$patience" -d org.gnome.Shell -o /org/gnome/Shell \
    -m org.freedesktop.DBus.Properties.Get org.gnome.Shell OverviewActive)" || return 1
  case "$reply" in
    "(<true>,)") echo true ;;
    "(<false>,)") echo false ;;
    *) return 1 ;;
  esac
}
