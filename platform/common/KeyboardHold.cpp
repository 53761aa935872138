#include "platform/common/KeyboardHold.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace quorlane {

KeyboardHold::KeyboardHold(KeyboardGrabber& grabber, InputIdleTime* idle)
    : m_grabber(grabber), m_idle(idle) {
    m_refresh.setInterval(kRefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, [this] { update(); });
}

KeyboardHold::~KeyboardHold() {
    end();
}

void KeyboardHold::begin(QWidget& window) {
    if (m_window == &window) return;
    end();
    m_window = &window;
    // On the application: the key events come to the window's native window, the rest to
    // the widget.
    QCoreApplication::instance()->installEventFilter(this);
    m_refresh.start();
    update();
}

void KeyboardHold::end() {
    m_refresh.stop();
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    m_window = nullptr;
    m_closeAsked = false;
    update();
}

KeyboardHold::Suspension KeyboardHold::suspend() {
    return Suspension(this);
}

KeyboardHold::Suspension::Suspension(KeyboardHold* hold) : m_hold(hold) {
    if (!m_hold) return;
    ++m_hold->m_suspensions;
    m_hold->update();
}

KeyboardHold::Suspension::Suspension(Suspension&& other) noexcept : m_hold(other.m_hold) {
    other.m_hold = nullptr;
}

KeyboardHold::Suspension::~Suspension() {
    if (!m_hold) return;
    --m_hold->m_suspensions;
    m_hold->update();
}

bool KeyboardHold::wanted() const {
    return m_window && m_suspensions == 0 && m_window->isVisible() && !m_window->isMinimized() &&
           QApplication::activeWindow() == m_window &&
           QApplication::activePopupWidget() == nullptr &&
           QApplication::activeModalWidget() == nullptr;
}

// Asked only while the keyboard should be held: one request to the desktop.
bool KeyboardHold::inputPaused() {
    if (m_idle == nullptr) return false;
    const std::optional<std::chrono::milliseconds> idle = m_idle->idleTime();
    return idle && *idle >= kIdleLimit;
}

void KeyboardHold::update() {
    if (wanted() && !inputPaused()) {
        m_held = m_grabber.grab(*m_window);
    } else if (m_held) {
        m_grabber.release();
        m_held = false;
    }
}

void KeyboardHold::keysRead() {
    if (!std::exchange(m_closeAsked, false) || !m_window) return;
    // Queued: the read's tick finishes (its drawing, its verdict) before the window closes.
    QMetaObject::invokeMethod(
        m_window.data(), [window = m_window.data()] { window->close(); }, Qt::QueuedConnection);
}

// Alt+F4, as the window frame's close key: Alt alone among the modifiers, F4 pressed (not
// repeated) while the keyboard is held.
void KeyboardHold::keyPressed(const QKeyEvent& event) {
    if (m_held && event.key() == Qt::Key_F4 && !event.isAutoRepeat() &&
        event.modifiers() == Qt::AltModifier) {
        m_closeAsked = true;
    }
}

bool KeyboardHold::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            // Qt hands a key event to the native window, then to the focus widget: one look.
            if (m_window && watched == m_window->windowHandle()) {
                keyPressed(static_cast<const QKeyEvent&>(*event));
            }
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::WindowStateChange:
        case QEvent::Show:
        case QEvent::Hide:
            if (watched == m_window) update();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quorlane
