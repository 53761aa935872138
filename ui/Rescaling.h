// Rescaling of the main window: the resize handler `Form_Resize` and its layout pass
// `Resize_Layout`. They work on the window through `RescaleWindow`, so the same code drives the
// real main window and the fakes of the tests.
//
// The pass keeps the design aspect ratio and at least the design size, derives the drawing
// magnification from the target size, sizes the keyboard picture PicKey and its hidden drawing
// surface PicKeyBG, moves the footer Frame_under below the picture and, in the normal window
// state, sets the window's height and then its width. A maximised (or full-screen) window keeps
// the size the window manager gave it and is drawn at its width over the design width, but no
// larger than its height holds with the footer below the picture (a wide screen); a minimised
// one at its width over the design width.
//
// A window manager may refuse or change the size that the pass sets (a tiling or maximising one,
// a size constraint). The window then keeps the size it was given, and fitToWindow lays the
// drawing out for that size as it is, without setting the window's size again.
#pragma once

#include <cstdint>
#include <functional>

#include "model/DrawGraphDB.h"

namespace quorlane {

// Maximized stands for every state in which the window manager keeps the window's size itself:
// maximised and full screen.
enum class WindowState { Normal, Minimized, Maximized };

// The main window's geometry as the rescaling sees it. Every size and position is in twips
// (15 per pixel), as a real number.
class RescaleWindow {
  public:
    virtual ~RescaleWindow() = default;

    // The window's outer size, border and title bar included, and its window state.
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    virtual WindowState windowState() const = 0;

    // Each call is one size change of the window. A change raises a resize event, which the
    // toolkit may deliver before the call returns (re-entering Form_Resize) or after the pass
    // has returned; setting the size the window already has raises none.
    virtual void setHeight(double twips) = 0;
    virtual void setWidth(double twips) = 0;

    // PicKey, the keyboard picture: position in the window's client area and size. Setting
    // its size raises no resize event of the window.
    virtual double picKeyLeft() const = 0;
    virtual double picKeyTop() const = 0;
    virtual double picKeyWidth() const = 0;
    virtual double picKeyHeight() const = 0;
    virtual void setPicKeyWidth(double twips) = 0;
    virtual void setPicKeyHeight(double twips) = 0;

    // PicKeyBG, the hidden drawing surface.
    virtual void setPicKeyBgSize(double widthTwips, double heightTwips) = 0;

    // Frame_under, the footer below the picture.
    virtual double frameUnderTop() const = 0;
    virtual double frameUnderHeight() const = 0;
    virtual void setFrameUnderTop(double twips) = 0;
};

// One per main window; it lives as long as the window.
class Rescaler {
  public:
    // The main window's resize handler. While Load_End_Flag is 0 it first completes start-up
    // through form_load_EndProcess (which guards itself against running twice); then, if the
    // window's size differs from the size stored after the previous pass (Form_old_width and
    // Form_old_height, compared as real numbers), it runs the layout pass.
    void Form_Resize(RescaleWindow& window, DrawGraphDB& GraphDB, std::int32_t Load_End_Flag,
                     const std::function<void()>& form_load_EndProcess);

    // Lays the drawing out for the window's size as it is, and sets no size of the window: for a
    // size imposed on it after the size a pass set was refused or changed. The magnification is
    // the largest, not below 1, at which the picture and the footer fit the window as they fit
    // it at its design size: the window's width at least the design width times the
    // magnification, its height at least the picture's top, the picture's height, the gap and
    // three footer heights (the height a pass gives a normal window). The picture spans the
    // window's width less four times its left offset, as in a pass; the picture and PicKeyBG
    // keep at least their design size, and the footer follows the picture. Form_old_width and
    // Form_old_height take the window's size. Start-up is completed first while Load_End_Flag
    // is 0, as in Form_Resize.
    void fitToWindow(RescaleWindow& window, DrawGraphDB& GraphDB, std::int32_t Load_End_Flag,
                     const std::function<void()>& form_load_EndProcess);

    // The drawing laid out as fitToWindow lays it out, while the window's size is still
    // changing: Form_old_width and Form_old_height keep the size of the last pass, so that the
    // pass that follows once the size has settled sees the whole change. False (and nothing
    // done) for a size that cannot be rescaled.
    bool fitDrawing(RescaleWindow& window, DrawGraphDB& GraphDB);

  private:
    // The layout pass, repeated while the window's width changes under it (see the .cpp).
    void Resize_Layout(RescaleWindow& window, DrawGraphDB& GraphDB);

    // Resize_Layout calls active on the stack (resize events delivered during a pass re-enter
    // it), and the passes still allowed to the outermost call and everything nested in it.
    int m_nesting = 0;
    int m_passesLeft = 0;
};

}  // namespace quorlane
