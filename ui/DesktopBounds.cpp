#include "ui/DesktopBounds.h"

#include <QApplication>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace quorlane {

namespace {

// What one screen offers a window; empty when it offers nothing.
QRect offered(const ScreenArea& screen, const QRect& desktop, bool fullScreen) {
    if (screen.geometry.isEmpty()) return {};  // a screen without an active output
    QRect area = screen.available & screen.geometry;
    if (fullScreen || area.isEmpty()) area = screen.geometry;
    if (!desktop.isEmpty()) area &= desktop;
    return area;
}

ScreenArea areaOf(const QScreen& screen) {
    return {screen.geometry(), screen.availableGeometry()};
}

// Qt's screens, the window's own first, then the primary one, then the others.
std::vector<ScreenArea> screensFor(const QWidget& window) {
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
    for (const QScreen* screen : order) areas.push_back(areaOf(*screen));
    return areas;
}

}  // namespace

QRect usableArea(std::span<const ScreenArea> screens, const QRect& desktop, bool fullScreen) {
    for (const ScreenArea& screen : screens) {
        const QRect area = offered(screen, desktop, fullScreen);
        if (!area.isEmpty()) return area;
    }
    return desktop.isEmpty() ? QRect() : desktop;
}

QPoint keptInside(const QRect& outer, const QRect& area) {
    const int x =
        std::max(area.left(), std::min(outer.x(), area.x() + area.width() - outer.width()));
    const int y =
        std::max(area.top(), std::min(outer.y(), area.y() + area.height() - outer.height()));
    return {x, y};
}

const QScreen* screenOf(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

QSize frameExtra(const QWidget& window) {
    return (window.frameGeometry().size() - window.size()).expandedTo(QSize(0, 0));
}

QRect desktopArea(const QWidget& window, const QRect& desktop) {
    const std::vector<ScreenArea> screens = screensFor(window);
    return usableArea(screens, desktop, window.isFullScreen());
}

QSize maxClientSize(const QWidget& window, const QRect& desktop) {
    const QRect area = desktopArea(window, desktop);
    if (area.isEmpty()) return {};
    return (area.size() - frameExtra(window)).expandedTo(QSize(1, 1));
}

bool windowManagerFree(const QWidget& window) {
    return !window.isMinimized() && !window.isMaximized() && !window.isFullScreen();
}

bool within(const QSize& size, const QSize& limit) {
    return size.width() <= limit.width() && size.height() <= limit.height();
}

bool fits(const QSize& size, const QWidget& window, const QRect& desktop) {
    const QSize limit = maxClientSize(window, desktop);
    return !limit.isValid() || within(size, limit);
}

QSize windowManagerLimit(const QWidget& window, const QRect& desktop) {
    if (!desktop.isEmpty()) return desktop.size();
    const QScreen* screen = screenOf(window);
    return screen != nullptr && !screen->geometry().isEmpty() ? screen->geometry().size() : QSize();
}

bool clampToDesktop(QWidget& window, const QRect& desktop) {
    const QSize limit = maxClientSize(window, desktop);
    if (!limit.isValid()) return false;
    const QSize before = window.size();
    // Setting a maximum below the current size resizes the window at once.
    const QSize hint = windowManagerLimit(window, desktop).expandedTo(limit);
    if (window.maximumSize() != hint) window.setMaximumSize(hint);
    const bool larger = !within(before, limit);
    if (larger) {
        const QSize clamped = before.boundedTo(limit);
        if (window.size() != clamped) window.resize(clamped);
    }
    moveIntoDesktop(window, desktop);
    return larger;
}

void moveIntoDesktop(QWidget& window, const QRect& desktop) {
    const QRect area = desktopArea(window, desktop);
    if (area.isEmpty()) return;
    const QRect outer = window.frameGeometry();
    const QPoint inside = keptInside(outer, area);
    if (inside != outer.topLeft()) window.move(inside);
}

bool clampBeyondDesktop(QWidget& window, const QRect& desktop, const QSize& coming) {
    const QSize whole = windowManagerLimit(window, desktop);
    const QSize limit = maxClientSize(window, desktop);
    if (!whole.isValid() || !limit.isValid()) return false;
    const QSize largest = coming.expandedTo(window.size());
    if (within(largest, whole)) return false;
    // Qt keeps the size within the window's own minimum and maximum.
    window.resize(largest.boundedTo(limit).boundedTo(whole));
    moveIntoDesktop(window, desktop);
    return true;
}

namespace {

constexpr const char* kClampsItself = "quorlaneClampsItself";

}  // namespace

void clampsItself(QWidget& window) {
    window.setProperty(kClampsItself, true);
}

bool isClampedItself(const QWidget& window) {
    return window.property(kClampsItself).toBool();
}

DesktopKeeper::DesktopKeeper(DesktopPlatform& platform, QObject* parent)
    : QObject(parent), m_platform(platform) {
    // A screen change comes as several signals (geometry, available area, the primary screen):
    // one pass once they are all in.
    m_pass.setSingleShot(true);
    m_pass.setInterval(0);
    connect(&m_pass, &QTimer::timeout, this, [this] { keepWindowsInside(); });
    const auto changed = [this] { desktopChanged(); };
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) return;
    // Every widget's events pass here first: a top-level window's resize is clamped before the
    // window, its layout or its painting see the size.
    app->installEventFilter(this);
    connect(app, &QGuiApplication::screenAdded, this, [this, changed](const QScreen* screen) {
        watch(screen);
        changed();
    });
    connect(app, &QGuiApplication::screenRemoved, this, changed);
    connect(app, &QGuiApplication::primaryScreenChanged, this, changed);
    for (const QScreen* screen : QGuiApplication::screens()) watch(screen);
}

void DesktopKeeper::watch(const QScreen* screen) {
    const auto changed = [this] { desktopChanged(); };
    connect(screen, &QScreen::geometryChanged, this, changed);
    connect(screen, &QScreen::availableGeometryChanged, this, changed);
}

// The sizes the windows have when the desktop begins to change: the window manager may make a
// window smaller for the new desktop itself, before the pass or after it, and a window manager
// that is slow to answer may still be working through sizes of an earlier change.
void DesktopKeeper::desktopChanged() {
    if (!m_pass.isActive()) {
        m_sizesBefore.clear();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (keptBySize(*window)) m_sizesBefore.push_back({window, window->size()});
        }
    }
    m_pass.start();
}

bool DesktopKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Resize || !watched->isWidgetType()) return false;
    auto& window = static_cast<QWidget&>(*watched);
    if (!window.isWindow() || isClampedItself(window)) return false;
    const QSize told = static_cast<const QResizeEvent*>(event)->size();
    // Clamped, the window has been told its new size already (unless its own minimum keeps it
    // as it is): the larger one goes no further.
    return clampBeyondDesktop(window, m_platform.desktopBounds(), told) && window.size() != told;
}

bool DesktopKeeper::heldByWindowManager(const QWidget& window) const {
    return !windowManagerFree(window) || (window.isVisible() && m_platform.maximisedOneWay(window));
}

bool DesktopKeeper::keptBySize(const QWidget& window) const {
    // A window of fixed size (the dialog, the title window, a question) is only moved; one the
    // window manager holds maximised or full screen is its to fit to the desktop.
    return window.isVisible() && !heldByWindowManager(window) &&
           window.minimumSize() != window.maximumSize();
}

void DesktopKeeper::keepWindowsInside() {
    const QRect desktop = m_platform.desktopBounds();
    std::erase_if(m_shrunk, [](const Shrunk& s) { return s.window.isNull(); });
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || heldByWindowManager(*window)) continue;
        if (keptBySize(*window)) {
            const QSize before = sizeBefore(*window);
            if (clampToDesktop(*window, desktop) || !fits(before, *window, desktop)) {
                const bool known =
                    std::any_of(m_shrunk.begin(), m_shrunk.end(),
                                [window](const Shrunk& s) { return s.window == window; });
                // The size before the first shrink is the one to return to.
                if (!known) m_shrunk.push_back({window, before});
            }
            restoreSize(*window, desktop);
        }
        moveIntoDesktop(*window, desktop);
    }
    m_sizesBefore.clear();
}

QSize DesktopKeeper::sizeBefore(const QWidget& window) const {
    const auto found = std::find_if(m_sizesBefore.begin(), m_sizesBefore.end(),
                                    [&window](const Shrunk& s) { return s.window == &window; });
    return found != m_sizesBefore.end() ? found->before : window.size();
}

void DesktopKeeper::restoreSize(QWidget& window, const QRect& desktop) {
    const auto found = std::find_if(m_shrunk.begin(), m_shrunk.end(),
                                    [&window](const Shrunk& s) { return s.window == &window; });
    if (found == m_shrunk.end()) return;
    const QSize limit = maxClientSize(window, desktop);
    if (!limit.isValid()) return;
    const QSize before = found->before;
    const QSize target = before.boundedTo(limit).expandedTo(window.size());
    if (within(before, limit)) m_shrunk.erase(found);
    if (window.size() != target) window.resize(target);
}

}  // namespace quorlane
