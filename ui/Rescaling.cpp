#include "ui/Rescaling.h"

#include <cmath>

#include "model/Rounding.h"

namespace quorlane {

namespace {

// A pass whose width keeps changing under it is run at most this many times per call.
constexpr int kMaxRunsPerCall = 8;
// Resize events delivered during a pass re-enter it. A window manager that answered every
// size change with another one would nest without end, so nesting stops at this depth, and
// one outermost pass together with everything nested in it runs at most kMaxPassesPerEvent
// passes. Settling a size takes far fewer (a few dozen nested passes at most).
constexpr int kMaxNesting = 64;
constexpr int kMaxPassesPerEvent = 1000;

// The pass divides by the window's size and by the design size and converts reals to 32-bit
// sizes: zero, negative and non-finite values are not rescaled at all.
bool rescalable(double fw, double fh, const DrawGraphDB& g) {
    return std::isfinite(fw) && std::isfinite(fh) && fw > 0.0 && fh > 0.0 &&
           g.Form_default_width > 0 && g.Form_default_height > 0 &&
           std::isfinite(g.magnification_Form_xy) && g.magnification_Form_xy > 0.0;
}

struct TargetSize {
    std::int32_t w;
    std::int32_t h;
};

// Step 1: the size that keeps the design aspect ratio and at least the design size.
TargetSize target(double fw, double fh, const DrawGraphDB& g) {
    const double mxy = g.magnification_Form_xy;
    const double fdw = g.Form_default_width;
    const double fdh = g.Form_default_height;
    const TargetSize design{g.Form_default_width, g.Form_default_height};
    TargetSize t{roundEven32(fw), roundEven32(fh)};
    const double r = fw / fh;
    if (r < mxy) {  // narrower than the design shape
        if (fw < static_cast<double>(g.Form_old_width)) {
            if (fw < fdw || fh < fdh) return design;
            t.h = roundEven32(fw / mxy);
        } else {
            t.w = roundEven32(fh * mxy);
        }
    } else if (r > mxy) {  // wider than the design shape
        if (fh < static_cast<double>(g.Form_old_height)) {
            if (fw < fdw || fh < fdh) return design;
            t.w = roundEven32(fh * mxy);
        } else {
            t.h = roundEven32(fw / mxy);
        }
    }
    return t;
}

// The magnification at which the picture and the footer fit a window of the outer height fh as
// they fit the design height (the picture's top, its height, the gap and three footer heights):
// never below 1.
double heightFittingMagnification(const RescaleWindow& window, const DrawGraphDB& g, double fh) {
    if (g.PicKey_default_height <= 0) return 1.0;
    const double aroundPicture = window.picKeyTop() +
                                 static_cast<double>(g.Frame_under_default_offset) +
                                 3.0 * window.frameUnderHeight();
    const double byHeight = (fh - aroundPicture) / static_cast<double>(g.PicKey_default_height);
    return byHeight > 1.0 ? byHeight : 1.0;
}

// Step 2: the magnification of the key drawing and of the caption font.
double magnification(const RescaleWindow& window, TargetSize t, double fw, double fh,
                     const DrawGraphDB& g) {
    const double fdw = g.Form_default_width;
    const double fdh = g.Form_default_height;
    switch (window.windowState()) {
        case WindowState::Minimized:
            return fw / fdw;  // no lower or upper limit
        case WindowState::Maximized: {
            // The current width over the design width; on a screen wider than the design shape
            // that would put the footer below the window, so no more than fits its height.
            const double byWidth = fw / fdw;
            const double byHeight = heightFittingMagnification(window, g, fh);
            return byHeight < byWidth ? byHeight : byWidth;
        }
        case WindowState::Normal:
            break;
    }
    double rx = 1.0;
    double ry = 1.0;
    if (t.w >= g.Form_default_width && t.h >= g.Form_default_height) {
        rx = static_cast<double>(t.w) / fdw;
        ry = static_cast<double>(t.h) / fdh;
    }
    if (rx <= 1.0 || ry <= 1.0) return 1.0;
    return ry < rx ? ry : rx;
}

// Counts a Resize_Layout call on the stack for as long as it runs.
class NestingScope {
  public:
    explicit NestingScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~NestingScope() { --m_depth; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

  private:
    int& m_depth;
};

// The magnification mk for the keys and their captions; the picture as wide as the window of
// outer width fw allows and mk times its design height, each at least its design size; the
// footer below it at the design gap.
void placePicture(RescaleWindow& window, DrawGraphDB& g, double fw, double mk) {
    g.magnification_KeyTop = mk;
    g.magnification_Font = mk;
    const std::int32_t pw = roundEven32(fw - 4.0 * window.picKeyLeft());
    window.setPicKeyWidth(pw < g.PicKey_default_width ? g.PicKey_default_width : pw);
    const std::int32_t ph = roundEven32(static_cast<double>(g.PicKey_default_height) * mk);
    window.setPicKeyHeight(ph < g.PicKey_default_height ? g.PicKey_default_height : ph);
    window.setFrameUnderTop(window.picKeyHeight() + window.picKeyTop() +
                            static_cast<double>(g.Frame_under_default_offset));
}

// One layout pass over the window's current size.
void layoutPass(RescaleWindow& window, DrawGraphDB& g, double fw, double fh) {
    const WindowState state = window.windowState();
    const TargetSize t = target(fw, fh, g);

    // The picture's width follows the window's width at the start of the pass, not W.
    placePicture(window, g, fw, magnification(window, t, fw, fh, g));

    // Height first, then width: two size changes, each of which may re-enter Form_Resize.
    if (state == WindowState::Normal) {
        window.setHeight(window.frameUnderTop() + 3.0 * window.frameUnderHeight());
        window.setWidth(static_cast<double>(t.w));
    }

    window.setPicKeyBgSize(window.picKeyWidth(), window.picKeyHeight());

    g.Form_old_width = roundEven32(window.Width());
    g.Form_old_height = roundEven32(window.Height());
}

// The magnification at which the picture and the footer fit a window of the outer size fw x fh
// as they fit the design size: never below 1.
double fittingMagnification(const RescaleWindow& window, const DrawGraphDB& g, double fw,
                            double fh) {
    const double byWidth = fw / static_cast<double>(g.Form_default_width);
    const double byHeight = heightFittingMagnification(window, g, fh);
    const double mk = byWidth < byHeight ? byWidth : byHeight;
    return mk > 1.0 ? mk : 1.0;
}

}  // namespace

void Rescaler::fitToWindow(RescaleWindow& window, DrawGraphDB& GraphDB, std::int32_t Load_End_Flag,
                           const std::function<void()>& form_load_EndProcess) {
    if (Load_End_Flag == 0 && form_load_EndProcess) form_load_EndProcess();
    if (!fitDrawing(window, GraphDB)) return;
    GraphDB.Form_old_width = roundEven32(window.Width());
    GraphDB.Form_old_height = roundEven32(window.Height());
}

bool Rescaler::fitDrawing(RescaleWindow& window, DrawGraphDB& GraphDB) {
    const double fw = window.Width();
    const double fh = window.Height();
    if (!rescalable(fw, fh, GraphDB)) return false;
    placePicture(window, GraphDB, fw, fittingMagnification(window, GraphDB, fw, fh));
    window.setPicKeyBgSize(window.picKeyWidth(), window.picKeyHeight());
    return true;
}

void Rescaler::Form_Resize(RescaleWindow& window, DrawGraphDB& GraphDB, std::int32_t Load_End_Flag,
                           const std::function<void()>& form_load_EndProcess) {
    if (Load_End_Flag == 0 && form_load_EndProcess) form_load_EndProcess();
    if (window.Width() != static_cast<double>(GraphDB.Form_old_width) ||
        window.Height() != static_cast<double>(GraphDB.Form_old_height)) {
        Resize_Layout(window, GraphDB);
    }
}

// A pass sizes the picture from the width that the window has when the pass starts. Its own
// size changes (W differs from that width when the window is taller than the design shape or
// was made narrower than the design), or a window manager that adjusts the width when the
// height is set, can leave the window with another width. When the toolkit delivers the
// resize events of those changes after the pass, they find Form_old_width and Form_old_height
// already equal to the new size and run nothing, and the picture would keep the old width.
// So: whenever the window's width read at the end of a pass differs (as a real number) from
// the width that the pass started with, the pass runs again on the window's current size.
// Resize_Layout thus returns only after a pass that ended at the width it started with (or
// when the limits above stop it). With events delivered after the pass, that last pass sized
// the picture for the window's final width: PicKey.Width = max(PicKey_default_width,
// round(window width - 4 x PicKey.Left)). With events delivered during the size changes, the
// passes nested in it follow every change, and the same holds once the events have settled.
void Rescaler::Resize_Layout(RescaleWindow& window, DrawGraphDB& GraphDB) {
    if (m_nesting == 0) m_passesLeft = kMaxPassesPerEvent;
    if (m_nesting >= kMaxNesting) return;
    const NestingScope scope(m_nesting);
    for (int run = 0; run < kMaxRunsPerCall && m_passesLeft > 0; ++run) {
        const double fw = window.Width();
        const double fh = window.Height();
        if (!rescalable(fw, fh, GraphDB)) break;
        --m_passesLeft;
        layoutPass(window, GraphDB, fw, fh);
        if (window.Width() == fw) break;
    }
}

}  // namespace quorlane
