// Rescaling of the main window against a fake window. Every case runs twice: once with the
// resize events of the window's size changes delivered at once (re-entering the handler
// before the size change returns) and once delivered after the pass, until none is pending.
// Both deliveries must settle in the same state.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/DrawGraphDB.h"
#include "tests/support/CaseNames.h"
#include "ui/Rescaling.h"

namespace quorlane::test {
namespace {

// Design geometry in twips. The window's outer size is the 8625 x 5085 client area plus a frame
// of 165 x 615 (11 x 41 pixels): 8790 x 5700. At that size the picture spans the width less four
// times its left offset (8790 - 360 = 8430) and the height is the footer's top plus three footer
// heights (4800 + 3 x 300 = 5700), so the design size is a settled size.
constexpr double kDesignW = 8790;
constexpr double kDesignH = 5700;
constexpr double kPicLeft = 90;
constexpr double kPicTop = 1425;
constexpr double kPicW = 8430;
constexpr double kPicH = 3345;
constexpr double kFooterTop = 4800;
constexpr double kFooterH = 300;
constexpr double kGap = 30;  // footer top - picture bottom at design

enum class Delivery { Nested, Deferred };
enum class Axis { Height, Width };

struct SizeCall {
    Axis axis;
    double twips;
    int depth;  // 1: made by a pass of the outermost event; more: by a nested pass
};

// The state a rescale leaves behind; both deliveries must agree on all of it.
struct Settled {
    double width, height;
    double keyTop, font;
    double picW, picH, bgW, bgH, footerTop;
    std::int32_t oldW, oldH;
    bool operator==(const Settled&) const = default;
};

class FakeWindow final : public RescaleWindow {
  public:
    explicit FakeWindow(Delivery delivery) : m_delivery(delivery) {
        GraphDB.Param_ALL_Clear({kDesignW, kDesignH, kPicTop, kPicW, kPicH, kFooterTop});
    }

    double Width() const override { return width; }
    double Height() const override { return height; }
    WindowState windowState() const override { return state; }
    void setHeight(double twips) override {
        calls.push_back({Axis::Height, twips, m_depth});
        configure(width, twips);
    }
    void setWidth(double twips) override {
        calls.push_back({Axis::Width, twips, m_depth});
        configure(twips, height);
    }
    double picKeyLeft() const override { return kPicLeft; }
    double picKeyTop() const override { return kPicTop; }
    double picKeyWidth() const override { return picW; }
    double picKeyHeight() const override { return picH; }
    void setPicKeyWidth(double twips) override {
        ++controlWrites;
        picW = twips;
    }
    void setPicKeyHeight(double twips) override {
        ++controlWrites;
        picH = twips;
    }
    void setPicKeyBgSize(double w, double h) override {
        ++controlWrites;
        bgW = w;
        bgH = h;
    }
    double frameUnderTop() const override { return footerTop; }
    double frameUnderHeight() const override { return kFooterH; }
    void setFrameUnderTop(double twips) override {
        ++controlWrites;
        footerTop = twips;
    }

    // The operator (or the system) gives the window a size and state; the resize events are
    // then handled until none is pending.
    void userResize(double w, double h, WindowState s = WindowState::Normal) {
        state = s;
        width = w;
        height = h;
        raiseResize();
        settle();
    }
    // A resize event at the current size, such as the first one when the window is shown.
    void resizeEvent() {
        raiseResize();
        settle();
    }

    Settled snapshot() const {
        return {width,
                height,
                GraphDB.magnification_KeyTop,
                GraphDB.magnification_Font,
                picW,
                picH,
                bgW,
                bgH,
                footerTop,
                GraphDB.Form_old_width,
                GraphDB.Form_old_height};
    }
    // Size changes made by the passes of the outermost events, in order.
    std::vector<SizeCall> outerCalls() const {
        std::vector<SizeCall> out;
        for (const SizeCall& c : calls)
            if (c.depth == 1) out.push_back(c);
        return out;
    }

    DrawGraphDB GraphDB;
    Rescaler rescaler;
    std::int32_t Load_End_Flag = 0;
    int endProcessRuns = 0;
    int controlWritesAtEndProcess = -1;

    double width = kDesignW;
    double height = kDesignH;
    WindowState state = WindowState::Normal;
    double picW = kPicW, picH = kPicH, bgW = kPicW, bgH = kPicH, footerTop = kFooterTop;
    std::vector<SizeCall> calls;
    int controlWrites = 0;
    int events = 0;
    int maxDepth = 0;
    int picBgMismatches = 0;  // handled events after which PicKeyBG differed from PicKey

    // The window manager: given the width the window has after a size request of the
    // program, the width that it lets the window have. Identity when empty.
    std::function<double(double)> windowManager;

  private:
    void configure(double w, double h) {
        if (windowManager) w = windowManager(w);
        if (w == width && h == height) return;  // an unchanged size raises no event
        width = w;
        height = h;
        raiseResize();
    }
    void raiseResize() {
        if (m_delivery == Delivery::Nested) {
            deliver();
        } else {
            ++m_pending;
        }
    }
    void settle() {
        for (int guard = 0; m_pending > 0; ++guard) {
            ASSERT_LT(guard, 10000) << "resize events never stop";
            --m_pending;
            deliver();
        }
    }
    void deliver() {
        ++events;
        ++m_depth;
        if (m_depth > maxDepth) maxDepth = m_depth;
        rescaler.Form_Resize(*this, GraphDB, Load_End_Flag, [this] { endProcess(); });
        --m_depth;
        if (bgW != picW || bgH != picH) ++picBgMismatches;
    }
    void endProcess() {
        ++endProcessRuns;
        controlWritesAtEndProcess = controlWrites;
        Load_End_Flag = 1;
    }

    Delivery m_delivery;
    int m_pending = 0;
    int m_depth = 0;
};

// A started window: the first resize event at the design size has completed start-up.
FakeWindow started(Delivery d) {
    FakeWindow w(d);
    w.resizeEvent();
    return w;
}

const char* name(Delivery d) {
    return d == Delivery::Nested ? "nested" : "deferred";
}

// What holds after every settled rescale, in any state and with any delivery.
void expectConsistent(const FakeWindow& w) {
    EXPECT_EQ(w.picBgMismatches, 0) << "PicKeyBG must have PicKey's size after every pass";
    EXPECT_EQ(w.bgW, w.picW);
    EXPECT_EQ(w.bgH, w.picH);
    EXPECT_EQ(w.footerTop, kPicTop + w.picH + kGap);
    EXPECT_EQ(w.GraphDB.magnification_KeyTop, w.GraphDB.magnification_Font);
    EXPECT_GE(w.picW, kPicW);
    EXPECT_GE(w.picH, kPicH);
    // The picture spans the window's width less four times its left offset: never narrower.
    EXPECT_EQ(w.picW, std::max(kPicW, std::nearbyint(w.width - 4 * kPicLeft)));
    EXPECT_EQ(w.GraphDB.Form_old_width, std::nearbyint(w.width));
    EXPECT_EQ(w.GraphDB.Form_old_height, std::nearbyint(w.height));
}

struct RescaleCase {
    const char* name;
    double width, height;
    WindowState state;
    // Settled result.
    double mk;
    double picW, picH, footerTop;
    double finalW, finalH;
    // Step 6 of the first pass: the height and then the width set; NaN when no size is set.
    double setH, setW;
};

void PrintTo(const RescaleCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// MXY = 8790 / 5700. A normal window settles at height = picture top + picture height + gap +
// 3 footer heights = 2355 + picture height.
const RescaleCase kCases[] = {
    // Wider at the design height, height not reduced: H = round(FW / MXY) = 8550, W = FW;
    // rx = ry = 1.5, MK = 1.5. The picture is FW - 360 = 12825 wide and round(5017.5) = 5018
    // high (half to even); the footer follows 30 below it.
    {"widen 1.5x at design height", 13185, 5700, WindowState::Normal, 1.5, 12825, 5018, 6473, 13185,
     7373, 7373, 13185},
    // Half a twip more: W = round(13186.5) = 13186 and the picture round(12826.5) = 12826 (half
    // to even). H = round(8550.97) = 8551, rx = 13186 / 8790 < ry, MK = rx; picture height
    // round(5017.9) = 5018. Setting the width 13186 makes the pass run again, with the same result.
    {"widen 1.5x and a half twip", 13186.5, 5700, WindowState::Normal, 13186.0 / 8790.0, 12826,
     5018, 6473, 13186, 7373, 7373, 13186},
    // Taller than the design shape: W = round(11400 x MXY) = 17580, MK = 2. The first pass
    // sizes the picture from the old width (8790 - 360 = 8430) and then widens the window to
    // 17580; the picture must follow: 17580 - 360 = 17220.
    {"taller: 2x design height", 8790, 11400, WindowState::Normal, 2.0, 17220, 6690, 8145, 17580,
     9045, 9045, 17580},
    // Narrower than the design width: back to the design size, MK 1.0.
    {"narrower than design", 7000, 5700, WindowState::Normal, 1.0, 8430, 3345, 4800, 8790, 5700,
     5700, 8790},
    // Lower than the design height: back to the design size.
    {"lower than design", 8790, 4000, WindowState::Normal, 1.0, 8430, 3345, 4800, 8790, 5700, 5700,
     8790},
    // Wider but lower than the design: the height was reduced below the design, design size.
    // The first pass sized the picture for 13000 (12640); it must shrink with the window.
    {"wider but lower than design", 13000, 5000, WindowState::Normal, 1.0, 8430, 3345, 4800, 8790,
     5700, 5700, 8790},
    // Exactly twice the design: r = MXY, W and H stay, MK = 2.
    {"exact 2x", 17580, 11400, WindowState::Normal, 2.0, 17220, 6690, 8145, 17580, 9045, 9045,
     17580},
    // 3x wide at 1.2x high: H = round(26370 / MXY) = 17100, MK = 3.
    {"3x wide, 1.2x high", 26370, 6840, WindowState::Normal, 3.0, 26010, 10035, 11490, 26370, 12390,
     12390, 26370},
    // Maximised: MK = FW / FDW, picture height round(3345 x 28800 / 8790) = round(10959.7);
    // the window's size is not touched.
    {"maximised", 28800, 15600, WindowState::Maximized, 28800.0 / 8790.0, 28440, 10960, 12415,
     28800, 15600, kNone, kNone},
    // Maximised on a narrower screen: the picture is round(12826.5) = 12826 wide (half to
    // even) and round(3345 x 13186.5 / 8790) = round(5018.1) = 5018 high.
    {"maximised, half-twip width", 13186.5, 8000, WindowState::Maximized, 13186.5 / 8790.0, 12826,
     5018, 6473, 13186.5, 8000, kNone, kNone},
    // Maximised on a screen wider than the design shape: at FW / FDW = 1.5 the picture would be
    // 5018 high and the footer would end at 7373, below the window. The magnification is the
    // one at which the footer ends at the window's bottom: (7000 - 2355) / 3345, the picture
    // exactly 4645 high, the footer at 1425 + 4645 + 30.
    {"maximised, wide screen", 13186.5, 7000, WindowState::Maximized, 4645.0 / 3345.0, 12826, 4645,
     6100, 13186.5, 7000, kNone, kNone},
    // Maximised on a 21:9 screen of 2560 x 1080 pixels (client 2560 x 1061, outer 38565 x 16530
    // twips): by the width 4.39, by the height (16530 - 2355) / 3345 = 4.24.
    {"maximised, 21:9 screen", 38565, 16530, WindowState::Maximized, 14175.0 / 3345.0, 38205, 14175,
     15630, 38565, 16530, kNone, kNone},
    // Full screen on a screen narrower than the design: no lower limit by the width, as in the
    // maximised state the rescaling always had (the footer then fits below the picture).
    {"maximised, narrower than the design", 6000, 9000, WindowState::Maximized, 6000.0 / 8790.0,
     8430, 3345, 4800, 6000, 9000, kNone, kNone},
    // Minimised: MK = 2400 / 8790 < 1.0; the picture keeps its design size.
    {"minimised", 2400, 450, WindowState::Minimized, 2400.0 / 8790.0, 8430, 3345, 4800, 2400, 450,
     kNone, kNone},
};

class RescaleCaseTest : public ::testing::TestWithParam<RescaleCase> {};

TEST_P(RescaleCaseTest, SettlesTheSameWithNestedAndDeferredEvents) {
    const RescaleCase& c = GetParam();
    std::vector<Settled> settled;
    for (const Delivery d : {Delivery::Nested, Delivery::Deferred}) {
        SCOPED_TRACE(name(d));
        FakeWindow w = started(d);
        w.userResize(c.width, c.height, c.state);

        EXPECT_DOUBLE_EQ(w.GraphDB.magnification_KeyTop, c.mk);
        EXPECT_DOUBLE_EQ(w.GraphDB.magnification_Font, c.mk);
        EXPECT_EQ(w.picW, c.picW);
        EXPECT_EQ(w.picH, c.picH);
        EXPECT_EQ(w.footerTop, c.footerTop);
        EXPECT_EQ(w.width, c.finalW);
        EXPECT_EQ(w.height, c.finalH);
        expectConsistent(w);
        EXPECT_EQ(w.endProcessRuns, 1);

        const std::vector<SizeCall> outer = w.outerCalls();
        if (std::isnan(c.setH)) {
            EXPECT_TRUE(w.calls.empty()) << "the window's size is left alone";
        } else {
            ASSERT_GE(outer.size(), 2U);
            EXPECT_EQ(outer[0].axis, Axis::Height);
            EXPECT_EQ(outer[0].twips, c.setH);
            EXPECT_EQ(outer[1].axis, Axis::Width);
            EXPECT_EQ(outer[1].twips, c.setW);
        }
        settled.push_back(w.snapshot());
    }
    EXPECT_EQ(settled[0], settled[1]) << "nested and deferred delivery settle differently";
}

INSTANTIATE_TEST_SUITE_P(Cases, RescaleCaseTest, ::testing::ValuesIn(kCases), CaseName());

TEST(RescaleTest, FirstResizeCompletesStartUpOnceThenOnlySizeChangesRescale) {
    for (const Delivery d : {Delivery::Nested, Delivery::Deferred}) {
        SCOPED_TRACE(name(d));
        FakeWindow w(d);
        w.resizeEvent();  // shown at the design size
        EXPECT_EQ(w.endProcessRuns, 1);
        EXPECT_EQ(w.controlWrites, 0) << "no pass at the stored size";
        EXPECT_TRUE(w.calls.empty());

        w.resizeEvent();  // same size again: nothing at all
        EXPECT_EQ(w.endProcessRuns, 1);
        EXPECT_EQ(w.controlWrites, 0);
        EXPECT_DOUBLE_EQ(w.GraphDB.magnification_KeyTop, 1.0);

        w.userResize(17580, 11400);
        EXPECT_EQ(w.endProcessRuns, 1);
        EXPECT_GT(w.controlWrites, 0);
        EXPECT_DOUBLE_EQ(w.GraphDB.magnification_KeyTop, 2.0);
    }
}

TEST(RescaleTest, FirstResizeAtAnotherSizeCompletesStartUpBeforeThePass) {
    for (const Delivery d : {Delivery::Nested, Delivery::Deferred}) {
        SCOPED_TRACE(name(d));
        FakeWindow w(d);
        w.userResize(17580, 11400);
        EXPECT_EQ(w.endProcessRuns, 1);
        EXPECT_EQ(w.controlWritesAtEndProcess, 0);
        EXPECT_DOUBLE_EQ(w.GraphDB.magnification_KeyTop, 2.0);
        expectConsistent(w);
    }
}

TEST(RescaleTest, UnusableSizesSkipThePass) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double w, h;
    } sizes[] = {{0, 5700},    {8790, 0},     {-15, 5700},  {8790, -5700}, {kNan, 5700},
                 {8790, kNan}, {kInf, 11400}, {8790, kInf}, {-kInf, 5700}};
    for (const Delivery d : {Delivery::Nested, Delivery::Deferred}) {
        for (const auto& s : sizes) {
            SCOPED_TRACE(::testing::Message() << name(d) << " " << s.w << " x " << s.h);
            FakeWindow w = started(d);
            w.userResize(s.w, s.h);
            EXPECT_EQ(w.controlWrites, 0);
            EXPECT_TRUE(w.calls.empty());
            EXPECT_DOUBLE_EQ(w.GraphDB.magnification_KeyTop, 1.0);
            EXPECT_DOUBLE_EQ(w.GraphDB.magnification_Font, 1.0);
            EXPECT_EQ(w.GraphDB.Form_old_width, 8790);
            EXPECT_EQ(w.GraphDB.Form_old_height, 5700);

            // Start-up still completes on a first resize at such a size.
            FakeWindow fresh(d);
            fresh.userResize(s.w, s.h);
            EXPECT_EQ(fresh.endProcessRuns, 1);
            EXPECT_EQ(fresh.controlWrites, 0);

            // And a usable size afterwards rescales as usual.
            w.userResize(17580, 11400);
            EXPECT_DOUBLE_EQ(w.GraphDB.magnification_KeyTop, 2.0);
            expectConsistent(w);
        }
    }
}

TEST(RescaleTest, NoPassBeforeTheDesignSizeIsKnown) {
    FakeWindow w(Delivery::Deferred);
    w.GraphDB = DrawGraphDB{};  // not initialised: design size 0
    w.userResize(17580, 11400);
    EXPECT_EQ(w.endProcessRuns, 1);
    EXPECT_EQ(w.controlWrites, 0);
    EXPECT_TRUE(w.calls.empty());
}

TEST(RescaleTest, ReducingAWidenedWindowBelowTheDesignReturnsToTheDesign) {
    for (const Delivery d : {Delivery::Nested, Delivery::Deferred}) {
        SCOPED_TRACE(name(d));
        FakeWindow w = started(d);
        w.userResize(17580, 11400);
        ASSERT_DOUBLE_EQ(w.GraphDB.magnification_KeyTop, 2.0);
        w.userResize(8000, 9045);  // narrower than the design, from a wider window
        EXPECT_DOUBLE_EQ(w.GraphDB.magnification_KeyTop, 1.0);
        EXPECT_EQ(w.width, kDesignW);
        EXPECT_EQ(w.height, kDesignH);
        EXPECT_EQ(w.picW, kPicW);
        EXPECT_EQ(w.picH, kPicH);
        EXPECT_EQ(w.footerTop, kFooterTop);
        expectConsistent(w);
    }
}

TEST(RescaleTest, RestoringFromMaximisedRescalesToTheNormalSize) {
    for (const Delivery d : {Delivery::Nested, Delivery::Deferred}) {
        SCOPED_TRACE(name(d));
        FakeWindow w = started(d);
        w.userResize(28800, 15600, WindowState::Maximized);
        w.userResize(kDesignW, kDesignH, WindowState::Normal);
        EXPECT_DOUBLE_EQ(w.GraphDB.magnification_KeyTop, 1.0);
        EXPECT_EQ(w.picW, kPicW);
        EXPECT_EQ(w.picH, kPicH);
        expectConsistent(w);
    }
}

// A window manager that fits every size the program requests, also a request that sets only
// the height, to a 16-pixel width grid (240 twips): the width changes under the pass.
TEST(RescaleTest, WidthChangedByTheWindowManagerDuringThePassIsFollowed) {
    std::vector<Settled> settled;
    for (const Delivery d : {Delivery::Nested, Delivery::Deferred}) {
        SCOPED_TRACE(name(d));
        FakeWindow w = started(d);
        w.windowManager = [](double width) { return std::ceil(width / 240.0) * 240.0; };
        w.userResize(13185, 5700);

        // The first pass asked for 7373 high and 13185 wide; the window got 13200.
        const std::vector<SizeCall> outer = w.outerCalls();
        ASSERT_GE(outer.size(), 2U);
        EXPECT_EQ(outer[0].twips, 7373);
        EXPECT_EQ(outer[1].twips, 13185);
        // Then at 13200: H = round(13200 / MXY) = 8560, rx = 13200 / 8790 < ry = 8560 / 5700,
        // MK = rx; picture round(3345 x MK) = round(5023.2) = 5023 high and 13200 - 360 wide.
        EXPECT_EQ(w.width, 13200);
        EXPECT_EQ(w.height, 2355 + 5023);
        EXPECT_DOUBLE_EQ(w.GraphDB.magnification_KeyTop, 13200.0 / 8790.0);
        EXPECT_EQ(w.picW, 12840);
        EXPECT_EQ(w.picH, 5023);
        expectConsistent(w);
        settled.push_back(w.snapshot());
    }
    EXPECT_EQ(settled[0], settled[1]);
}

// A window manager that never lets the width settle (it adds a pixel to every request): the
// handler still returns, and the picture and footer stay consistent with each other.
TEST(RescaleTest, RestlessWindowManagerDoesNotHangTheHandler) {
    for (const Delivery d : {Delivery::Nested, Delivery::Deferred}) {
        SCOPED_TRACE(name(d));
        FakeWindow w = started(d);
        w.windowManager = [](double width) { return width + 15.0; };
        w.userResize(13185, 5700);
        EXPECT_LE(w.maxDepth, 66);
        EXPECT_EQ(w.bgW, w.picW);
        EXPECT_EQ(w.bgH, w.picH);
        EXPECT_EQ(w.footerTop, kPicTop + w.picH + kGap);
        EXPECT_EQ(w.GraphDB.magnification_KeyTop, w.GraphDB.magnification_Font);
    }
}

// --- A size imposed on the window --------------------------------------------------------------

// The drawing laid out for a window whose size was imposed (the size a pass set was refused or
// changed): the window's outer size in twips, and the settled layout. Sizes in pixels are
// client sizes; the outer size adds the designed frame (165 x 615 twips).
struct FitCase {
    const char* name;
    double width, height;
    double mk;
    double picW, picH, footerTop;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

// The picture and the footer fit a window of height H at MK when H >= 2355 + round(3345 x MK)
// (picture top, gap and three footer heights: the height a pass gives a normal window), and its
// width W when W >= 8790 x MK.
const FitCase kFitCases[] = {
    // Tiled beside another window on a 1920 x 1080 screen: 956 x 1060 pixels, 14505 x 16515
    // twips. The width limits: MK = 14505 / 8790; the picture 14505 - 360 wide and
    // round(3345 x MK) = round(5519.8) = 5520 high.
    {"tiled beside another window", 14505, 16515, 14505.0 / 8790.0, 14145, 5520, 6975},
    // Tiled above another window: 1916 x 520 pixels, 28905 x 8415 twips. The height limits:
    // MK = (8415 - 2355) / 3345, the picture exactly 6060 high, the footer at 7515, and
    // 7515 + 900 the window's height.
    {"tiled below another window", 28905, 8415, 6060.0 / 3345.0, 28545, 6060, 7515},
    // Smaller than the design (a screen of 512 x 300 pixels): MK stays 1, the picture keeps its
    // design size.
    {"smaller than the design", 7845, 5115, 1.0, 8430, 3345, 4800},
    // A one-pixel line (a desktop of 1280 x 1): MK 1.
    {"a one-pixel line", 8790, 630, 1.0, 8430, 3345, 4800},
    // The design size itself: as at start.
    {"the design size", 8790, 5700, 1.0, 8430, 3345, 4800},
    // A size that a pass settles to (the window widened by half) is laid out as the pass lays it
    // out: MK = 1.5, picture 12825 x 5018, footer at 6473.
    {"a size a pass settles to", 13185, 7373, 1.5, 12825, 5018, 6473},
    // Much larger than the design shape in both directions: the smaller ratio wins (width).
    {"large and square", 20000, 20000, 20000.0 / 8790.0, 19640, 7611, 9066},
};

class FitCaseTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitCaseTest, LaysTheDrawingOutForTheSizeAsItIsAndSetsNoSize) {
    const FitCase& c = GetParam();
    FakeWindow w = started(Delivery::Nested);
    w.width = c.width;
    w.height = c.height;
    w.rescaler.fitToWindow(w, w.GraphDB, w.Load_End_Flag, [] { FAIL() << "started twice"; });

    EXPECT_TRUE(w.calls.empty()) << "a size imposed on the window is not asked to change";
    EXPECT_EQ(w.width, c.width);
    EXPECT_EQ(w.height, c.height);
    EXPECT_DOUBLE_EQ(w.GraphDB.magnification_KeyTop, c.mk);
    EXPECT_DOUBLE_EQ(w.GraphDB.magnification_Font, c.mk);
    EXPECT_EQ(w.picW, c.picW);
    EXPECT_EQ(w.picH, c.picH);
    EXPECT_EQ(w.footerTop, c.footerTop);
    expectConsistent(w);
    // What is drawn fits the window whenever it can (MK above 1): the picture's height and the
    // footer within the window's height as at the design size, the keys' width within its width.
    if (c.mk > 1.0) {
        EXPECT_LE(w.footerTop + 3 * kFooterH, c.height);
        EXPECT_LE(c.mk * kDesignW, c.width + 1e-9);
    }
    // A resize event at that size afterwards finds nothing to do.
    const int writes = w.controlWrites;
    w.resizeEvent();
    EXPECT_EQ(w.controlWrites, writes);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitCaseTest, ::testing::ValuesIn(kFitCases), CaseName());

// The size a pass settles to, laid out by either: the same layout.
TEST(RescaleTest, AnImposedSizeThatAPassWouldSetIsLaidOutAsThePassLaysItOut) {
    for (const double wide : {13185.0, 17580.0, 26370.0}) {
        SCOPED_TRACE(wide);
        FakeWindow passed = started(Delivery::Deferred);
        passed.userResize(wide, kDesignH);
        FakeWindow fitted = started(Delivery::Deferred);
        fitted.width = passed.width;
        fitted.height = passed.height;
        fitted.rescaler.fitToWindow(fitted, fitted.GraphDB, fitted.Load_End_Flag, {});
        EXPECT_EQ(fitted.snapshot(), passed.snapshot());
    }
}

TEST(RescaleTest, FittingCompletesStartUpFirstAndSkipsUnusableSizes) {
    FakeWindow w(Delivery::Nested);
    w.width = 14505;
    w.height = 16515;
    w.rescaler.fitToWindow(w, w.GraphDB, w.Load_End_Flag, [&w] {
        EXPECT_EQ(w.controlWrites, 0) << "start-up completes before the layout";
        w.Load_End_Flag = 1;
    });
    EXPECT_EQ(w.Load_End_Flag, 1);
    EXPECT_GT(w.controlWrites, 0);

    FakeWindow unusable = started(Delivery::Nested);
    for (const double h : {0.0, -5700.0, std::numeric_limits<double>::quiet_NaN()}) {
        unusable.height = h;
        unusable.rescaler.fitToWindow(unusable, unusable.GraphDB, 1, {});
        EXPECT_EQ(unusable.controlWrites, 0);
        EXPECT_DOUBLE_EQ(unusable.GraphDB.magnification_KeyTop, 1.0);
    }
}

}  // namespace
}  // namespace quorlane::test
