#include "platform/x11/WindowWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstring>
#include <span>

#include "platform/DesktopPlatform.h"
#include "platform/x11/OwnWindows.h"
#include "platform/x11/QtConnection.h"

// xcb last, as X11: Qt's xcb platform hands the events over as xcb's.
#include <xcb/xcb.h>

namespace quorlane {

namespace {

// _NET_WM_STATE holds a handful of atoms; this leaves room for many more.
constexpr std::uint32_t kMaxStateAtoms = 64;

}  // namespace

WindowWatch::WindowWatch() : m_connection(qtXcbConnection()) {
    if (m_connection != nullptr) QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowWatch::~WindowWatch() {
    if (m_connection != nullptr && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

std::uint32_t WindowWatch::atom(const char* name) {
    const auto length = static_cast<std::uint16_t>(std::strlen(name));
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, length, name),
                              nullptr),
        std::free);
    return reply ? reply->atom : 0;
}

void WindowWatch::internAtoms() {
    if (m_state != 0) return;
    m_state = atom("_NET_WM_STATE");
    m_vertical = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    m_horizontal = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
}

void WindowWatch::watch(QWidget& window) {
    if (m_connection == nullptr) return;
    internAtoms();
    // Installing it again on a widget watched before only moves it to the front of its filters.
    window.installEventFilter(&m_nativeWindows);
    add(window);
}

bool WindowWatch::NativeWindows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WinIdChange && watched->isWidgetType()) {
        m_watch.add(*static_cast<QWidget*>(watched));
    }
    return false;
}

// Told of a new native window while Qt makes it, the widget's own id already set: nothing of
// the window has reached the event loop yet, its destruction included.
void WindowWatch::add(QWidget& window) {
    const auto id = static_cast<std::uint32_t>(window.internalWinId());
    if (id == 0 || !window.isWindow() || m_windows.contains(id)) return;
    // Windows of widgets that have gone are forgotten first.
    std::erase_if(m_windows, [](const auto& w) { return w.second.widget.isNull(); });
    if (m_windows.size() < kMaxWindows) m_windows.emplace(id, Watched{&window, std::nullopt});
}

bool WindowWatch::maximisedOneWay(const QWidget& window) {
    if (m_connection == nullptr || window.windowHandle() == nullptr) return false;
    internAtoms();
    const auto id = static_cast<std::uint32_t>(window.winId());
    const auto found = m_windows.find(id);
    if (found == m_windows.end()) return readOneWay(id);
    if (!found->second.oneWay) found->second.oneWay = readOneWay(id);
    return *found->second.oneWay;
}

// One of the two maximised states without the other. A window that is gone, or has no state,
// is in neither.
bool WindowWatch::readOneWay(std::uint32_t window) {
    if (m_state == 0) return false;
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, m_state, XCB_ATOM_ATOM, 0, kMaxStateAtoms),
            nullptr),
        std::free);
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) return false;
    const std::span atoms(
        static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get())),
        static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / sizeof(xcb_atom_t));
    bool vertical = false;
    bool horizontal = false;
    for (const xcb_atom_t a : atoms) {
        vertical = vertical || (m_vertical != 0 && a == m_vertical);
        horizontal = horizontal || (m_horizontal != 0 && a == m_horizontal);
    }
    return vertical != horizontal;
}

// Told only when the widget still has this window: Qt destroys a window itself when it makes
// the widget's window anew or lets it go, and the widget has another or none by the time the
// server's notice of that arrives.
void WindowWatch::destroyed(std::uint32_t window) {
    const auto found = m_windows.find(window);
    if (found == m_windows.end()) return;
    const QPointer<QWidget> widget = found->second.widget;
    m_windows.erase(found);
    if (widget.isNull() || static_cast<std::uint32_t>(widget->internalWinId()) != window) return;
    QCoreApplication::postEvent(widget.data(), new QEvent(kNativeWindowDestroyed));
}

void WindowWatch::stateChanged(std::uint32_t window) {
    const auto found = m_windows.find(window);
    if (found == m_windows.end() || found->second.widget.isNull()) return;
    const bool oneWay = readOneWay(window);
    if (found->second.oneWay == oneWay) return;
    found->second.oneWay = oneWay;
    QCoreApplication::postEvent(found->second.widget.data(),
                                new QEvent(kWindowManagerStateChanged));
}

bool WindowWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                    qintptr* /*result*/) {
    if (message == nullptr || eventType != "xcb_generic_event_t" || m_windows.empty()) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
        case XCB_DESTROY_NOTIFY:
            destroyed(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
            if (m_state != 0 && property->atom == m_state) stateChanged(property->window);
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace quorlane
