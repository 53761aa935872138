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
bool Rescalable(double FW, double FH, const DrawGraphDB& g) {
    return std::isfinite(FW) && std::isfinite(FH) && FW > 0.0 && FH > 0.0 &&
           g.Form_default_width > 0 && g.Form_default_height > 0 &&
           std::isfinite(g.magnification_Form_xy) && g.magnification_Form_xy > 0.0;
}

struct TargetSize {
    std::int32_t W;
    std::int32_t H;
};

// Step 1: the size that keeps the design aspect ratio and at least the design size.
TargetSize Target(double FW, double FH, const DrawGraphDB& g) {
    const double MXY = g.magnification_Form_xy;
    const double FDW = g.Form_default_width;
    const double FDH = g.Form_default_height;
    const TargetSize design{g.Form_default_width, g.Form_default_height};
    TargetSize t{RoundEven32(FW), RoundEven32(FH)};
    const double r = FW / FH;
    if (r < MXY) {  // narrower than the design shape
        if (FW < static_cast<double>(g.Form_old_width)) {
            if (FW < FDW || FH < FDH) return design;
            t.H = RoundEven32(FW / MXY);
        } else {
            t.W = RoundEven32(FH * MXY);
        }
    } else if (r > MXY) {  // wider than the design shape
        if (FH < static_cast<double>(g.Form_old_height)) {
            if (FW < FDW || FH < FDH) return design;
            t.W = RoundEven32(FH * MXY);
        } else {
            t.H = RoundEven32(FW / MXY);
        }
    }
    return t;
}

// Step 2: the magnification of the key drawing and of the caption font.
double Magnification(WindowState state, TargetSize t, double FW, const DrawGraphDB& g) {
    const double FDW = g.Form_default_width;
    const double FDH = g.Form_default_height;
    if (state != WindowState::Normal) return FW / FDW;  // no lower or upper limit
    double rx = 1.0;
    double ry = 1.0;
    if (t.W >= g.Form_default_width && t.H >= g.Form_default_height) {
        rx = static_cast<double>(t.W) / FDW;
        ry = static_cast<double>(t.H) / FDH;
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

// One layout pass over the window's current size.
void LayoutPass(RescaleWindow& window, DrawGraphDB& g, double FW, double FH) {
    const WindowState state = window.State();
    const TargetSize t = Target(FW, FH, g);

    const double MK = Magnification(state, t, FW, g);
    g.magnification_KeyTop = MK;
    g.magnification_Font = MK;

    // The picture's width follows the window's width at the start of the pass, not W.
    const std::int32_t PW = RoundEven32(FW - 4.0 * window.PicKeyLeft());
    window.SetPicKeyWidth(PW < g.PicKey_default_width ? g.PicKey_default_width : PW);
    const std::int32_t PH = RoundEven32(static_cast<double>(g.PicKey_default_height) * MK);
    window.SetPicKeyHeight(PH < g.PicKey_default_height ? g.PicKey_default_height : PH);

    window.SetFrameUnderTop(window.PicKeyHeight() + window.PicKeyTop() +
                            static_cast<double>(g.Frame_under_default_offset));

    // Height first, then width: two size changes, each of which may re-enter Form_Resize.
    if (state == WindowState::Normal) {
        window.SetHeight(window.FrameUnderTop() + 3.0 * window.FrameUnderHeight());
        window.SetWidth(static_cast<double>(t.W));
    }

    window.SetPicKeyBGSize(window.PicKeyWidth(), window.PicKeyHeight());

    g.Form_old_width = RoundEven32(window.Width());
    g.Form_old_height = RoundEven32(window.Height());
}

}  // namespace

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
        const double FW = window.Width();
        const double FH = window.Height();
        if (!Rescalable(FW, FH, GraphDB)) break;
        --m_passesLeft;
        LayoutPass(window, GraphDB, FW, FH);
        if (window.Width() == FW) break;
    }
}

}  // namespace quorlane
