// Resize handling of the main window: start-up completion on the first resize, then the
// rescaling of the keyboard picture.
//
// The rescaling works on the window's outer size. Window managers differ in their frames (and
// there may be none), so the outer size is taken as the client area plus the frame the window
// was designed with: 165 twips wide and 615 twips high (11 x 41 pixels). With it, the design
// size is a fixed point of the rescaling whatever frame the desktop draws.
#include <QCoreApplication>
#include <QFrame>
#include <QResizeEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "ui/DesktopBounds.h"
#include "ui/Form1.h"
#include "ui/PicKeyWidget.h"
#include "ui/Twips.h"

namespace quorlane {

double Form1::outerWidthTwips() const {
    return pixelsToTwips(width()) + kFormFrameWidthTwips;
}
double Form1::outerHeightTwips() const {
    return pixelsToTwips(height()) + kFormFrameHeightTwips;
}

// The main window as the rescaling sees it, in twips.
class Form1::ResizeAdapter : public RescaleWindow {
  public:
    explicit ResizeAdapter(Form1& form) : m_f(form) {}

    double Width() const override { return m_f.outerWidthTwips(); }
    double Height() const override { return m_f.outerHeightTwips(); }
    WindowState windowState() const override { return m_f.rescaleState(); }
    // What a pass asks for is recorded as asked: the height it sets, and then the width it sets
    // with that height. The window itself is given no more of it than its own limit, which keeps
    // it within the desktop.
    void setHeight(double twips) override {
        const int height = twipsToPixels(twips - kFormFrameHeightTwips);
        m_f.m_sizeSet = QSize(m_f.width(), height);
        m_f.resize(m_f.width(), std::min(height, m_f.ownLimit().height()));
    }
    void setWidth(double twips) override {
        const int width = twipsToPixels(twips - kFormFrameWidthTwips);
        m_f.m_sizeSet =
            QSize(width, m_f.m_sizeSet.isValid() ? m_f.m_sizeSet.height() : m_f.height());
        m_f.resize(std::min(width, m_f.ownLimit().width()), m_f.height());
    }
    double picKeyLeft() const override { return pixelsToTwips(m_f.m_PicKey->x()); }
    double picKeyTop() const override { return pixelsToTwips(m_f.m_PicKey->y()); }
    double picKeyWidth() const override { return pixelsToTwips(m_f.m_PicKey->width()); }
    double picKeyHeight() const override { return pixelsToTwips(m_f.m_PicKey->height()); }
    // The picture box is never larger than the desktop, whatever the window's size.
    void setPicKeyWidth(double twips) override {
        m_f.m_PicKey->resize(std::min(twipsToPixels(twips), m_f.desktopLimit().width()),
                             m_f.m_PicKey->height());
    }
    void setPicKeyHeight(double twips) override {
        m_f.m_PicKey->resize(m_f.m_PicKey->width(),
                             std::min(twipsToPixels(twips), m_f.desktopLimit().height()));
    }
    void setPicKeyBgSize(double widthTwips, double heightTwips) override {
        m_f.resizePicKeyBg(QSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips)));
    }
    double frameUnderTop() const override { return pixelsToTwips(m_f.m_Frame_under->y()); }
    double frameUnderHeight() const override { return pixelsToTwips(m_f.m_Frame_under->height()); }
    void setFrameUnderTop(double twips) override {
        m_f.m_Frame_under->move(m_f.m_Frame_under->x(), twipsToPixels(twips));
    }

  private:
    Form1& m_f;
};

// Maximised in one direction alone, the window manager keeps the window's size as it keeps a
// maximised one's; Qt reports neither direction alone as maximised, the platform does.
WindowState Form1::rescaleState() const {
    if (isMinimized()) return WindowState::Minimized;
    if (isMaximized() || isFullScreen()) return WindowState::Maximized;
    if (isVisible() && m_desktop.maximisedOneWay(*this)) {
        return WindowState::Maximized;
    }
    return WindowState::Normal;
}

// The window's own limit keeps it, frame included, within the desktop. The frame is read as
// it is when a size is set or has settled in the normal state, never while the window manager
// reconfigures the window for another state.
QSize Form1::ownLimit() const {
    const QSize limit = maxClientSize(*this, m_desktop.desktopBounds());
    return limit.isValid() ? limit : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QSize Form1::desktopLimit() const {
    const QSize whole = windowManagerLimit(*this, m_desktop.desktopBounds());
    return whole.isValid() ? whole : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// A size larger than the whole desktop (a script asking for 32767 x 32767) is clamped at once,
// whatever the window's state and whatever waits for an answer: nothing is drawn for it, and
// the window itself, whose back buffer is as large as it is, never keeps it. The clamped size is
// asked of the window manager like any other: once its answer has come, or the sizes that follow
// it have stopped, the window is laid out and moved within the desktop. A window manager never
// gives a window more than the desktop, not even maximised or full screen.
bool Form1::clampBeyondDesktop(const QSize& coming) {
    return quorlane::clampBeyondDesktop(*this, m_desktop.desktopBounds(), coming);
}

double Form1::elapsedMs() const {
    return static_cast<double>(m_clock.elapsed());
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!isVisible()) {
        // The first size, before the window is shown: a size beyond the desktop is not rescaled
        // to. The clamped size is only recorded (no resize follows), and the rescaling reads it;
        // the first resize completes start-up.
        clampToDesktop(*this, m_desktop.desktopBounds());
        Form_Resize();
        return;
    }
    if (clampBeyondDesktop(event->size())) return;
    if (m_tellingSize) return;  // the teller fits the drawing
    if (!event->spontaneous()) {
        // A size the program set goes to the window manager, which answers it.
        m_decisions.asked(event->size(), elapsedMs(), m_desktop.geometryReports(*this));
        scheduleSizing();
        Form_Resize();
        return;
    }
    // The size the widget has now: Qt may already have given it a later size of the window than
    // the one this event reports.
    sizeFromWindowSystem(size());
}

void Form1::sizeFromWindowSystem(const QSize& size) {
    // Maximised (in one direction or both), full screen or minimised, the window manager keeps
    // the size, and the rescaling asks for none.
    if (rescaleState() != WindowState::Normal) {
        keptByWindowManager();
        return;
    }
    carryOut(m_decisions.reported(size, elapsedMs()));
}

void Form1::carryOut(const SizeDecisions::Decision& decision) {
    switch (decision.act) {
        case SizeDecisions::Act::Nothing:
            break;
        case SizeDecisions::Act::Settle:
            settleSize();
            break;
        case SizeDecisions::Act::Fit:
            fitAnswer();
            break;
        case SizeDecisions::Act::FitWhileChanging:
            // A size within the desktop but beyond the window's limit (a window manager gives it
            // to a window it makes full screen, a moment before it says so) is not drawn for: the
            // window is clamped once the sizes have settled, if it is still in the normal state.
            if (within(size(), ownLimit()) && m_session.isLoaded() &&
                m_session.Load_End_Flag() != 0) {
                ResizeAdapter window(*this);
                m_rescaler.fitDrawing(window, m_session.GraphDB);
            }
            break;
        case SizeDecisions::Act::Impose:
            imposeSize(decision.size);
            break;
        case SizeDecisions::Act::ReportGeometry:
            // Nothing came: the window system reports what the window has.
            if (!m_desktop.reportGeometry(*this)) m_decisions.reportFailed();
            break;
    }
    scheduleSizing();
}

void Form1::scheduleSizing() {
    const std::optional<double> at = m_decisions.nextAt();
    if (!at) {
        m_sizing.stop();
        return;
    }
    m_sizing.start(static_cast<int>(std::max(0.0, std::ceil(*at - elapsedMs()))));
}

void Form1::sizingDue() {
    QWindow* native = windowHandle();
    if (native == nullptr || !isVisible() || rescaleState() != WindowState::Normal) {
        m_decisions.held();
        return;
    }
    const SizeDecisions::Observation window{native->geometry().size(), size(),
                                            m_desktop.geometryReports(*this)};
    carryOut(m_decisions.timePassed(elapsedMs(), window));
}

void Form1::settleSize() {
    if (!isVisible() || rescaleState() != WindowState::Normal) return;
    // A size beyond the window's limit is clamped, now that it has settled in the normal state.
    const QRect desktop = m_desktop.desktopBounds();
    const QSize limit = ownLimit();
    if (!within(size(), limit)) resize(size().boundedTo(limit));
    Form_Resize();
    // The size the pass set may reach beyond the desktop's edge: the window is moved within it.
    moveIntoDesktop(*this, desktop);
}

// The window manager keeps the window's size (maximised, full screen, minimised): nothing asked
// of it waits any more, no pass follows, and the rescaling lays the drawing out for the state.
void Form1::keptByWindowManager() {
    if (!m_passBeforeHold) {
        m_passBeforeHold =
            LastPass{m_session.GraphDB.Form_old_width, m_session.GraphDB.Form_old_height};
    }
    m_decisions.held();
    scheduleSizing();
    Form_Resize();
}

void Form1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) windowStateChanged();
}

void Form1::windowStateChanged() {
    if (!isVisible()) return;
    if (rescaleState() == WindowState::Maximized) {
        keptByWindowManager();
    } else if (rescaleState() == WindowState::Normal) {
        // Back from maximised or full screen: the size the window manager gives back is one from
        // outside, laid out once it has settled. The rescaling compares it with the size of its
        // last pass in the normal state, not with the one the window manager held: the size
        // from before, given back, is no change, and the window keeps it, whether the window
        // manager gives it back before or after it tells the new state.
        if (m_passBeforeHold) {
            m_session.GraphDB.Form_old_width = m_passBeforeHold->width;
            m_session.GraphDB.Form_old_height = m_passBeforeHold->height;
            m_passBeforeHold.reset();
        }
        m_decisions.released(elapsedMs());
        scheduleSizing();
    }
}

// The rescaling's handler on the size the window has. A size that the window's own limit (the
// maximum that keeps it within the desktop) cut from the size the pass asked for is laid out as
// it is (fitToWindow), and no size is set again.
void Form1::Form_Resize() {
    if (!m_session.isLoaded()) return;
    ResizeAdapter window(*this);
    const auto endProcess = [this] { m_session.form_load_EndProcess(); };
    const bool outermost = !m_resizing;
    if (outermost) {
        m_resizing = true;
        m_sizeSet = QSize();
    }
    m_rescaler.Form_Resize(window, m_session.GraphDB, m_session.Load_End_Flag(), endProcess);
    if (!outermost) return;
    m_resizing = false;
    if (m_sizeSet.isValid() && size() != m_sizeSet && window.windowState() == WindowState::Normal) {
        m_rescaler.fitToWindow(window, m_session.GraphDB, m_session.Load_End_Flag(), endProcess);
    }
}

// An answer is laid out as it is; where the last pass was laid out for exactly this size (the
// window manager granted what it asked), nothing changes.
void Form1::fitAnswer() {
    if (!m_session.isLoaded()) return;
    ResizeAdapter window(*this);
    const DrawGraphDB& g = m_session.GraphDB;
    if (window.Width() == static_cast<double>(g.Form_old_width) &&
        window.Height() == static_cast<double>(g.Form_old_height)) {
        return;
    }
    m_rescaler.fitToWindow(window, m_session.GraphDB, m_session.Load_End_Flag(),
                           [this] { m_session.form_load_EndProcess(); });
}

// The widget is told of the window manager's size as Qt tells it of an answer, through its
// native window, which sets no size and so asks the window manager nothing.
void Form1::imposeSize(const QSize& size) {
    if (clampBeyondDesktop(size)) return;
    QWindow* native = windowHandle();
    if (this->size() != size && native != nullptr) {
        m_tellingSize = true;
        QResizeEvent answer(size, this->size());
        QCoreApplication::sendEvent(native, &answer);
        m_tellingSize = false;
    }
    fitAnswer();
}

}  // namespace quorlane
