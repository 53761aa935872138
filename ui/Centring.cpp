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

void Centre(QWidget& window, DesktopPlatform& platform) {
    const QRect area = Desktop_Area(window, platform.desktopBounds());
    window.move(Centred_Top_Left(area, window.frameGeometry().size()));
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
                if (!m_shown) QTimer::singleShot(kFrameWaitMs, this, [this] { Done(); });
                m_shown = true;
                Recentre();
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::UpdateRequest:
                if (m_shown && Frame_Extra(m_window) != m_frame) Recentre();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void Recentre() {
        m_frame = Frame_Extra(m_window);
        Centre(m_window, m_platform);
    }
    void Done() {
        m_window.removeEventFilter(this);
        deleteLater();
    }

    QWidget& m_window;
    DesktopPlatform& m_platform;
    bool m_shown = false;
    QSize m_frame;
};

}  // namespace

QPoint Centred_Top_Left(const QRect& area, const QSize& outer) {
    return {area.x() + std::max(0, (area.width() - outer.width()) / 2),
            area.y() + std::max(0, (area.height() - outer.height()) / 2)};
}

void Centre_When_Shown(QWidget& window, DesktopPlatform& platform) {
    Centre(window, platform);
    if (window.findChild<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly) == nullptr) {
        new CentreKeeper(window, platform);
    }
}

}  // namespace quorlane
