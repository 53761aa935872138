#include "ui/DesktopBounds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace quorlane {

namespace {

// Moves the window's outer rectangle inside the area, as far as it fits.
void Move_Inside(QWidget& window, const QRect& area) {
    const QRect outer = window.frameGeometry();
    const int x = std::max(area.left(), std::min(outer.x(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(outer.y(), area.bottom() + 1 - outer.height()));
    if (x != outer.x() || y != outer.y()) window.move(x, y);
}

}  // namespace

const QScreen* Screen_Of(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

QSize Frame_Extra(const QWidget& window) {
    return (window.frameGeometry().size() - window.size()).expandedTo(QSize(0, 0));
}

QRect Desktop_Area(const QWidget& window) {
    const QScreen* screen = Screen_Of(window);
    if (screen == nullptr) return {};
    return window.isFullScreen() ? screen->geometry() : screen->availableGeometry();
}

QSize Max_Client_Size(const QWidget& window) {
    const QRect area = Desktop_Area(window);
    if (area.isEmpty()) return {};
    return (area.size() - Frame_Extra(window)).expandedTo(QSize(1, 1));
}

bool Clamp_To_Desktop(QWidget& window) {
    const QSize limit = Max_Client_Size(window);
    if (!limit.isValid()) return false;
    const QSize before = window.size();
    // Setting a maximum below the current size resizes the window at once.
    if (window.maximumSize() != limit) window.setMaximumSize(limit);
    if (before.width() <= limit.width() && before.height() <= limit.height()) return false;
    const QSize clamped = before.boundedTo(limit);
    if (window.size() != clamped) window.resize(clamped);
    Move_Inside(window, Desktop_Area(window));
    return true;
}

}  // namespace quorlane
