# A private Xvfb server for one end-to-end run, sourced by tests/e2e/inspect.sh and
# bench/typing_cpu.sh, whose caller has set `xprobe` and a function `fail`. Sourcing it makes
# the run's temporary folder `work`; when the caller exits, the programs it started (app_pid,
# desktop_pid, the ones listed in other_pids), the window manager and its session bus, the server
# and the folder go (SIGTERM, and SIGKILL for what has not ended two seconds later).
#   start_xserver SCREEN   starts Xvfb with one screen (e.g. 1280x1024x24) on a display number it
#                          picks itself, sets xvfb_pid and DISPLAY, waits until it answers, and
#                          gives the program a runtime folder and the C locale of its own.
#   start_i3               starts the tiling window manager i3 on that server with a minimal
#                          configuration (title bars, no bar), sets i3_pid and waits until it
#                          answers. A window mapped while another is there is tiled beside it.
#   start_wm NAME ARGS...  starts the window manager NAME with ARGS and a home of its own (also
#                          for its configuration, cache and data), sets wm_pid and waits until it
#                          has announced itself on the root window (_NET_SUPPORTING_WM_CHECK).
#   start_xfwm4 ARGS...    starts xfwm4 so, on a D-Bus session bus of its own (dbus-daemon, in
#                          the same home; bus_pid), on which it reads its settings from xfconfd.
#   wait_window TITLE W H  waits until a window named TITLE with client size W x H is viewable
#                          and prints "x y w h"; fails when the program (app_pid) has exited.
# Every wait for something to come (a server, a window, a state, a picture) is a ceiling that ends
# as soon as it has come: `patience` seconds, generous enough for a machine busy with other work.
#   steps [STEP]           prints the numbers of the looks a wait of `patience` seconds takes
#                          when it looks every STEP seconds (0.05 by default), for a loop
#                          `for _ in $(steps 0.1); do CONDITION && break; sleep 0.1; done`.

work="$(mktemp -d)"
patience=30
steps() { seq "$(awk -v step="${1:-0.05}" -v p="$patience" 'BEGIN { print int(p / step) }')"; }
# Whether the process $1 is there and not yet a zombie.
running() {
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
  stat="${stat##*) }"
  [ "${stat:0:1}" != Z ]
}
end_run() {
  local pid pids=() left
  for pid in "${app_pid:-}" "${desktop_pid:-}" ${other_pids:-} "${i3_pid:-}" "${wm_pid:-}" \
    "${bus_pid:-}" "${xvfb_pid:-}"; do
    [ -n "$pid" ] || continue
    pids+=("$pid")
    kill "$pid" 2>/dev/null || true
  done
  # Some do not end on SIGTERM: fluxbox, when the signal finds it inside a request to the X
  # server, waits for itself for ever, and a window manager a run has stopped keeps the signal
  # pending. What is still there after two seconds is killed.
  for _ in $(seq 40); do
    left=""
    for pid in "${pids[@]}"; do running "$pid" && left="$pid" && break; done
    [ -z "$left" ] && break
    sleep 0.05
  done
  for pid in "${pids[@]}"; do running "$pid" && kill -KILL "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap end_run EXIT

start_xserver() {
  exec 5>"$work/display"
  Xvfb -displayfd 5 -noreset -screen 0 "$1" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(steps); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  for _ in $(steps); do "$xprobe" pixel 0 0 >/dev/null 2>&1 && break; sleep 0.05; done
  "$xprobe" pixel 0 0 >/dev/null || fail "Xvfb does not answer on $DISPLAY"
  export XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8 LC_ALL= LC_MESSAGES=
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
}

start_i3() {
  printf '%s\n' '# i3 config file (v4)' 'font pango:monospace 8' 'default_border normal' \
    >"$work/i3.conf"
  i3 -c "$work/i3.conf" >"$work/i3.log" 2>&1 &
  i3_pid=$!
  for _ in $(steps); do
    i3-msg -t get_version >/dev/null 2>&1 && return 0
    kill -0 "$i3_pid" 2>/dev/null || break
    sleep 0.05
  done
  fail "i3 does not answer: $(tail -n 3 "$work/i3.log")"
}

# The environment (for env) of a home of its own in $work for $1, which holds its configuration,
# cache and data as well: sets home_env. The command run through env is the process started,
# whose pid a caller may stop or kill.
home_of() {
  local home="$work/home-$1"
  mkdir -p "$home"
  home_env=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
    XDG_DATA_HOME="$home/.local/share")
}

start_wm() {
  local name="${1##*/}"
  home_of "$name"
  env "${home_env[@]}" "$@" >"$work/$name.log" 2>&1 &
  wm_pid=$!
  for _ in $(steps); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.05
  done
  fail "$name does not answer: $(tail -n 3 "$work/$name.log")"
}

start_xfwm4() {
  local bus
  home_of xfwm4
  # Its address and its pid, a line each.
  bus="$(env "${home_env[@]}" dbus-daemon --session --fork --print-address=1 --print-pid=1 2>&1)" ||
    fail "no D-Bus session bus for xfwm4 (dbus-daemon): $bus"
  bus_pid="$(sed -n 2p <<<"$bus")"
  # Without GTK's accessibility bridge, which would start a bus of its own for it.
  DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$bus")" NO_AT_BRIDGE=1 start_wm xfwm4 "$@"
}

wait_window() {
  local geo=""
  for _ in $(steps); do
    if geo="$("$xprobe" window "$@" 2>/dev/null)"; then echo "$geo"; return 0; fi
    kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; fail "quorlane exited"; }
    sleep 0.05
  done
  return 1
}
