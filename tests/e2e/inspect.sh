#!/usr/bin/env bash
# End-to-end inspection on a private Xvfb server: starts the real quorlane binary, picks a
# keyboard type in the selection dialog with real X input, presses keys by raw X key code
# through XTest and reads the status box's colour from the screen.
#
# usage: inspect.sh SCENARIO QUORLANE XKEYS XPROBE XDESKTOP XGRABLOG
#   us101-all      layout us, "101 (US)", every key        -> status box green
#   us101-missing  layout us, "101 (US)", all keys but Z   -> status box stays white
#   jp-confirm-no  layout jp, "101 (US)" asks the US question; "No" keeps the dialog open
#   jp109-all      layout jp, "109 (JP)", every key        -> status box green
#   us101-resize   the main window widened by half: it settles, and keys are drawn 1.5 times larger
# Notebook keyboards, layout jp, every key (Fn through the key that Fn with another key sends)
#   jp141-all      "LIFEBOOK A5xx Wide (JP)"      -> status box green, the pad's 000 key lit
#   jp140-all      "LIFEBOOK      A5xx     (JP)"  -> status box green
#   jp31-all       " ThinkPad      X200     (JP)" -> status box green
#   jp30-all       "ThinkPad X60/X61 (JP)"        -> status box green
#   jp32-all       "  IdeaPad    Slim 150   (JP)" -> status box green
#   PC-98 keyboards, read through their converter as JIS keys under layout jp:
#   pc9801-all     "PC-9801", every key                      -> status box green
#   pc9802-all     "PC-9801 no vf key", every key but `_`    -> white; then `_` -> green
# The compact keyboards, every key (Fn through the key the keyboard sends for it) -> green:
#   us78-all       layout us, "78 (US)", Fn as Volume Up; Num Lock kept off
#   us260-all      layout us, "Happy Hacking 60 (US)", Fn as F1
#   us261-all      layout us, "Happy Hacking Lite2 (US)", Fn as F1, which lights the left Fn too
#   jp262-all      layout jp, "Happy Hacking Lite2 (JP)", Fn as F1, 半角 from the key state
#   jp201-all      layout jp, "NANOTE UMPC-01", Fn as Tab, Caps 英数 with Shift, both mouse
#                  buttons over the main window; Space lights the right space bar too. The click
#                  on "OK" is not counted: the window opens with nothing lit
#   us101-brisk    layout us, "101 (US)", every key tapped (press and release back to back), no
#                  pause after Num Lock                                    -> status box green
#   us101-brisk-missing  the same without Z                               -> status box stays white
#   jp109-brisk    layout jp, "109 (JP)", every key tapped, no pause after Num Lock or the
#                  Windows keys                                            -> status box green
#   us101-numlock-off  Num Lock off at start: the program turns it on, and no key is lit
#   us101-numlock-early  the same, and the operator presses Num Lock as soon as the main window
#                  appears: it is counted, and the program turns Num Lock back on
# Keys pressed before the inspection count for nothing, and none stays down:
#   us101-return   layout us, "101 (US)" chosen with Tab, Up and Space and confirmed with
#                  Return: nothing lit at start (Enter not held), then every key -> status box green
#   jp106-escape   layout jp, in the dialog Escape (it stays open), Tab, Up and Return: "106 (JP)"
#                  highlighted and inspected, nothing lit at start, every key -> status box green
#   jp101-return-yes  layout jp, "101 (US)" clicked, the US question answered Yes with Return:
#                  nothing lit at start, then every key (read as JIS keys) -> status box green
#   us101-huge     the main window resized from outside to 32767 x 32767: it stays within the
#                  desktop, and the program's memory stays bounded
#   qpa-missing    QT_QPA_PLATFORM names a platform plugin that is not installed: the program
#                  says so in one line and runs on X11
#   lock-files     a damaged or stale lock file (empty, garbage, another host, a dead process, a
#                  directory) does not stop a start; a live instance makes a second start leave
#                  without a word (with a settings file over 64 KiB, or a Qt platform that is
#                  not installed), and so does a lock file whose flock another process holds
#                  (left as it was); a stale lock in a runtime folder that has become read-only:
#                  the program says so in one line and runs
#   signals        SIGTERM and SIGHUP during the inspection, SIGINT in the dialog and SIGTERM in the
#                  title steps end the program with status 0 and no lock file left; SIGINT of a
#                  background job (ignored) leaves it running; a storm of SIGTERM, SIGHUP and
#                  SIGINT (one every 5 ms) ends it once, with status 0 and no lock file left
#   streams        started with standard error closed, with standard input, output and error
#                  closed, and with standard error to a pipe whose reader has gone: a click on a
#                  refused footer address (a line on standard error), then keys are still seen,
#                  and SIGTERM ends it with status 0 and no lock file left
#   us101-alt-f4   every key, then Alt+F4 (F4 tapped) while the program holds the keyboard: the
#                  window closes as by its close button (status 0, no lock file left)
#   screen-lock    30 s without any input: the program lets go of the keyboard, so that another
#                  client (a screen lock) can take it; one key press later it holds it again, and
#                  that key is counted
#   screens        no active output (and a monitor beyond the root window): the dialog opens on
#                  the desktop and can be used; the desktop shrunk under a larger main window
#                  (xrandr 800 x 600): the window is brought within it and goes on scanning, and
#                  has its size back when the desktop grows again; a start on a desktop lower
#                  than the main window (620 x 330): it starts within it and scans
# A desktop that binds keys as global shortcuts: a stand-in (XDESKTOP) binds Print, both Super
# keys and the volume and media keys on the root window before the program starts. Every key
# still reaches the program, and the stand-in receives none while the inspection runs:
#   us101-desktop  "101 (US)" (Print)                                      -> status box green
#   jp109-desktop  "109 (JP)" (Print, both Windows keys; the program's own Windows-key press)
#   us78-desktop   "78 (US)" (Fn as Volume Up, the Windows key)            -> status box green
#   jp31-desktop   " ThinkPad X200 (JP)" (Fn as next track, Print, the Windows key)
# The X keyboard layout changed while the program runs:
#   us109-to-jp    layout us at start, "109 (JP)" confirmed with Yes; the top row pressed, then
#                  setxkbmap jp and the other keys: the JIS keys are read as such -> green
#   usjp109-group  layouts us,jp with us active at start; the top row pressed, then the jp group
#                  locked as a layout switcher does, and the other keys        -> green
#   us101-hidpi    a 2560 x 1600 screen with Xft.dpi 192 (a desktop scaled by 2): the windows
#                  are twice their design size on screen, the keyboard picture is drawn in the
#                  screen's pixels (one-pixel outlines, not enlarged), every key -> green, and
#                  "Capture" saves the window in the screen's pixels
#   capture-folder the program run from a folder whose name is not UTF-8, which holds a
#                  temporary a killed capture left: "Capture" writes a whole ql...-001.bmp there
#                  (nowhere else), and the temporary goes
# Wayland compositors honour the program's keyboard grab:
#   us101-may-grab "101 (US)"; XGRABLOG records the requests: the main window is named to the
#                  window manager in a _XWAYLAND_MAY_GRAB_KEYBOARD message once it is mapped and
#                  before each keyboard grab, also after it was hidden and shown again
#   gnome-us109    a real GNOME Shell on Wayland (tests/e2e/gnome.sh; the program on its Xwayland,
#                  keys pressed at the compositor): "109 (JP)" chosen with Return and the layout
#                  question answered with Return; Super L and Print light and the overview stays
#                  closed; after Super+Escape, Super L opens the overview
# GNOME Shell on X11 as the window and compositing manager of a 2560 x 1080 Xvfb (tests/e2e/gnome.sh):
#   gnome-x11-restore  "101 (US)" maximised and made full screen twice each, and restored: once
#                  the window is back at its size, the screen shows the window's own picture
#                  within 8 s (xprobe wdiff), not the keyboard drawn for the larger window
# A tiling window manager (i3), which keeps the sizes it gives its windows:
#   us101-i3       "101 (US)" tiled beside another window (xlogo) on a 1920 x 1080 screen: the
#                  keys are drawn whole inside the window i3 gave, in the design's proportions,
#                  below them the footer and then the window's white; every key -> green;
#                  "Capture" saves exactly the window's frame. xlogo then floats over it and
#                  the program is tiled alone: drawn to fit again, and a capture holds none of
#                  xlogo's pixels
#   us101-i3-alt-f4  "101 (US)" tiled alone under i3, which draws no close button: every key ->
#                  green, then Alt+F4 ends the program (status 0, no lock file left)
# A window manager whose frame window holds invisible resize borders and a shadow around the
# frame that is seen:
#   capture-metacity  "101 (US)" under metacity with its compositor: "Capture" saves the window
#                  as the screen shows it, its client grown by the _NET_FRAME_EXTENTS metacity
#                  announces, and its edges and corners are the screen's pixels, not black
# Window managers that maximise, make full screen, resize and keep windows on the desktop (xwm,
# built beside XPROBE, asks them as a title bar, a pager or a corner drag does and watches what
# follows):
#   maximise-openbox  "101 (US)" maximised by openbox on a 1920 x 1080 screen: after 3 s it is still
#                  maximised, fills the screen, has kept its size and WM_NORMAL_HINTS, and every
#                  key is drawn to fit inside it and counted -> green; restored, it is back at its
#                  size from before, drawn to fit, and rests
#   maximise-openbox-wide  the same on a 2560 x 1080 screen (21:9): the keyboard is drawn as high
#                  as the window holds, with the footer inside it
#   maximise-metacity  the same under metacity with its compositor, then made full screen: after
#                  3 s still full screen, the whole screen, drawn to fit; left, back at its size
#   fullscreen-i3  "101 (US)" tiled alone under i3, made full screen by i3: after 3 s still full
#                  screen, the whole screen, every key drawn to fit and counted -> green; back
#                  to the tiled size when it ends, drawn to fit
#   storm-fluxbox  six storms of sizes from outside under fluxbox on a 1600 x 1200 screen (fast
#                  corner drags): after each the window rests within a second of the last size
#                  fluxbox applies (no size change and no WM_NORMAL_HINTS rewrite in the 2 s
#                  after it, under 5 % of a core, 15 % under AddressSanitizer), within the
#                  screen, drawn to fit
#   cut-openbox    under openbox on a 1920 x 700 screen, the window made 1900 x 339 from outside:
#                  its limit keeps it within the screen, and it is drawn to fit what it has, the
#                  footer inside it
#   shrink-openbox  the window made 1400 x 700 from outside on a 1600 x 1200 screen; the desktop
#                  shrunk to 800 x 600 and grown back while openbox is stopped (0.3 s, then 3 s):
#                  the window has its size from before again, within the screen, drawn to fit
#   shrink-fluxbox  the same under fluxbox
#   maximise-vert-horz-openbox  "101 (US)" under openbox on a 1920 x 1080 screen, maximised
#                  vertically alone: after 3 s still so, as high as the screen and as wide as
#                  before, with its size and WM_NORMAL_HINTS kept, drawn to fit; restored, back
#                  at its size and its place from before, drawn to fit, and rests. Then the same
#                  maximised horizontally alone
#   maximise-vert-horz-xfwm4  the same under xfwm4 without its compositor
#   maximise-vert-horz-xfwm4-compositor  the same under xfwm4 with its compositor
# Maximised in one direction alone across a change of the screen (xrandr), under xfwm4 without its
# compositor on a 1920 x 1080 screen:
#   maximise-one-way-screens-xfwm4  "101 (US)" maximised vertically alone; the screen made
#                  800 x 600, then 1920 x 1080 again: the window manager keeps the state all along,
#                  the window rewrites no WM_NORMAL_HINTS meanwhile, and back at 1920 x 1080 it is
#                  maximised as before the change; restored, it has its size and place from before
#                  the maximise, drawn to fit, and rests. Then the same maximised horizontally alone
# A stand-in window manager (xwm partial-wm) that applies every size a window asks for but its
# width (or its height), on a 1920 x 1080 screen; after "101 (US)" it gives the main window
# 1900 x 500, 868 x 700 and 1100 x 900 itself, at (20, 20), as a drag of its frame does:
#   partial-wm-width  after each the window rests (no size change, no WM_NORMAL_HINTS rewrite
#                  for a second) within the screen, as wide as the window manager made it, and
#                  every key is drawn to fit the window it has
#   partial-wm-height  the same under a stand-in that keeps the height
# Sizes far beyond the screen, on a bare 1920 x 1080 Xvfb (no window manager). A watchdog kills
# the program once it holds 1.5 GB; its resident size (VmRSS) and peak (VmHWM) must stay below
# 100 MB (768 MB under AddressSanitizer) for 3 s after the sizes; the window then rests within
# the screen, frame and all, and a key press is drawn:
#   huge-twice     "101 (US)", then 32767 x 32767 and 30000 x 30000 from outside, 20 ms apart
#   huge-fullscreen  the same, the window first made full screen (its _NET_WM_STATE written
#                  directly, as no window manager runs to be asked), then 32767 x 32767
#   huge-storm     200 random sizes up to 40000 x 40000 from outside and random moves, 2 ms
#                  apart
# Every other window of the program told sizes far beyond the screen on the same bare server,
# watched the same way: it keeps its own size, rests within the screen and still answers:
#   huge-dialog    the selection dialog told 65535 x 65535, then 1 x 1, then 65535 x 65535 again
#                  from outside: it rests at its own size and "101 (US)" can be chosen
#   huge-question  layout jp, "101 (US)": the "Select Error" question told 65535 x 65535: it rests
#                  at its own size, and Escape answers No (the dialog stays open)
# The program's window destroyed by another client (xwm: directly, and with a frame of its own
# that it puts the window in), each on a 1920 x 1080 Xvfb without a window manager: the program
# ends (the time it takes is printed; 30 s at most on a busy machine) with status 0, without a
# word on standard output or error and without its lock file, and a start after it shows the
# selection dialog:
#   destroy-main   the main window, during the inspection of "101 (US)"
#   destroy-dialog the selection dialog, before any choice
# A window of the program destroyed by another client at other moments, on the same server:
#   destroy-main-unmapped  the main window of "101 (US)" as soon as it is created, before it is
#                  mapped (xwm destroy-created): the program ends the same way
#   destroy-question  the "Select Error" question of "109 (JP)" under a US layout, destroyed
#                  directly and then in a frame: each time the question is gone within 5 s, the
#                  dialog stays with "109 (JP)" highlighted and no main window, and "OK" asks
#                  again; closed, the dialog ends the program with status 0 and without a word
# Stand-in window managers (xwm late-wm, less-wm, step-wm) that answer the sizes a window asks
# for late or with another size, on a 1920 x 1080 screen. After "101 (US)" the window manager
# gives the main window 868 x 700 itself, at (20, 20), first under a stand-in that grants every
# request at once (the program's own passes for that size: its count of requests is the
# measure), then, after a new start, under the stand-in named: the program asks at most 4
# requests more than under the first, then is quiet (no request for 3 s after the window
# manager's last answer, then no size change, no WM_NORMAL_HINTS rewrite and under 5 % of a
# core, 15 % under AddressSanitizer, for 2 s), lies within the screen and is drawn to fit the
# window it has:
#   wm-late        a stand-in that applies each request 2.1 s after it came
#   wm-less        a stand-in that grants one pixel less than asked in width and height
#   wm-step        a stand-in that keeps sizes even (increments of 2)
# A size beyond the screen and, 20 ms later, a size and a place from outside (the window partly
# off the screen), on a bare 1920 x 1080 Xvfb, checked as the huge-* scenarios are:
#   huge-place     32767 x 32767, then 1800 x 1000 at (1500, 900): the window rests within the
#                  screen
set -euo pipefail
scenario="$1" quorlane="$2" xkeys="$3" xprobe="$4" xdesktop="${5:-}" xgrablog="${6:-}"

fail() { echo "FAIL [$scenario]: $*" >&2; exit 1; }

# A private server. The desktop's scale: 2 for the HiDPI scenario, which has a screen of its own.
. "$(dirname "$0")/xserver.sh"
scale=1 screen=1280x1024x24
[ "$scenario" = us101-hidpi ] && scale=2 screen=2560x1600x24
case "$scenario" in
  us101-i3*|maximise-openbox|maximise-metacity|fullscreen-i3) screen=1920x1080x24 ;;
  maximise-vert-horz-*|partial-wm-*|huge-*|destroy-*) screen=1920x1080x24 ;;
  maximise-one-way-*) screen=1920x1080x24 ;;
  maximise-openbox-wide|gnome-x11-restore) screen=2560x1080x24 ;;
  cut-openbox) screen=1920x700x24 ;;
  storm-fluxbox|shrink-*) screen=1600x1200x24 ;;
  # stand-ins that answer late or with another size
  wm-late|wm-less|wm-step) screen=1920x1080x24 ;;
esac
case "$scenario" in
  gnome-x11-*)
    start_xserver "$screen"
    . "$(dirname "$0")/gnome.sh"
    start_gnome_x11
    ;;
  gnome-*)
    . "$(dirname "$0")/gnome.sh"
    start_gnome "$(dirname "$0")/gnomekeys.py"
    ;;
  *) start_xserver "$screen" ;;
esac
case "$scenario" in
  gnome-*) ;;  # the desktop's own layout
  huge-question) setxkbmap -layout jp -model jp106 ;;
  jp*|pc98*) setxkbmap -layout jp -model jp106 ;;
  usjp*) setxkbmap -layout us,jp -model pc105 ;;
  *) setxkbmap -layout us -model pc105 ;;
esac

# The 78-key keyboard: Num Lock on before the start; the program switches it off.
case "$scenario" in
  us78-*)
    "$xkeys" key 77 40
    [ "$("$xkeys" numlock)" = 1 ] || fail "cannot switch Num Lock on"
    ;;
esac

# The stand-in desktop's global shortcuts: Print, Super L and R, Mute, Volume Down and Up, next
# track, play, previous track, stop.
desktop_keys="107 133 134 121 122 123 171 172 173 174"
desktop_presses() { grep -c '^press' "$work/desktop.log" || true; }
case "$scenario" in
  *-desktop)
    "$xdesktop" $desktop_keys >"$work/desktop.log" 2>"$work/desktop.err" &
    desktop_pid=$!
    for _ in $(steps); do grep -qx ready "$work/desktop.log" && break; sleep 0.05; done
    grep -qx ready "$work/desktop.log" || fail "no stand-in desktop: $(cat "$work/desktop.err")"
    # It works: Print, pressed while no client holds the keyboard, goes to it.
    "$xkeys" key 107 40
    for _ in $(steps); do [ "$(desktop_presses)" = 1 ] && break; sleep 0.05; done
    [ "$(desktop_presses)" = 1 ] || fail "the stand-in desktop does not receive Print"
    ;;
esac
# The stand-in received nothing after its own check.
desktop_quiet() {
  [ "$(desktop_presses)" = 1 ] ||
    fail "the stand-in desktop received keys: $(grep '^press' "$work/desktop.log" | tail -n +2 | tr '\n' ' ')"
}

# A desktop scaled by 2 sets Xft.dpi 192; Qt reads it at start. The program runs from a folder
# of its own there, which receives its capture file.
[ "$scenario" = us101-hidpi ] && echo "Xft.dpi: 192" | xrdb -merge
if [ "$scenario" = us101-hidpi ] || [ "$scenario" = us101-i3 ]; then
  mkdir "$work/bin"
  cp "$quorlane" "$work/bin/quorlane"
  quorlane="$work/bin/quorlane"
fi

# A folder named in bytes that are not UTF-8, for the program and its capture files, with a
# temporary that a killed capture left, and a file that only looks like one. The program is
# started from another folder, which must stay empty.
if [ "$scenario" = capture-folder ]; then
  bindir="$work/bin-"$'\xff\xfe'
  mkdir "$bindir" "$work/cwd"
  cp "$quorlane" "$bindir/quorlane"
  quorlane="$bindir/quorlane"
  printf 'BM cut off' >"$bindir/.ql-capture-0ldRun42.tmp"
  printf 'not ours' >"$bindir/.ql-capture-keep.tmp"
  cd "$work/cwd"
fi
# The requests that hold the keyboard, recorded from before the program starts.
if [ "$scenario" = us101-may-grab ]; then
  "$xgrablog" >"$work/grablog" 2>"$work/grablog.err" &
  other_pids="$!"
  for _ in $(steps); do grep -qx ready "$work/grablog" && break; sleep 0.05; done
  grep -qx ready "$work/grablog" || fail "no request log: $(cat "$work/grablog.err")"
fi
# The tiling window manager, with a window (xlogo, red) already there for us101-i3.
case "$scenario" in us101-i3*|fullscreen-i3) start_i3 ;; esac
if [ "$scenario" = us101-i3 ]; then
  xlogo -bg red >/dev/null 2>&1 &
  other_pids="$!"
  for _ in $(steps); do "$xprobe" window xlogo >/dev/null 2>&1 && break; sleep 0.05; done
  "$xprobe" window xlogo >/dev/null || fail "no xlogo window"
fi

# metacity composites on a desktop of one colour; the program runs from a folder of its own.
if [ "$scenario" = capture-metacity ]; then
  xsetroot -solid '#3060a0'
  start_wm metacity --compositor=xrender
  mkdir "$work/bin"
  cp "$quorlane" "$work/bin/quorlane"
  quorlane="$work/bin/quorlane"
fi
# The tool that acts on windows as a desktop does, and stands in for a window manager.
xwm="$(dirname "$xprobe")/xwm"
case "$scenario" in
  maximise-*|fullscreen-i3|storm-fluxbox|cut-openbox|shrink-*|partial-wm-*|huge-*|destroy-*|\
    gnome-x11-*)
    [ -x "$xwm" ] || fail "no $xwm (tests/e2e/xwm.cpp, built beside xprobe)" ;;
  wm-late|wm-less|wm-step) [ -x "$xwm" ] || fail "no $xwm (tests/e2e/xwm.cpp, built beside xprobe)" ;;
esac
# Window managers that maximise, resize and keep windows on the desktop in their own ways. With
# its compositor, xfwm4 paints without waiting for a vertical blank, which Xvfb only imitates.
case "$scenario" in
  maximise-metacity) start_wm metacity --compositor=xrender ;;
  maximise-openbox*|maximise-vert-horz-openbox|cut-openbox|shrink-openbox) start_wm openbox ;;
  maximise-vert-horz-xfwm4) start_xfwm4 --compositor=off ;;
  maximise-vert-horz-xfwm4-compositor) start_xfwm4 --compositor=on --vblank=off ;;
  maximise-one-way-screens-xfwm4) start_xfwm4 --compositor=off ;;
  storm-fluxbox|shrink-fluxbox) start_wm fluxbox ;;
  partial-wm-*)
    # The stand-in that applies every size but the width (or the height).
    "$xwm" partial-wm "${scenario#partial-wm-}" >"$work/partial-wm.log" 2>"$work/partial-wm.err" &
    wm_pid=$!
    for _ in $(steps); do grep -qx ready "$work/partial-wm.log" && break; sleep 0.05; done
    grep -qx ready "$work/partial-wm.log" ||
      fail "no stand-in window manager: $(cat "$work/partial-wm.err")"
    ;;
esac

start_app() {
  "$quorlane" >"$work/app.log" 2>&1 &
  app_pid=$!
}
# Xvfb's one output ("screen"): a smaller mode to switch to, and the output switched off (xrandr
# then fails to set a screen size of its own, but the output is off).
add_small_mode() {
  xrandr --newmode 800x600 40 800 840 968 1056 600 601 605 628 &&
    xrandr --addmode screen 800x600 || fail "cannot add an 800 x 600 mode"
}
output_off() {
  xrandr --output screen --off 2>/dev/null || true
  xrandr --listmonitors | grep -q ' screen$' && fail "the output is still on" || true
}
case "$scenario" in
  lock-files|signals|screens|streams) ;;  # start it themselves
  wm-late|wm-less|wm-step) ;;  # start it themselves, under two stand-in window managers
  qpa-missing) QT_QPA_PLATFORM=no-such-platform start_app ;;
  *) start_app ;;
esac

gone() { ! "$xprobe" window "$@" >/dev/null 2>&1; }

# The single-instance lock file of a run on this server.
lock="$XDG_RUNTIME_DIR/quorlane.lock"
# Waits for the program to end after what $1 names (a signal, a key); status 0 and no lock
# file left.
ended_cleanly() {
  local rc=0
  for _ in $(steps); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app_pid" 2>/dev/null && fail "$1: the program is still running after $patience s"
  wait "$app_pid" || rc=$?
  app_pid=""
  [ "$rc" = 0 ] || fail "$1: the program ended with status $rc"
  [ ! -e "$lock" ] || fail "$1: the lock file was left behind"
}
dialog() { read -r dx dy _ _ < <(wait_window "Quorlane Ver1.15" 605 275) || fail "no dialog"; }

# The selection dialog: 9075 x 4125 twips. A window manager may still move it after it has
# become viewable (metacity places it 18 pixels higher once it has framed it): its place is
# taken once it has kept it for a moment.
if [ -n "${app_pid:-}" ]; then
  read -r dx dy _ _ < <(wait_window "Quorlane Ver1.15" $((605 * scale)) $((275 * scale))) ||
    fail "no selection dialog"
  if [ -n "${wm_pid:-}${i3_pid:-}" ] || [[ "$scenario" == gnome-x11-* ]]; then
    placed=0
    for _ in $(steps 0.1); do
      sleep 0.1
      read -r x y _ _ < <("$xprobe" window "Quorlane Ver1.15" $((605 * scale)) $((275 * scale))) ||
        fail "no selection dialog"
      if [ "$x $y" = "$dx $dy" ]; then placed=$((placed + 1)); else placed=0 dx="$x" dy="$y"; fi
      [ "$placed" -ge 3 ] && break
    done
  fi
fi
# Option buttons by index: (left, top, width, height) in pixels.
option_centre() {
  case "$1" in
    0) echo $((dx + 8 + 40)) $((dy + 16 + 16)) ;;   # "101 (US)"
    4) echo $((dx + 8 + 40)) $((dy + 160 + 16)) ;;  # "109 (JP)"
    10) echo $((dx + 456 + 67)) $((dy + 200 + 14)) ;;  # "PC-9801"
    11) echo $((dx + 456 + 67)) $((dy + 168 + 14)) ;;  # "PC-9801 no vf key"
    6|7|8|9|19) notebook_option_centre "$1" ;;
    *) compact_option_centre "$1" ;;
  esac
}
ok_centre() { echo $((dx + 272 + 49)) $((dy + 240 + 14)); }
click() { "$xkeys" click "$1" "$2"; }
# The first capture file in the folder $1 whose name matches $2, once it is there (`patience` at
# most): its path, or nothing.
capture_in() {
  local file=""
  for _ in $(steps); do
    file="$(find "$1" -maxdepth 1 -name "$2" | head -n1)"
    [ -n "$file" ] && break
    sleep 0.05
  done
  echo "$file"
}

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

# ---- PC-98 keyboards ------------------------------------------------------------------------
# A PC-98 keyboard through its converter: each key as the JIS or PC key in its place. Row by row:
# STOP (Pause), f・1-f・10, vf・1-vf・5 (F11-F15); ESC, 1-0, - ^ ¥, BS, INS, DEL, HOME CLR (Home),
# HELP (End), pad - /; TAB, Q-P, @ [, return, ROLL UP (Page Down), ROLL DOWN (Page Up), pad 7 8 9
# *; CTRL, A-L, ; : ], up, pad 4 5 6 +; SHIFT, Z-M, , . /, _ (ro), the second SHIFT, left, right,
# pad 1 2 3 =; GRPH (Alt), NFER (muhenkan), SPACE, XFER (henkan), down, pad 0 , . and return.
pc98_vf_keys="95 96 191 192 193"
pc98_keys="127 67 68 69 70 71 72 73 74 75 76
9 10 11 12 13 14 15 16 17 18 19 20 21 132 22 118 119 110 115 82 106
23 24 25 26 27 28 29 30 31 32 33 34 35 36 117 112 79 80 81 63
37 38 39 40 41 42 43 44 45 46 47 48 51 111 83 84 85 86
50 52 53 54 55 56 57 58 59 60 61 97 62 113 114 87 88 89 125
64 102 65 100 116 90 129 91 104"
pc98_ro=97
# ---------------------------------------------------------------------------------------------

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

# --- The compact keyboards ---------------------------------------------------------------------

compact_option_centre() {
  case "$1" in
    2) echo $((dx + 8 + 40)) $((dy + 80 + 16)) ;;     # "78 (US)"
    5) echo $((dx + 208 + 40)) $((dy + 171 + 26)) ;;  # "Happy Hacking 60 (US)"
    12) echo $((dx + 456 + 40)) $((dy + 16 + 19)) ;;  # "NANOTE UMPC-01"
    17) echo $((dx + 288 + 40)) $((dy + 171 + 26)) ;; # "Happy Hacking Lite2 (US)"
    18) echo $((dx + 368 + 40)) $((dy + 171 + 26)) ;; # "Happy Hacking Lite2 (JP)"
  esac
}

# Keys row by row as X key codes. "M1"/"M3": the left/right mouse button pressed over the
# keyboard picture. Num Lock (77) comes last: after its release the program switches it back
# and reads no key meanwhile.
us78_keys="9 67 68 69 70 71 72 73 74 75 76 127 119
49 10 11 12 13 14 15 16 17 18 19 20 21 22
23 24 25 26 27 28 29 30 31 32 33 34 35 51
66 38 39 40 41 42 43 44 45 46 47 48 36
50 52 53 54 55 56 57 58 59 60 61 62
37 123 133 64 65 108 105 113 111 116 114 77"
# Fn + F9 is Volume Up (123); Fn + 1 is F1 (67) on the Happy Hacking keyboards.
us260_keys="9 10 11 12 13 14 15 16 17 18 19 20 21 51 49
23 24 25 26 27 28 29 30 31 32 33 34 35 119
37 38 39 40 41 42 43 44 45 46 47 48 36
50 52 53 54 55 56 57 58 59 60 61 62 67
64 133 65 134 108"
us261_keys="$us260_keys 111 113 116 114"
# JIS legends: ^ is 21, ¥ 132, @ 34, [ 35, ; 47, : 48, ] 51, ろ 97, 半角 49, 無変換 102,
# 変換 100; Kana is the right Windows key (134).
jp262_keys="9 10 11 12 13 14 15 16 17 18 19 20 21 132 22
23 24 25 26 27 28 29 30 31 32 33 34 35 36
37 38 39 40 41 42 43 44 45 46 47 48 51
50 52 53 54 55 56 57 58 59 60 61 97 62
64 49 102 65 100 134 108 67 111 113 116 114"
# Fn + Q is Tab (23); Caps 英数 is pressed with Shift ("S66").
jp201_keys="9 67 68 69 70 71 72 73 74 132 119
10 11 12 13 14 15 16 17 18 19 20 21
24 25 26 27 28 29 30 31 32 33 22
S66 38 39 40 41 42 43 44 45 46 36
50 52 53 54 55 56 57 58 47 48 51 35
37 23 133 64 65 59 60 61 111 34
M1 M3 97 113 116 114"

# A point of the keyboard picture (6, 95 in the main window) right of every compact keyboard.
mouse_press() {
  read -r mx my _ _ < <("$xprobe" window "Quorlane Ver1.15" 575 339) || fail "no main window"
  "$xkeys" "move $((mx + 6 + 500)) $((my + 95 + 60)); bdown $1; sleep 40; bup $1"
}

press_compact() {
  local k
  for k in $1; do
    case "$k" in
      M*) mouse_press "${k#M}"; sleep 0.02 ;;
      *) press_all "$k" ;;
    esac
  done
}

numlock_is() {
  local state
  for _ in $(steps); do
    state="$("$xkeys" numlock)"
    [ "$state" = "$1" ] && return 0
    sleep 0.05
  done
  fail "Num Lock is $state, expected $1"
}

# The colour of the picture at layout point (x, y) with margins m: "R G B".
layout_pixel() {
  read -r mx my _ _ < <("$xprobe" window "Quorlane Ver1.15" 575 339) || fail "no main window"
  "$xprobe" pixel $((mx + 6 + $3 + $1)) $((my + 95 + $3 + $2))
}

inspect_compact() {
  local option="$1" keys="$2"
  choose "$option"
  main_window
  press_compact "$keys"
  expect_green
}

run_compact() {
  case "$scenario" in
    us78-all|us78-desktop)
      choose 2
      main_window
      numlock_is 0
      press_compact "$us78_keys"
      numlock_is 0
      expect_green
      ;;
    us260-all) inspect_compact 5 "$us260_keys" ;;
    us261-all)
      inspect_compact 17 "$us261_keys"
      # The left Fn key (drawn at 29, 108, 26 x 25) was lit by F1.
      colour="$(layout_pixel 33 129 20)"
      [ "$colour" = "120 200 255" ] || fail "the left Fn key is '$colour', expected 120 200 255"
      ;;
    jp262-all) inspect_compact 18 "$jp262_keys" ;;
    jp201-all)
      choose 12
      main_window
      # The click on "OK" belongs to the dialog: the pointing device's left button is not lit.
      nothing_lit "after the dialog was closed with a click"
      press_compact "$jp201_keys"
      expect_green
      # The right space bar (drawn at 164, 124, 50 x 25) was lit by Space.
      colour="$(layout_pixel 209 145 8)"
      [ "$colour" = "120 200 255" ] || fail "the right space bar is '$colour', expected 120 200 255"
      ;;
    *) return 1 ;;
  esac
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

# The main window has appeared and the inspection has begun: the program holds the keyboard
# while it inspects (on a busy machine that may come a while after the window).
main_window() {
  wait_window "Quorlane Ver1.15" 575 339 >/dev/null || fail "main window did not appear"
  sleep 0.5
  [ "$("$xkeys" grabbed $((patience * 1000)))" = 1 ] || fail "the program does not hold the keyboard"
}

# More than $1 pixels of the main window are drawn as seen (`patience` seconds at most for the
# drawing); fails with $2.
seen_drawn() {
  local seen=0
  for _ in $(steps 0.1); do
    seen="$(window_pixels 120 200 255)"
    [ "$seen" -gt "$1" ] && return 0
    sleep 0.1
  done
  fail "$2 ($seen pixels drawn as seen after $patience s)"
}

# No key of the picture is highlighted or drawn as seen ($1 says when).
nothing_lit() {
  local lit seen
  lit="$(window_pixels 255 220 10)" seen="$(window_pixels 120 200 255)"
  [ "$lit" = 0 ] && [ "$seen" = 0 ] || fail "keys are lit $1 ($lit highlight, $seen seen pixels)"
}

# The status box turns green (the program may draw late on a busy machine).
expect_green() {
  local colour
  for _ in $(steps 0.1); do
    colour="$(status_colour)"
    [ "$colour" = "30 255 100" ] && return 0
    sleep 0.1
  done
  fail "status box is '$colour' $patience s after the last key, expected 30 255 100"
}

# === Notebook keyboards (types 141, 140, 31, 30, 32) =========================================
# Every key of each notebook, as X key codes under the jp layout. The key drawn "Fn" is
# pressed as the key that Fn with another key sends: Volume Up (123) on the LIFEBOOKs, next
# track (171) on the ThinkPads, Home (110) on the IdeaPad. "S66": Caps Lock with Shift.
# The four main rows are the same keys on all five.
nb_main_rows="49 10 11 12 13 14 15 16 17 18 19 20 21 132 22
23 24 25 26 27 28 29 30 31 32 33 34 35 36
S66 38 39 40 41 42 43 44 45 46 47 48 51
50 52 53 54 55 56 57 58 59 60 61 97 62"
# Num Lock (77) is pressed first, by the scenario, so that the pad gives its digits.
nb141_keys="9 67 68 69 70 71 72 73 74 75 76 95 96 127 118 119 110 115 112 117
$nb_main_rows
106 63 82 79 80 81 86 83 84 85 87 88 89 104
37 123 133 64 102 65 100 101 135 105 111 90 91 113 116 114"
nb140_keys="9 67 68 69 70 71 72 73 74 75 76 95 96 77 127 118 119
$nb_main_rows
37 123 133 64 102 65 100 101 108 135 105 111 113 116 114"
nb_thinkpad_top="9 107 78 127 118 110 112 67 68 69 70 71 72 73 74 75 76 95 96 119 115 117
$nb_main_rows"
nb31_keys="$nb_thinkpad_top
171 37 133 64 102 65 100 101 108 135 105 166 111 167 113 116 114"
nb30_keys="$nb_thinkpad_top
171 37 133 64 102 65 100 101 135 105 166 111 167 113 116 114"
nb32_keys="9 67 68 69 70 71 72 73 74 75 76 95 96 107 119
$nb_main_rows
37 110 133 64 102 65 100 101 108 105 113 111 114 116"

# Option buttons of the notebook types: centres in pixels.
notebook_option_centre() {
  case "$1" in
    6) echo $((dx + 208 + 39)) $((dy + 88 + 26)) ;;   # LIFEBOOK A5xx (140)
    7) echo $((dx + 288 + 40)) $((dy + 88 + 26)) ;;   # LIFEBOOK A5xx Wide (141)
    8) echo $((dx + 288 + 40)) $((dy + 16 + 26)) ;;   # ThinkPad X60/X61 (30)
    9) echo $((dx + 208 + 40)) $((dy + 16 + 26)) ;;   # ThinkPad X200 (31)
    19) echo $((dx + 368 + 40)) $((dy + 16 + 26)) ;;  # IdeaPad Slim 150 (32)
  esac
}

notebook_all() {
  local type="$1" keys
  case "$type" in
    140) choose 6 ;;
    141) choose 7 ;;
    30) choose 8 ;;
    31) choose 9 ;;
    32) choose 19 ;;
  esac
  main_window
  if [ "$type" = 141 ]; then
    # Num Lock is left as it is on the notebooks: press it until the pad gives digits.
    "$xkeys" key 77 40; sleep 0.05
    [ "$("$xkeys" numlock)" = 1 ] || { "$xkeys" key 77 40; sleep 0.05; }
    [ "$("$xkeys" numlock)" = 1 ] || fail "Num Lock stays off"
  fi
  keys="nb${type}_keys"
  press_all "${!keys}"
  expect_green
  if [ "$type" = 141 ]; then
    # The 000 key (pseudo key 154, lit with the pad's 0) at layout (10 + 452, 15 + 129),
    # 26 x 25, in the picture at (6, 95): seen, no longer highlighted.
    read -r mx my _ _ < <("$xprobe" window "Quorlane Ver1.15" 575 339)
    colour="$("$xprobe" pixel $((mx + 6 + 462 + 13)) $((my + 95 + 144 + 20)))"
    [ "$colour" = "120 200 255" ] || fail "the 000 key is '$colour', expected 120 200 255"
  fi
}
# === end of the notebook keyboards ============================================================

# === A desktop scaled by 2 ====================================================================
# The pixel (R G B) of a capture file at (x, y), read from the bitmap's header and rows.
bmp_pixel() {
  local file="$1" x="$2" y="$3" data w h bpp row b g r
  data="$(od -An -t u4 -j 10 -N 4 "$file" | tr -d ' ')"
  read -r w h < <(od -An -t d4 -j 18 -N 8 "$file")
  bpp="$(od -An -t u2 -j 28 -N 2 "$file" | tr -d ' ')"
  row=$(( (w * bpp / 8 + 3) / 4 * 4 ))
  read -r b g r < <(od -An -t u1 -j $((data + (h - 1 - y) * row + x * bpp / 8)) -N 3 "$file")
  echo "$r $g $b"
}

run_hidpi() {
  # Everything on screen at twice its design size: the dialog's "101 (US)" and OK.
  click $((dx + 2 * (8 + 40))) $((dy + 2 * (16 + 16)))
  sleep 0.2
  click $((dx + 2 * (272 + 49))) $((dy + 2 * (240 + 14)))
  read -r mx my _ _ < <(wait_window "Quorlane Ver1.15" 1150 678) ||
    fail "the main window is not 1150 x 678 on screen (twice 575 x 339): Qt does not scale by 2"
  [ "$("$xkeys" grabbed $((patience * 1000)))" = 1 ] || fail "the program does not hold the keyboard"
  # The picture box at (6, 95) of the window, 1124 x 446 pixels of the screen. Key A (design
  # x 60..80, y 94..114), unseen: its left edge is one pixel wide, at 120, with white on both
  # sides; the picture enlarged from design pixels would have it two pixels wide.
  local px=$((mx + 12)) py=$((my + 190)) split
  for _ in $(steps 0.1); do
    [ "$("$xprobe" pixel $((px + 120)) $((py + 208)))" = "0 90 0" ] && break
    sleep 0.1
  done
  [ "$("$xprobe" pixel $((px + 120)) $((py + 208)))" = "0 90 0" ] || fail "no outline of A at 120"
  [ "$("$xprobe" pixel $((px + 119)) $((py + 208)))" = "255 255 255" ] || fail "A's outline at 119"
  [ "$("$xprobe" pixel $((px + 121)) $((py + 208)))" = "255 255 255" ] ||
    fail "A's outline is two pixels wide: the picture is enlarged"
  split="$("$xprobe" blocks "$px" "$py" 1124 446)"
  echo "$split of the picture's 2 x 2 blocks hold more than one colour"
  [ "$split" -gt 1000 ] || fail "the picture is pixel-doubled ($split blocks hold two colours)"

  press_all "$us101_keys"
  green_at "$mx" "$my" 2

  # "Capture" (at 502, 64, 65 x 25): the window as the screen shows it, in the screen's pixels,
  # under the usual name.
  click $((mx + 2 * 534)) $((my + 2 * 76))
  local bmp
  bmp="$(capture_in "$work/bin" 'ql*.bmp')"
  [ -n "$bmp" ] || fail "no capture file"
  [[ "$(basename "$bmp")" =~ ^ql[0-9]{8}-001\.bmp$ ]] || fail "capture file named $(basename "$bmp")"
  sleep 0.3
  read -r bw bh < <(od -An -t d4 -j 18 -N 8 "$bmp")
  [ "$bw $bh" = "1150 678" ] || fail "the capture is $bw x $bh, expected 1150 x 678"
  [ "$(bmp_pixel "$bmp" 770 42)" = "30 255 100" ] || fail "the capture's status box is $(bmp_pixel "$bmp" 770 42)"
  [ "$(bmp_pixel "$bmp" $((12 + 121)) $((190 + 208)))" = "$("$xprobe" pixel $((px + 121)) $((py + 208)))" ] ||
    fail "the capture differs from the screen"
}
# === end of the desktop scaled by 2 =============================================================

# === Wayland compositors ======================================================================
# The main window is named in a _XWAYLAND_MAY_GRAB_KEYBOARD message, to the root window for the
# window manager (SubstructureNotify | SubstructureRedirect, format 32, data 1), while it is
# mapped and before every grab of the keyboard; at least $1 grabs.
check_may_grab() {
  local window
  window="$("$xkeys" find "Quorlane Ver1.15")" || fail "no main window"
  awk -v w="$window" -v grabs="$1" '
    $1 == "map" && $2 == w { mapped = 1; named = 0 }
    $1 == "unmap" && $2 == w { mapped = 0; named = 0 }
    $1 == "message" && $4 == w && $5 == "_XWAYLAND_MAY_GRAB_KEYBOARD" {
      if ($2 != "root" || $3 != "0x180000" || $6 != 32 || $7 != 1) { wrong = "sent as: " $0; exit }
      if (!mapped) { wrong = "sent before the window was mapped"; exit }
      named = 1
    }
    $1 == "grab" && $2 == w {
      if (!named) { wrong = "a grab without the message before it"; exit }
      named = 0; ++grabbed
    }
    END {
      if (wrong == "" && grabbed < grabs) wrong = grabbed + 0 " grabs, expected " grabs
      if (wrong != "") { print wrong; exit 1 }
    }
  ' "$work/grablog" >"$work/grablog.check" ||
    fail "$(cat "$work/grablog.check"); requests: $(grep -v WM_PROTOCOLS "$work/grablog" | tr '\n' ';')"
}

run_may_grab() {
  choose 0
  main_window
  [ "$("$xkeys" grabbed $((patience * 1000)))" = 1 ] || fail "the program does not hold the keyboard"
  check_may_grab 1
  # The main window hidden and shown again, as a window manager minimises and restores it: the
  # server ends the grab, and the program takes the focus back and grabs again.
  local window
  window="$("$xkeys" find "Quorlane Ver1.15")"
  "$xprobe" remap "Quorlane Ver1.15" 575 339 300 || fail "cannot hide the main window"
  for _ in $(steps); do [ "$(grep -c "^grab $window" "$work/grablog")" -ge 2 ] && break; sleep 0.05; done
  check_may_grab 2
}

# The main window's picture, read from the window itself: a rootless Xwayland's root window has
# no picture. Waits (`patience` at most) for the key at (x, y) of the window to be drawn lit or
# seen.
gnome_key_lit() {
  local colour=""
  for _ in $(steps); do
    colour="$("$xprobe" wpixel "Quorlane Ver1.15" 575 339 "$1" "$2")" || fail "no main window"
    case "$colour" in "255 220 10"|"120 200 255") return 0 ;; esac
    sleep 0.05
  done
  fail "$3 is not lit: '$colour' at $1, $2"
}
# The overview stays closed until a second after the key $1 was pressed (at $2, EPOCHREALTIME).
overview_stays_closed() {
  local until=$((${2/./} + 1000000))
  while :; do
    [ "$(overview_active)" = false ] || fail "$1 opened the overview"
    [ "${EPOCHREALTIME/./}" -lt "$until" ] || return 0
    sleep 0.05
  done
}

run_gnome() {
  gnome_key key 36   # Return: "OK", with "109 (JP)" chosen when the dialog opens
  wait_window "Select Error" >/dev/null || fail "the Japanese question was not asked"
  gnome_key key 36   # Return: Yes
  wait_window "Quorlane Ver1.15" 575 339 >/dev/null || fail "main window did not appear"
  [ "$("$xkeys" grabbed $((patience * 1000)))" = 1 ] || fail "the program does not hold the keyboard"
  local lit seen key code x y name pressed
  lit="$("$xprobe" wcount "Quorlane Ver1.15" 575 339 255 220 10)"
  seen="$("$xprobe" wcount "Quorlane Ver1.15" 575 339 120 200 255)"
  [ "$lit" = 0 ] && [ "$seen" = 0 ] ||
    fail "keys are lit after the dialog was answered ($lit highlight, $seen seen pixels)"
  # The left Windows key is drawn at (60..85, 233..251) of the main window, Print Screen at
  # (364..382, 115..133).
  for key in "133 72 242 Super L" "107 373 124 Print"; do
    read -r code x y name <<<"$key"
    pressed="$EPOCHREALTIME"
    gnome_key key "$code" 100
    gnome_key_lit "$x" "$y" "$name"
    overview_stays_closed "$name" "$pressed"
  done
  # Super+Escape, the compositor's way out of a grab, gives the desktop its shortcuts back.
  gnome_key down 133
  gnome_key key 9
  gnome_key up 133
  gnome_key key 133 100
  for _ in $(steps); do [ "$(overview_active)" = true ] && break; sleep 0.05; done
  [ "$(overview_active)" = true ] || fail "after Super+Escape, Super L does not open the overview"
}
# === end of the Wayland compositors ===========================================================
# === GNOME Shell on X11 ===========================================================================
# The screen shows the main window as the window holds it within eight seconds, looked at every
# tenth of a second: a compositing window manager shows its copy of the window's picture, which
# must follow what the program drew. $1 says when.
screen_shows_window() {
  local differ=""
  for _ in $(seq 80); do
    differ="$("$xprobe" wdiff "Quorlane Ver1.15" 575 339)" || differ="no main window:"
    [ "$differ" = 0 ] && return 0
    sleep 0.1
  done
  "$xprobe" shot "$work/screen.ppm" || true
  fail "$1: 8 s later the screen still shows another picture than the window holds" \
    "($differ pixels differ)"
}

# Maximised and made full screen by GNOME Shell, twice each, and restored each time: once the
# window is back at its size, the screen shows the window's own picture, not the keyboard
# drawn for the larger window and cut to the restored one.
run_gnome_x11_restore() {
  local geo before states
  choose 0
  main_window
  geo="$(steady_window "before the maximise")"
  before="$(cut -d' ' -f3,4 <<<"$geo")"
  for states in "MAXIMIZED_VERT MAXIMIZED_HORZ" FULLSCREEN "MAXIMIZED_VERT MAXIMIZED_HORZ" \
    FULLSCREEN; do
    "$xwm" add "Quorlane Ver1.15" $states || fail "cannot ask for $states"
    for _ in $(seq 50); do states_are ${states,,} && break; sleep 0.1; done
    states_are ${states,,} || fail "5 s after the request the window is not ${states,,}"
    geo="$(steady_window "${states,,}")"
    [ "$(cut -d' ' -f3,4 <<<"$geo")" != "$before" ] || fail "${states,,}, the window kept its size"
    # The shell's animation of the change is over, and the larger picture is on the screen.
    sleep 1
    "$xwm" remove "Quorlane Ver1.15" $states || fail "cannot ask to leave $states"
    window_becomes $before "back from ${states,,}" >/dev/null
    screen_shows_window "back from ${states,,}"
    echo "back from ${states,,}: the screen shows the window"
  done
}
# === end of GNOME Shell on X11 ====================================================================
# === A tiling window manager ======================================================================
# The main window once i3 has tiled it wider than $1 and it has kept that size for a moment:
# "X Y W H".
tiled_window() {
  local geo="" last=""
  for _ in $(steps 0.1); do
    sleep 0.1
    if geo="$("$xprobe" window "Quorlane Ver1.15" 2>/dev/null)" &&
      [ "$(cut -d' ' -f3 <<<"$geo")" -gt "$1" ] && [ "$geo" = "$last" ]; then
      sleep 0.3
      echo "$geo"
      return 0
    fi
    last="$geo"
  done
  fail "the main window was not tiled wider than $1: '$geo'"
}

# Every key of 101 (seen: the colour 120 200 255) lies inside the window, drawn in the design's
# proportions at the largest magnification at which the picture (at 6, 95) and the footer fit
# the window: the edges of what is drawn are those of the layout's key area, (20, 20) to
# (520, 158), times the magnification, within 2 pixels. The footer's line lies inside the
# window below the keys, and the window's bottom right corner is white. Prints what is wrong.
fit_problem() {
  local mx="$1" my="$2" mw="$3" mh="$4" m want got i fx0 fy0 fx1 fy1
  m="$(awk -v w="$mw" -v h="$mh" 'BEGIN { a = (w * 15 + 165) / 8790; b = (h * 15 + 615 - 2355) / 3345
    m = a < b ? a : b; printf "%.6f", m < 1 ? 1 : m }')"
  got="$("$xprobe" bbox 120 200 255 "$mx" "$my" "$mw" "$mh")" ||
    { echo "no key drawn as seen in the $mw x $mh window"; return; }
  want="$(awk -v m="$m" -v x="$mx" -v y="$my" 'BEGIN { printf "%.0f %.0f %.0f %.0f",
    x + 6 + 20 * m, y + 95 + 20 * m, x + 6 + 520 * m - 1, y + 95 + 158 * m - 1 }')"
  read -r -a got <<<"$got"
  read -r -a want <<<"$want"
  for i in 0 1 2 3; do
    [ "${got[i]}" -ge $((want[i] - 2)) ] && [ "${got[i]}" -le $((want[i] + 2)) ] ||
      { echo "the keys lie at ${got[*]}, not at ${want[*]} (magnification $m)"; return; }
  done
  read -r fx0 fy0 fx1 fy1 < <("$xprobe" bbox 180 200 210 "$mx" "$my" "$mw" "$mh") ||
    { echo "no footer in the $mw x $mh window"; return; }
  [ "$fy0" -gt "${got[3]}" ] && [ "$fx1" -lt $((mx + mw)) ] && [ "$fy1" -lt $((my + mh)) ] ||
    { echo "the footer's line ($fx0 $fy0 $fx1 $fy1) is not inside the window below the keys"; return; }
  [ "$("$xprobe" pixel $((mx + mw - 2)) $((my + mh - 2)))" = "255 255 255" ] ||
    echo "the window's bottom right corner is not white"
}

# The same, given `patience` seconds (a busy machine may draw late).
expect_fitted() {
  local problem
  for _ in $(steps 0.1); do
    problem="$(fit_problem "$@")"
    [ -z "$problem" ] && { echo "drawn to fit the $3 x $4 window"; return 0; }
    sleep 0.1
  done
  fail "$problem"
}

# "Capture" (at 502, 64, 65 x 25) writes the capture file with the counter $3: exactly the main
# window's frame as the X server has it. Sets capture_file and fx fy fw fh, the frame.
capture_frame() {
  local mx="$1" my="$2" file="" bw bh
  read -r fx fy fw fh < <("$xprobe" frame "Quorlane Ver1.15") || fail "no frame around the window"
  click $((mx + 534)) $((my + 76))
  file="$(capture_in "$work/bin" "ql*-$3.bmp")"
  [ -n "$file" ] || fail "no capture file ql*-$3.bmp"
  sleep 0.3
  read -r bw bh < <(od -An -t d4 -j 18 -N 8 "$file")
  [ "$bw $bh" = "$fw $fh" ] || fail "the capture is $bw x $bh, the window's frame $fw x $fh"
  # Its left border and its status box are the window's own.
  [ "$(bmp_pixel "$file" 0 $((fh / 2)))" = "$("$xprobe" pixel "$fx" $((fy + fh / 2)))" ] ||
    fail "the capture's left edge is not the frame's"
  [ "$(bmp_pixel "$file" $((mx - fx + 385)) $((my - fy + 21)))" = "30 255 100" ] ||
    fail "the capture's status box is $(bmp_pixel "$file" $((mx - fx + 385)) $((my - fy + 21)))"
  capture_file="$file"
}

run_i3() {
  local mx my mw mh lx ly lh
  choose 0
  # Beside xlogo: half the screen's width, whatever size the program asks for.
  read -r mx my mw mh < <(tiled_window 605)
  [ "$mw" -lt 1000 ] || fail "the main window is $mw wide beside xlogo, not half the screen"
  press_all "$us101_keys"
  green_at "$mx" "$my"
  expect_fitted "$mx" "$my" "$mw" "$mh"
  capture_frame "$mx" "$my" 001

  # xlogo floats over the middle of the screen: the program is tiled alone, across it.
  i3-msg '[class="XLogo"] floating enable, resize set 300 200, move position center' >/dev/null ||
    fail "i3 cannot float xlogo"
  read -r mx my mw mh < <(tiled_window 1500)
  expect_fitted "$mx" "$my" "$mw" "$mh"
  read -r lx ly _ lh < <("$xprobe" window xlogo) || fail "no xlogo"
  [ "$("$xprobe" pixel $((lx + 4)) $((ly + lh / 2)))" = "255 0 0" ] ||
    fail "xlogo is not over the program"
  capture_frame "$mx" "$my" 002
  [ "$(bmp_pixel "$capture_file" $((lx + 4 - fx)) $((ly + lh / 2 - fy)))" = "0 0 0" ] ||
    fail "the capture holds xlogo's pixels"
}
# Under a window manager that draws no close button, Alt+F4 is the way out: every key of 101,
# then Alt+F4 while the program holds the keyboard.
run_i3_alt_f4() {
  local mx my
  choose 0
  read -r mx my _ _ < <(tiled_window 605)
  [ "$("$xkeys" grabbed $((patience * 1000)))" = 1 ] || fail "the program does not hold the keyboard"
  [ -e "$lock" ] || fail "no lock file while running"
  press_all "$us101_keys"
  green_at "$mx" "$my"
  "$xkeys" "down 64; key 70 0; up 64"
  ended_cleanly "Alt+F4 under i3"
}
# === end of the tiling window manager =============================================================
# === A frame window larger than the frame ======================================================
# "Capture" under metacity: the capture is the client grown by the frame extents (left, right,
# top, bottom) that xwm reads, though the frame window is larger; its edges, corners and a point
# of its title bar are what the screen shows there, and not black.
run_capture_metacity() {
  local xwm mx my mw mh l r t b fw fh file="" bw bh x y want got
  xwm="$(dirname "$xprobe")/xwm"
  choose 0
  wait_window "Quorlane Ver1.15" 575 339 >/dev/null || fail "no main window"
  # Where the window rests: it is centred again once metacity has framed it.
  read -r mx my mw mh < <(steady_window "before the capture")
  [ "$mw $mh" = "575 339" ] || fail "the main window is $mw x $mh, not 575 x 339"
  read -r l r t b < <("$xwm" extents "Quorlane Ver1.15") || fail "metacity announces no frame"
  read -r _ _ fw fh < <("$xprobe" frame "Quorlane Ver1.15") || fail "no frame around the window"
  [ "$fw" -gt $((mw + l + r)) ] && [ "$fh" -gt $((mh + t + b)) ] ||
    fail "the frame window ($fw x $fh) holds nothing beyond the frame ($l $r $t $b): nothing to prove"
  click $((mx + 534)) $((my + 76))
  file="$(capture_in "$work/bin" 'ql*-001.bmp')"
  [ -n "$file" ] || fail "no capture file"
  sleep 0.3
  read -r bw bh < <(od -An -t d4 -j 18 -N 8 "$file")
  [ "$bw $bh" = "$((mw + l + r)) $((mh + t + b))" ] ||
    fail "the capture is $bw x $bh, the window with its frame ($l $r $t $b) $((mw + l + r)) x $((mh + t + b))"
  # The corners, the middle of each edge, and the title bar's ends.
  for x in 0 $((bw / 2)) $((bw - 1)); do
    for y in 0 $((t / 2)) $((bh / 2)) $((bh - 1)); do
      [ "$x" = $((bw / 2)) ] && [ "$y" != 0 ] && [ "$y" != $((bh - 1)) ] && continue
      want="$("$xprobe" pixel $((mx - l + x)) $((my - t + y)))" got="$(bmp_pixel "$file" "$x" "$y")"
      [ "$got" = "$want" ] && [ "$got" != "0 0 0" ] ||
        fail "the capture's pixel at $x, $y is $got, the screen's $want"
    done
  done
}
# === end of the frame window larger than the frame ================================================
# === Window managers that maximise, resize and move the window =================================
screen_w="${screen%%x*}" screen_h="${screen#*x}" screen_h="${screen_h%%x*}"

# The main window's "X Y W H" once it has kept them for half a second (for $2 tenths of a second
# where given); fails after `patience` seconds, saying when ($1).
steady_window() {
  local geo="" last="" same=0
  for _ in $(steps 0.1); do
    geo="$("$xprobe" window "Quorlane Ver1.15" 2>/dev/null)" || geo=""
    if [ -n "$geo" ] && [ "$geo" = "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge "${2:-5}" ] && { echo "$geo"; return 0; }
    else
      same=0
    fi
    last="$geo"
    sleep 0.1
  done
  fail "$1: the main window does not keep its place and size ('$geo' after $patience seconds)"
}

# Waits (`patience` seconds at most) until the main window is W x H ($1 $2) and keeps that for half
# a second; fails with what it is, saying when ($3). Prints "X Y W H".
window_becomes() {
  local geo=""
  for _ in $(steps 0.1); do
    geo="$("$xprobe" window "Quorlane Ver1.15" 2>/dev/null)" || geo=""
    [ "$(cut -d' ' -f3,4 <<<"$geo")" = "$1 $2" ] && break
    sleep 0.1
  done
  geo="$(steady_window "$3")"
  [ "$(cut -d' ' -f3,4 <<<"$geo")" = "$1 $2" ] ||
    fail "$3: the main window is $(cut -d' ' -f3,4 <<<"$geo" | tr ' ' x), not ${1}x$2"
  echo "$geo"
}

# The client "X Y W H" ($1) lies within the screen; $2 says when.
on_screen() {
  local x y w h
  read -r x y w h <<<"$1"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_w" ] &&
    [ $((y + h)) -le "$screen_h" ] ||
    fail "$2: the main window (${w}x$h at $x, $y) is not within the ${screen_w}x$screen_h screen"
}

# Whether the main window's _NET_WM_STATE holds every state named (in lower case, as xwm prints
# them); with "none" first, whether it holds none of them.
states_are() {
  local states want=all s
  [ "$1" = none ] && { want=none; shift; }
  states=" $("$xwm" state "Quorlane Ver1.15") "
  for s in "$@"; do
    if [[ "$states" == *" $s "* ]]; then
      [ "$want" = all ] || return 1
    else
      [ "$want" = none ] || return 1
    fi
  done
}

# The window manager gives the main window the states named (lower case), on a busy machine
# perhaps a while after the request (`patience` seconds at most), and for three seconds after it
# has them keeps them, and the main window keeps its size and its WM_NORMAL_HINTS: nothing undoes
# them. Prints the window's "X Y W H".
states_kept() {
  local watch sizes hints
  for _ in $(steps 0.1); do states_are "$@" && break; sleep 0.1; done
  states_are "$@" ||
    fail "$patience s after the request the window is not $* (state: $("$xwm" state "Quorlane Ver1.15");" \
      "window $("$xprobe" window "Quorlane Ver1.15"))"
  watch="$("$xwm" watch "Quorlane Ver1.15" 3000)" || fail "no main window to watch"
  read -r sizes hints _ _ <<<"$watch"
  states_are "$@" ||
    fail "3 s later the window is no longer $* (state: $("$xwm" state "Quorlane Ver1.15");" \
      "$sizes size changes, window $("$xprobe" window "Quorlane Ver1.15"))"
  [ "$sizes" = 0 ] && [ "$hints" = 0 ] ||
    fail "while $*, the window's size changed $sizes times and its WM_NORMAL_HINTS" \
      "$hints times in 3 s"
  "$xprobe" window "Quorlane Ver1.15" || fail "no main window"
}

# The full screen window ("X Y W H", $1) is the whole screen.
whole_screen() {
  local x y w h
  read -r x y w h <<<"$1"
  [ "$1" = "0 0 $screen_w $screen_h" ] ||
    fail "the window is full screen in its state, but ${w}x$h at $x, $y, not the" \
      "${screen_w}x$screen_h screen (its WM_NORMAL_HINTS maximum:" \
      "$("$xwm" hints "Quorlane Ver1.15"))"
}

# The main window rests for a second: neither its size nor its WM_NORMAL_HINTS change; $1 says
# when.
rests() {
  local watch
  watch="$("$xwm" watch "Quorlane Ver1.15" 1000)" || fail "$1: no main window to watch"
  [ "${watch% * *}" = "0 0" ] || fail "$1, the window does not rest: $watch" \
    "(size changes, WM_NORMAL_HINTS rewrites, W H in 1 s)"
}

# Once the window manager has been asked to take the states named (lower case) back: it takes them
# (`patience` seconds at most), the window is back at "W H" ($1) and keeps it, is drawn to fit,
# and rests for a second.
back_from() {
  local size="$1" geo
  shift
  for _ in $(steps 0.1); do states_are none "$@" && break; sleep 0.1; done
  states_are none "$@" || fail "the window is still $* (state: $("$xwm" state "Quorlane Ver1.15"))"
  geo="$(window_becomes $size "back from $*")"
  expect_fitted $geo
  rests "back from $*"
}

# Maximised by the window manager as by a title bar's maximise button (and, under metacity, made
# full screen): the window keeps the state and the manager's size, every key of 101 is drawn to
# fit inside it and counted; taken back, it has its size from before.
run_maximise() {
  local geo mx my mw mh before
  choose 0
  main_window
  geo="$(steady_window "before the maximise")"
  before="$(cut -d' ' -f3,4 <<<"$geo")"
  "$xwm" add "Quorlane Ver1.15" MAXIMIZED_VERT MAXIMIZED_HORZ || fail "cannot ask for a maximise"
  geo="$(states_kept maximized_vert maximized_horz)"
  read -r mx my mw mh <<<"$geo"
  echo "maximised: ${mw}x$mh at $mx, $my on the ${screen_w}x$screen_h screen"
  # The whole screen but the title bar.
  [ "$mw" -ge $((screen_w - 4)) ] && [ $((my + mh)) -ge $((screen_h - 4)) ] && [ "$my" -le 60 ] ||
    fail "the maximised window (${mw}x$mh at $mx, $my) does not fill the ${screen_w}x$screen_h" \
      "screen (its WM_NORMAL_HINTS maximum: $("$xwm" hints "Quorlane Ver1.15"))"
  press_all "$us101_keys"
  green_at "$mx" "$my"
  expect_fitted "$mx" "$my" "$mw" "$mh"
  "$xwm" remove "Quorlane Ver1.15" MAXIMIZED_VERT MAXIMIZED_HORZ || fail "cannot ask to restore"
  back_from "$before" maximized_vert maximized_horz
  [ "$scenario" = maximise-metacity ] || return 0
  "$xwm" add "Quorlane Ver1.15" FULLSCREEN || fail "cannot ask for full screen"
  geo="$(states_kept fullscreen)"
  whole_screen "$geo"
  expect_fitted $geo
  "$xwm" remove "Quorlane Ver1.15" FULLSCREEN || fail "cannot ask to leave full screen"
  back_from "$before" fullscreen
}

# Full screen under i3 (its own command, on the program's window): kept, with every key drawn to
# fit and counted; back to the tiled size afterwards.
run_fullscreen_i3() {
  local geo before
  choose 0
  geo="$(tiled_window 1500)"
  before="$(cut -d' ' -f3,4 <<<"$geo")"
  i3-msg '[title="^Quorlane Ver1\.15"] fullscreen enable' >/dev/null ||
    fail "i3 cannot make it full screen"
  geo="$(states_kept fullscreen)"
  whole_screen "$geo"
  press_all "$us101_keys"
  green_at 0 0
  expect_fitted $geo
  i3-msg '[title="^Quorlane Ver1\.15"] fullscreen disable' >/dev/null ||
    fail "i3 cannot end full screen"
  back_from "$before" fullscreen
}

# The status box (at 7, 8 whatever the window's size; times the desktop's scale $3, 1 by
# default) of the main window at ($1, $2) turns green.
green_at() {
  local colour scale="${3:-1}"
  for _ in $(steps 0.1); do
    colour="$("$xprobe" pixel $(($1 + scale * (7 + 378))) $(($2 + scale * (8 + 13))))"
    [ "$colour" = "30 255 100" ] && return 0
    sleep 0.1
  done
  fail "status box is '$colour' $patience s after the last key, expected 30 255 100"
}

# Whether the program runs under AddressSanitizer, which makes it slower and larger.
sanitized() { grep -q 'libasan\|libclang_rt\.asan' "/proc/$app_pid/maps" 2>/dev/null; }

# The program's CPU time so far, in clock ticks.
cpu_ticks() {
  local stat fields
  stat="$(cat "/proc/$app_pid/stat")" || fail "the program has gone"
  read -r -a fields <<<"${stat##*) }"
  echo $((fields[11] + fields[12]))
}

# Every key of 101 tapped, so that the keys are drawn as seen wherever the window goes.
all_seen() {
  choose 0
  main_window
  tap_all "$us101_brisk"
  expect_green
}

# Storms of sizes from outside under fluxbox, as fast corner drags from one size to another: after
# each the window rests within a second of the storm's last size (nothing changes its size or
# WM_NORMAL_HINTS for the two seconds after that, and the program takes less than 5 % of a core
# meanwhile, 15 % under AddressSanitizer), lies within the screen and is drawn to fit.
run_storm() {
  local storm watch sizes hints w h t0 t1 hz geo busiest=5
  hz="$(getconf CLK_TCK)"
  all_seen
  # At rest, the program under AddressSanitizer alone takes about 5 % of a core.
  sanitized && busiest=15
  for storm in "30 5 600 350 1400 700" "30 5 1400 700 700 900" "30 5 700 900 1500 400" \
    "100 5 1500 400 600 1100" "30 1 600 1100 1200 1200" "60 3 1200 1200 800 500"; do
    # The second counts from the storm's end as the window manager gives it: on a busy machine it
    # may apply the last size a second or more after it was asked for.
    "$xwm" storm-applied "Quorlane Ver1.15" $storm ||
      fail "cannot resize the window, or fluxbox did not apply the storm $storm within 30 s"
    sleep 1
    t0="$(cpu_ticks)"
    watch="$("$xwm" watch "Quorlane Ver1.15" 2000)" || fail "no main window to watch"
    t1="$(cpu_ticks)"
    read -r sizes hints w h <<<"$watch"
    [ "$sizes $hints" = "0 0" ] ||
      fail "the storm $storm (N MS W0 H0 W1 H1) did not settle within a second: in the 2 s after," \
        "$sizes size changes and $hints WM_NORMAL_HINTS rewrites, ${w}x$h at the end," \
        "$((t1 - t0)) clock ticks of CPU ($hz a second)"
    [ $(((t1 - t0) * 100)) -lt $((busiest * 2 * hz)) ] ||
      fail "after the storm $storm the program took $((t1 - t0)) clock ticks of CPU in 2 s" \
        "($hz a second; at most $busiest % of a core)"
    geo="$("$xprobe" window "Quorlane Ver1.15")" || fail "no main window"
    echo "storm $storm: rests at ${w}x$h, $((t1 - t0)) ticks in 2 s"
    on_screen "$geo" "after the storm $storm"
    expect_fitted $geo
  done
}

# Under openbox on a 1920 x 700 screen, the window made 1900 x 339 from outside: its limit keeps
# it within the screen, and it is drawn to fit the window it has, footer included.
run_cut() {
  local geo fx fy fw fh
  all_seen
  "$xwm" storm "Quorlane Ver1.15" 1 0 1900 339 1900 339 || fail "cannot resize the window"
  geo="$(steady_window "after the resize to 1900 x 339")"
  echo "after the resize to 1900 x 339: $geo"
  on_screen "$geo" "after the resize to 1900 x 339"
  read -r fx fy fw fh < <("$xprobe" frame "Quorlane Ver1.15") || fail "no frame around the window"
  on_screen "$fx $fy $fw $fh" "after the resize to 1900 x 339, its frame"
  expect_fitted $geo
  rests "after the resize to 1900 x 339"
}

# The desktop shrunk to 800 x 600 and grown back while the window manager does not answer
# (stopped for 0.3 s and for 3 s): once it answers again the window has its size from before,
# within the screen, drawn to fit.
run_shrink() {
  local geo before pause when
  all_seen
  add_small_mode
  "$xwm" storm "Quorlane Ver1.15" 1 0 1400 700 1400 700 || fail "cannot resize the window"
  geo="$(steady_window "after the resize to 1400 x 700")"
  before="$(cut -d' ' -f3,4 <<<"$geo")"
  [ "${before% *}" = 1400 ] || fail "the window did not take the width 1400: $geo"
  for pause in 0.3 3; do
    when="the desktop shrunk and grown back, the window manager stopped for $pause s"
    kill -STOP "$wm_pid"
    xrandr --output screen --mode 800x600 --fb 800x600 || fail "cannot shrink the desktop"
    sleep 0.3
    sleep "$pause"
    xrandr --output screen --mode "${screen_w}x$screen_h" --fb "${screen_w}x$screen_h" ||
      fail "cannot grow the desktop"
    sleep 0.3
    kill -CONT "$wm_pid"
    geo="$(window_becomes $before "$when")"
    echo "window manager stopped for $pause s: $geo"
    on_screen "$geo" "$when"
    expect_fitted $geo
  done
}

# Asks the window manager to take STATE back; the window is back at its size BW x BH and its
# place BX, BY from before.
restore_from() {
  local state="$1" bw="$2" bh="$3" bx="$4" by="$5" geo
  "$xwm" remove "Quorlane Ver1.15" "$state" || fail "cannot ask to take $state back"
  back_from "$bw $bh" "${state,,}"
  geo="$("$xprobe" window "Quorlane Ver1.15")" || fail "no main window"
  [ "${geo% * *}" = "$bx $by" ] ||
    fail "back from $state the window is at ${geo% * *}, not at $bx $by as before"
}

# Maximised by the window manager in one direction alone, vertically and then horizontally: the
# window keeps the state and the manager's size (as high, or as wide, as the screen, and as wide,
# or as high, as before), drawn to fit; taken back, it is at its size and its place from before.
run_maximise_vert_horz() {
  local geo bx by bw bh mx my mw mh fx fy fw fh state other span
  all_seen
  geo="$(steady_window "before the maximise")"
  read -r bx by bw bh <<<"$geo"
  for state in MAXIMIZED_VERT MAXIMIZED_HORZ; do
    other=MAXIMIZED_HORZ span=height
    [ "$state" = MAXIMIZED_VERT ] || other=MAXIMIZED_VERT span=width
    "$xwm" add "Quorlane Ver1.15" "$state" || fail "cannot ask for $state"
    geo="$(states_kept "${state,,}")"
    states_are none "${other,,}" ||
      fail "asked for $state alone, the window is $("$xwm" state "Quorlane Ver1.15")"
    read -r mx my mw mh <<<"$geo"
    read -r fx fy fw fh < <("$xprobe" frame "Quorlane Ver1.15") || fail "no frame around the window"
    echo "${state,,}: ${mw}x$mh at $mx, $my (frame ${fw}x$fh at $fx, $fy)"
    if [ "$state" = MAXIMIZED_VERT ]; then
      [ "$mw" = "$bw" ] && [ "$fy" -le 4 ] && [ $((fy + fh)) -ge $((screen_h - 4)) ]
    else
      [ "$mh" = "$bh" ] && [ "$fx" -le 4 ] && [ $((fx + fw)) -ge $((screen_w - 4)) ]
    fi || fail "$state: the window is ${mw}x$mh (frame ${fw}x$fh at $fx, $fy), not ${bw}x$bh" \
      "as before but for the ${screen_w}x$screen_h screen's $span"
    expect_fitted $geo
    restore_from "$state" "$bw" "$bh" "$bx" "$by"
  done
}

# The stand-in window manager that keeps the width or the height gives the window two sizes
# itself, at the screen's corner (20, 20): the window rests at what the manager leaves it, which
# keeps what it gave in the direction it keeps, within the screen, drawn to fit.
run_partial_wm() {
  local kept="${scenario#partial-wm-}" size geo w h when asked
  all_seen
  for size in "1900 500" "868 700" "1100 900"; do
    when="given ${size/ /x} by a window manager that keeps the $kept"
    asked="$(grep -c '^request' "$work/partial-wm.log" || true)"
    "$xwm" wm-place "Quorlane Ver1.15" 20 20 $size || fail "cannot ask the stand-in for ${size/ /x}"
    geo="$(steady_window "$when")"
    read -r _ _ w h <<<"$geo"
    echo "$when: rests at ${w}x$h after $(($(grep -c '^request' "$work/partial-wm.log") - asked))" \
      "requests to the window manager, the last ones:" \
      "$(grep '^request' "$work/partial-wm.log" | tail -n +$((asked + 1)) | tail -n 4 |
        cut -d' ' -f3- | tr '\n' ';')"
    if [ "$kept" = width ]; then [ "$w" = "${size% *}" ]; else [ "$h" = "${size#* }" ]; fi ||
      fail "$when, the window is ${w}x$h"
    on_screen "$geo" "$when"
    expect_fitted $geo
    rests "$when"
  done
}

# === Maximised in one direction across a change of the screen ==================================
# Xvfb's output switched to the mode "WxH" ($1), the root window made as large.
switch_screen() {
  xrandr --output screen --mode "$1" --fb "$1" || fail "cannot switch the screen to $1"
}

# Waits up to five seconds until the window manager has fitted the main window, maximised in the
# direction $1 (MAXIMIZED_VERT, MAXIMIZED_HORZ) alone, to a W x H ($2 $3) screen: its frame no
# higher (or no wider) than the screen; prints the window's "X Y W H". Its place in the other
# direction is the window manager's.
fitted_one_way() {
  local fx fy fw fh fitted=0
  for _ in $(seq 50); do
    read -r fx fy fw fh < <("$xprobe" frame "Quorlane Ver1.15") || fail "no frame around the window"
    if [ "$1" = MAXIMIZED_VERT ]; then
      [ "$fy" -ge 0 ] && [ $((fy + fh)) -le "$3" ] && fitted=1
    else
      [ "$fx" -ge 0 ] && [ $((fx + fw)) -le "$2" ] && fitted=1
    fi
    [ "$fitted" = 1 ] && break
    sleep 0.1
  done
  [ "$fitted" = 1 ] ||
    fail "$1 on a ${2}x$3 screen: the frame is ${fw}x$fh at $fx, $fy (state:" \
      "$("$xwm" state "Quorlane Ver1.15"))"
  "$xprobe" window "Quorlane Ver1.15" || fail "no main window"
}

# Maximised in one direction alone, the screen made 800 x 600 and 1920 x 1080 again: the state
# stays, the program asks nothing of the window meanwhile (no WM_NORMAL_HINTS rewritten), and
# once the state is taken away the window has its size and place from before the maximise.
run_maximise_one_way_screens() {
  local geo bx by bw bh mgeo state small sizes hints watcher
  add_small_mode
  all_seen
  geo="$(steady_window "before the maximise")"
  read -r bx by bw bh <<<"$geo"
  for state in MAXIMIZED_VERT MAXIMIZED_HORZ; do
    "$xwm" add "Quorlane Ver1.15" "$state" || fail "cannot ask for $state"
    mgeo="$(states_kept "${state,,}")"
    "$xwm" watch "Quorlane Ver1.15" 8000 >"$work/watch" &
    watcher=$!
    sleep 0.3  # the watch has begun
    switch_screen 800x600
    small="$(fitted_one_way "$state" 800 600)"
    states_are "${state,,}" ||
      fail "$state at 800 x 600: the window is $("$xwm" state "Quorlane Ver1.15") ($small)"
    switch_screen 1920x1080
    wait "$watcher" || fail "no main window to watch across the screen change"
    read -r sizes hints _ _ <"$work/watch"
    echo "${state,,}: ${mgeo// /,} at 1920 x 1080, ${small// /,} at 800 x 600;" \
      "$sizes size changes and $hints WM_NORMAL_HINTS rewrites across the change"
    [ "$hints" = 0 ] ||
      fail "$state: the window rewrote its WM_NORMAL_HINTS $hints times across the screen change"
    geo="$(states_kept "${state,,}")"
    [ "$geo" = "$mgeo" ] ||
      fail "$state: back at 1920 x 1080 the window is at $geo, not at $mgeo as before the change"
    expect_fitted $geo
    restore_from "$state" "$bw" "$bh" "$bx" "$by"
  done
}
# === end of the window managers that maximise, resize and move the window =====================

# === Sizes far beyond the screen ==============================================================
# The most the program may hold (kB): 100 MB; under AddressSanitizer, whose shadow memory and
# quarantine of freed blocks (256 MB) count in the resident size, 768 MB.
memory_limit() {
  if sanitized; then echo 786432; else echo 102400; fi
}

# The value (kB) of the line $1 (VmRSS, VmHWM) of /proc/PID/status of the process $2, or
# nothing. The file is read whole, at once: read in parts, it is written anew for each part and
# may have changed in between.
proc_status() {
  local status
  status="$(cat "/proc/$2/status" 2>/dev/null)" || return 0
  [[ "$status" =~ $1:[[:space:]]*([0-9]+) ]] && echo "${BASH_REMATCH[1]}"
  return 0
}

# Kills the program once its resident size passes 1.5 GB (in kB), before it takes the machine's
# memory (it grows by more than a gigabyte a second where it does), and notes that size in
# $work/memory-watchdog.
watchdog_limit=1572864
start_memory_watchdog() {
  local pid="$app_pid"
  (
    while [ -e "/proc/$pid" ]; do
      rss="$(proc_status VmRSS "$pid")"
      if [ "${rss:-0}" -gt "$watchdog_limit" ]; then
        echo "$rss" >"$work/memory-watchdog"
        kill -KILL "$pid"
        exit 0
      fi
      sleep 0.02
    done
  ) &
  other_pids="${other_pids:-} $!"
}

# The program runs, not killed by the watchdog, and holds less than memory_limit, also at its
# peak (VmRSS, VmHWM); $1 says when. Sets rss and hwm (kB).
memory_kept() {
  local limit rc=0
  rss="$(proc_status VmRSS "$app_pid")" hwm="$(proc_status VmHWM "$app_pid")"
  # A program that the watchdog has killed may not have ended yet, but has no memory left.
  [ -n "$rss" ] && [ -n "$hwm" ] || sleep 0.2
  [ ! -e "$work/memory-watchdog" ] ||
    fail "$1: the program's resident size passed $watchdog_limit kB" \
      "($(cat "$work/memory-watchdog") kB): killed"
  if [ -z "$rss" ] || [ -z "$hwm" ]; then
    running "$app_pid" && fail "$1: cannot read the program's memory (/proc/$app_pid/status)"
    wait "$app_pid" || rc=$?
    app_pid=""
    fail "$1: the program has ended (status $rc): $(tail -n 20 "$work/app.log")"
  fi
  limit="$(memory_limit)"
  [ "$rss" -lt "$limit" ] && [ "$hwm" -lt "$limit" ] ||
    fail "$1: the program holds $rss kB, $hwm kB at its peak: more than $limit kB"
}

# Sizes far beyond the screen from outside (and moves), on a bare X server: for 3 s after them
# the program's memory stays bounded; the window then rests within the screen, frame and all,
# and, where it rests at least at the design size, still draws a key press.
run_huge() {
  local when sizes seed geo gw gh
  choose 0
  main_window
  start_memory_watchdog
  case "$scenario" in
    huge-twice)
      when="after 32767 x 32767 and 30000 x 30000 from outside, 20 ms apart"
      sizes=(storm "Quorlane Ver1.15" 2 20 32767 32767 30000 30000)
      ;;
    huge-fullscreen)
      "$xwm" set-state "Quorlane Ver1.15" FULLSCREEN || fail "cannot write the window's state"
      sleep 0.5
      when="full screen, after 32767 x 32767 from outside"
      sizes=(storm "Quorlane Ver1.15" 1 0 32767 32767 32767 32767)
      ;;
    huge-place)
      when="after 32767 x 32767 and, 20 ms later, 1800 x 1000 at (1500, 900) from outside"
      sizes=(sizes "Quorlane Ver1.15" 20 32767x32767 1800x1000+1500+900)
      ;;
    huge-storm)
      seed="$RANDOM"
      when="after 200 random sizes up to 40000 x 40000 and moves, 2 ms apart (seed $seed)"
      sizes=(random "Quorlane Ver1.15" 200 2 40000 40000 "$seed")
      ;;
  esac
  "$xwm" "${sizes[@]}" || { memory_kept "$when"; fail "$when: xwm ${sizes[0]} failed"; }
  for _ in $(seq 30); do
    memory_kept "$when"
    sleep 0.1
  done
  geo="$(steady_window "$when")"
  on_screen "$geo" "$when"
  on_screen "$("$xprobe" frame "Quorlane Ver1.15")" "$when, its frame"
  rests "$when"
  # A, drawn as seen within 3 s. A storm may end with a size from outside smaller than the
  # keyboard, which the program may take as the size the window is to have: then nothing shows.
  read -r _ _ gw gh <<<"$geo"
  if [ "$gw" -ge 575 ] && [ "$gh" -ge 339 ]; then
    "$xkeys" key 38 40
    seen_drawn 100 "$when, the A key is not drawn as seen in the window, which rests at $geo"
  fi
  memory_kept "$when"
  echo "$when: rests at $geo; holds $rss kB, $hwm kB at its peak"
}
# === end of the sizes far beyond the screen ===================================================

# === Every window of the program bounded ========================================================
# The program's window named $1 of its own size "W H" ($2) on the bare server, told the sizes
# "W H ..." that follow from outside one after the other, 20 ms apart: for 3 s after them the
# program's memory stays bounded, and the window then rests at its own size within the screen.
# Prints the window's "X Y W H".
told_huge_sizes() {
  local name="$1" size="$2" when geo w h
  shift 2
  when="the window \"$name\" told $(printf '%sx%s ' "$@")from outside"
  while [ "$#" -ge 2 ]; do
    "$xwm" storm "$name" 1 0 "$1" "$2" "$1" "$2" || { memory_kept "$when"; fail "$when: xwm failed"; }
    shift 2
    sleep 0.02
  done
  for _ in $(seq 30); do
    memory_kept "$when"
    sleep 0.1
  done
  for _ in $(seq 100); do
    geo="$("$xprobe" window "$name" 2>/dev/null)" && [ "$(cut -d' ' -f3,4 <<<"$geo")" = "$size" ] &&
      break
    sleep 0.1
  done
  read -r _ _ w h <<<"$geo"
  [ "$w $h" = "$size" ] || fail "$when: the window is ${w}x$h, not ${size/ /x}"
  on_screen "$geo" "$when" >&2
  memory_kept "$when"
  echo "$when: rests at $geo; holds $rss kB, $hwm kB at its peak" >&2
  echo "$geo"
}

run_huge_window() {
  local geo
  start_memory_watchdog
  if [ "$scenario" = huge-dialog ]; then
    geo="$(told_huge_sizes "Quorlane Ver1.15" "605 275" 65535 65535 1 1 65535 65535)"
    read -r dx dy _ _ <<<"$geo"
    choose 0
    main_window
    memory_kept "after the choice"
    return 0
  fi
  choose 0
  wait_window "Select Error" >/dev/null || fail "the US question was not asked"
  read -r _ _ qw qh < <("$xprobe" window "Select Error") || fail "no question"
  told_huge_sizes "Select Error" "$qw $qh" 65535 65535 >/dev/null
  "$xkeys" key 9 40  # Escape answers No
  for _ in $(seq 50); do gone "Select Error" && break; sleep 0.1; done
  gone "Select Error" || fail "the question is still open after Escape"
  "$xprobe" window "Quorlane Ver1.15" 605 275 >/dev/null || fail "the dialog closed after No"
  memory_kept "after the question"
}
# === end of every window of the program bounded ================================================

# === The program's window destroyed by another client ===========================================
# The window W x H ($2 $3) destroyed by xwm's command $1: the program ends (`patience` seconds at
# most) with status 0, says nothing and leaves no lock file, and a start after it shows the
# selection dialog.
ends_when_destroyed() {
  local when="the ${2}x$3 window destroyed ($1)" destroyed
  destroyed="${EPOCHREALTIME/./}"
  "$xwm" "$1" "Quorlane Ver1.15" "$2" "$3" || fail "cannot destroy the ${2}x$3 window ($1)"
  ended_cleanly "$when"
  echo "$when: the program ended $(((${EPOCHREALTIME/./} - destroyed) / 1000)) ms later"
  [ ! -s "$work/app.log" ] || fail "$when: the program said: $(cat "$work/app.log")"
  start_app
  wait_window "Quorlane Ver1.15" 605 275 >/dev/null ||
    fail "$when: a start after it shows no selection dialog"
}

run_destroy() {
  local how
  for how in destroy destroy-frame; do
    if [ "$scenario" = destroy-main ]; then
      dialog
      choose 0
      main_window
      ends_when_destroyed "$how" 575 339
    else
      ends_when_destroyed "$how" 605 275
    fi
  done
}
# === end of the program's window destroyed by another client ======================================

# === The program's window destroyed before it is mapped, and the dialog's question destroyed =====
run_destroy_unmapped() {
  local when="the main window destroyed before it was mapped" destroyed
  "$xwm" destroy-created "Quorlane Ver1.15" 575 339 >"$work/destroy-created.log" 2>&1 &
  local watcher=$!
  for _ in $(seq 100); do grep -qx ready "$work/destroy-created.log" && break; sleep 0.05; done
  grep -qx ready "$work/destroy-created.log" || fail "xwm destroy-created is not ready"
  choose 0
  wait "$watcher" || fail "$when: $(cat "$work/destroy-created.log")"
  destroyed="${EPOCHREALTIME/./}"
  ended_cleanly "$when"
  echo "$when ($(tail -n1 "$work/destroy-created.log")): the program ended" \
    "$(((${EPOCHREALTIME/./} - destroyed) / 1000)) ms later"
  [ ! -s "$work/app.log" ] || fail "$when: the program said: $(cat "$work/app.log")"
  start_app
  wait_window "Quorlane Ver1.15" 605 275 >/dev/null ||
    fail "$when: a start after it shows no selection dialog"
}

# Pixels of the dialog's highlight colour on the "109 (JP)" option.
jp109_highlight() { "$xprobe" count 163 255 117 $((dx + 8)) $((dy + 160)) 80 32; }

run_destroy_question() {
  local how when highlighted
  choose 4  # "109 (JP)" under a US layout: the Japanese question
  for how in destroy destroy-frame; do
    when="the question destroyed ($how)"
    wait_window "Select Error" >/dev/null || fail "$when: the question was not asked"
    highlighted="$(jp109_highlight)"
    [ "$highlighted" -gt 100 ] || fail "$when: \"109 (JP)\" is not highlighted ($highlighted)"
    "$xwm" "$how" "Select Error" || fail "cannot destroy the question ($how)"
    for _ in $(seq 100); do gone "Select Error" && break; sleep 0.05; done
    gone "Select Error" || fail "$when: the question is still there"
    kill -0 "$app_pid" 2>/dev/null || fail "$when: the program ended"
    "$xprobe" window "Quorlane Ver1.15" 605 275 >/dev/null || fail "$when: the dialog closed"
    gone "Quorlane Ver1.15" 575 339 || fail "$when: the main window started"
    [ "$(jp109_highlight)" = "$highlighted" ] ||
      fail "$when: \"109 (JP)\" is no longer highlighted ($(jp109_highlight))"
    # The dialog answers as after "No": OK asks again.
    read -r bx by < <(ok_centre)
    click "$bx" "$by"
    wait_window "Select Error" >/dev/null || fail "$when: the dialog does not answer"
    echo "$when: the dialog stays and asks again"
  done
  "$xkeys" key 9 40  # Escape answers No
  for _ in $(seq 100); do gone "Select Error" && break; sleep 0.05; done
  gone "Select Error" || fail "the question is still open after No"
  "$xwm" close "Quorlane Ver1.15" || fail "cannot close the dialog"
  ended_cleanly "the dialog closed after its question was destroyed"
  [ ! -s "$work/app.log" ] || fail "the program said: $(cat "$work/app.log")"
}
# === end of the window destroyed before it is mapped and the question destroyed ===================
# === Stand-ins that answer late or with another size ===========================================
# Starts the stand-in window manager xwm "$@" (late-wm MS, less-wm, step-wm N), which logs to
# $work/answer-wm.log (answer_log) what it is asked and what it grants; sets wm_pid.
answer_runs=0
start_answering_wm() {
  answer_runs=$((answer_runs + 1))
  answer_log="$work/answer-wm-$answer_runs.log"
  "$xwm" "$@" >"$answer_log" 2>"$work/answer-wm.err" &
  wm_pid=$!
  for _ in $(steps); do grep -qx ready "$answer_log" && break; sleep 0.05; done
  grep -qx ready "$answer_log" || fail "no stand-in window manager ($*): $(cat "$work/answer-wm.err")"
}

answer_requests() { grep -c '^request' "$answer_log" || true; }

# Waits until the stand-in has answered every request and nothing has come for 3 s after its last
# answer (60 s at most, then fails saying when, $1): a claim measured from the moment the window
# manager acts, which a busy machine may put late.
answer_quiet() {
  local lines last="" changed asked granted
  changed="${EPOCHREALTIME/./}"
  for _ in $(seq 600); do
    lines="$(wc -l <"$answer_log")"
    if [ "$lines" != "$last" ]; then
      last="$lines" changed="${EPOCHREALTIME/./}"
    else
      asked="$(answer_requests)" granted="$(grep -c '^grant' "$answer_log" || true)"
      [ "$asked" = "$granted" ] && [ $((${EPOCHREALTIME/./} - changed)) -ge 3000000 ] && return 0
    fi
    sleep 0.1
  done
  fail "$1: the program is not quiet: $(answer_requests) requests in all, the last ones:" \
    "$(grep '^request' "$answer_log" | tail -n 4 | cut -d' ' -f3- | tr '\n' ';')"
}

# One run of "101 (US)" under the stand-in running: every key seen, quiet, then 868 x 700 at
# (20, 20) from the window manager: quiet again, resting (no size change, no WM_NORMAL_HINTS
# rewrite, the CPU back at rest for 2 s), within the screen and drawn to fit. Sets answer_count,
# the requests asked for the size, and answer_geo, where the window rests.
answer_run() {
  local when="$1" asked t0 t1 hz watch sizes hints w h busiest=5 started settled
  hz="$(getconf CLK_TCK)"
  all_seen
  sanitized && busiest=15
  answer_quiet "$when, before the size"
  asked="$(answer_requests)" started="${EPOCHREALTIME/./}"
  "$xwm" wm-place "Quorlane Ver1.15" 20 20 868 700 || fail "$when: cannot ask the stand-in for 868x700"
  answer_quiet "$when, after 868x700"
  settled=$(((${EPOCHREALTIME/./} - started) / 1000 - 3000))
  t0="$(cpu_ticks)"
  watch="$("$xwm" watch "Quorlane Ver1.15" 2000)" || fail "$when: no main window to watch"
  t1="$(cpu_ticks)"
  answer_count=$(($(answer_requests) - asked))
  read -r sizes hints w h <<<"$watch"
  echo "$when: $answer_count requests for 868x700, the window manager's last answer $settled ms" \
    "after it, rests at ${w}x$h, $((t1 - t0)) clock ticks of CPU in 2 s; the last requests:" \
    "$(grep '^request' "$answer_log" | tail -n +$((asked + 1)) | tail -n 4 | cut -d' ' -f3- | tr '\n' ';')"
  [ "$sizes $hints" = "0 0" ] ||
    fail "$when: after the quiet, $sizes size changes and $hints WM_NORMAL_HINTS rewrites in 2 s"
  [ $(((t1 - t0) * 100)) -lt $((busiest * 2 * hz)) ] ||
    fail "$when: once quiet the program took $((t1 - t0)) clock ticks of CPU in 2 s" \
      "($hz a second; at most $busiest % of a core)"
  answer_geo="$("$xprobe" window "Quorlane Ver1.15")" || fail "$when: no main window"
  on_screen "$answer_geo" "$when"
  expect_fitted $answer_geo
}

run_answering_wm() {
  local baseline when
  # First under the stand-in that grants at once, whose count of requests is the measure.
  start_answering_wm late-wm 0
  start_app
  dialog
  answer_run "granted at once"
  baseline="$answer_count"
  # A new start under the stand-in that answers otherwise.
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  kill "$wm_pid"
  wait "$wm_pid" 2>/dev/null || true
  case "$scenario" in
    wm-late) when="answered 2.1 s late"; start_answering_wm late-wm 2100 ;;
    wm-less) when="answered one pixel less"; start_answering_wm less-wm ;;
    wm-step) when="answered in increments of 2"; start_answering_wm step-wm 2 ;;
  esac
  start_app
  dialog
  answer_run "$when"
  [ "$answer_count" -le $((baseline + 4)) ] ||
    fail "$when, the program asked $answer_count requests for 868x700, more than 4 beyond the" \
      "$baseline it asks of a window manager that grants them at once"
}
# === end of the stand-ins that answer late or with another size ================================

case "$scenario" in
  us101-all|us101-missing|jp109-all|us101-desktop|jp109-desktop)
    case "$scenario" in
      jp109-*) choose 4; keys="$jp109_keys" ;;
      *) choose 0; keys="$us101_keys" ;;
    esac
    main_window
    [ "$scenario" = us101-missing ] && keys="$(echo "$keys" | tr ' \n' '\n\n' | grep -vx 52 | tr '\n' ' ')"
    press_all "$keys"
    if [ "$scenario" != us101-missing ]; then
      expect_green
    else
      sleep 0.5
      colour="$(status_colour)"
      [ "$colour" = "255 255 255" ] || fail "status box is '$colour', expected white"
    fi
    ;;
  us101-brisk|us101-brisk-missing|jp109-brisk)
    if [ "$scenario" = jp109-brisk ]; then choose 4; keys="$jp109_brisk"; else choose 0; keys="$us101_brisk"; fi
    main_window
    [ "$scenario" = us101-brisk-missing ] && keys="$(echo "$keys" | tr ' \n' '\n\n' | grep -vx 52 | tr '\n' ' ')"
    [ "$(echo $keys | wc -w)" -ge 100 ] || fail "the key list is short: $keys"
    tap_all "$keys"
    if [ "$scenario" != us101-brisk-missing ]; then
      expect_green
    else
      sleep 0.5
      colour="$(status_colour)"
      [ "$colour" = "255 255 255" ] || fail "status box is '$colour', expected white"
    fi
    # The program's own Windows-key press is no operator's press: it starts no further action.
    presses="$("$xkeys" watch 133 1500)"
    [ "$presses" = 0 ] || fail "the program went on pressing the left Windows key ($presses times)"
    ;;
  us101-alt-f4)
    choose 0
    main_window
    [ "$("$xkeys" grabbed $((patience * 1000)))" = 1 ] || fail "the program does not hold the keyboard"
    [ -e "$XDG_RUNTIME_DIR/quorlane.lock" ] || fail "no lock file while running"
    press_all "$us101_keys"
    expect_green
    "$xkeys" "down 64; key 70 0; up 64"
    ended_cleanly "Alt+F4"
    ;;
  screen-lock)
    choose 0
    main_window
    [ "$("$xkeys" grabbed $((patience * 1000)))" = 1 ] || fail "the program does not hold the keyboard"
    "$xkeys" key 38 40   # A: the last input for a while
    paused="$(date +%s%N)"
    since() { echo $(( ($(date +%s%N) - paused) / 1000000 )); }
    # Still held just before 30 s (a look that comes later than that proves nothing).
    sleep 29
    held="$("$xkeys" grabbed 0)" ms="$(since)"
    [ "$held" = 1 ] || [ "$ms" -ge 30000 ] || fail "the keyboard was let go after $ms ms without input"
    [ "$("$xkeys" free $((patience * 1000)))" = 1 ] || fail "another client cannot take the keyboard after $(since) ms without input"
    echo "another client took the keyboard $(since) ms after the last input"
    seen="$(window_pixels 120 200 255)"
    "$xkeys" key 39 40   # S
    [ "$("$xkeys" grabbed $((patience * 1000)))" = 1 ] || fail "the keyboard is not held again after a key press"
    seen_drawn "$seen" "the key pressed after the pause is not drawn as seen"
    ;;
  capture-folder)
    choose 0
    main_window
    # "Capture" (at 502, 64, 65 x 25).
    read -r mx my _ _ < <("$xprobe" window "Quorlane Ver1.15" 575 339) || fail "no main window"
    click $((mx + 534)) $((my + 76))
    bmp="$(capture_in "$bindir" 'ql*.bmp')"
    [ -n "$bmp" ] || fail "no capture file in the program's folder: $(cat "$work/app.log")"
    [[ "$(basename "$bmp")" =~ ^ql[0-9]{8}-001\.bmp$ ]] || fail "capture file named $(basename "$bmp")"
    # Whole: a bitmap of the size its header gives.
    [ "$(head -c 2 "$bmp")" = BM ] || fail "the capture file is no bitmap"
    size="$(od -An -t u4 -j 2 -N 4 "$bmp" | tr -d ' ')"
    [ "$size" = "$(stat -c %s "$bmp")" ] || fail "the capture file has $(stat -c %s "$bmp") of $size bytes"
    [ ! -e "$bindir/.ql-capture-0ldRun42.tmp" ] || fail "the killed capture's temporary is still there"
    [ "$(cat "$bindir/.ql-capture-keep.tmp")" = "not ours" ] || fail "a file that is no temporary was touched"
    [ "$(ls -A "$bindir" | wc -l)" = 3 ] || fail "the program's folder holds: $(ls -A "$bindir" | tr '\n' ' ')"
    [ -z "$(ls -A "$work/cwd")" ] || fail "files in the current folder: $(ls -A "$work/cwd" | tr '\n' ' ')"
    ! grep -q capture "$work/app.log" || fail "the program said: $(cat "$work/app.log")"
    ;;
  us101-numlock-off)
    [ "$("$xkeys" numlock)" = 0 ] || "$xkeys" key 77 40
    [ "$("$xkeys" numlock)" = 0 ] || fail "cannot turn Num Lock off"
    choose 0
    main_window
    numlock_is 1
    lit="$(window_pixels 255 220 10)" seen="$(window_pixels 120 200 255)"
    [ "$lit" = 0 ] && [ "$seen" = 0 ] || fail "keys are lit ($lit highlight, $seen seen pixels)"
    ;;
  us101-numlock-early)
    [ "$("$xkeys" numlock)" = 0 ] || "$xkeys" key 77 40
    [ "$("$xkeys" numlock)" = 0 ] || fail "cannot turn Num Lock off"
    choose 0
    wait_window "Quorlane Ver1.15" 575 339 >/dev/null || fail "main window did not appear"
    # At once (held for 0.6 s) once the inspection has begun (the program holds the keyboard),
    # less than half a second after the program turned Num Lock on: the operator's press turns
    # it off and is counted; once it is released the program turns Num Lock back on.
    [ "$("$xkeys" grabbed $((patience * 1000)))" = 1 ] || fail "the program does not hold the keyboard"
    "$xkeys" key 77 600
    numlock_is 1
    seen_drawn 100 "the Num Lock key is not drawn as seen"
    ;;
  us101-return)
    # Tab from "OK" to the highlighted "109 (JP)", Up four times to "101 (US)" at the top of its
    # column, Space, Shift+Tab from the first option back to "OK", Return.
    "$xkeys" "key 23 40; sleep 100; key 111 40; sleep 50; key 111 40; sleep 50; key 111 40; sleep 50; key 111 40; sleep 100; key 65 40; sleep 100; down 50; key 23 40; up 50; sleep 100; key 36 40"
    main_window
    nothing_lit "after the dialog was confirmed with Return"
    press_all "$us101_keys"
    expect_green
    ;;
  jp106-escape)
    # Escape: the dialog has no cancel button, and stays open.
    "$xkeys" key 9 40
    sleep 0.3
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended on Escape in the dialog"
    "$xprobe" window "Quorlane Ver1.15" 605 275 >/dev/null || fail "the dialog closed on Escape"
    # Tab from "OK" to the highlighted "109 (JP)", Up to "106 (JP)" above it, which is
    # highlighted in its place; Return confirms it (the Japanese driver asks nothing).
    "$xkeys" "key 23 40; sleep 100; key 111 40"
    for _ in $(steps 0.1); do
      [ "$("$xprobe" pixel $((dx + 7 + 6)) $((dy + 128 + 16)))" = "163 255 117" ] && break
      sleep 0.1
    done
    [ "$("$xprobe" pixel $((dx + 7 + 6)) $((dy + 128 + 16)))" = "163 255 117" ] ||
      fail "\"106 (JP)\" is not highlighted after Tab and Up"
    [ "$("$xprobe" pixel $((dx + 8 + 6)) $((dy + 160 + 16)))" != "163 255 117" ] ||
      fail "\"109 (JP)\" is still highlighted after Tab and Up"
    "$xkeys" key 36 40
    main_window
    nothing_lit "after the dialog was confirmed with Return"
    # The 109 keys without the Windows and Applications keys.
    press_all "$(echo "$jp109_keys" | tr ' \n' '\n\n' | grep -vxE '133|134|135' | tr '\n' ' ')"
    expect_green
    ;;
  jp101-return-yes)
    choose 0
    wait_window "Select Error" >/dev/null || fail "the US question was not asked"
    "$xkeys" key 36 40   # Return answers Yes
    main_window
    nothing_lit "after the question was answered with Return"
    # The US layout read as JIS keys: Caps Lock with Shift gives Caps Lock, the yen key gives
    # the backslash code.
    press_all "$(echo "$us101_keys" | tr ' \n' '\n\n' | sed 's/^66$/S66/' | tr '\n' ' ') 132"
    expect_green
    ;;
  us101-huge)
    choose 0
    main_window
    "$xprobe" resize "Quorlane Ver1.15" 575 339 32767 32767 || fail "cannot resize the main window"
    # Once the program has answered the size (a busy machine may take a while), the window keeps
    # its place and size for a second.
    for _ in $(steps 0.1); do
      read -r _ _ mw _ < <("$xprobe" window "Quorlane Ver1.15") || fail "no main window after the resize"
      [ "$mw" -lt 32767 ] && break
      sleep 0.1
    done
    geo="$(steady_window "after the resize to 32767 x 32767" 10)"
    read -r mx my mw mh <<<"$geo"
    [ "$mx" -ge 0 ] && [ "$my" -ge 0 ] && [ $((mx + mw)) -le 1280 ] && [ $((my + mh)) -le 1024 ] ||
      fail "the window ($mw x $mh at $mx, $my) is not within the 1280 x 1024 desktop"
    [ "$mw" -gt 575 ] || fail "the window did not grow at all: $mw x $mh"
    # The largest resident size the program ever had: a few tens of megabytes, not gigabytes.
    peak_kb="$(proc_status VmHWM "$app_pid")"
    echo "settled at $mw x $mh at $mx, $my; peak resident size $peak_kb kB"
    [ "$peak_kb" -lt 300000 ] || fail "the program's memory grew to $peak_kb kB"
    "$xkeys" key 38 40   # A: the program still scans and draws
    seen_drawn 100 "the A key is not drawn as seen after the resize"
    ;;
  us101-resize)
    choose 0
    main_window
    "$xprobe" resize "Quorlane Ver1.15" 575 339 868 339 || fail "cannot resize the main window"
    # Once the program has answered the size (a busy machine may take a while), the window keeps
    # its place and size for a second.
    for _ in $(steps 0.1); do
      read -r _ _ _ mh < <("$xprobe" window "Quorlane Ver1.15") || fail "no main window after the resize"
      [ "$mh" -gt 339 ] && break
      sleep 0.1
    done
    geo="$(steady_window "after the resize to 868 x 339" 10)"
    read -r mx my mw mh <<<"$geo"
    [ "$mw" -eq 868 ] && [ "$mh" -gt 339 ] || fail "unexpected settled size ${mw}x${mh}"
    "$xkeys" key 38 40   # A
    # The A key's centre, (20 + 40 + 10, 20 + 74 + 10) layout units at magnification 1.5,
    # in the picture at (6, 95).
    for _ in $(steps 0.1); do
      colour="$("$xprobe" pixel $((mx + 6 + 105)) $((my + 95 + 156)))"
      [ "$colour" = "120 200 255" ] && break
      sleep 0.1
    done
    [ "$colour" = "120 200 255" ] || fail "the A key at 1.5x is '$colour', expected 120 200 255"
    ;;
  qpa-missing)
    expected='quorlane: the Qt platform "no-such-platform" is not installed; running on X11'
    [ "$(cat "$work/app.log")" = "$expected" ] || fail "it said: '$(cat "$work/app.log")'"
    choose 0
    main_window
    "$xkeys" key 38 40   # A, seen on X11
    seen_drawn 100 "the A key is not drawn as seen"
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
      # Running without the lock is said in one line; a lock taken over is not worth a word.
      said="$(cat "$work/app.log")"
      if [ "$kind" = directory ]; then
        [ "$said" = "quorlane: no single-instance lock ($lock is a directory): a second start will not be stopped" ] ||
          fail "with a directory at the lock path it said: '$said'"
      else
        [ -z "$said" ] || fail "with a lock file ($kind) it said: '$said'"
      fi
      kill "$app_pid"
      wait "$app_pid" 2>/dev/null || true
      app_pid=""
    done
    rm -rf "$lock"
    # A settings file too large to be read whole, in a home of the run's own: the running
    # instance reads it and says so, a second start leaves before reading any settings.
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
    settings="$XDG_CONFIG_HOME/quorlane/quorlane.conf"
    mkdir -p "$(dirname "$settings")"
    { echo 'MakerUrl=https://maker.example.com/'; head -c 70000 /dev/zero | tr '\0' '#'; echo; } >"$settings"
    start_app
    wait_window "Quorlane Ver1.15" 605 275 >/dev/null || fail "no start without a lock file"
    grep -q "^quorlane: the settings file $settings is larger than 64 KiB" "$work/app.log" ||
      fail "the running instance did not read the large settings file: '$(cat "$work/app.log")'"
    # A second start leaves at once, with status 0 and without a word: also one that would
    # otherwise say that its Qt platform is not installed.
    for qpa in "${QT_QPA_PLATFORM:-}" no-such-platform; do
      QT_QPA_PLATFORM="$qpa" "$quorlane" >"$work/second.log" 2>&1 &
      second=$!
      for _ in $(steps); do kill -0 "$second" 2>/dev/null || break; sleep 0.05; done
      kill -0 "$second" 2>/dev/null && { kill "$second"; fail "a second instance keeps running"; }
      rc=0
      wait "$second" || rc=$?
      [ "$rc" = 0 ] || fail "the second instance (QT_QPA_PLATFORM '$qpa') ended with status $rc"
      [ ! -s "$work/second.log" ] ||
        fail "the second instance (QT_QPA_PLATFORM '$qpa') said: $(cat "$work/second.log")"
    done
    kill -0 "$app_pid" 2>/dev/null || fail "the first instance ended"
    kill "$app_pid"
    ended_cleanly "the first instance"
    # Whatever a lock file says, a flock on it held by a live process makes a start leave at
    # once, and the file is left as it was.
    printf 'not a lock\n' >"$lock"
    exec 9<"$lock"
    flock -n 9 || fail "cannot lock $lock"
    before="$(stat -c '%i %s %Z' "$lock")"
    rc=0
    timeout "$patience" "$quorlane" >"$work/second.log" 2>&1 9<&- || rc=$?
    [ "$rc" = 0 ] || fail "a start on a lock file held by another process ended with status $rc"
    [ ! -s "$work/second.log" ] || fail "a start on a held lock file said: $(cat "$work/second.log")"
    [ "$(stat -c '%i %s %Z' "$lock")" = "$before" ] && [ "$(cat "$lock")" = "not a lock" ] ||
      fail "a lock file held by another process was changed"
    exec 9<&-
    rm "$settings"
    # A runtime folder that has become read-only while a run held its lock there: the owner is
    # dead, the lock can be neither taken over nor removed. The program says so in one line and
    # runs. The folder is mounted read-only in a mount namespace of the program's own.
    unshare --user --map-root-user --mount true 2>"$work/unshare.err" ||
      fail "cannot make a read-only folder here: $(cat "$work/unshare.err")"
    sh -c 'exit 0' &
    dead=$!
    wait "$dead" || true
    printf '%s\nquorlane\n%s\n' "$dead" "$(uname -n)" >"$lock"
    before="$(stat -c '%i %s %Z' "$lock")"
    unshare --user --map-root-user --mount \
      sh -c 'mount --bind -o ro "$1" "$1" && exec "$2"' sh "$XDG_RUNTIME_DIR" "$quorlane" \
      >"$work/app.log" 2>&1 &
    app_pid=$!
    dialog
    said="$(cat "$work/app.log")"
    [ "$said" = "quorlane: no single-instance lock ($lock is stale and cannot be replaced (Read-only file system)): a second start will not be stopped" ] ||
      fail "in a read-only runtime folder with a stale lock it said: '$said'"
    kill -TERM "$app_pid"
    for _ in $(steps); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$app_pid" 2>/dev/null && fail "in a read-only runtime folder SIGTERM did not end it"
    rc=0
    wait "$app_pid" || rc=$?
    app_pid=""
    [ "$rc" = 0 ] || fail "in a read-only runtime folder the program ended with status $rc"
    [ "$(stat -c '%i %s %Z' "$lock")" = "$before" ] || fail "the stale lock in a read-only folder was changed"
    ;;
  signals)
    # A background job of this shell: SIGINT ignored, and it stays ignored.
    start_app
    dialog
    choose 0
    main_window
    [ -e "$lock" ] || fail "no lock file while running"
    kill -INT "$app_pid"
    sleep 0.5
    kill -0 "$app_pid" 2>/dev/null || fail "an ignored SIGINT ended the program"
    "$xkeys" key 38 40   # A: still scanning
    seen_drawn 100 "the A key is not drawn as seen after SIGINT"
    kill -TERM "$app_pid"
    ended_cleanly "SIGTERM during the inspection"
    start_app
    dialog
    choose 0
    main_window
    kill -HUP "$app_pid"
    ended_cleanly "SIGHUP during the inspection"
    # Started with SIGINT as a terminal gives it.
    ( trap - INT; exec "$quorlane" >"$work/app.log" 2>&1 ) &
    app_pid=$!
    dialog
    kill -INT "$app_pid"
    ended_cleanly "SIGINT in the dialog"
    start_app
    dialog
    choose 0
    wait_window "" 191 63 >/dev/null || fail "no title window"  # no caption
    kill -TERM "$app_pid"
    ended_cleanly "SIGTERM in the title steps"
    # Storms, started as from a terminal (SIGINT not ignored): one signal every 5 ms until the
    # program has gone, the three in turn (or only $2), from the moment in $1. Signals that come
    # while the program ends must not end it by themselves (status 143, 129 or 130).
    storm() {
      local kinds=(${2:-TERM HUP INT}) n=0
      ( trap - INT; exec "$quorlane" >"$work/app.log" 2>&1 ) &
      app_pid=$!
      dialog
      [ "$1" = inspection ] && { choose 0; main_window; }
      while kill -"${kinds[n % ${#kinds[@]}]}" "$app_pid" 2>/dev/null && [ "$n" -lt 1000 ]; do
        n=$((n + 1))
        sleep 0.005
      done
      ended_cleanly "a storm of ${kinds[*]} in the $1 after $n signals"
    }
    storm inspection
    for kind in TERM HUP INT; do storm dialog "$kind"; done
    ;;
  streams)
    # A footer address that is refused: its click writes one line on standard error.
    export XDG_CONFIG_HOME="$work/config"
    mkdir -p "$XDG_CONFIG_HOME/quorlane"
    echo 'MakerUrl=file:///etc/passwd' >"$XDG_CONFIG_HOME/quorlane/quorlane.conf"
    # The footer clicked (its address at 8 + 217, 320 + 4 in the main window), then the program
    # still sees keys, and SIGTERM ends it.
    refused_click() {
      dialog
      choose 0
      main_window
      read -r mx my _ _ < <("$xprobe" window "Quorlane Ver1.15" 575 339) || fail "no main window"
      click $((mx + 8 + 217 + 60)) $((my + 320 + 4 + 7))
      sleep 0.3
      kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid" || fail "$1: the click ended it ($?)"; }
      "$xkeys" key 38 40   # A
      seen_drawn 100 "$1: the A key is not seen after the click"
      kill -TERM "$app_pid"
      ended_cleanly "$1: SIGTERM after the click"
    }
    # Only standard error closed (as some launchers start programs): its number would be the X
    # connection's. All three closed.
    "$quorlane" >/dev/null 2>&- &
    app_pid=$!
    refused_click "standard error closed"
    "$quorlane" <&- >&- 2>&- &
    app_pid=$!
    refused_click "standard streams closed"
    # A pipe whose reader has gone: this shell opens both ends, the program gets the write end,
    # and the shell closes its own.
    mkfifo "$work/stderr"
    exec 7<>"$work/stderr" 8>"$work/stderr"
    "$quorlane" >/dev/null 2>&8 7<&- 8>&- &
    app_pid=$!
    exec 7<&- 8>&-
    refused_click "standard error to a pipe without reader"
    ;;
  screens)
    add_small_mode
    on_root() {  # "x y w h" lies within the root window of $1 x $2
      local x y w h
      read -r x y w h <<<"$3"
      [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$1" ] && [ $((y + h)) -le "$2" ]
    }
    # No active output: the screen has no size.
    output_off
    start_app
    geo="$(wait_window "Quorlane Ver1.15" 605 275)" || fail "no dialog without an output"
    on_root 1280 1024 "$geo" || fail "without an output the dialog is at $geo"
    kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""
    # No active output and a monitor beyond the root window, the only screen.
    xrandr --setmonitor beyond 640/100x480/100+2000+0 none || fail "cannot add a monitor"
    start_app
    geo="$(wait_window "Quorlane Ver1.15" 605 275)" || fail "no dialog beside the monitor"
    on_root 1280 1024 "$geo" || fail "with a monitor beyond the root the dialog is at $geo"
    read -r dx dy _ _ <<<"$geo"
    choose 0
    main_window
    geo="$("$xprobe" window "Quorlane Ver1.15" 575 339)"
    on_root 1280 1024 "$geo" || fail "the main window is at $geo"
    # The output comes back, the monitor goes; then a larger main window, and the desktop
    # shrinks to 800 x 600 under it.
    xrandr --delmonitor beyond
    xrandr --output screen --mode 1280x1024 --fb 1280x1024 || fail "cannot switch the output on"
    "$xprobe" resize "Quorlane Ver1.15" 575 339 1000 339 || fail "cannot resize the main window"
    geo="$(steady_window "after the resize to 1000 x 339" 10)"
    read -r _ _ mw mh <<<"$geo"
    [ "$mw" -eq 1000 ] || fail "the main window did not grow: $mw wide"
    grown="$mw $mh"
    xrandr --output screen --mode 800x600 --fb 800x600 || fail "cannot shrink the desktop"
    settled=""
    for _ in $(steps 0.25); do
      sleep 0.25
      geo="$("$xprobe" window "Quorlane Ver1.15")" || fail "no main window after the shrink"
      on_root 800 600 "$geo" && [ "$geo" = "$settled" ] && break
      settled="$geo"
    done
    on_root 800 600 "$geo" && [ "$geo" = "$settled" ] ||
      fail "after the shrink to 800 x 600 the main window is at $geo"
    echo "main window at $geo on the 800 x 600 desktop"
    "$xkeys" key 38 40   # A: the program still scans and draws
    seen_drawn 100 "the A key is not drawn as seen"
    xrandr --output screen --mode 1280x1024 --fb 1280x1024 || fail "cannot grow the desktop"
    for _ in $(steps 0.1); do
      geo="$("$xprobe" window "Quorlane Ver1.15")" || fail "no main window after the growth"
      [ "$(cut -d' ' -f3,4 <<<"$geo")" = "$grown" ] && break
      sleep 0.1
    done
    on_root 1280 1024 "$geo" || fail "after the growth the main window is at $geo"
    # It has the size it had before the desktop shrank.
    [ "$(cut -d' ' -f3,4 <<<"$geo")" = "$grown" ] ||
      fail "after the growth the main window is $(cut -d' ' -f3,4 <<<"$geo"), not $grown as before"
    # A desktop lower than the main window when the program starts: the window starts within
    # it, clamped, and the inspection runs.
    kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""
    xrandr --newmode 620x330 20 620 640 700 760 330 331 334 350 &&
      xrandr --addmode screen 620x330 || fail "cannot add a 620 x 330 mode"
    xrandr --output screen --mode 620x330 --fb 620x330 || fail "cannot shrink the desktop"
    start_app
    read -r dx dy _ _ < <(wait_window "Quorlane Ver1.15" 605 275) ||
      fail "no dialog on the 620 x 330 desktop"
    choose 0
    for _ in $(steps); do
      # the main window, once the dialog (605 wide) has gone
      geo="$("$xprobe" window "Quorlane Ver1.15" 2>/dev/null)" &&
        [ "$(cut -d' ' -f3 <<<"$geo")" != 605 ] && break
      sleep 0.05
    done
    on_root 620 330 "$geo" || fail "on the 620 x 330 desktop the main window is at $geo"
    [ "$("$xkeys" grabbed $((patience * 1000)))" = 1 ] ||
      fail "on the 620 x 330 desktop the program does not hold the keyboard"
    "$xkeys" key 38 40
    seen_drawn 100 "on the 620 x 330 desktop the inspection does not run (the A key is not drawn as seen)"
    echo "main window at $geo on the 620 x 330 desktop"
    ;;
  jp-confirm-no)
    choose 0
    read -r qx qy qw qh < <(wait_window "Select Error") || fail "the US question was not asked"
    "$xkeys" key 9 40   # Escape answers No
    for _ in $(steps 0.1); do gone "Select Error" && break; sleep 0.1; done
    gone "Select Error" || fail "the question is still open"
    "$xprobe" window "Quorlane Ver1.15" 605 275 >/dev/null || fail "the dialog closed after No"
    gone "Quorlane Ver1.15" 575 339 || fail "the main window started after No"
    # Pressing OK again asks again.
    read -r bx by < <(ok_centre)
    click "$bx" "$by"
    wait_window "Select Error" >/dev/null || fail "the question was not asked again"
    ;;
  # Notebook keyboards
  jp141-all|jp140-all|jp31-all|jp30-all|jp32-all|jp31-desktop)
    type="${scenario#jp}"
    notebook_all "${type%-*}"
    ;;
  # The layout changed during the inspection. The top row gives the same codes on both layouts.
  us109-to-jp|usjp109-group)
    choose 4
    if [ "$scenario" = us109-to-jp ]; then
      wait_window "Select Error" >/dev/null || fail "the Japanese question was not asked"
      "$xkeys" key 36 40   # Enter answers Yes
    fi
    main_window
    press_all "$(echo "$jp109_keys" | head -n 1)"
    if [ "$scenario" = us109-to-jp ]; then
      setxkbmap -layout jp -model jp106
    else
      "$xkeys" group 1
    fi
    sleep 0.3
    press_all "$(echo "$jp109_keys" | tail -n +2)"
    expect_green
    ;;
  # ---- PC-98 keyboards ----------------------------------------------------------------------
  pc9801-all)
    choose 10
    main_window
    press_all "$pc98_keys $pc98_vf_keys"
    expect_green
    ;;
  pc9802-all)
    choose 11
    main_window
    # Every key but `_`; the vf keys, which this keyboard lacks, count for nothing.
    press_all "$(echo "$pc98_keys" | tr ' \n' '\n\n' | grep -vx "$pc98_ro" | tr '\n' ' ') $pc98_vf_keys"
    sleep 0.5
    colour="$(status_colour)"
    [ "$colour" = "255 255 255" ] || fail "status box is '$colour' without the _ key, expected white"
    press_all "$pc98_ro"
    expect_green
    ;;
  # -------------------------------------------------------------------------------------------
  us101-hidpi) run_hidpi ;;
  us101-may-grab) run_may_grab ;;
  gnome-us109) run_gnome ;;
  gnome-x11-restore) run_gnome_x11_restore ;;
  us101-i3) run_i3 ;;
  us101-i3-alt-f4) run_i3_alt_f4 ;;
  capture-metacity) run_capture_metacity ;;
  maximise-vert-horz-*) run_maximise_vert_horz ;;
  maximise-one-way-screens-*) run_maximise_one_way_screens ;;
  maximise-*) run_maximise ;;
  fullscreen-i3) run_fullscreen_i3 ;;
  storm-fluxbox) run_storm ;;
  cut-openbox) run_cut ;;
  shrink-*) run_shrink ;;
  partial-wm-*) run_partial_wm ;;
  huge-dialog|huge-question) run_huge_window ;;
  huge-*) run_huge ;;
  destroy-main-unmapped) run_destroy_unmapped ;;
  destroy-question) run_destroy_question ;;
  destroy-*) run_destroy ;;
  wm-late|wm-less|wm-step) run_answering_wm ;;
  *) run_compact || fail "unknown scenario" ;;
esac
[ -z "${desktop_pid:-}" ] || desktop_quiet
echo "PASS [$scenario]"
