/*
 * Centres a window at once, then leaves an event filter on it to correct the position when the
 * frame size changes. Both paths go through the same centring step, which measures the outer
 * rectangle afresh. The filter object is a child of the window and removes itself when its timer
 * runs out.
 */
#include "ui/Centring.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "ui/DesktopBounds.h"

namespace quorlane {

namespace {

const QString kKeeperName = QStringLiteral("quorlane-centring");

// How long after the show a frame that appears still moves the window.
constexpr int kFrameWaitMs = 2000;

void centre(QWidget& window, DesktopPlatform& platform) {
    // A window the window manager holds maximised or full screen is in its place.
    if (!windowManagerFree(window)) return;
    const QRect area = desktopArea(window, platform.desktopBounds());
    window.move(centredTopLeft(area, window.frameGeometry().size()));
}

// Watches one window from its show until its frame is known.
class CentreKeeper : public QObject {
  public:
    CentreKeeper(QWidget& window, DesktopPlatform& platform)
        : QObject(&window), m_window(window), m_platform(platform) {
        setObjectName(kKeeperName);
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_window) return false;
        switch (event->type()) {
            case QEvent::Show:
                // Only the first show starts the timer, and with the keeper as context it cannot
                // fire after the window has destroyed the keeper.
                if (!m_shown) QTimer::singleShot(kFrameWaitMs, this, [this] { done(); });
                m_shown = true;
                recentre();
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::UpdateRequest:
                // A move by the operator leaves the frame size unchanged, so it does not pull the
                // window back.
                if (m_shown && frameExtra(m_window) != m_frame) recentre();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void recentre() {
        // Stored before the move, so that the Move event it causes finds no difference and does
        // not recurse.
        m_frame = frameExtra(m_window);
        centre(m_window, m_platform);
    }
    void done() {
        m_window.removeEventFilter(this);
        deleteLater();
    }

    QWidget& m_window;
    DesktopPlatform& m_platform;
    bool m_shown = false;
    QSize m_frame;
};

}  // namespace

QPoint centredTopLeft(const QRect& area, const QSize& outer) {
    // Width 800 on an area 1920 wide at x 0 gives 560; width 2000 gives -40, raised to 0.
    return {area.x() + std::max(0, (area.width() - outer.width()) / 2),
            area.y() + std::max(0, (area.height() - outer.height()) / 2)};
}

void centreWhenShown(QWidget& window, DesktopPlatform& platform) {
    centre(window, platform);
    // A repeated call while a keeper is still alive only centres again.
    if (window.findChild<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly) == nullptr) {
        new CentreKeeper(window, platform);
    }
}

}  // namespace quorlane
