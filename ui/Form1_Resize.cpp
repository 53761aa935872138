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

#include <cstdlib>
#include <iterator>

#include "ui/DesktopBounds.h"
#include "ui/Form1.h"
#include "ui/PicKeyWidget.h"
#include "ui/Twips.h"

namespace quorlane {

namespace {

// When the window manager's answer to the last size set is looked at: milliseconds after it was
// set, then after each look that found nothing to do. A window manager answers at once; the
// later looks are for a busy desktop.
constexpr int kSizeAnswerChecksMs[] = {30, 300, 2000};

}  // namespace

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
    WindowState windowState() const override {
        if (m_f.isMinimized()) return WindowState::Minimized;
        if (m_f.isMaximized() || m_f.isFullScreen()) return WindowState::Maximized;
        return WindowState::Normal;
    }
    void setHeight(double twips) override {
        set(QSize(m_f.width(), twipsToPixels(twips - kFormFrameHeightTwips)));
    }
    void setWidth(double twips) override {
        set(QSize(twipsToPixels(twips - kFormFrameWidthTwips), m_f.height()));
    }
    double picKeyLeft() const override { return pixelsToTwips(m_f.m_PicKey->x()); }
    double picKeyTop() const override { return pixelsToTwips(m_f.m_PicKey->y()); }
    double picKeyWidth() const override { return pixelsToTwips(m_f.m_PicKey->width()); }
    double picKeyHeight() const override { return pixelsToTwips(m_f.m_PicKey->height()); }
    void setPicKeyWidth(double twips) override {
        m_f.m_PicKey->resize(twipsToPixels(twips), m_f.m_PicKey->height());
    }
    void setPicKeyHeight(double twips) override {
        m_f.m_PicKey->resize(m_f.m_PicKey->width(), twipsToPixels(twips));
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
    void set(const QSize& size) {
        m_f.m_sizeSet = size;
        m_f.resize(size);
    }

    Form1& m_f;
};

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A size set on the shown window goes to the window manager, whose answer is looked at
    // shortly after the last one. A size given from outside (the operator, the window manager
    // laying its windows out again) ends an imposed one.
    if (!event->spontaneous() && isVisible() && !m_tellingSize) {
        m_sizeAnswerChecks = 0;
        m_sizeAnswerCheck.start(kSizeAnswerChecksMs[0]);
    } else if (event->spontaneous() && event->size() != m_imposedSize) {
        m_imposedSize = QSize();
    }
    // A size beyond the desktop is not rescaled to: the window is clamped first. A shown window
    // takes the clamped size as a resize of its own, inside the call, and the rescaling below
    // then finds nothing left to do; a window not yet shown only records it, and no resize
    // follows, so the rescaling below reads it (the first resize completes start-up). A size
    // the window manager imposed is its own to keep: asking it for another would start a fight.
    if (!sizeImposed()) clampToDesktop(*this, m_desktop.desktopBounds());
    Form_Resize();
}

// The rescaling runs on the size the window has. When that size is one the window manager
// imposed after refusing or changing the size a pass set, the drawing is laid out for it as it
// is (fitToWindow), and no size is set. So is a size that the window's own limit (the maximum
// that keeps it within the desktop) cut from the size the pass set.
void Form1::Form_Resize() {
    if (!m_session.isLoaded()) return;
    ResizeAdapter window(*this);
    const auto endProcess = [this] { m_session.form_load_EndProcess(); };
    if (window.windowState() == WindowState::Normal && sizeImposed()) {
        m_rescaler.fitToWindow(window, m_session.GraphDB, m_session.Load_End_Flag(), endProcess);
        return;
    }
    const bool outermost = !m_resizing;
    if (outermost) {
        m_resizing = true;
        m_sizeSet = QSize();
    }
    m_rescaler.Form_Resize(window, m_session.GraphDB, m_session.Load_End_Flag(), endProcess);
    if (!outermost) return;
    m_resizing = false;
    if (m_sizeSet.isValid() && size() != m_sizeSet && window.windowState() == WindowState::Normal) {
        m_imposedSize = size();
        m_rescaler.fitToWindow(window, m_session.GraphDB, m_session.Load_End_Flag(), endProcess);
    }
}

bool Form1::sizeImposed() const {
    return m_imposedSize.isValid() && m_imposedSize == size();
}

// The window manager answers every size set on a shown window with the size it gives the
// window (X's ConfigureNotify). Qt keeps that size as its native window's geometry, but tells
// the widget only when it differs from the size reported before: a tiling or maximising window
// manager that keeps its own size, as it does, leaves the widget at the size that was set, and
// the drawing would be laid out for a window that is not there. So, a moment after the last
// size was set (and again later, for a window manager that answers late), the two are
// compared. When they differ by more than the rounding of a scaled desktop, the window
// manager's size is imposed: the widget is told of it as Qt tells it of an answer, through its
// native window, which sets no size and so asks the window manager nothing.
void Form1::checkSizeAnswer() {
    QWindow* native = windowHandle();
    if (native == nullptr || !isVisible() || isMinimized() || isMaximized() || isFullScreen()) {
        return;
    }
    const QSize given = native->geometry().size();
    const QSize own = size();
    if (given.isEmpty() || (std::abs(given.width() - own.width()) <= 1 &&
                            std::abs(given.height() - own.height()) <= 1)) {
        if (++m_sizeAnswerChecks < std::size(kSizeAnswerChecksMs)) {
            m_sizeAnswerCheck.start(kSizeAnswerChecksMs[m_sizeAnswerChecks]);
        }
        return;
    }
    m_imposedSize = given;
    m_tellingSize = true;
    QResizeEvent answer(given, own);
    QCoreApplication::sendEvent(native, &answer);
    m_tellingSize = false;
}

}  // namespace quorlane
