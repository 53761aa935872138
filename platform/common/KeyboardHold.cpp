#include "platform/common/KeyboardHold.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace quorlane {

KeyboardHold::KeyboardHold(KeyboardGrabber& grabber) : m_grabber(grabber) {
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
    window.installEventFilter(this);
    m_refresh.start();
    update();
}

void KeyboardHold::end() {
    m_refresh.stop();
    if (m_window) m_window->removeEventFilter(this);
    m_window = nullptr;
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

void KeyboardHold::update() {
    if (wanted()) {
        m_held = m_grabber.grab(*m_window);
    } else if (m_held) {
        m_grabber.release();
        m_held = false;
    }
}

bool KeyboardHold::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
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
