#include "ui/SettledRepaint.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace quorlane {

// The first is past the end of the desktop's own animation of a change on an idle machine
// (GNOME Shell takes 0.1 to 0.45 s to end it); the later ones are for a busy machine.
const std::vector<std::chrono::milliseconds>& SettledRepaint::defaultDelays() {
    using std::chrono::milliseconds;
    static const std::vector<milliseconds> kDelays{milliseconds(600), milliseconds(1500),
                                                   milliseconds(4000)};
    return kDelays;
}

SettledRepaint::SettledRepaint(QWidget& window, std::vector<std::chrono::milliseconds> delays)
    : QObject(&window), m_window(window), m_delays(std::move(delays)) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SettledRepaint::repaintWhole);
    window.installEventFilter(this);
}

bool SettledRepaint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window && !m_delays.empty() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)) {
        m_next = 0;
        m_timer.start(m_delays.front());
    }
    return false;
}

// Every widget of the window: Qt repaints a window's part that an opaque child covers (the
// picture box) only when that child itself is to be repainted.
void SettledRepaint::repaintWhole() {
    if (m_window.isVisible() && !m_window.isMinimized()) {
        m_window.update();
        for (QWidget* child : m_window.findChildren<QWidget*>()) {
            if (child->isWindow()) continue;  // its own window (the dialog), not drawn here
            child->update();
        }
    }
    if (++m_next < m_delays.size()) m_timer.start(m_delays[m_next] - m_delays[m_next - 1]);
}

}  // namespace quorlane
