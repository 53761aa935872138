// Resize handling of the main window: start-up completion on the first resize, then the
// rescaling of the keyboard picture.
//
// The rescaling works on the window's outer size. Window managers differ in their frames (and
// there may be none), so the outer size is taken as the client area plus the frame the window
// was designed with: 165 twips wide and 615 twips high (11 x 41 pixels). With it, the design
// size is a fixed point of the rescaling whatever frame the desktop draws.
#include <QFrame>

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
    WindowState windowState() const override {
        if (m_f.isMinimized()) return WindowState::Minimized;
        if (m_f.isMaximized() || m_f.isFullScreen()) return WindowState::Maximized;
        return WindowState::Normal;
    }
    void setHeight(double twips) override {
        m_f.resize(m_f.width(), twipsToPixels(twips - kFormFrameHeightTwips));
    }
    void setWidth(double twips) override {
        m_f.resize(twipsToPixels(twips - kFormFrameWidthTwips), m_f.height());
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
    Form1& m_f;
};

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A size beyond the desktop is not rescaled to: the window is clamped first. A shown window
    // takes the clamped size as a resize of its own, inside the call, and the rescaling below
    // then finds nothing left to do; a window not yet shown only records it, and no resize
    // follows, so the rescaling below reads it (the first resize completes start-up).
    clampToDesktop(*this, m_desktop.desktopBounds());
    Form_Resize();
}

void Form1::Form_Resize() {
    if (!m_session.isLoaded()) return;
    ResizeAdapter window(*this);
    m_rescaler.Form_Resize(window, m_session.GraphDB, m_session.Load_End_Flag(),
                           [this] { m_session.form_load_EndProcess(); });
}

}  // namespace quorlane
