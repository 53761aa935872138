// Windows stay within the desktop: a size asked for from outside (a window manager, a pager, a
// script) beyond the available area is clamped, and the keyboard picture's memory with it; when
// the screens change, every window of the program is brought back within the new desktop; where
// the screens offer no area, the desktop's bounds stand in for them.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/DesktopPlatform.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FormHarness.h"
#include "ui/DesktopBounds.h"
#include "ui/PicKeyWidget.h"

namespace quorlane::test {
namespace {

QRect availableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A window that keeps itself within the desktop on every resize, as the main window does.
class ClampedWindow : public QWidget {
  public:
    int clamps = 0;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (clampToDesktop(*this, QRect())) ++clamps;
    }
};

// A resize imposed on the window from outside the program.
void resizeFromOutside(QWidget& window, int width, int height) {
    window.windowHandle()->resize(width, height);
    QCoreApplication::processEvents();
}

TEST(DesktopBounds, OversizedRequestIsClampedAndTheWindowMovedInside) {
    ClampedWindow window;
    window.resize(300, 200);
    window.move(1500, 1000);
    window.show();
    QCoreApplication::processEvents();
    const QRect area = availableArea();

    struct Case {
        QSize asked;
        QSize expected;  // client size; the frame adds its width to the area's
    };
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize limit = area.size() - frame;
    const Case cases[] = {
        {{32767, 32767}, limit},
        {{5000, 300}, {limit.width(), 300}},
        {{400, 9000}, {400, limit.height()}},
    };
    for (const Case& c : cases) {
        window.resize(300, 200);
        window.move(1500, 1000);
        QCoreApplication::processEvents();
        const int clamps = window.clamps;
        resizeFromOutside(window, c.asked.width(), c.asked.height());
        EXPECT_EQ(window.clamps, clamps + 1);
        EXPECT_EQ(window.size(), c.expected) << c.asked.width() << "x" << c.asked.height();
        EXPECT_TRUE(area.contains(window.frameGeometry()))
            << window.frameGeometry().x() << "," << window.frameGeometry().y();
        // The window manager may give the window the whole screen (maximised, full screen):
        // that is the most the window asks of it; the program itself keeps to the limit.
        EXPECT_EQ(window.maximumSize(), QGuiApplication::primaryScreen()->geometry().size());
    }

    // Within the area nothing is clamped or moved.
    window.resize(300, 200);
    window.move(100, 100);
    QCoreApplication::processEvents();
    EXPECT_FALSE(clampToDesktop(window, QRect()));
    EXPECT_EQ(window.size(), QSize(300, 200));
    EXPECT_EQ(window.pos(), QPoint(100, 100));
}

TEST(DesktopBounds, MainWindowAskedForTheLargestSizeStaysWithinTheDesktop) {
    FormHarness h;
    h.fake.numLock = true;
    h.start(101);
    Form1& form = *h.form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect area = availableArea();

    resizeFromOutside(form, 32767, 32767);
    // Clamped at once: the window, its picture and the picture's drawing surface.
    EXPECT_TRUE(area.contains(form.frameGeometry()));
    EXPECT_LE(form.width(), area.width());
    EXPECT_LE(form.height(), area.height());
    EXPECT_LE(form.PicKeyBG().width(), area.width());
    EXPECT_LE(form.PicKeyBG().height(), area.height());
    // And so it stays once the sizes have settled and the window is laid out.
    QTest::qWait(400);
    EXPECT_TRUE(area.contains(form.frameGeometry()));
    // The picture and its drawing surface are bounded by the window.
    EXPECT_EQ(form.PicKeyBG().size(), form.PicKey()->size());
    EXPECT_LE(form.PicKeyBG().width(), form.width());
    EXPECT_LE(form.PicKeyBG().height(), form.height());
    EXPECT_GT(h.session.GraphDB.magnification_KeyTop, 1.0);  // it did grow, as far as it could
    EXPECT_LT(h.session.GraphDB.magnification_KeyTop, 4.0);

    // The scan goes on, on the larger picture.
    h.fake.press(65);
    h.tick();
    EXPECT_EQ(h.db().OK_count, 1);
}

// A size beyond the whole desktop, whatever the window's state and whatever waits for an answer,
// is clamped before anything is made for it (on a desktop 1920 x 1200): the window, the picture box
// and the picture's drawing surface are never larger than the desktop, and once the sizes have
// settled the window lies within it.
struct OversizedCase {
    const char* name;
    // Brings the shown main window into the state in which the size arrives.
    std::function<void(FormHarness&)> arrange;
};

void PrintTo(const OversizedCase& c, std::ostream* os) {
    *os << c.name;
}

const OversizedCase kOversizedCases[] = {
    {"normal", [](FormHarness&) {}},
    // A size the program set waits for the window manager's answer when the size comes.
    {"waiting for an answer",
     [](FormHarness& h) {
         h.fake.reports = 0;  // a window manager that has not answered yet
         h.form->resize(700, 420);
     }},
    // A state in which the window manager holds the window's size: maximised in one direction
    // alone, which the program takes from the platform (FakePlatform's flag). Maximised in both
    // directions and full screen take the same path; the offscreen platform gives a window in
    // those states no size of another's choosing.
    {"held by the window manager",
     [](FormHarness& h) {
         h.fake.oneWayMaximised = true;
         QCoreApplication::postEvent(h.form.get(), new QEvent(kWindowManagerStateChanged));
         QTest::qWait(200);
     }},
};

class OversizedSize : public ::testing::TestWithParam<OversizedCase> {};

TEST_P(OversizedSize, NothingSizedFromTheWindowIsLargerThanTheDesktop) {
    FormHarness h;
    const QRect desktop(0, 0, 1920, 1200);
    ASSERT_TRUE(h.startShown(101, desktop));
    Form1& form = *h.form;
    GetParam().arrange(h);
    for (const QSize asked : {QSize(32767, 32767), QSize(30000, 30000), QSize(40000, 600)}) {
        SCOPED_TRACE(std::to_string(asked.width()) + " x " + std::to_string(asked.height()));
        resizeFromOutside(form, asked.width(), asked.height());
        EXPECT_LE(form.width(), desktop.width());
        EXPECT_LE(form.height(), desktop.height());
        EXPECT_LE(form.PicKey()->width(), desktop.width());
        EXPECT_LE(form.PicKey()->height(), desktop.height());
        const QSize device = form.PicKeyBG().size();
        EXPECT_LE(device.width(), desktop.width());
        EXPECT_LE(device.height(), desktop.height());
    }
    QTest::qWait(600);
    EXPECT_TRUE(desktop.contains(form.frameGeometry()))
        << form.frameGeometry().x() << ", " << form.frameGeometry().y() << " "
        << form.frameGeometry().width() << " x " << form.frameGeometry().height();
    EXPECT_LE(form.PicKeyBG().width(), desktop.width());
    EXPECT_EQ(form.PicKeyBG().size(), form.PicKey()->size());
    // The inspection runs on.
    h.fake.press(65);
    h.tick();
    EXPECT_EQ(h.db().OK_count, 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, OversizedSize, ::testing::ValuesIn(kOversizedCases), CaseName());

// --- Where a window may be -------------------------------------------------------------------

struct AreaCase {
    const char* name;
    std::vector<ScreenArea> screens;  // the window's own first, then the primary, the others
    QRect desktop;
    bool fullScreen;
    QRect expected;
};

TEST(DesktopBounds, UsableAreaOfTheScreensAndTheDesktop) {
    const QRect root(0, 0, 1280, 1024);
    const QRect panelled(0, 0, 1280, 994);
    const AreaCase cases[] = {
        {"available area", {{root, panelled}}, root, false, panelled},
        {"full screen: the whole screen", {{root, panelled}}, root, true, root},
        {"no available area: the whole screen", {{root, {}}}, root, false, root},
        {"a stale available area: within the screen",
         {{{0, 0, 800, 600}, {0, 0, 1920, 1170}}},
         root,
         false,
         {0, 0, 800, 600}},
        {"an available area beside the screen: the whole screen",
         {{{0, 0, 800, 600}, {900, 0, 300, 300}}},
         root,
         false,
         {0, 0, 800, 600}},
        {"no active output (a screen of no size): the desktop", {{{}, {}}}, root, false, root},
        {"no active output, desktop not known: nothing", {{{}, {}}}, {}, false, {}},
        {"a monitor beyond the root window: the desktop",
         {{{2000, 0, 640, 480}, {2000, 0, 640, 480}}},
         root,
         false,
         root},
        {"the own screen beyond the root window: the next one",
         {{{2000, 0, 640, 480}, {2000, 0, 640, 480}}, {root, panelled}},
         root,
         false,
         panelled},
        {"a screen partly beyond the root window: the part within",
         {{{1000, 0, 640, 480}, {1000, 0, 640, 480}}},
         root,
         false,
         {1000, 0, 280, 480}},
        {"the own screen of no size: the primary one",
         {{{}, {}}, {{0, 0, 800, 600}, {0, 0, 800, 570}}},
         root,
         false,
         {0, 0, 800, 570}},
        {"a second screen, the desktop not known: that screen",
         {{{1280, 0, 1024, 768}, {1280, 0, 1024, 768}}},
         {},
         false,
         {1280, 0, 1024, 768}},
        {"no screens at all: the desktop", {}, root, false, root},
    };
    for (const AreaCase& c : cases) {
        EXPECT_EQ(usableArea(c.screens, c.desktop, c.fullScreen), c.expected) << c.name;
    }
}

TEST(DesktopBounds, KeptInsideMovesAsLittleAsItTakes) {
    struct Case {
        const char* name;
        QRect outer;
        QRect area;
        QPoint expected;
    };
    const QRect area(0, 0, 800, 600);
    const Case cases[] = {
        {"inside: stays", {100, 50, 300, 200}, area, {100, 50}},
        {"touching the edges: stays", {500, 400, 300, 200}, area, {500, 400}},
        {"beyond the right edge", {700, 50, 300, 200}, area, {500, 50}},
        {"beyond the bottom edge", {100, 500, 300, 200}, area, {100, 400}},
        {"before the top-left corner", {-302, -137, 605, 275}, area, {0, 0}},
        {"the desktop shrank under a larger window", {280, 342, 1000, 501}, area, {0, 99}},
        {"larger than the area: its top-left corner", {300, 300, 1000, 700}, area, {0, 0}},
        {"onto a screen with an offset", {0, 0, 300, 200}, {1280, 0, 1024, 768}, {1280, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(keptInside(c.outer, c.area), c.expected) << c.name;
}

// --- Following a change of the screens ----------------------------------------------------------

// What a change of the screens looks like to the program: the signals Qt sends for it.
struct ScreenChange {
    const char* name;
    std::function<void(QScreen&)> announce;
};

const ScreenChange kScreenChanges[] = {
    {"Geometry", [](QScreen& s) { emit s.geometryChanged(s.geometry()); }},
    {"AvailableArea", [](QScreen& s) { emit s.availableGeometryChanged(s.availableGeometry()); }},
    {"ScreenAdded", [](QScreen& s) { emit qGuiApp->screenAdded(&s); }},
    {"ScreenRemoved", [](QScreen& s) { emit qGuiApp->screenRemoved(&s); }},
    {"PrimaryScreen", [](QScreen& s) { emit qGuiApp->primaryScreenChanged(&s); }},
};

void PrintTo(const ScreenChange& change, std::ostream* out) {
    *out << change.name;
}

class DesktopChange : public ::testing::TestWithParam<ScreenChange> {};

// A window of fixed size, as the dialog, the title window and the questions are.
class FixedWindow : public QWidget {
  public:
    FixedWindow() { setFixedSize(300, 200); }
};

TEST_P(DesktopChange, EveryVisibleWindowIsBroughtWithinTheNewDesktop) {
    FakePlatform fake;
    fake.desktop = QRect(0, 0, 1920, 1200);
    const DesktopKeeper keeper(fake);

    QWidget resizable;
    resizable.resize(1000, 700);
    resizable.move(700, 400);
    FixedWindow fixed;
    fixed.move(1500, 900);
    QWidget hidden;
    hidden.resize(400, 300);
    hidden.move(1600, 1000);
    resizable.show();
    fixed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&resizable));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixed));
    const QRect before = resizable.frameGeometry();

    // The desktop shrinks to 800 x 600. Nothing moves until it is announced.
    const QRect shrunk(0, 0, 800, 600);
    fake.desktop = shrunk;
    QTest::qWait(20);
    EXPECT_EQ(resizable.frameGeometry(), before);

    GetParam().announce(*QGuiApplication::primaryScreen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shrunk.contains(resizable.frameGeometry()); }, 2000))
        << resizable.frameGeometry().x() << "," << resizable.frameGeometry().y() << " "
        << resizable.frameGeometry().width() << "x" << resizable.frameGeometry().height();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shrunk.contains(fixed.frameGeometry()); }, 2000));
    EXPECT_EQ(fixed.size(), QSize(300, 200));     // moved, not resized
    EXPECT_EQ(hidden.pos(), QPoint(1600, 1000));  // a hidden window is left alone
    EXPECT_LE(resizable.maximumWidth(), 800);

    // The desktop grows back: the window may grow again, and has the size it had before.
    fake.desktop = QRect(0, 0, 1920, 1200);
    GetParam().announce(*QGuiApplication::primaryScreen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return resizable.maximumWidth() > 800; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return resizable.size() == QSize(1000, 700); }, 2000))
        << resizable.width() << "x" << resizable.height();
    EXPECT_EQ(fixed.size(), QSize(300, 200));
}

INSTANTIATE_TEST_SUITE_P(Signals, DesktopChange, ::testing::ValuesIn(kScreenChanges),
                         [](const ::testing::TestParamInfo<ScreenChange>& p) {
                             return std::string(p.param.name);
                         });

TEST(DesktopBounds, MainWindowFollowsADesktopThatShrinksAndKeepsScanning) {
    FormHarness h;
    h.fake.numLock = true;
    h.fake.desktop = QRect(0, 0, 1920, 1200);
    h.start(101);
    Form1& form = *h.form;
    form.move(280, 342);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Made larger from outside: the rescaling gives it 1000 pixels' width.
    resizeFromOutside(form, 1000, 501);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.width() == 1000; }, 2000));
    const double grown = h.session.GraphDB.magnification_KeyTop;
    ASSERT_GT(grown, 1.0);

    const QRect shrunk(0, 0, 800, 600);
    h.fake.desktop = shrunk;
    emit QGuiApplication::primaryScreen()->geometryChanged(shrunk);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shrunk.contains(form.frameGeometry()); }, 2000))
        << form.frameGeometry().x() << "," << form.frameGeometry().y() << " "
        << form.frameGeometry().width() << "x" << form.frameGeometry().height();
    // Made smaller by the clamp, the picture follows through the rescaling.
    EXPECT_LT(form.width(), 800);
    EXPECT_LT(h.session.GraphDB.magnification_KeyTop, grown);
    EXPECT_EQ(form.PicKeyBG().size(), form.PicKey()->size());
    EXPECT_LE(form.PicKey()->width(), form.width());

    h.fake.press(65);
    h.tick();
    EXPECT_EQ(h.db().OK_count, 1);
}

// A window of 1000 x 700 at (100, 100), shown on a 1920 x 1200 desktop that a keeper watches.
struct KeptWindow {
    FakePlatform fake;
    DesktopKeeper keeper{fake};
    QWidget window;

    KeptWindow() {
        fake.desktop = QRect(0, 0, 1920, 1200);
        window.resize(1000, 700);
        window.move(100, 100);
        window.show();
    }
};

// A window made smaller for a shrunken desktop gets back as much of its size as the desktop
// holds at each change, never more than the desktop and never less than it has; once the
// desktop holds all of it, exactly the size it had.
TEST(DesktopBounds, AShrunkWindowReturnsToItsSizeAsTheDesktopGrowsBack) {
    KeptWindow kept;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kept.window));
    FakePlatform& fake = kept.fake;
    DesktopKeeper& keeper = kept.keeper;
    QWidget& window = kept.window;
    const QSize frame = window.frameGeometry().size() - window.size();

    struct Step {
        QRect desktop;
        QSize expected;
    };
    const Step steps[] = {
        {{0, 0, 1280, 1}, QSize(1000, 1)},            // a one-pixel line: as tall as it can be
        {{0, 0, 620, 330}, QSize(620, 330) - frame},  // narrower still, a little taller
        {{0, 0, 900, 600}, QSize(900, 600) - frame},  // larger: as much as it holds
        {{0, 0, 1920, 1200}, QSize(1000, 700)},       // all of it: the size before
        {{0, 0, 1280, 1024}, QSize(1000, 700)},       // smaller, but it still fits: stays
    };
    for (const Step& step : steps) {
        fake.desktop = step.desktop;
        keeper.keepWindowsInside();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.size(), step.expected.boundedTo(QSize(1000, 700)).expandedTo(QSize(1, 1)))
            << step.desktop.width() << "x" << step.desktop.height() << ": " << window.width() << "x"
            << window.height();
    }
}

// The window manager may make a window smaller for a shrunken desktop itself, before the
// program's own pass (or, paused, after it): the size given back when the desktop grows again is
// the one the window had when the change was announced.
TEST(DesktopBounds, AShrunkWindowGetsBackTheSizeItHadBeforeTheChange) {
    KeptWindow kept;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kept.window));
    FakePlatform& fake = kept.fake;
    QWidget& window = kept.window;

    // The window manager makes the window smaller as soon as it learns of the change, before the
    // program's pass.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QMetaObject::Connection windowManager = QObject::connect(
        screen, &QScreen::geometryChanged, &window, [&window] { window.resize(500, 400); });
    fake.desktop = QRect(0, 0, 800, 600);
    emit screen->geometryChanged(fake.desktop);
    QObject::disconnect(windowManager);
    QTest::qWait(50);
    EXPECT_TRUE(fake.desktop.contains(window.frameGeometry()));

    fake.desktop = QRect(0, 0, 1920, 1200);
    emit screen->geometryChanged(fake.desktop);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.size() == QSize(1000, 700); }, 2000))
        << window.width() << "x" << window.height();
}

// A window that the window manager holds maximised (in both directions or in one alone) or full
// screen is its to fit to a new desktop: while it holds it, the program neither resizes, limits
// nor moves it (any of which makes a window manager drop the state), however the desktop changes.
// Once the window manager lets it go, the window is the program's to keep within the desktop again.
TEST(DesktopBounds, AMaximisedWindowIsLeftToTheWindowManager) {
    struct Case {
        const char* name;
        Qt::WindowState state;
        bool oneWay;  // maximised vertically or horizontally alone, as the platform tells
    };
    const Case cases[] = {
        {"maximised", Qt::WindowMaximized, false},
        {"full screen", Qt::WindowFullScreen, false},
        {"maximised in one direction alone", Qt::WindowNoState, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform fake;
        fake.desktop = QRect(0, 0, 1920, 1200);
        DesktopKeeper keeper(fake);
        QWidget window;
        window.resize(1000, 700);
        window.move(700, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (c.state != Qt::WindowNoState) {
            window.windowHandle()->setWindowState(c.state);
            ASSERT_TRUE(QTest::qWaitFor([&] { return window.windowState() == c.state; }, 2000));
        }
        fake.oneWayMaximised = c.oneWay;
        const QRect placed = window.geometry();
        const QSize limit = window.maximumSize();

        // The desktop shrinks, and grows back.
        for (const QRect desktop : {QRect(0, 0, 800, 600), QRect(0, 0, 1920, 1200)}) {
            fake.desktop = desktop;
            emit QGuiApplication::primaryScreen()->geometryChanged(fake.desktop);
            QTest::qWait(50);
            EXPECT_EQ(window.windowState(), c.state);
            EXPECT_EQ(window.geometry(), placed);
            EXPECT_EQ(window.maximumSize(), limit);
        }
        if (!c.oneWay) continue;
        // Let go, the window is kept within a desktop that shrinks.
        fake.oneWayMaximised = false;
        fake.desktop = QRect(0, 0, 800, 600);
        emit QGuiApplication::primaryScreen()->geometryChanged(fake.desktop);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return fake.desktop.contains(window.frameGeometry()); }, 2000));
    }
}

TEST(DesktopBounds, MainWindowShrunkToALineComesBackWhole) {
    FormHarness h;
    ASSERT_TRUE(h.startShown(101, QRect(0, 0, 1920, 1200)));
    Form1& form = *h.form;
    const QSize design = form.size();

    h.fake.desktop = QRect(0, 0, 1280, 1);
    emit QGuiApplication::primaryScreen()->geometryChanged(h.fake.desktop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.height() == 1; }, 2000)) << form.height();
    EXPECT_DOUBLE_EQ(h.session.GraphDB.magnification_KeyTop, 1.0);

    h.fake.desktop = QRect(0, 0, 1920, 1200);
    emit QGuiApplication::primaryScreen()->geometryChanged(h.fake.desktop);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.size() == design; }, 2000))
        << form.width() << "x" << form.height();
    EXPECT_DOUBLE_EQ(h.session.GraphDB.magnification_KeyTop, 1.0);
    EXPECT_EQ(form.PicKeyBG().size(), form.PicKey()->size());
    EXPECT_EQ(form.PicKey()->size(), QSize(562, 223));
    h.fake.press(65);
    h.tick();
    EXPECT_EQ(h.db().OK_count, 1);
}

TEST(DesktopBounds, DialogIsCentredOnTheDesktopWhereTheScreenOffersLess) {
    // The desktop's bounds cut the screen's area down: the dialog goes within them.
    FakePlatform fake;
    fake.desktop = QRect(0, 0, 700, 400);
    Form2 dialog(fake, false);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return fake.desktop.contains(dialog.frameGeometry()); }, 2000))
        << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y();
    dialog.unloadFromMain();
}

// A desktop smaller than the main window's design size when it is first shown: the first
// resize, which completes start-up, is the clamped one, and the inspection runs.
TEST(DesktopBounds, MainWindowFirstShownOnADesktopSmallerThanItStartsTheInspection) {
    FormHarness h;
    h.fake.desktop = QRect(0, 0, 512, 300);
    ASSERT_TRUE(h.load(101));
    h.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h.form.get()));
    EXPECT_LE(h.form->width(), 512);
    EXPECT_EQ(h.session.state(), SessionState::Running);
    EXPECT_TRUE(h.form->TimerMain().isActive());
}

}  // namespace
}  // namespace quorlane::test
