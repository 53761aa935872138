#include "platform/x11/XwaylandGrab.h"

#include <cstdlib>

#include "platform/x11/QtConnection.h"

// X last: its macros clash with Qt's names.
#include <xcb/xcb.h>

namespace quorlane {

namespace {

constexpr char kMayGrabAtom[] = "_XWAYLAND_MAY_GRAB_KEYBOARD";

}  // namespace

void allowKeyboardGrab(xcb_connection_t* connection, unsigned window) {
    if (connection == nullptr) return;
    // Both questions in one round trip: the atom, and the root window of the window's screen.
    const auto atomCookie = xcb_intern_atom(connection, 0, sizeof kMayGrabAtom - 1,
                                            static_cast<const char*>(kMayGrabAtom));
    const auto geometryCookie = xcb_get_geometry(connection, window);
    const XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, geometryCookie, nullptr), &std::free);
    if (atom == nullptr || geometry == nullptr) return;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom->atom;
    message.data.data32[0] = 1;
    // The window manager selects SubstructureRedirect on the root window, others
    // SubstructureNotify; the event is the 32 bytes that xcb_send_event copies.
    xcb_send_event(connection, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

}  // namespace quorlane
