#include "ui/DesktopBounds.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace quorlane {

namespace {

// What one screen offers a window; empty when it offers nothing.
QRect Offered(const ScreenArea& screen, const QRect& desktop, bool fullScreen) {
    if (screen.geometry.isEmpty()) return {};  // a screen without an active output
    QRect area = screen.available & screen.geometry;
    if (fullScreen || area.isEmpty()) area = screen.geometry;
    if (!desktop.isEmpty()) area &= desktop;
    return area;
}

ScreenArea Area_Of(const QScreen& screen) {
    return {screen.geometry(), screen.availableGeometry()};
}

// Qt's screens, the window's own first, then the primary one, then the others.
std::vector<ScreenArea> Screens_For(const QWidget& window) {
    std::vector<const QScreen*> order;
    const auto add = [&order](const QScreen* screen) {
        if (screen != nullptr && std::find(order.begin(), order.end(), screen) == order.end()) {
            order.push_back(screen);
        }
    };
    add(window.screen());
    add(QGuiApplication::primaryScreen());
    for (const QScreen* screen : QGuiApplication::screens()) add(screen);
    std::vector<ScreenArea> areas;
    areas.reserve(order.size());
    for (const QScreen* screen : order) areas.push_back(Area_Of(*screen));
    return areas;
}

}  // namespace

QRect Usable_Area(std::span<const ScreenArea> screens, const QRect& desktop, bool fullScreen) {
    for (const ScreenArea& screen : screens) {
        const QRect area = Offered(screen, desktop, fullScreen);
        if (!area.isEmpty()) return area;
    }
    return desktop.isEmpty() ? QRect() : desktop;
}

QPoint Kept_Inside(const QRect& outer, const QRect& area) {
    const int x =
        std::max(area.left(), std::min(outer.x(), area.x() + area.width() - outer.width()));
    const int y =
        std::max(area.top(), std::min(outer.y(), area.y() + area.height() - outer.height()));
    return {x, y};
}

const QScreen* Screen_Of(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

QSize Frame_Extra(const QWidget& window) {
    return (window.frameGeometry().size() - window.size()).expandedTo(QSize(0, 0));
}

QRect Desktop_Area(const QWidget& window, const QRect& desktop) {
    const std::vector<ScreenArea> screens = Screens_For(window);
    return Usable_Area(screens, desktop, window.isFullScreen());
}

QSize Max_Client_Size(const QWidget& window, const QRect& desktop) {
    const QRect area = Desktop_Area(window, desktop);
    if (area.isEmpty()) return {};
    return (area.size() - Frame_Extra(window)).expandedTo(QSize(1, 1));
}

bool Clamp_To_Desktop(QWidget& window, const QRect& desktop) {
    const QSize limit = Max_Client_Size(window, desktop);
    if (!limit.isValid()) return false;
    const QSize before = window.size();
    // Setting a maximum below the current size resizes the window at once.
    if (window.maximumSize() != limit) window.setMaximumSize(limit);
    const bool larger = before.width() > limit.width() || before.height() > limit.height();
    if (larger) {
        const QSize clamped = before.boundedTo(limit);
        if (window.size() != clamped) window.resize(clamped);
    }
    Move_Into_Desktop(window, desktop);
    return larger;
}

void Move_Into_Desktop(QWidget& window, const QRect& desktop) {
    const QRect area = Desktop_Area(window, desktop);
    if (area.isEmpty()) return;
    const QRect outer = window.frameGeometry();
    const QPoint inside = Kept_Inside(outer, area);
    if (inside != outer.topLeft()) window.move(inside);
}

DesktopKeeper::DesktopKeeper(DesktopPlatform& platform, QObject* parent)
    : QObject(parent), m_platform(platform) {
    // A screen change comes as several signals (geometry, available area, the primary screen):
    // one pass once they are all in.
    m_pass.setSingleShot(true);
    m_pass.setInterval(0);
    connect(&m_pass, &QTimer::timeout, this, [this] { Keep_Windows_Inside(); });
    const auto changed = [this] { m_pass.start(); };
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) return;
    connect(app, &QGuiApplication::screenAdded, this, [this, changed](const QScreen* screen) {
        Watch(screen);
        changed();
    });
    connect(app, &QGuiApplication::screenRemoved, this, changed);
    connect(app, &QGuiApplication::primaryScreenChanged, this, changed);
    for (const QScreen* screen : QGuiApplication::screens()) Watch(screen);
}

void DesktopKeeper::Watch(const QScreen* screen) {
    const auto changed = [this] { m_pass.start(); };
    connect(screen, &QScreen::geometryChanged, this, changed);
    connect(screen, &QScreen::availableGeometryChanged, this, changed);
}

void DesktopKeeper::Keep_Windows_Inside() {
    const QRect desktop = m_platform.desktopBounds();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->isMinimized()) continue;
        // A window of fixed size (the dialog, the title window, a question) is only moved.
        if (window->minimumSize() != window->maximumSize()) Clamp_To_Desktop(*window, desktop);
        Move_Into_Desktop(*window, desktop);
    }
}

}  // namespace quorlane
