// Lets a Wayland compositor honour the program's X keyboard grab.
//
// In a Wayland session X programs run on Xwayland, and an X keyboard grab holds only Xwayland's
// keyboard: the compositor keeps the keys it binds itself (on GNOME the Super key, Print, the
// volume and media keys, Alt+Tab), and they never reach the program. GNOME's compositor lets a
// grab have every key once the client has sent the root window a `_XWAYLAND_MAY_GRAB_KEYBOARD`
// client message naming the grabbing window while that window is mapped: a message about a
// window not mapped yet is dropped, and a window hidden and shown again (minimised and
// restored) is mapped anew. So the message goes out right before every grab the program takes,
// when the window has the focus and is therefore mapped. Super+Escape gives the desktop its
// shortcuts back until the window grabs the keyboard again.
//
// The message reaches the window manager. Xwayland is not told apart from other X servers
// (Debian 12's Xwayland has no extension of its own to tell it by): an X11 window manager, or
// another compositor, ignores a message it does not know; KDE Plasma's honours the grab without
// it.
#pragma once

struct xcb_connection_t;

namespace quorlane {

// Sends the message for `window`, which must be mapped. Nothing is sent when the connection
// fails or the server does not answer.
void allowKeyboardGrab(xcb_connection_t* connection, unsigned window);

}  // namespace quorlane
