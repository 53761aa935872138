#!/usr/bin/env bash
# End-to-end inspection on a private Xvfb server: starts the real quorlane binary, picks a
# keyboard type in the selection dialog with real X input, presses keys by raw X key code
# through XTest and reads the status box's colour from the screen.
#
# usage: inspect.sh SCENARIO QUORLANE XKEYS XPROBE
#   us101-all      layout us, "101 (US)", every key        -> status box green
#   us101-missing  layout us, "101 (US)", all keys but Z   -> status box stays white
#   jp-confirm-no  layout jp, "101 (US)" asks the US question; "No" keeps the dialog open
#   jp109-all      layout jp, "109 (JP)", every key        -> status box green
#   us101-resize   the main window widened by half: it settles, and keys are drawn 1.5 times larger
#   us101-brisk    layout us, "101 (US)", every key tapped (press and release back to back), no
#                  pause after Num Lock                                    -> status box green
#   us101-brisk-missing  the same without Z                               -> status box stays white
#   jp109-brisk    layout jp, "109 (JP)", every key tapped, no pause after Num Lock or the
#                  Windows keys                                            -> status box green
#   us101-numlock-off  Num Lock off at start: the program turns it on, and no key is lit
#   us101-huge     the main window resized from outside to 32767 x 32767: it stays within the
#                  desktop, and the program's memory stays bounded
#   qpa-missing    QT_QPA_PLATFORM names a platform plugin that is not installed: the program
#                  says so in one line and runs on X11
#   lock-files     a damaged or stale lock file (empty, garbage, another host, a dead process, a
#                  directory) does not stop a start; a live instance makes a second start leave
set -euo pipefail
scenario="$1" quorlane="$2" xkeys="$3" xprobe="$4"

fail() { echo "FAIL [$scenario]: $*" >&2; exit 1; }

work="$(mktemp -d)"
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A private server on a display number it picks itself.
exec 5>"$work/display"
Xvfb -displayfd 5 -noreset -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
for _ in $(seq 100); do "$xprobe" pixel 0 0 >/dev/null 2>&1 && break; sleep 0.05; done
"$xprobe" pixel 0 0 >/dev/null || fail "Xvfb does not answer on $DISPLAY"

export XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8 LC_ALL= LC_MESSAGES=
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
case "$scenario" in
  jp*) setxkbmap -layout jp -model jp106 ;;
  *) setxkbmap -layout us -model pc105 ;;
esac

start_app() {
  "$quorlane" >"$work/app.log" 2>&1 &
  app_pid=$!
}
case "$scenario" in
  lock-files) ;;  # starts it itself
  qpa-missing) QT_QPA_PLATFORM=no-such-platform start_app ;;
  *) start_app ;;
esac

# Waits until a window named $1 with client size $2 x $3 is viewable; prints "x y w h".
wait_window() {
  local geo=""
  for _ in $(seq 300); do
    if geo="$("$xprobe" window "$@" 2>/dev/null)"; then echo "$geo"; return 0; fi
    kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; fail "quorlane exited"; }
    sleep 0.05
  done
  return 1
}
gone() { ! "$xprobe" window "$@" >/dev/null 2>&1; }

# The selection dialog: 9075 x 4125 twips.
if [ -n "${app_pid:-}" ]; then
  read -r dx dy _ _ < <(wait_window "Quorlane Ver1.15" 605 275) || fail "no selection dialog"
fi
# Option buttons by index: (left, top, width, height) in pixels.
option_centre() {
  case "$1" in
    0) echo $((dx + 8 + 40)) $((dy + 16 + 16)) ;;   # "101 (US)"
    4) echo $((dx + 8 + 40)) $((dy + 160 + 16)) ;;  # "109 (JP)"
  esac
}
ok_centre() { echo $((dx + 272 + 49)) $((dy + 240 + 14)); }
click() { "$xkeys" click "$1" "$2"; }

choose() {
  read -r ox oy < <(option_centre "$1")
  click "$ox" "$oy"
  sleep 0.2
  read -r bx by < <(ok_centre)
  click "$bx" "$by"
}

# Every physical key of the keyboard, as X key codes (kernel code + 8), Num Lock last.
us101_keys="9 67 68 69 70 71 72 73 74 75 76 95 96 107 78 127
49 10 11 12 13 14 15 16 17 18 19 20 21 22 118 110 112 106 63 82
23 24 25 26 27 28 29 30 31 32 33 34 35 51 119 115 117 79 80 81 86
66 38 39 40 41 42 43 44 45 46 47 48 36 83 84 85
50 52 53 54 55 56 57 58 59 60 61 62 111 87 88 89 104
37 64 65 108 105 113 116 114 90 91 77"

# The JIS 109-key keyboard. "S66": Caps Lock pressed with Shift (alone it is the 英数 key).
jp109_keys="9 67 68 69 70 71 72 73 74 75 76 95 96 107 78 127
49 10 11 12 13 14 15 16 17 18 19 20 21 132 22 118 110 112 106 63 82
23 24 25 26 27 28 29 30 31 32 33 34 35 119 115 117 79 80 81 86
S66 38 39 40 41 42 43 44 45 46 47 48 51 36 83 84 85
50 52 53 54 55 56 57 58 59 60 61 97 62 111 87 88 89 104
37 133 64 102 65 100 101 108 134 135 105 113 116 114 90 91 77"

press_all() {
  local k
  for k in $1; do
    case "$k" in
      S*) "$xkeys" "down 50; sleep 20; key ${k#S} 40; sleep 20; up 50" ;;
      *) "$xkeys" key "$k" 40 ;;
    esac
    sleep 0.02
    # After a Windows key the program presses and releases the left Windows key itself
    # (100 ms apart, which closes a Start menu); it reads no key meanwhile, like an operator
    # who waits for the menu to close.
    case "$k" in 133|134) sleep 0.5 ;; esac
  done
}

# The same keyboards, ordered as a brisk operator might type them: Num Lock followed at once by
# Scroll Lock and Pause (the numeric pad before it, as Num Lock turns the pad keys into arrows
# until the program has turned it back on), and on the JIS keyboard F1 right after the left
# Windows key and the Applications key right after the right one.
us101_brisk="$(echo "$us101_keys" | tail -n +2 | tr '\n' ' ' | sed 's/ 77 *$//')
77 78 127 9 67 68 69 70 71 72 73 74 75 76 95 96 107"
jp109_brisk="$(echo "$jp109_keys" | sed -n '2,5p' | tr '\n' ' ')
37 133 67 64 102 65 100 101 108 134 135 105 113 116 114 90 91
77 78 127 9 68 69 70 71 72 73 74 75 76 95 96 107"

# Every key tapped: press and release back to back, 15 ms to the next key, all through one
# xkeys, with no longer pause anywhere.
tap_all() {
  local k
  for k in $1; do
    case "$k" in
      S*) echo "down 50; key ${k#S} 0; up 50; sleep 15" ;;
      *) echo "key $k 0; sleep 15" ;;
    esac
  done | "$xkeys"
}

# How many pixels of the main window (whatever its size) have the colour R G B.
window_pixels() {
  local geo
  geo="$("$xprobe" window "Quorlane Ver1.15")" || fail "no main window"
  read -r mx my mw mh <<<"$geo"
  "$xprobe" count "$1" "$2" "$3" "$mx" "$my" "$mw" "$mh"
}

status_colour() {
  read -r mx my _ _ < <("$xprobe" window "Quorlane Ver1.15" 575 339) || fail "no main window"
  "$xprobe" pixel $((mx + 7 + 378)) $((my + 8 + 13))
}

main_window() {
  wait_window "Quorlane Ver1.15" 575 339 >/dev/null || fail "main window did not appear"
  sleep 0.5
}

case "$scenario" in
  us101-all|us101-missing|jp109-all)
    if [ "$scenario" = jp109-all ]; then choose 4; keys="$jp109_keys"; else choose 0; keys="$us101_keys"; fi
    main_window
    [ "$scenario" = us101-missing ] && keys="$(echo "$keys" | tr ' \n' '\n\n' | grep -vx 52 | tr '\n' ' ')"
    press_all "$keys"
    sleep 0.5
    colour="$(status_colour)"
    if [ "$scenario" != us101-missing ]; then
      [ "$colour" = "30 255 100" ] || fail "status box is '$colour', expected 30 255 100"
    else
      [ "$colour" = "255 255 255" ] || fail "status box is '$colour', expected white"
    fi
    ;;
  us101-brisk|us101-brisk-missing|jp109-brisk)
    if [ "$scenario" = jp109-brisk ]; then choose 4; keys="$jp109_brisk"; else choose 0; keys="$us101_brisk"; fi
    main_window
    [ "$scenario" = us101-brisk-missing ] && keys="$(echo "$keys" | tr ' \n' '\n\n' | grep -vx 52 | tr '\n' ' ')"
    [ "$(echo $keys | wc -w)" -ge 100 ] || fail "the key list is short: $keys"
    tap_all "$keys"
    sleep 0.5
    colour="$(status_colour)"
    if [ "$scenario" != us101-brisk-missing ]; then
      [ "$colour" = "30 255 100" ] || fail "status box is '$colour', expected 30 255 100"
    else
      [ "$colour" = "255 255 255" ] || fail "status box is '$colour', expected white"
    fi
    # The program's own Windows-key press is no operator's press: it starts no further action.
    presses="$("$xkeys" watch 133 1500)"
    [ "$presses" = 0 ] || fail "the program went on pressing the left Windows key ($presses times)"
    ;;
  us101-numlock-off)
    [ "$("$xkeys" numlock)" = 0 ] || "$xkeys" key 77 40
    [ "$("$xkeys" numlock)" = 0 ] || fail "cannot turn Num Lock off"
    choose 0
    main_window
    sleep 0.5
    [ "$("$xkeys" numlock)" = 1 ] || fail "the program did not turn Num Lock on"
    lit="$(window_pixels 255 220 10)" seen="$(window_pixels 120 200 255)"
    [ "$lit" = 0 ] && [ "$seen" = 0 ] || fail "keys are lit ($lit highlight, $seen seen pixels)"
    ;;
  us101-huge)
    choose 0
    main_window
    "$xprobe" resize "Quorlane Ver1.15" 575 339 32767 32767 || fail "cannot resize the main window"
    sleep 2
    geo1="$("$xprobe" window "Quorlane Ver1.15" 2>/dev/null)" || fail "no main window after the resize"
    sleep 1
    geo2="$("$xprobe" window "Quorlane Ver1.15" 2>/dev/null)"
    [ "$geo1" = "$geo2" ] || fail "the window did not settle: '$geo1' then '$geo2'"
    read -r mx my mw mh <<<"$geo2"
    [ "$mx" -ge 0 ] && [ "$my" -ge 0 ] && [ $((mx + mw)) -le 1280 ] && [ $((my + mh)) -le 1024 ] ||
      fail "the window ($mw x $mh at $mx, $my) is not within the 1280 x 1024 desktop"
    [ "$mw" -gt 575 ] || fail "the window did not grow at all: $mw x $mh"
    # The largest resident size the program ever had: a few tens of megabytes, not gigabytes.
    peak_kb="$(awk '/^VmHWM:/ {print $2}' "/proc/$app_pid/status")"
    echo "settled at $mw x $mh at $mx, $my; peak resident size $peak_kb kB"
    [ "$peak_kb" -lt 300000 ] || fail "the program's memory grew to $peak_kb kB"
    "$xkeys" key 38 40   # A: the program still scans and draws
    sleep 0.5
    [ "$(window_pixels 120 200 255)" -gt 100 ] || fail "the A key is not drawn as seen after the resize"
    ;;
  us101-resize)
    choose 0
    main_window
    "$xprobe" resize "Quorlane Ver1.15" 575 339 868 339 || fail "cannot resize the main window"
    sleep 1.5
    geo1="$("$xprobe" window "Quorlane Ver1.15" 2>/dev/null)"
    sleep 1
    geo2="$("$xprobe" window "Quorlane Ver1.15" 2>/dev/null)"
    [ "$geo1" = "$geo2" ] || fail "the window did not settle: '$geo1' then '$geo2'"
    read -r mx my mw mh <<<"$geo2"
    [ "$mw" -eq 868 ] && [ "$mh" -gt 339 ] || fail "unexpected settled size ${mw}x${mh}"
    "$xkeys" key 38 40   # A
    sleep 0.5
    # The A key's centre, (20 + 40 + 10, 20 + 74 + 10) layout units at magnification 1.5,
    # in the picture at (6, 95).
    colour="$("$xprobe" pixel $((mx + 6 + 105)) $((my + 95 + 156)))"
    [ "$colour" = "120 200 255" ] || fail "the A key at 1.5x is '$colour', expected 120 200 255"
    ;;
  qpa-missing)
    expected='quorlane: the Qt platform "no-such-platform" is not installed; running on X11'
    [ "$(cat "$work/app.log")" = "$expected" ] || fail "it said: '$(cat "$work/app.log")'"
    choose 0
    main_window
    "$xkeys" key 38 40   # A, seen on X11
    sleep 0.5
    [ "$(window_pixels 120 200 255)" -gt 100 ] || fail "the A key is not drawn as seen"
    ;;
  lock-files)
    lock="$XDG_RUNTIME_DIR/quorlane.lock"
    for kind in empty garbage other-host dead-process directory; do
      rm -rf "$lock"
      case "$kind" in
        empty) : >"$lock" ;;
        garbage) printf 'not a lock\n\001\002' >"$lock" ;;
        other-host) printf '%s\nquorlane\nanother-host.invalid\n' "$$" >"$lock" ;;
        dead-process)
          sh -c 'exit 0' &
          dead=$!
          wait "$dead" || true
          printf '%s\nquorlane\n%s\n' "$dead" "$(uname -n)" >"$lock" ;;
        directory) mkdir "$lock" ;;
      esac
      start_app
      wait_window "Quorlane Ver1.15" 605 275 >/dev/null || fail "no start with a lock file: $kind"
      kill "$app_pid"
      wait "$app_pid" 2>/dev/null || true
      app_pid=""
    done
    rm -rf "$lock"
    start_app
    wait_window "Quorlane Ver1.15" 605 275 >/dev/null || fail "no start without a lock file"
    "$quorlane" >"$work/second.log" 2>&1 &
    second=$!
    for _ in $(seq 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$second" 2>/dev/null && { kill "$second"; fail "a second instance keeps running"; }
    rc=0
    wait "$second" || rc=$?
    [ "$rc" = 0 ] || fail "the second instance ended with status $rc"
    [ ! -s "$work/second.log" ] || fail "the second instance said: $(cat "$work/second.log")"
    kill -0 "$app_pid" 2>/dev/null || fail "the first instance ended"
    ;;
  jp-confirm-no)
    choose 0
    read -r qx qy qw qh < <(wait_window "Select Error") || fail "the US question was not asked"
    "$xkeys" key 9 40   # Escape answers No
    sleep 0.5
    gone "Select Error" || fail "the question is still open"
    "$xprobe" window "Quorlane Ver1.15" 605 275 >/dev/null || fail "the dialog closed after No"
    gone "Quorlane Ver1.15" 575 339 || fail "the main window started after No"
    # Pressing OK again asks again.
    read -r bx by < <(ok_centre)
    click "$bx" "$by"
    wait_window "Select Error" >/dev/null || fail "the question was not asked again"
    ;;
  *) fail "unknown scenario" ;;
esac
echo "PASS [$scenario]"
