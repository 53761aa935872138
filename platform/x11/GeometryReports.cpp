#include "platform/x11/GeometryReports.h"

#include <QCoreApplication>

// xcb last, as X11: Qt's xcb platform hands the events over as xcb's.
#include <xcb/xcb.h>

namespace quorlane {

namespace {

// Windows counted: a window or two of the program's own. More are not needed.
constexpr std::size_t kMaxWindows = 16;

}  // namespace

GeometryReports::GeometryReports() {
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
    if (m_counts.size() >= kMaxWindows) m_counts.clear();
    m_counts.emplace(window, 0);
    return 0;
}

bool GeometryReports::nativeEventFilter(const QByteArray& eventType, void* message,
                                        qintptr* /*result*/) {
    if (message == nullptr || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event another client sent: a window manager's own report.
    if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY) return false;
    const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
    const auto found = m_counts.find(configure->window);
    if (found != m_counts.end()) ++found->second;
    return false;
}

}  // namespace quorlane
