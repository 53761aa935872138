#!/usr/bin/env bash
# The CPU that the running program uses while a person types briskly, against the CPU it uses
# idle. Starts the real binary on a private Xvfb server, chooses "101 (US)", then reads the
# program's CPU time (user and system clock ticks of /proc/PID/stat) over SECONDS idle and
# over SECONDS of typing: the 26 letter keys in turn through XTest, 16 keys a second (each held
# 30 ms). Prints both, the typing rate reached and the ratio.
#
# usage: typing_cpu.sh QUORLANE XKEYS XPROBE [SECONDS]   (default 20)
# e.g.   bench/typing_cpu.sh build-test/quorlane build-test/tests/xkeys build-test/tests/xprobe
set -euo pipefail
quorlane="$1" xkeys="$2" xprobe="$3" seconds="${4:-20}"

fail() { echo "typing_cpu: $*" >&2; exit 1; }

work="$(mktemp -d)"
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 5>"$work/display"
Xvfb -displayfd 5 -noreset -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
for _ in $(seq 100); do "$xprobe" pixel 0 0 >/dev/null 2>&1 && break; sleep 0.05; done
export XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8 LC_ALL= LC_MESSAGES=
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
setxkbmap -layout us -model pc105

"$quorlane" >"$work/app.log" 2>&1 &
app_pid=$!
wait_window() {
  local geo
  for _ in $(seq 300); do
    if geo="$("$xprobe" window "$@" 2>/dev/null)"; then echo "$geo"; return 0; fi
    kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; fail "quorlane exited"; }
    sleep 0.05
  done
  return 1
}
# The selection dialog: "101 (US)", then OK.
read -r dx dy _ _ < <(wait_window "Quorlane Ver1.15" 605 275) || fail "no selection dialog"
"$xkeys" click $((dx + 48)) $((dy + 32))
sleep 0.2
"$xkeys" click $((dx + 321)) $((dy + 254))
wait_window "Quorlane Ver1.15" 575 339 >/dev/null || fail "no main window"
sleep 2

# User and system time of the program, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
now_ms() { date +%s%3N; }

before="$(cpu_ticks)"
sleep "$seconds"
idle=$(($(cpu_ticks) - before))

letters="24 25 26 27 28 29 30 31 32 33 38 39 40 41 42 43 44 45 46 52 53 54 55 56 57 58"
keys=$((seconds * 16))
script() {
  local n=0 k
  while [ "$n" -lt "$keys" ]; do
    for k in $letters; do
      [ "$n" -lt "$keys" ] || break
      echo "key $k 30; sleep 32"
      n=$((n + 1))
    done
  done
}
script >"$work/typing"
before="$(cpu_ticks)"
start="$(now_ms)"
"$xkeys" <"$work/typing"
elapsed=$(($(now_ms) - start))
typing=$(($(cpu_ticks) - before))
kill -0 "$app_pid" 2>/dev/null || fail "quorlane exited while typing"
# The keys reached the program: the letters are drawn as seen.
read -r mx my mw mh < <("$xprobe" window "Quorlane Ver1.15" 575 339) || fail "no main window"
[ "$("$xprobe" count 120 200 255 "$mx" "$my" "$mw" "$mh")" -gt 0 ] ||
  fail "no key is drawn as seen: the typing did not reach the program"

hz="$(getconf CLK_TCK)"
echo "idle:   $idle ticks of 1/$hz s in $seconds s"
echo "typing: $typing ticks of 1/$hz s in $((elapsed / 1000)).$(printf %03d $((elapsed % 1000))) s," \
  "$keys keys ($(awk -v k="$keys" -v ms="$elapsed" 'BEGIN { printf "%.1f", k * 1000 / ms }') a second)"
awk -v t="$typing" -v i="$idle" -v s="$seconds" -v ms="$elapsed" \
  'BEGIN { if (i > 0) printf "ratio:  %.2f (per second of each)\n", (t * 1000 / ms) / (i / s) }'
