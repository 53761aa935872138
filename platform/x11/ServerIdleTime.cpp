/*
 * Keeps Qt's display only once the server has confirmed the screen saver extension, so a null
 * m_display is the single mark of "cannot tell" that every later question checks first.
 */
#include "platform/x11/ServerIdleTime.h"

#include <QGuiApplication>

// X last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace quorlane {

ServerIdleTime::ServerIdleTime() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 =
        app != nullptr ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    int event = 0;
    int error = 0;
    // The call insists on places for the event and error bases, which nothing here uses.
    if (display != nullptr && XScreenSaverQueryExtension(display, &event, &error) != 0) {
        m_display = display;
    }
}

std::optional<std::chrono::milliseconds> ServerIdleTime::idleTime() {
    if (m_display == nullptr) return std::nullopt;
    XScreenSaverInfo info{};
    if (XScreenSaverQueryInfo(m_display, DefaultRootWindow(m_display), &info) == 0) {
        return std::nullopt;
    }
    // The extension counts in milliseconds already, so 1500 becomes 1.5 s unconverted.
    return std::chrono::milliseconds(info.idle);
}

}  // namespace quorlane
