#!/usr/bin/env bash
# The CPU that the running program uses while a person types briskly, against the CPU it uses
# idle. Starts the real binary on a private Xvfb server, chooses "101 (US)", then reads the
# program's CPU time over SECONDS idle and over SECONDS of typing: the 26 letter keys in turn
# through XTest, 16 keys a second (each held 30 ms). Idle and typing take turns in slices of
# 5 s, so that a change in the machine's load falls on both alike. The CPU time is read twice:
# as the user and system clock ticks of /proc/PID/stat, and as the run time of its threads
# (/proc/PID/task/*/schedstat), which the ticks only sample. Prints both, the typing rate
# reached and the ratios of CPU per second, typing to idle.
#
# usage: typing_cpu.sh QUORLANE XKEYS XPROBE [SECONDS]   (default 20, a multiple of 5)
# e.g.   bench/typing_cpu.sh build-test/quorlane build-test/tests/xkeys build-test/tests/xprobe
set -euo pipefail
quorlane="$1" xkeys="$2" xprobe="$3" seconds="${4:-20}"

fail() { echo "typing_cpu: $*" >&2; exit 1; }

. "$(dirname "$0")/../tests/e2e/xserver.sh"
start_xserver 1280x1024x24
setxkbmap -layout us -model pc105

"$quorlane" >"$work/app.log" 2>&1 &
app_pid=$!
# The selection dialog: "101 (US)", then OK.
read -r dx dy _ _ < <(wait_window "Quorlane Ver1.15" 605 275) || fail "no selection dialog"
"$xkeys" click $((dx + 48)) $((dy + 32))
sleep 0.2
"$xkeys" click $((dx + 321)) $((dy + 254))
wait_window "Quorlane Ver1.15" 575 339 >/dev/null || fail "no main window"
sleep 2

# User and system time of the program, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
# Run time of its threads, in microseconds.
run_us() { cat /proc/"$app_pid"/task/*/schedstat | awk '{ s += $1 } END { printf "%d", s / 1000 }'; }
now_ms() { date +%s%3N; }

# One slice of typing: 80 keys, 62.5 ms apart.
letters="24 25 26 27 28 29 30 31 32 33 38 39 40 41 42 43 44 45 46 52 53 54 55 56 57 58"
for n in $(seq 0 79); do
  set -- $letters
  shift $((n % 26))
  echo "key $1 30; sleep 32"
done >"$work/typing"

idle=0 idle_us=0 idle_ms=0 typing=0 typing_us=0 typing_ms=0 keys=0
# Adds what the command costs to the counters named $1 (ticks), $1_us and $1_ms.
measure() {
  local name="$1" t0 u0 m0
  shift
  t0="$(cpu_ticks)" u0="$(run_us)" m0="$(now_ms)"
  "$@"
  eval "$name=\$(($name + $(cpu_ticks) - t0))"
  eval "${name}_us=\$((${name}_us + $(run_us) - u0))"
  eval "${name}_ms=\$((${name}_ms + $(now_ms) - m0))"
}
for _ in $(seq $((seconds / 5))); do
  measure idle sleep 5
  measure typing "$xkeys" <"$work/typing"
  keys=$((keys + 80))
  kill -0 "$app_pid" 2>/dev/null || fail "quorlane exited while typing"
done
# The keys reached the program: the letters are drawn as seen.
read -r mx my mw mh < <("$xprobe" window "Quorlane Ver1.15" 575 339) || fail "no main window"
[ "$("$xprobe" count 120 200 255 "$mx" "$my" "$mw" "$mh")" -gt 0 ] ||
  fail "no key is drawn as seen: the typing did not reach the program"

hz="$(getconf CLK_TCK)"
awk -v t="$typing" -v i="$idle" -v tu="$typing_us" -v iu="$idle_us" -v tm="$typing_ms" \
  -v im="$idle_ms" -v keys="$keys" -v hz="$hz" 'BEGIN {
    printf "idle:   %d ticks of 1/%d s, %.0f ms run time, in %.1f s\n", i, hz, iu / 1000, im / 1000
    printf "typing: %d ticks of 1/%d s, %.0f ms run time, in %.1f s; %d keys, %.1f a second\n",
           t, hz, tu / 1000, tm / 1000, keys, keys * 1000 / tm
    if (i > 0 && iu > 0)
      printf "ratio:  %.2f by the ticks, %.2f by the run time\n", (t / tm) / (i / im), (tu / tm) / (iu / im)
  }'
