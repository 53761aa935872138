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

double Form1::OuterWidthTwips() const {
    return PixelsToTwips(width()) + kFormFrameWidthTwips;
}
double Form1::OuterHeightTwips() const {
    return PixelsToTwips(height()) + kFormFrameHeightTwips;
}

// The main window as the rescaling sees it, in twips.
class Form1::ResizeAdapter : public RescaleWindow {
  public:
    explicit ResizeAdapter(Form1& form) : f(form) {}

    double Width() const override { return f.OuterWidthTwips(); }
    double Height() const override { return f.OuterHeightTwips(); }
    WindowState State() const override {
        if (f.isMinimized()) return WindowState::Minimized;
        if (f.isMaximized() || f.isFullScreen()) return WindowState::Maximized;
        return WindowState::Normal;
    }
    void SetHeight(double twips) override {
        f.resize(f.width(), TwipsToPixels(twips - kFormFrameHeightTwips));
    }
    void SetWidth(double twips) override {
        f.resize(TwipsToPixels(twips - kFormFrameWidthTwips), f.height());
    }
    double PicKeyLeft() const override { return PixelsToTwips(f.m_PicKey->x()); }
    double PicKeyTop() const override { return PixelsToTwips(f.m_PicKey->y()); }
    double PicKeyWidth() const override { return PixelsToTwips(f.m_PicKey->width()); }
    double PicKeyHeight() const override { return PixelsToTwips(f.m_PicKey->height()); }
    void SetPicKeyWidth(double twips) override {
        f.m_PicKey->resize(TwipsToPixels(twips), f.m_PicKey->height());
    }
    void SetPicKeyHeight(double twips) override {
        f.m_PicKey->resize(f.m_PicKey->width(), TwipsToPixels(twips));
    }
    void SetPicKeyBGSize(double widthTwips, double heightTwips) override {
        f.Resize_PicKeyBG(QSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips)));
    }
    double FrameUnderTop() const override { return PixelsToTwips(f.m_Frame_under->y()); }
    double FrameUnderHeight() const override { return PixelsToTwips(f.m_Frame_under->height()); }
    void SetFrameUnderTop(double twips) override {
        f.m_Frame_under->move(f.m_Frame_under->x(), TwipsToPixels(twips));
    }

  private:
    Form1& f;
};

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A size beyond the desktop is not rescaled to: the window is clamped first, and the
    // clamped size comes back as a resize of its own.
    if (Clamp_To_Desktop(*this, m_desktop.desktopBounds())) return;
    Form_Resize();
}

void Form1::Form_Resize() {
    if (!m_session.isLoaded()) return;
    ResizeAdapter window(*this);
    m_rescaler.Form_Resize(window, m_session.GraphDB, m_session.Load_End_Flag(),
                           [this] { m_session.form_load_EndProcess(); });
}

}  // namespace quorlane
