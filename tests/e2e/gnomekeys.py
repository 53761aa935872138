#!/usr/bin/python3
# gnomekeys: presses keys at GNOME's compositor (mutter), where its own shortcuts act, for
# end-to-end tests. Keys typed through XTest inside Xwayland never pass the compositor and prove
# nothing about its shortcuts.
#
#   gnomekeys            (on the session bus of DBUS_SESSION_BUS_ADDRESS)
#
# Opens a remote-desktop session of mutter (org.gnome.Mutter.RemoteDesktop): the session lives
# as long as the D-Bus connection that made it, so one process makes it and presses every key.
# Prints "ready" once the session has started, then reads commands line by line from standard
# input and answers each with "ok" once done, or "error: ..." when mutter refused it:
#   key CODE [hold_ms]   press, hold (default 40 ms), release
#   down CODE, up CODE   press and keep down, release
#   sleep MS             wait
# Codes are X key codes, as xkeys takes them (the kernel's code + 8). Exit status 1 when the
# session cannot be made.
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

SERVICE = "org.gnome.Mutter.RemoteDesktop"
SESSION = SERVICE + ".Session"


def call(bus, path, interface, method, args=None, reply=None):
    return bus.call_sync(SERVICE, path, interface, method, args,
                         GLib.VariantType(reply) if reply else None,
                         Gio.DBusCallFlags.NONE, 5000, None)


def main():
    try:
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        session = call(bus, "/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession",
                       reply="(o)")[0]
        call(bus, session, SESSION, "Start")
    except GLib.Error as error:
        print(f"gnomekeys: no remote-desktop session: {error.message}", file=sys.stderr)
        return 1

    def key(code, down):
        call(bus, session, SESSION, "NotifyKeyboardKeycode",
             GLib.Variant("(ub)", (code - 8, down)))

    # The first key pressed in a new session is lost (mutter 43): spend it on the left Shift,
    # which no window here acts on.
    key(50, True)
    key(50, False)
    time.sleep(0.05)
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        try:
            if not words:
                continue
            if words[0] == "key":
                key(int(words[1]), True)
                time.sleep(int(words[2] if len(words) > 2 else 40) / 1000)
                key(int(words[1]), False)
            elif words[0] in ("down", "up"):
                key(int(words[1]), words[0] == "down")
            elif words[0] == "sleep":
                time.sleep(int(words[1]) / 1000)
            else:
                raise ValueError(f"unknown command '{words[0]}'")
            print("ok", flush=True)
        except (GLib.Error, ValueError, IndexError) as error:
            print(f"error: {line.strip()}: {error}", flush=True)
    try:
        call(bus, session, SESSION, "Stop")
    except GLib.Error:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
