/*
 * Looks up the xcb connection through Qt's native interface on each call, giving null where either
 * step fails.
 */
#include "platform/x11/QtConnection.h"

#include <QGuiApplication>

namespace quorlane {

xcb_connection_t* qtXcbConnection() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace quorlane
