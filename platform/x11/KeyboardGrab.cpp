#include "platform/x11/KeyboardGrab.h"

#include <QWidget>

#include <cstdlib>
#include <utility>

#include "platform/x11/QtConnection.h"
#include "platform/x11/XwaylandGrab.h"

// X last: its macros clash with Qt's names.
#include <xcb/xcb.h>

namespace quorlane {

namespace {

// Gives the keyboard back. Safe from any thread: xcb serialises the requests of all threads.
void ungrab(xcb_connection_t* connection) {
    if (connection == nullptr) return;
    xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

}  // namespace

KeyboardGrab::KeyboardGrab()
    : m_connection(qtXcbConnection()), m_guard(kStallLimit, [this] { ungrab(m_connection); }) {}

KeyboardGrab::~KeyboardGrab() {
    release();
}

bool KeyboardGrab::focusIsOn(unsigned window) const {
    const XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr),
        &std::free);
    return focus != nullptr && focus->focus == window;
}

bool KeyboardGrab::grab(QWidget& window) {
    if (m_connection == nullptr || xcb_connection_has_error(m_connection) != 0) return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Still held, unless the guard has given it back meanwhile.
    if (m_heldFor == id && m_guard.feed()) return true;
    if (!focusIsOn(id)) {
        release();
        return false;
    }
    // The window is mapped (it has the focus): a Wayland compositor may now let it hold every key.
    allowKeyboardGrab(m_connection, id);
    // Armed before the request: a hang from here on gives the keyboard back.
    m_guard.arm();
    // Every key is reported to the window (owner_events false); pointer and keyboard events
    // go on as usual (asynchronous).
    const XcbReply<xcb_grab_keyboard_reply_t> reply(
        xcb_grab_keyboard_reply(m_connection,
                                xcb_grab_keyboard(m_connection, 0, id, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr),
        &std::free);
    if (reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS) {
        m_heldFor = id;
        return true;
    }
    // Refused (another client holds the keyboard, the window is not viewable): nothing is held.
    release();
    return false;
}

void KeyboardGrab::release() {
    m_guard.disarm();
    if (std::exchange(m_heldFor, 0U) != 0) ungrab(m_connection);
}

}  // namespace quorlane
