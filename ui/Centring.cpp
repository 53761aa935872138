#include "ui/Centring.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "ui/DesktopBounds.h"

namespace quorlane {

namespace {

const QString kKeeperName = QStringLiteral("quorlane-centring");

// How long after the show a frame that appears still moves the window.
constexpr int kFrameWaitMs = 2000;

void Centre(QWidget& window) {
    const QScreen* screen = Screen_Of(window);
    if (screen == nullptr) return;
    window.move(Centred_Top_Left(screen->availableGeometry(), window.frameGeometry().size()));
}

// Watches one window from its show until its frame is known.
class CentreKeeper : public QObject {
  public:
    explicit CentreKeeper(QWidget& window) : QObject(&window), m_window(window) {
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
        Centre(m_window);
    }
    void Done() {
        m_window.removeEventFilter(this);
        deleteLater();
    }

    QWidget& m_window;
    bool m_shown = false;
    QSize m_frame;
};

}  // namespace

QPoint Centred_Top_Left(const QRect& area, const QSize& outer) {
    return {area.x() + (area.width() - outer.width()) / 2,
            area.y() + (area.height() - outer.height()) / 2};
}

void Centre_When_Shown(QWidget& window) {
    Centre(window);
    if (window.findChild<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly) == nullptr) {
        new CentreKeeper(window);
    }
}

}  // namespace quorlane
