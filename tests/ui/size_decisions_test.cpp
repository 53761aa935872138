// When the main window asks the window manager for a size: the size decisions and the rescaling
// against a simulated desktop, on a simulated clock. The desktop holds a window manager that
// answers the program's requests its own way (at once, late, rounded, in part, not at all), the
// window system between them (which tells the window of a size only when it differs from the one
// it reported before, as X and Qt do), and the program's side, which carries out what the
// decisions say as the main window does. Every case gives the window sizes from outside and then
// lets the desktop run for seconds: the program must ask little, end quiet, and draw for the size
// the window really has.
#include <QSize>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/DrawGraphDB.h"
#include "tests/support/CaseNames.h"
#include "ui/Rescaling.h"
#include "ui/SizeDecisions.h"
#include "ui/Twips.h"

namespace quorlane::test {
namespace {

// The main window's design, in twips: the outer size is the client area plus a frame of 165 x 615
// twips; the picture at (90, 1425), 8430 x 3345; the footer 300 high, 30 below the picture.
constexpr double kFrameW = 165;
constexpr double kFrameH = 615;
constexpr double kPicLeft = 90;
constexpr double kPicTop = 1425;
constexpr double kFooterH = 300;
const QSize kDesignClient(575, 339);

// What a window manager gives for a size asked of it, given the size the window has; nothing
// for a request it leaves unanswered.
using Answer = std::function<std::optional<QSize>(const QSize& asked, const QSize& current)>;

struct WindowManager {
    double delayMs;  // how late it answers a request
    Answer answer;
    // It applies only the last of the requests still waiting for it, as a busy window manager
    // that works through its queue in bursts does.
    bool coalesces = false;
};

std::optional<QSize> grants(const QSize& asked, const QSize& /*current*/) {
    return asked;
}

int downTo(int value, int step) {
    return value / step * step;
}

// The desktop and the program's side of it.
class Desktop final : public RescaleWindow {
  public:
    explicit Desktop(WindowManager wm) : m_wm(std::move(wm)) {
        g.Param_ALL_Clear({pixelsToTwips(kDesignClient.width()) + kFrameW,
                           pixelsToTwips(kDesignClient.height()) + kFrameH, kPicTop, 8430, 3345,
                           4800});
    }

    // --- the window manager and the window system ---------------------------------------------

    // The window manager gives the window a size of its own (a drag, laying out its windows).
    void fromOutside(const QSize& size) { configure(size); }
    // At `atMs`, the same.
    void fromOutsideAt(double atMs, const QSize& size) {
        at(atMs, [this, size] { fromOutside(size); });
    }
    // It holds the window (maximised in one direction, say) or lets go of it.
    void holdAt(double atMs, bool held) {
        at(atMs, [this, held] { held ? hold() : release(); });
    }

    // Runs the desktop until `untilMs`: its events and what the program has due, in time order.
    void runUntil(double untilMs) {
        for (;;) {
            const std::optional<double> due = m_decisions.nextAt();
            const double event = m_events.empty() ? untilMs + 1 : m_events.begin()->first;
            const double next = due ? std::min(*due, event) : event;
            if (next > untilMs) break;
            now = std::max(now, next);
            if (due && *due <= event) {
                sizingDue();
            } else {
                auto step = m_events.begin()->second;
                m_events.erase(m_events.begin());
                step();
            }
        }
        now = untilMs;
    }

    bool quiet() const { return !m_decisions.nextAt() && m_events.empty(); }

    double now = 0;
    int requests = 0;
    int passes = 0;  // the moments at which it asked (a pass and the passes nested in it)
    double lastRequestAt = -1;
    QSize widget = kDesignClient;  // the size the program's window has for the program
    QSize server = kDesignClient;  // the size the window really has
    DrawGraphDB g;
    double picW = 8430, picH = 3345, bgW = 8430, bgH = 3345, footerTop = 4800;

    // --- RescaleWindow: the program's window in twips -----------------------------------------

    double Width() const override { return pixelsToTwips(widget.width()) + kFrameW; }
    double Height() const override { return pixelsToTwips(widget.height()) + kFrameH; }
    WindowState windowState() const override {
        return m_held ? WindowState::Maximized : WindowState::Normal;
    }
    void setHeight(double twips) override {
        const int height = twipsToPixels(twips - kFrameH);
        m_sizeSet = QSize(widget.width(), height);
        programSets(QSize(widget.width(), height));
    }
    void setWidth(double twips) override {
        const int width = twipsToPixels(twips - kFrameW);
        m_sizeSet = QSize(width, m_sizeSet.isValid() ? m_sizeSet.height() : widget.height());
        programSets(QSize(width, widget.height()));
    }
    double picKeyLeft() const override { return kPicLeft; }
    double picKeyTop() const override { return kPicTop; }
    double picKeyWidth() const override { return picW; }
    double picKeyHeight() const override { return picH; }
    void setPicKeyWidth(double twips) override { picW = twips; }
    void setPicKeyHeight(double twips) override { picH = twips; }
    void setPicKeyBgSize(double w, double h) override {
        bgW = w;
        bgH = h;
    }
    double frameUnderTop() const override { return footerTop; }
    double frameUnderHeight() const override { return kFooterH; }
    void setFrameUnderTop(double twips) override { footerTop = twips; }

  private:
    void at(double atMs, std::function<void()> step) { m_events.emplace(atMs, std::move(step)); }

    // A size set on the shown window: the widget takes it at once and is told of it (the
    // rescaling's nested pass), and it goes to the window manager as a request.
    void programSets(const QSize& size) {
        if (size == widget) return;
        widget = size;
        m_native = size;
        ++requests;
        if (lastRequestAt != now) ++passes;
        lastRequestAt = now;
        m_decisions.asked(size, now, m_reports);
        const WindowManager wm = m_wm;
        if (wm.coalesces && m_answer) m_events.erase(*m_answer);
        m_answer = m_events.emplace(now + wm.delayMs, [this, wm, size] {
            m_answer.reset();
            if (const std::optional<QSize> given = wm.answer(size, server)) configure(*given);
        });
        formResize();
    }

    // The window manager configured the window: the window system reports its geometry, and
    // tells the widget only of a size that differs from the one it reported before.
    void configure(const QSize& size) {
        server = size;
        ++m_reports;
        m_native = size;
        if (size == m_lastReported) return;
        m_lastReported = size;
        widget = size;
        if (m_held) {
            m_decisions.held();
            formResize();
            return;
        }
        carryOut(m_decisions.reported(size, now));
    }

    void hold() {
        m_held = true;
        m_beforeHold = {g.Form_old_width, g.Form_old_height};
        m_decisions.held();
        formResize();
    }
    void release() {
        m_held = false;
        g.Form_old_width = m_beforeHold.first;
        g.Form_old_height = m_beforeHold.second;
        m_decisions.released(now);
    }

    // --- the program: what the main window does with the decisions ----------------------------

    void carryOut(const SizeDecisions::Decision& d) {
        switch (d.act) {
            case SizeDecisions::Act::Nothing:
                break;
            case SizeDecisions::Act::Settle:
                formResize();
                break;
            case SizeDecisions::Act::Fit:
                fitAnswer();
                break;
            case SizeDecisions::Act::FitWhileChanging:
                m_rescaler.fitDrawing(*this, g);
                break;
            case SizeDecisions::Act::Impose:
                widget = d.size;
                fitAnswer();
                break;
            case SizeDecisions::Act::ReportGeometry:
                // The window system reports the window's geometry as it is.
                at(now + 1, [this] { configure(server); });
                break;
        }
    }

    void sizingDue() {
        if (m_held) {
            m_decisions.held();
            return;
        }
        carryOut(m_decisions.timePassed(now, {m_native, widget, m_reports}));
    }

    void formResize() {
        const bool outermost = !m_resizing;
        if (outermost) {
            m_resizing = true;
            m_sizeSet = QSize();
        }
        m_rescaler.Form_Resize(*this, g, 1, {});
        if (!outermost) return;
        m_resizing = false;
        if (m_sizeSet.isValid() && widget != m_sizeSet && !m_held) {
            m_rescaler.fitToWindow(*this, g, 1, {});
        }
    }

    void fitAnswer() {
        if (Width() == g.Form_old_width && Height() == g.Form_old_height) return;
        m_rescaler.fitToWindow(*this, g, 1, {});
    }

    WindowManager m_wm;
    std::multimap<double, std::function<void()>> m_events;
    std::optional<std::multimap<double, std::function<void()>>::iterator> m_answer;
    SizeDecisions m_decisions;
    Rescaler m_rescaler;
    QSize m_native = kDesignClient;
    QSize m_lastReported = kDesignClient;
    std::uint64_t m_reports = 0;
    QSize m_sizeSet;
    bool m_resizing = false;
    bool m_held = false;
    std::pair<std::int32_t, std::int32_t> m_beforeHold{};
};

// The largest magnification, not below 1, at which the picture and the footer fit the window.
double fittingMagnification(const Desktop& d) {
    const double byWidth = d.Width() / 8790.0;
    const double byHeight = (d.Height() - kPicTop - 30 - 3 * kFooterH) / 3345.0;
    return std::max(1.0, std::min(byWidth, byHeight));
}

// The drawing lies within the window as the rescaling lays it out.
void expectDrawnWithin(const Desktop& d) {
    EXPECT_EQ(d.picW, std::max(8430.0, d.Width() - 4 * kPicLeft));
    EXPECT_EQ(d.bgW, d.picW);
    EXPECT_EQ(d.bgH, d.picH);
    EXPECT_EQ(d.footerTop, d.picH + kPicTop + 30);
    // The footer's last line at most a pixel past the client area, as at the design size (and
    // the half pixel the client's height was rounded by).
    EXPECT_LE(d.footerTop + kFooterH, d.Height() - kFrameH + 15 + 7.5);
    EXPECT_LE(d.g.magnification_KeyTop, fittingMagnification(d) + 15.0 / 3345.0);
    EXPECT_GE(d.g.magnification_KeyTop, 1.0);
}

struct SizingCase {
    const char* name;
    WindowManager wm;
    QSize from;   // the size given from outside
    bool grants;  // the window manager grants what is asked (up to a pixel)
};

void PrintTo(const SizingCase& c, std::ostream* os) {
    *os << c.name;
}

// The requests and the end of one size from outside under a window manager that grants at once.
struct Baseline {
    int requests;
    QSize settled;
};
Baseline exactBaseline(std::initializer_list<QSize> sizes) {
    Desktop d({0, grants});
    double at = 0;
    for (const QSize& size : sizes) {
        d.fromOutsideAt(at, size);
        at += 5000;
    }
    d.runUntil(at + 5000);
    return {d.requests, d.widget};
}

const SizingCase kCases[] = {
    {"exact, 868 x 700", {0, grants}, {868, 700}, true},
    {"exact, 1900 x 500", {0, grants}, {1900, 500}, true},
    {"late 0.5 s", {500, grants}, {868, 700}, true},
    {"late 2.1 s", {2100, grants}, {868, 700}, true},
    {"late 2.1 s, 1900 x 500", {2100, grants}, {1900, 500}, true},
    {"late 5 s", {5000, grants}, {868, 700}, true},
    {"one pixel less, 868 x 700",
     {1, [](const QSize& a, const QSize&) { return std::optional(a - QSize(1, 1)); }},
     {868, 700},
     true},
    {"one pixel less, 1900 x 500",
     {1, [](const QSize& a, const QSize&) { return std::optional(a - QSize(1, 1)); }},
     {1900, 500},
     true},
    {"increments of 2",
     {1,
      [](const QSize& a, const QSize&) {
          return std::optional(QSize(downTo(a.width(), 2), downTo(a.height(), 2)));
      }},
     {1900, 500},
     true},
    {"increments of 7",
     {1,
      [](const QSize& a, const QSize&) {
          return std::optional(QSize(downTo(a.width(), 7), downTo(a.height(), 7)));
      }},
     {868, 700},
     false},
    {"keeps the width",
     {1,
      [](const QSize& a, const QSize& c) { return std::optional(QSize(c.width(), a.height())); }},
     {868, 700},
     false},
    {"keeps the height",
     {1,
      [](const QSize& a, const QSize& c) { return std::optional(QSize(a.width(), c.height())); }},
     {1300, 500},
     false},
    {"silent",
     {0, [](const QSize&, const QSize&) { return std::optional<QSize>(); }},
     {868, 700},
     false},
};

class SizeDecisionsTest : public ::testing::TestWithParam<SizingCase> {};

// One size from outside: at most a few requests more than a window manager that grants at once
// asks for (the rescaling's own nested passes), then quiet, and drawn for the window's real size.
TEST_P(SizeDecisionsTest, OneSizeFromOutsideAsksLittleAndEndsQuietAndFitted) {
    const SizingCase& c = GetParam();
    const Baseline exact = exactBaseline({c.from});
    Desktop d(c.wm);
    d.fromOutside(c.from);
    d.runUntil(20000);
    EXPECT_LE(d.requests, exact.requests + 4) << "baseline " << exact.requests;
    EXPECT_TRUE(d.quiet());
    EXPECT_LT(d.lastRequestAt, 20000 - 3000);
    EXPECT_EQ(d.widget, d.server) << "drawn for a size the window does not have";
    expectDrawnWithin(d);
    if (c.grants) {
        // Where the window manager grants the rescaling's sizes, the window ends where the
        // rescaling takes it.
        EXPECT_LE(std::abs(d.widget.width() - exact.settled.width()), 2);
        EXPECT_LE(std::abs(d.widget.height() - exact.settled.height()), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, SizeDecisionsTest, ::testing::ValuesIn(kCases),
                         CaseName());

// The rescaling of 868 x 700 asks for seven sizes and ends at 1132 x 551: the baseline the cases
// above are held against.
TEST(SizeDecisions, TheBaselineIsTheRescalingsOwnPasses) {
    const Baseline exact = exactBaseline({{868, 700}});
    EXPECT_EQ(exact.requests, 7);
    EXPECT_EQ(exact.settled, QSize(1132, 551));
}

// A storm of sizes from outside ends as its last size alone would, under a window manager that
// grants at once and under one that answers 2.1 s late.
TEST(SizeDecisions, AStormEndsAsItsLastSizeAlone) {
    const auto stormSize = [](int i) { return QSize(700 + 14 * i, 400 + 10 * i); };
    const Baseline alone = exactBaseline({stormSize(49)});
    for (const double delay : {0.0, 2100.0}) {
        SCOPED_TRACE(delay);
        Desktop d({delay, grants});
        for (int i = 0; i < 50; ++i) d.fromOutsideAt(10.0 * i, stormSize(i));
        d.runUntil(30000);
        EXPECT_EQ(d.widget, d.server);
        EXPECT_EQ(d.widget, alone.settled);
        EXPECT_LE(d.requests, alone.requests + 4);
        EXPECT_TRUE(d.quiet());
        expectDrawnWithin(d);
    }
}

// A busy window manager works through a queue: a drag that goes on after the program asked for
// its sizes reaches the window after the answers to them. The drag's sizes are sizes from
// outside, and its last is laid out as it would be after the first size alone.
TEST(SizeDecisions, ADragAfterTheAnswersIsLaidOut) {
    const QSize last(1000, 800);
    const Baseline alone = exactBaseline({{868, 700}, last});
    Desktop d({300, grants});
    d.fromOutside({868, 700});
    // The pass runs 150 ms later; its answers come at 450 ms, the drag's sizes after them.
    for (int i = 0; i < 30; ++i) d.fromOutsideAt(500.0 + 5 * i, QSize(900 + 3 * i, 700 + 3 * i));
    d.fromOutsideAt(700, last);
    d.runUntil(20000);
    EXPECT_EQ(d.widget, d.server);
    EXPECT_EQ(d.widget, alone.settled);
    EXPECT_LE(d.requests, alone.requests + 4);
    EXPECT_TRUE(d.quiet());
    expectDrawnWithin(d);
}

// A busy window manager that answers only the last of the program's requests, cut by its own
// limit, and then the rest of a storm of sizes it had held back: those sizes, far from anything
// asked, are sizes from outside, and the window ends laid out by the rescaling for the last of
// them (its height is the footer's), not left at it with a white band.
TEST(SizeDecisions, AStormHeldBackBehindTheAnswersIsLaidOut) {
    Desktop d(
        {300, [](const QSize& a, const QSize&) { return std::optional(a - QSize(0, 10)); }, true});
    d.fromOutside({868, 700});
    const QSize last(1500, 950);
    for (int i = 0; i < 5; ++i) d.fromOutsideAt(500.0 + 5 * i, QSize(1300 + 40 * i, 750 + 40 * i));
    d.fromOutsideAt(530, last);
    d.runUntil(20000);
    EXPECT_EQ(d.widget, d.server);
    EXPECT_NE(d.widget, last) << "left at the storm's last size";
    EXPECT_LE(std::abs(d.Height() - (d.footerTop + 3 * kFooterH)), 15.0)
        << d.widget.width() << " x " << d.widget.height() << ": not the rescaling's height";
    EXPECT_TRUE(d.quiet());
    EXPECT_LE(d.passes, 2);
    expectDrawnWithin(d);
}

// A window manager that answers every size far from what is asked (in steps of 100 pixels) is
// not asked again and again: its answers are taken for its own sizes once at the most.
TEST(SizeDecisions, AWindowManagerThatAnswersFarFromTheRequestsIsNotFought) {
    Desktop d({1, [](const QSize& a, const QSize&) {
                   return std::optional(QSize(downTo(a.width(), 100), downTo(a.height(), 100)));
               }});
    d.fromOutside({868, 700});
    d.runUntil(20000);
    EXPECT_EQ(d.widget, d.server);
    // The pass for the size from outside, and one for the size the window manager gave.
    EXPECT_LE(d.passes, 2);
    EXPECT_LT(d.lastRequestAt, 1000);
    EXPECT_TRUE(d.quiet());
    expectDrawnWithin(d);
}

// Held by the window manager (maximised in one direction), the window asks for nothing, also
// while the screen changes under it; let go with its size from before given back, it asks for
// nothing either and is drawn as before.
TEST(SizeDecisions, AHeldWindowAsksNothingAcrossAScreenChange) {
    Desktop d({0, grants});
    d.fromOutside({868, 339});
    d.runUntil(1000);
    const QSize before = d.widget;
    const double mk = d.g.magnification_KeyTop;
    const int requests = d.requests;
    d.holdAt(2000, true);
    d.fromOutsideAt(2001, {before.width(), 1160});
    d.fromOutsideAt(3000, {before.width(), 560});   // the screen made smaller
    d.fromOutsideAt(4000, {before.width(), 1160});  // and larger again
    d.holdAt(5000, false);
    d.fromOutsideAt(5001, before);
    d.runUntil(10000);
    EXPECT_EQ(d.requests, requests);
    EXPECT_EQ(d.widget, before);
    EXPECT_EQ(d.g.magnification_KeyTop, mk);
    EXPECT_TRUE(d.quiet());
}

}  // namespace
}  // namespace quorlane::test

namespace quorlane::test {
namespace {

using Act = SizeDecisions::Act;

// One step of a sequence: a size asked for, a size reported (and what it is taken for), or time
// passing (and what falls due).
struct Step {
    enum Kind { Ask, Report, Time } kind;
    double atMs;
    QSize size;
    Act expected = Act::Nothing;
};

Step ask(double atMs, QSize size) {
    return {Step::Ask, atMs, size};
}
Step report(double atMs, QSize size, Act expected) {
    return {Step::Report, atMs, size, expected};
}
Step time(double atMs, Act expected) {
    return {Step::Time, atMs, {}, expected};
}

struct PairingCase {
    const char* name;
    std::vector<Step> steps;
    bool awaitingAtEnd;
};

void PrintTo(const PairingCase& c, std::ostream* os) {
    *os << c.name;
}

const PairingCase kPairingCases[] = {
    {"answered in order: the last answer ends the wait",
     {ask(0, {575, 451}), ask(1, {868, 451}), report(5, {575, 451}, Act::Nothing),
      report(6, {868, 451}, Act::Fit)},
     false},
    {"the last answered first answers all",
     {ask(0, {575, 451}), ask(1, {868, 451}), report(5, {868, 451}, Act::Fit)},
     false},
    {"a pixel off is the same size", {ask(0, {868, 451}), report(4, {867, 452}, Act::Fit)}, false},
    // Answers that differ answer the requests in turn, each fitted as it comes; a size beyond
    // them is a size from outside.
    {"changed answers in turn, then a size from outside",
     {ask(0, {575, 451}), ask(1, {868, 451}), report(5, {574, 448}, Act::Fit),
      report(6, {861, 448}, Act::Fit), report(9, {900, 500}, Act::FitWhileChanging)},
     false},
    {"a changed answer while another request waits",
     {ask(0, {575, 451}), ask(1, {868, 451}), report(5, {574, 448}, Act::Fit)},
     true},
    // Seconds late, after the wait was over, an answer is still an answer.
    {"late answers after the report of a silent window manager",
     {ask(0, {575, 451}), ask(1, {868, 451}), time(1000, Act::Nothing),
      time(2100, Act::ReportGeometry), report(2102, {575, 339}, Act::Fit), time(2300, Act::Settle),
      report(4000, {575, 451}, Act::Fit), report(4001, {868, 451}, Act::Fit)},
     false},
    // While sizes from outside come, a size asked for before is one of them.
    {"a size asked for before, among sizes from outside",
     {ask(0, {868, 451}), report(3, {868, 451}, Act::Fit), time(200, Act::Settle),
      report(300, {700, 400}, Act::FitWhileChanging),
      report(310, {868, 451}, Act::FitWhileChanging), time(500, Act::Settle)},
     false},
};

class PairingTest : public ::testing::TestWithParam<PairingCase> {};

TEST_P(PairingTest, AnswersArePairedWithTheRequestsInOrder) {
    SizeDecisions decisions;
    std::uint64_t reports = 0;
    QSize widget(575, 339);
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(step.atMs);
        switch (step.kind) {
            case Step::Ask:
                widget = step.size;
                decisions.asked(step.size, step.atMs, reports);
                break;
            case Step::Report:
                ++reports;
                widget = step.size;
                EXPECT_EQ(decisions.reported(step.size, step.atMs).act, step.expected);
                break;
            case Step::Time: {
                // Whatever fell due before, then what falls due now.
                Act due = Act::Nothing;
                while (decisions.nextAt() && *decisions.nextAt() <= step.atMs) {
                    due = decisions.timePassed(*decisions.nextAt(), {widget, widget, reports}).act;
                    if (due != Act::Nothing) break;
                }
                EXPECT_EQ(due, step.expected);
                break;
            }
        }
    }
    EXPECT_EQ(decisions.awaiting(), GetParam().awaitingAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Sequences, PairingTest, ::testing::ValuesIn(kPairingCases), CaseName());

}  // namespace
}  // namespace quorlane::test
