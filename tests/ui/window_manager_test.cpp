// The main window under window managers that grant, refuse or change the sizes the program sets
// on it. A tiling window manager keeps the size it gave; the program must draw for that size,
// fitted to it, and must not ask again (a resize loop with the window manager).
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/DesktopPlatform.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FormHarness.h"
#include "ui/PicKeyWidget.h"

namespace quorlane::test {
namespace {

// A window manager on the offscreen platform, as X window managers behave. It gives the window
// a size of its own accord (place: tiling it, or the operator dragging its frame), and answers
// every size the program sets with the size `give` returns. A granted size is the window's; for
// any other, it answers with its own size, and Qt, which tells the widget of an answer only
// when it differs from the size reported before, tells the widget nothing.
class FakeWindowManager : public QObject {
  public:
    // Each size it gives or grants is reported by the window system (FakePlatform's report
    // count), as an X window manager's answer is.
    FakeWindowManager(QWindow& window, FakePlatform& fake, std::function<QSize(const QSize&)> give)
        : m_window(window), m_fake(fake), m_give(std::move(give)) {
        m_fake.reports = 0;
        window.installEventFilter(this);
    }
    ~FakeWindowManager() override { m_window.removeEventFilter(this); }
    FakeWindowManager(const FakeWindowManager&) = delete;
    FakeWindowManager& operator=(const FakeWindowManager&) = delete;

    void place(const QSize& size) {
        m_placing = size;
        ++*m_fake.reports;
        m_window.resize(size);
    }

    int requests = 0;  // sizes the program set

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::Resize || !event->spontaneous()) return false;
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        if (m_placing == size) {
            m_placing.reset();
            return false;
        }
        if (m_answer == size) return true;  // its own answer: nothing new to Qt
        ++requests;
        ++*m_fake.reports;
        const QSize given = m_give(size);
        if (given == size) return false;  // granted
        m_answer = given;
        m_window.resize(given);
        return true;
    }

  private:
    QWindow& m_window;
    FakePlatform& m_fake;
    std::function<QSize(const QSize&)> m_give;
    std::optional<QSize> m_placing;
    std::optional<QSize> m_answer;
};

// Long enough for sizes from outside to settle (150 ms), the rescaling to ask for its sizes and
// the window manager to answer them.
constexpr int kSettledMs = 400;
// The most a test waits for what it waits on: a ceiling for a busy machine (or a sanitizer
// build), which the wait ends as soon as its condition holds.
constexpr int kCeilingMs = 20000;

// Waits until nothing about the window's size is due (and `idle` holds, where given).
bool settles(const Form1& form, const std::function<bool()>& idle = nullptr) {
    // What the window system has delivered is handled first.
    QCoreApplication::processEvents();
    return QTest::qWaitFor([&] { return form.sizeSettled() && (!idle || idle()); }, kCeilingMs);
}

// The largest magnification, not below 1, at which the picture and the footer fit a window of
// this client size (outer size: the client plus the designed frame of 165 x 615 twips).
double fittingMagnification(const QSize& client) {
    const double byWidth = (client.width() * 15.0 + 165.0) / 8790.0;
    const double byHeight = (client.height() * 15.0 + 615.0 - 2355.0) / 3345.0;
    return std::max(1.0, std::min(byWidth, byHeight));
}

struct WindowManagerCase {
    const char* name;
    QSize placed;                             // the size it gives the shown window
    std::function<QSize(const QSize&)> give;  // its answer to a size the program sets
    QSize settled;                            // the window's size in the end
    bool fitted;  // laid out for a size as it is; otherwise by the rescaling's own steps
    double mk;
};

void PrintTo(const WindowManagerCase& c, std::ostream* os) {
    *os << c.name;
}

QSize grants(const QSize& asked) {
    return asked;
}

const WindowManagerCase kCases[] = {
    // A desktop that grants every size: widened by half, the rescaling sets the height that
    // keeps the design shape, 7373 - 615 twips (451 pixels), and draws 1.5 times larger.
    {"granted", {868, 339}, grants, {868, 451}, false, 1.5},
    // Tiled beside another window on a 1920 x 1080 screen: i3 keeps 956 x 1060. Drawn at
    // 14505 / 8790: the width limits.
    {"refused: tiled beside another window",
     {956, 1060},
     [](const QSize&) { return QSize(956, 1060); },
     {956, 1060},
     true,
     14505.0 / 8790.0},
    // Tiled below another window: 1916 x 520. The height limits: (8415 - 2355) / 3345.
    {"refused: tiled below another window",
     {1916, 520},
     [](const QSize&) { return QSize(1916, 520); },
     {1916, 520},
     true,
     6060.0 / 3345.0},
    // Smaller than the design: kept, drawn at 1.
    {"refused: smaller than the design",
     {500, 300},
     [](const QSize&) { return QSize(500, 300); },
     {500, 300},
     true,
     1.0},
    // A window manager that sizes windows in steps of 100 pixels (a terminal's character cells,
    // say): the 868 x 451 asked for becomes 800 x 400. The height limits: (6615 - 2355) / 3345.
    {"changed: sizes in steps of 100 pixels",
     {868, 339},
     [](const QSize& s) { return QSize(s.width() / 100 * 100, s.height() / 100 * 100); },
     {800, 400},
     true,
     4260.0 / 3345.0},
};

class WindowManagerTest : public ::testing::TestWithParam<WindowManagerCase> {};

TEST_P(WindowManagerTest, TheDrawingFitsTheWindowItGivesAndNoSizeIsAskedAgain) {
    const WindowManagerCase& c = GetParam();
    FormHarness h;
    ASSERT_TRUE(h.startShown(101, QRect(0, 0, 1920, 1200)));
    Form1& form = *h.form;
    ASSERT_NE(form.windowHandle(), nullptr);

    FakeWindowManager wm(*form.windowHandle(), h.fake, c.give);
    wm.place(c.placed);
    const DrawGraphDB& g = h.session.GraphDB;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return form.size() == c.settled && form.windowHandle()->size() == c.settled &&
                   std::abs(g.magnification_KeyTop - c.mk) < 1e-9;
        },
        3000))
        << "window " << form.width() << " x " << form.height() << " (native "
        << form.windowHandle()->width() << " x " << form.windowHandle()->height() << "), MK "
        << g.magnification_KeyTop;

    // A size from outside is drawn for at once and laid out by the rescaling once it has
    // settled; the window manager answers what that asks. Then: still as settled, and no fight:
    // after the window manager's answer, nothing more is asked of it.
    QTest::qWait(kSettledMs);
    EXPECT_EQ(form.size(), c.settled);
    EXPECT_DOUBLE_EQ(g.magnification_KeyTop, c.mk);
    const int requests = wm.requests;
    QTest::qWait(400);
    EXPECT_EQ(wm.requests, requests);
    EXPECT_EQ(form.size(), c.settled);

    EXPECT_DOUBLE_EQ(g.magnification_KeyTop, c.mk);
    EXPECT_DOUBLE_EQ(g.magnification_Font, c.mk);
    if (c.fitted) {
        EXPECT_DOUBLE_EQ(c.mk, fittingMagnification(c.settled));
        if (c.mk > 1.0) {
            // The footer's top plus its own height lies within the window as at the design
            // size (where it reaches one pixel past the client area), and the keys, 8790 x MK
            // twips wide with the frame, within its width.
            const QRect footer = form.Frame_under()->geometry();
            EXPECT_LE(footer.bottom(), form.height());
            EXPECT_LE(c.mk * 8790.0, form.width() * 15.0 + 165.0 + 1e-9);
        }
    }
    // The picture spans the window's outer width (the client and 165 twips) less four times
    // its left offset (360 twips), and its drawing surface has its size.
    EXPECT_EQ(form.PicKey()->width(), std::max(562, form.width() - 13));
    EXPECT_EQ(form.PicKeyBG().size(), form.PicKey()->size() * form.devicePixelRatio());
    EXPECT_EQ(form.Frame_under()->y(), form.PicKey()->y() + form.PicKey()->height() + 2);

    // The inspection runs on.
    h.fake.press(65);
    h.tick();
    EXPECT_EQ(h.db().OK_count, 1);
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowManagerTest, ::testing::ValuesIn(kCases), CaseName());

// A tiling window manager lays its windows out again (another window closed): the new size is
// rescaled as usual, the refused sizes laid out as they are, and the fight does not start.
TEST(WindowManager, ATiledWindowTiledAgainIsFittedToItsNewSize) {
    FormHarness h;
    ASSERT_TRUE(h.startShown(101, QRect(0, 0, 1920, 1200)));
    Form1& form = *h.form;
    QSize tile(956, 1060);
    FakeWindowManager wm(*form.windowHandle(), h.fake, [&tile](const QSize&) { return tile; });
    wm.place(tile);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == tile; }, kCeilingMs));

    tile = QSize(1916, 1060);
    const int requests = wm.requests;
    wm.place(tile);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return form.size() == tile &&
                   h.session.GraphDB.magnification_KeyTop == fittingMagnification(tile);
        },
        3000))
        << form.width() << " x " << form.height();
    // The new size was rescaled as usual, which asked the window manager for sizes; after its
    // answer, nothing more.
    QTest::qWait(kSettledMs);
    EXPECT_EQ(form.size(), tile);
    EXPECT_GT(wm.requests, requests);
    const int answered = wm.requests;
    QTest::qWait(400);
    EXPECT_EQ(wm.requests, answered);
    EXPECT_EQ(form.size(), tile);
}

}  // namespace
}  // namespace quorlane::test

namespace quorlane::test {
namespace {

// The drawing's parts lie within the window as the rescaling lays them out: the footer's last
// line at most one pixel past the client area (as at the design size), the picture as wide as
// the window's outer width less four times its left offset, its drawing surface its size, and
// the magnification the largest at which the footer fits, up to a pixel of the window's height
// (a window the rescaling settled has the height of the footer's whole pixels).
void expectDrawnToFit(const Form1& form, const DrawGraphDB& g) {
    EXPECT_LE(form.Frame_under()->geometry().bottom(), form.height());
    EXPECT_EQ(form.PicKey()->width(), std::max(562, form.width() - 13));
    EXPECT_EQ(form.PicKeyBG().size(), form.PicKey()->size() * form.devicePixelRatio());
    EXPECT_EQ(form.Frame_under()->y(), form.PicKey()->y() + form.PicKey()->height() + 2);
    EXPECT_NEAR(g.magnification_KeyTop, fittingMagnification(form.size()), 15.0 / 3345.0)
        << form.width() << " x " << form.height();
}

// Counts the sizes the program sets on the window: each one goes to the window manager.
class ProgramSizes : public QObject {
  public:
    explicit ProgramSizes(QWidget& window) : m_window(window) { window.installEventFilter(this); }
    ~ProgramSizes() override { m_window.removeEventFilter(this); }
    ProgramSizes(const ProgramSizes&) = delete;
    ProgramSizes& operator=(const ProgramSizes&) = delete;

    int count = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Resize && !event->spontaneous()) ++count;
        return false;
    }

  private:
    QWidget& m_window;
};

// Sizes from outside, as the window system reports them: a drag of the frame, a script.
void sizeFromOutside(Form1& form, const QSize& size) {
    form.windowHandle()->resize(size);
    QCoreApplication::processEvents();
}

// The window manager maximises the window or makes it full screen (a double click on the title
// bar, the maximise button, a key of the desktop): it gives the window its size and tells it its
// new state. The window keeps both: the program asks for no size and sets no limit meanwhile,
// and draws as large as the window holds. Restored, it is laid out for the size it is given back.
TEST(WindowManager, AMaximisedOrFullScreenWindowKeepsItsStateAndSize) {
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(state == Qt::WindowMaximized ? "maximised" : "full screen");
        FormHarness h;
        ASSERT_TRUE(h.startShown(101, QRect(0, 0, 1920, 1200)));
        Form1& form = *h.form;
        QWindow& native = *form.windowHandle();
        sizeFromOutside(form, QSize(868, 339));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == QSize(868, 451); }, kCeilingMs));
        ASSERT_TRUE(settles(form));
        const ProgramSizes asked(form);
        const QSize limit = form.maximumSize();
        // The window asks the window manager for no less than the whole screen: one that keeps
        // to the maximum would otherwise make it no larger than the screen less the frame, or
        // not full screen at all.
        EXPECT_EQ(limit, QSize(1920, 1200));

        native.setWindowState(state);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() != QSize(868, 451); }, kCeilingMs));
        const QSize given = native.size();
        ASSERT_TRUE(settles(form));
        EXPECT_TRUE(form.windowState() & state);
        EXPECT_EQ(native.windowStates(), state);
        EXPECT_EQ(form.size(), given);
        EXPECT_EQ(native.size(), given);
        EXPECT_GT(given.width(), 1800);
        EXPECT_EQ(asked.count, 0) << "a size was asked of the window manager";
        EXPECT_EQ(form.maximumSize(), limit);
        // The magnification is the width over the design width where the height holds it.
        EXPECT_DOUBLE_EQ(h.session.GraphDB.magnification_KeyTop,
                         (given.width() * 15.0 + 165.0) / 8790.0);
        expectDrawnToFit(form, h.session.GraphDB);

        native.setWindowState(Qt::WindowNoState);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return form.windowState() == Qt::WindowNoState; }, kCeilingMs));
        ASSERT_TRUE(settles(form));
        EXPECT_EQ(form.size(), QSize(868, 451));
        EXPECT_EQ(native.size(), form.size());
        EXPECT_DOUBLE_EQ(h.session.GraphDB.magnification_KeyTop, 1.5);

        h.fake.press(65);
        h.tick();
        EXPECT_EQ(h.db().OK_count, 1);
    }
}

// The window manager maximises the window in one direction alone (a middle or right click on the
// maximise button): it gives the window the screen's height (or width) and tells the state,
// which Qt reports as no maximise at all; the platform does (FakePlatform's flag and event). The
// window keeps the size as a maximised one does: nothing is asked of the window manager, so it
// keeps the state, and the drawing fits the window. Restored, the window is back at its size
// and place from before and rests there. Either the size or the state may come first.
TEST(WindowManager, MaximisedInOneDirectionTheWindowKeepsItsSizeAndIsRestoredToItsPlace) {
    struct Case {
        const char* name;
        QSize maximised;  // what the window manager gives the 868 x 451 window
        bool stateFirst;
    };
    const Case cases[] = {
        {"vertically, the state first", {868, 1160}, true},
        {"vertically, the size first", {868, 1160}, false},
        {"horizontally, the state first", {1905, 451}, true},
        {"horizontally, the size first", {1905, 451}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness h;
        ASSERT_TRUE(h.startShown(101, QRect(0, 0, 1920, 1200)));
        Form1& form = *h.form;
        QWindow& native = *form.windowHandle();
        native.setPosition(200, 150);
        sizeFromOutside(form, QSize(868, 339));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == QSize(868, 451); }, kCeilingMs));
        ASSERT_TRUE(settles(form));
        const QPoint place = native.position();
        const ProgramSizes asked(form);
        const auto tell = [&h, &form](bool held) {
            h.fake.oneWayMaximised = held;
            QCoreApplication::postEvent(&form, new QEvent(kWindowManagerStateChanged));
            QCoreApplication::processEvents();
        };
        // The window manager's own steps, 50 ms apart (well within the settling of sizes).
        const auto windowManager = [&](bool held, const QSize& size, const QPoint& at) {
            if (c.stateFirst) tell(held);
            if (!c.stateFirst) QTest::qWait(0);
            native.setGeometry(QRect(at, size));
            QCoreApplication::processEvents();
            QTest::qWait(50);
            if (!c.stateFirst) tell(held);
        };

        windowManager(true, c.maximised, QPoint(c.maximised.width() > 1000 ? 0 : 200, 0));
        ASSERT_TRUE(settles(form));
        EXPECT_EQ(asked.count, 0) << "a size was asked of the window manager";
        EXPECT_EQ(form.size(), c.maximised);
        EXPECT_EQ(native.size(), c.maximised);
        expectDrawnToFit(form, h.session.GraphDB);

        windowManager(false, QSize(868, 451), place);
        ASSERT_TRUE(settles(form));
        EXPECT_EQ(asked.count, 0) << "a size was asked of the window manager";
        EXPECT_EQ(form.size(), QSize(868, 451));
        EXPECT_EQ(native.position(), place);
        EXPECT_DOUBLE_EQ(h.session.GraphDB.magnification_KeyTop, 1.5);
        expectDrawnToFit(form, h.session.GraphDB);
        h.fake.press(65);
        h.tick();
        EXPECT_EQ(h.db().OK_count, 1);
    }
}

// The window manager's answers to the program's sizes may reach Qt together: Qt then gives the
// widget the later size with the event of the earlier one, and tells nothing of the later. The
// window is drawn for the size it has, at once, and nothing more is asked.
TEST(WindowManager, AnswersThatArriveTogetherAreDrawnForTheLater) {
    FormHarness h;
    ASSERT_TRUE(h.startShown(101, QRect(0, 0, 1920, 1200)));
    Form1& form = *h.form;
    QWindow& native = *form.windowHandle();
    form.resize(700, 420);  // waits for its answer
    const ProgramSizes asked(form);
    native.resize(650, 400);
    native.resize(800, 450);
    QCoreApplication::processEvents();
    QTest::qWait(50);
    EXPECT_EQ(form.size(), QSize(800, 450));
    expectDrawnToFit(form, h.session.GraphDB);
    ASSERT_TRUE(settles(form));
    EXPECT_EQ(asked.count, 0) << "a size was asked of the window manager";
    EXPECT_EQ(form.size(), QSize(800, 450));
    expectDrawnToFit(form, h.session.GraphDB);
}

// On a desktop lower than the size the rescaling asks for (a window widened to 1900 x 339 on a
// screen 700 high), the window's limit cuts the height asked for: the drawing is laid out for
// the window as it is, the footer inside it.
TEST(WindowManager, AHeightCutByTheWindowsLimitIsDrawnFor) {
    FormHarness h;
    ASSERT_TRUE(h.startShown(101, QRect(0, 0, 1920, 700)));
    Form1& form = *h.form;
    sizeFromOutside(form, QSize(1900, 339));
    ASSERT_TRUE(settles(form));
    EXPECT_LE(form.height(), 700);
    EXPECT_EQ(form.width(), 1900);
    EXPECT_GT(h.session.GraphDB.magnification_KeyTop, 1.0);
    expectDrawnToFit(form, h.session.GraphDB);
}

// A window manager that works through a queue, one entry every `stepMs`: the sizes a drag gives
// from outside and the sizes the program asks for, in the order they came. A drag's size is
// given to the window as it is; a size the program asked for as `grant` makes it of the asked
// size and the window's size then (all of it, by default). A slow one: the program sees the
// answers to its sizes late, after a drag's sizes and after it may have asked for more. Each
// size it gives is reported by the window system (FakePlatform's report count), whether or not
// it changes anything.
class QueueingWindowManager : public QObject {
  public:
    using Grant = std::function<QSize(const QSize& asked, const QSize& current)>;

    QueueingWindowManager(QWindow& window, int stepMs, Grant grant = nullptr,
                          FakePlatform* reports = nullptr)
        : m_window(window), m_grant(std::move(grant)), m_reports(reports) {
        window.installEventFilter(this);
        m_step.setInterval(stepMs);
        connect(&m_step, &QTimer::timeout, this, [this] { next(); });
        m_step.start();
        if (m_reports != nullptr) m_reports->reports = 0;
    }
    ~QueueingWindowManager() override { m_window.removeEventFilter(this); }
    QueueingWindowManager(const QueueingWindowManager&) = delete;
    QueueingWindowManager& operator=(const QueueingWindowManager&) = delete;

    void drag(const QSize& size) { m_queue.push_back({size, false}); }
    bool idle() const { return m_queue.empty(); }

    int requests = 0;  // sizes the program asked for

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::Resize || !event->spontaneous()) return false;
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        if (m_giving == size) return false;  // its own: the window is told
        ++requests;
        m_queue.push_back({size, true});
        return true;  // waits for its turn
    }

  private:
    struct Entry {
        QSize size;
        bool asked;  // by the program
    };
    void next() {
        if (m_queue.empty()) return;
        const Entry entry = m_queue.front();
        m_queue.pop_front();
        m_giving = entry.asked && m_grant ? m_grant(entry.size, m_current) : entry.size;
        m_current = *m_giving;
        if (m_reports != nullptr) ++*m_reports->reports;
        m_window.resize(*m_giving);
    }

    QWindow& m_window;
    Grant m_grant;
    FakePlatform* m_reports;
    QTimer m_step;
    std::deque<Entry> m_queue;
    std::optional<QSize> m_giving;
    QSize m_current = m_window.size();
};

// A corner dragged fast (30 sizes 5 ms apart) on a window manager that answers late: the window
// settles within a second of the drag's end, drawn for the size it settles at, and from then on
// neither side resizes the other.
TEST(WindowManager, AFastDragOnASlowWindowManagerSettles) {
    struct Drag {
        QSize from, to;
    };
    const Drag drags[] = {{{600, 350}, {1400, 700}},
                          {{1400, 700}, {700, 900}},
                          {{700, 900}, {1500, 400}},
                          {{1500, 400}, {600, 1100}}};
    FormHarness h;
    ASSERT_TRUE(h.startShown(101, QRect(0, 0, 1920, 1200)));
    Form1& form = *h.form;
    QueueingWindowManager wm(*form.windowHandle(), 8);
    for (const Drag& d : drags) {
        SCOPED_TRACE(std::to_string(d.to.width()) + " x " + std::to_string(d.to.height()));
        constexpr int kSteps = 30;
        for (int i = 0; i < kSteps; ++i) {
            wm.drag(QSize(d.from.width() + (d.to.width() - d.from.width()) * i / (kSteps - 1),
                          d.from.height() + (d.to.height() - d.from.height()) * i / (kSteps - 1)));
            QTest::qWait(5);
        }
        // Settled within a second of the drag's end as the window manager applies it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return wm.idle(); }, kCeilingMs));
        ASSERT_TRUE(settles(form, [&] { return wm.idle(); }));
        const int requests = wm.requests;
        const QSize settled = form.size();
        QTest::qWait(500);
        EXPECT_TRUE(wm.idle());
        EXPECT_EQ(wm.requests, requests) << "the program went on asking for sizes";
        EXPECT_EQ(form.size(), settled);
        EXPECT_EQ(form.windowHandle()->size(), settled);
        expectDrawnToFit(form, h.session.GraphDB);
    }
    h.fake.press(65);
    h.tick();
    EXPECT_EQ(h.db().OK_count, 1);
}

// A window manager that answers late: a size the program asks for is given to the window only
// `delayMs` later, and the window system reports the window's geometry then (FakePlatform's
// report count). Meanwhile the window keeps the size it had.
class SlowWindowManager : public QObject {
  public:
    SlowWindowManager(QWindow& window, FakePlatform& fake, int delayMs)
        : m_window(window), m_fake(fake), m_delayMs(delayMs), m_current(window.size()) {
        m_fake.reports = 0;
        window.installEventFilter(this);
    }
    ~SlowWindowManager() override { m_window.removeEventFilter(this); }
    SlowWindowManager(const SlowWindowManager&) = delete;
    SlowWindowManager& operator=(const SlowWindowManager&) = delete;

    // A size given from outside, reported at once.
    void place(const QSize& size) { give(size); }

    int requests = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::Resize || !event->spontaneous()) return false;
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        // Its own sizes: the window is told. Several given at once may reach the window after
        // all of them were given.
        const auto given = std::find(m_giving.begin(), m_giving.end(), size);
        if (given != m_giving.end()) {
            m_giving.erase(given);
            return false;
        }
        if (m_keeping == size) {
            m_keeping.reset();
            return true;  // the window still has its size: nothing new
        }
        ++requests;
        m_keeping = m_current;
        m_window.resize(m_current);
        QTimer::singleShot(m_delayMs, this, [this, size] { give(size); });
        return true;
    }

  private:
    void give(const QSize& size) {
        m_current = size;
        m_giving.push_back(size);
        ++*m_fake.reports;
        m_window.resize(size);
    }

    QWindow& m_window;
    FakePlatform& m_fake;
    int m_delayMs;
    QSize m_current;
    std::deque<QSize> m_giving;
    std::optional<QSize> m_keeping;
};

// Until the window manager has answered, the size the window has is no answer: the drawing stays
// laid out for the size asked for, and nothing is asked again.
TEST(WindowManager, ASlowWindowManagersAnswerIsWaitedFor) {
    FormHarness h;
    ASSERT_TRUE(h.startShown(101, QRect(0, 0, 1920, 1200)));
    Form1& form = *h.form;
    SlowWindowManager wm(*form.windowHandle(), h.fake, 400);
    wm.place(QSize(868, 339));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wm.requests > 0; }, kCeilingMs));
    const int requests = wm.requests;
    QTest::qWait(200);  // well after the first looks, before the answer
    EXPECT_EQ(form.size(), QSize(868, 451));
    EXPECT_DOUBLE_EQ(h.session.GraphDB.magnification_KeyTop, 1.5);
    QTest::qWait(600);
    EXPECT_EQ(form.size(), QSize(868, 451));
    EXPECT_EQ(form.windowHandle()->size(), QSize(868, 451));
    EXPECT_DOUBLE_EQ(h.session.GraphDB.magnification_KeyTop, 1.5);
    EXPECT_EQ(wm.requests, requests);
}

// A window manager that grants the sizes the program asks for only in part: it keeps the window's
// width (or its height) and gives the rest. The layout pass asks for a height and then a width;
// one of the two answers changes nothing, so the window is never told of it. Once the answers
// have stopped, the drawing is fitted to the window as the window manager left it, and nothing
// more is asked.
TEST(WindowManager, SizesGrantedInPartEndFittedAndQuiet) {
    struct Case {
        const char* name;
        bool keepsWidth;  // or the height
        QSize from;       // the size given from outside
    };
    // 868 x 700 and 1100 x 900 are taller than the design's shape, 1300 x 500 is wider: the
    // passes ask for other heights and widths.
    const Case cases[] = {
        {"keeps the width, 868 x 700", true, {868, 700}},
        {"keeps the width, 1100 x 900", true, {1100, 900}},
        {"keeps the height, 868 x 700", false, {868, 700}},
        {"keeps the height, 1300 x 500", false, {1300, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool keepsWidth = c.keepsWidth;
        const auto grant = [keepsWidth](const QSize& asked, const QSize& current) {
            return keepsWidth ? QSize(current.width(), asked.height())
                              : QSize(asked.width(), current.height());
        };
        FormHarness h;
        ASSERT_TRUE(h.startShown(101, QRect(0, 0, 1920, 1200)));
        Form1& form = *h.form;
        QueueingWindowManager wm(*form.windowHandle(), 8, grant, &h.fake);
        wm.drag(c.from);
        ASSERT_TRUE(QTest::qWaitFor([&] { return wm.requests > 0; }, kCeilingMs));
        ASSERT_TRUE(settles(form, [&] { return wm.idle(); }));
        EXPECT_TRUE(wm.idle());
        EXPECT_GT(wm.requests, 0);
        // The window has the size the window manager left it, and the widget knows it.
        EXPECT_EQ(c.keepsWidth ? form.width() : form.height(),
                  c.keepsWidth ? c.from.width() : c.from.height());
        EXPECT_EQ(form.size(), form.windowHandle()->size());
        expectDrawnToFit(form, h.session.GraphDB);
        // Quiet: nothing asked, nothing changed.
        const int requests = wm.requests;
        const QSize settled = form.size();
        const double mk = h.session.GraphDB.magnification_KeyTop;
        QTest::qWait(2500);  // past the time an answer is waited for
        EXPECT_EQ(wm.requests, requests) << "the program went on asking for sizes";
        EXPECT_EQ(form.size(), settled);
        EXPECT_EQ(h.session.GraphDB.magnification_KeyTop, mk);
        expectDrawnToFit(form, h.session.GraphDB);
        h.fake.press(65);
        h.tick();
        EXPECT_EQ(h.db().OK_count, 1);
    }
}

}  // namespace
}  // namespace quorlane::test

namespace quorlane::test {
namespace {

// A window manager that answers seconds late, or one that grants a pixel less than asked: the
// answers to the program's sizes, when they come, are answers, fitted as they are, and never
// laid out again. The rescaling of 868 x 700 asks for 7 sizes where the window manager grants
// them at once; here, no more than 4 more, then nothing: the program and the window manager never
// resize each other.
TEST(WindowManager, ALateOrRoundingWindowManagerIsNotFought) {
    struct Case {
        const char* name;
        int delayMs;  // late; 0: a pixel less, at once
    };
    const Case cases[] = {{"0.5 s late", 500}, {"2.1 s late", 2100}, {"a pixel less", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness h;
        ASSERT_TRUE(h.startShown(101, QRect(0, 0, 1920, 1200)));
        Form1& form = *h.form;
        QWindow& native = *form.windowHandle();
        std::optional<SlowWindowManager> late;
        std::optional<QueueingWindowManager> less;
        if (c.delayMs > 0) {
            late.emplace(native, h.fake, c.delayMs);
            late->place(QSize(868, 700));
        } else {
            less.emplace(
                native, 8, [](const QSize& asked, const QSize&) { return asked - QSize(1, 1); },
                &h.fake);
            less->drag(QSize(868, 700));
        }
        const auto requests = [&] { return late ? late->requests : less->requests; };
        ASSERT_TRUE(QTest::qWaitFor([&] { return requests() > 0; }, kCeilingMs));
        QTest::qWait(c.delayMs + 500);
        ASSERT_TRUE(settles(form));
        const int asked = requests();
        EXPECT_GT(asked, 0);
        EXPECT_LE(asked, 7 + 4);
        QTest::qWait(3000);
        EXPECT_EQ(requests(), asked) << "the program went on asking for sizes";
        EXPECT_EQ(form.size(), native.size());
        expectDrawnToFit(form, h.session.GraphDB);
    }
}

}  // namespace
}  // namespace quorlane::test

namespace quorlane::test {
namespace {

// A size beyond the desktop is cut at once; the size that follows it 20 ms later from outside,
// with a place that puts the window partly off the screen, is the one the window rests at: within
// the desktop (on a desktop 1920 x 1080).
TEST(WindowManager, AfterACutAndALaterSizeTheWindowRestsWithinTheDesktop) {
    FormHarness h;
    const QRect desktop(0, 0, 1920, 1080);
    ASSERT_TRUE(h.startShown(101, desktop));
    Form1& form = *h.form;
    QWindow& native = *form.windowHandle();
    native.resize(32767, 32767);
    QTest::qWait(20);
    native.setGeometry(QRect(1500, 900, 1800, 1000));
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.contains(form.frameGeometry()); }, kCeilingMs))
        << form.frameGeometry().x() << ", " << form.frameGeometry().y() << " "
        << form.frameGeometry().width() << " x " << form.frameGeometry().height();
    ASSERT_TRUE(settles(form));
    EXPECT_TRUE(desktop.contains(form.frameGeometry()));
    expectDrawnToFit(form, h.session.GraphDB);
}

// The picture box keeps at least its design size (562 x 223) in every pass, also where the
// desktop is smaller than that (a small screen, 480 x 200): the picture box and its drawing
// surface are never larger than the desktop.
TEST(WindowManager, ThePictureIsNoLargerThanASmallDesktop) {
    FormHarness h;
    const QRect desktop(0, 0, 480, 200);
    ASSERT_TRUE(h.startShown(101, desktop));
    Form1& form = *h.form;
    sizeFromOutside(form, QSize(470, 150));
    ASSERT_TRUE(settles(form));
    for (const QSize& size : {form.PicKey()->size(), form.PicKeyBG().size()}) {
        EXPECT_LE(size.width(), desktop.width());
        EXPECT_LE(size.height(), desktop.height());
    }
    EXPECT_TRUE(desktop.contains(form.frameGeometry()));
    h.fake.press(65);
    h.tick();
    EXPECT_EQ(h.db().OK_count, 1);
}

}  // namespace
}  // namespace quorlane::test
