/*
 * Counts the ConfigureNotify events that reach the application for the windows it was asked about,
 * and can send a window its current geometry as one more such event. The native event filter does
 * the counting and lets the events go on to Qt. Counting starts with the first of() call for a
 * window, so that call has to come before the report that is to be noticed.
 */
#include "platform/x11/GeometryReports.h"

#include <QCoreApplication>

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/x11/OwnWindows.h"
#include "platform/x11/QtConnection.h"

// xcb last, as X11: Qt's xcb platform hands the events over as xcb's.
#include <xcb/xcb.h>

namespace quorlane {

GeometryReports::GeometryReports() : m_connection(qtXcbConnection()) {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

GeometryReports::~GeometryReports() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

std::uint64_t GeometryReports::of(std::uint32_t window) {
    const auto found = m_counts.find(window);
    if (found != m_counts.end()) return found->second;
    // A full table is emptied whole: the count of a window still in use falls back to 0, and it is
    // counted again only once it is asked about.
    if (m_counts.size() >= kMaxWindows) m_counts.clear();
    m_counts.emplace(window, 0);
    return 0;
}

bool GeometryReports::reportAgain(std::uint32_t window) {
    if (m_connection == nullptr) return false;
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr),
        std::free);
    // No reply comes for a window that no longer exists; nothing is sent then.
    if (!geometry) return false;
    // The geometry's own position is relative to the parent window, so the window's corner (0, 0)
    // is translated to root coordinates for the report.
    const XcbReply<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, geometry->root, 0, 0),
            nullptr),
        std::free);
    if (!place) return false;
    xcb_configure_notify_event_t report{};
    report.response_type = XCB_CONFIGURE_NOTIFY;
    report.event = window;
    report.window = window;
    report.above_sibling = XCB_NONE;
    report.x = place->dst_x;
    report.y = place->dst_y;
    report.width = geometry->width;
    report.height = geometry->height;
    report.border_width = geometry->border_width;
    // xcb sends 32 bytes, the report padded with zeros.
    std::array<char, 32> bytes{};
    static_assert(sizeof report <= bytes.size());
    std::memcpy(bytes.data(), &report, sizeof report);
    // The server sets the high bit on a sent event: type 22 arrives as 150, and the filter's mask
    // turns it back into 22.
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, bytes.data());
    xcb_flush(m_connection);
    return true;
}

bool GeometryReports::nativeEventFilter(const QByteArray& eventType, void* message,
                                        qintptr* /*result*/) {
    if (message == nullptr || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event another client sent: a window manager's own report.
    if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY) return false;
    const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
    const auto found = m_counts.find(configure->window);
    // Windows not asked about are not added, so passing events cannot grow the table.
    if (found != m_counts.end()) ++found->second;
    return false;
}

}  // namespace quorlane
