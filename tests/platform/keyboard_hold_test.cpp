// The keyboard held for the inspection's window: when it is taken and when it is let go, and
// the guard that lets it go when the program hangs.
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "platform/common/KeyboardHold.h"
#include "platform/common/StallGuard.h"

namespace quorlane {
namespace {

using namespace std::chrono_literals;

// A desktop's keyboard: it can be held by one window; a grab can be refused, or ended from
// outside.
class FakeGrabber : public KeyboardGrabber {
  public:
    QWidget* holder = nullptr;
    bool refuse = false;
    int grabs = 0;
    int releases = 0;

    bool grab(QWidget& window) override {
        ++grabs;
        holder = refuse ? nullptr : &window;
        return holder != nullptr;
    }
    void release() override {
        ++releases;
        holder = nullptr;
    }
};

// Two top-level windows: the inspection's and another one, each shown and activated on demand.
class KeyboardHoldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        main.resize(200, 100);
        other.resize(200, 100);
        other.show();
        Activate(main);
    }

    static void Activate(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Waits up to a few refreshes for the keyboard to be held by `window` (or free, nullptr).
    bool HeldBy(const QWidget* window) {
        return QTest::qWaitFor([&] { return grabber.holder == window; },
                               20 * KeyboardHold::kRefreshMs);
    }

    FakeGrabber grabber;
    QWidget main;
    QWidget other;
    KeyboardHold hold{grabber};
};

TEST_F(KeyboardHoldTest, HeldOnlyWhileTheInspectionRunsAndItsWindowIsActive) {
    QTest::qWait(2 * KeyboardHold::kRefreshMs);
    EXPECT_EQ(grabber.grabs, 0) << "no grab before the inspection";

    hold.begin(main);
    EXPECT_EQ(grabber.holder, &main) << "taken at once";
    EXPECT_TRUE(hold.held());

    Activate(other);
    EXPECT_EQ(grabber.holder, nullptr) << "let go at once when another window is active";
    EXPECT_FALSE(hold.held());
    const int grabs = grabber.grabs;
    QTest::qWait(3 * KeyboardHold::kRefreshMs);
    EXPECT_EQ(grabber.grabs, grabs) << "not taken while the window is inactive";

    Activate(main);
    EXPECT_EQ(grabber.holder, &main) << "taken again when the window is active again";

    hold.end();
    EXPECT_EQ(grabber.holder, nullptr) << "let go when the inspection ends";
    Activate(other);
    Activate(main);
    QTest::qWait(3 * KeyboardHold::kRefreshMs);
    EXPECT_EQ(grabber.holder, nullptr) << "never taken again after the end";
}

TEST_F(KeyboardHoldTest, LetGoWhileTheWindowIsMinimisedOrHidden) {
    hold.begin(main);
    ASSERT_EQ(grabber.holder, &main);

    main.showMinimized();
    EXPECT_EQ(grabber.holder, nullptr) << "minimised";
    main.showNormal();
    Activate(main);
    EXPECT_TRUE(HeldBy(&main));

    main.hide();
    EXPECT_EQ(grabber.holder, nullptr) << "hidden";
    // The desktop gives the focus to another window meanwhile.
    Activate(other);
    Activate(main);
    EXPECT_TRUE(HeldBy(&main));
}

// A message box of the program suspends the hold before it opens; suspensions nest.
TEST_F(KeyboardHoldTest, LetGoWhileSuspended) {
    hold.begin(main);
    ASSERT_EQ(grabber.holder, &main);
    {
        const KeyboardHold::Suspension outer = hold.suspend();
        EXPECT_EQ(grabber.holder, nullptr) << "let go before the message box opens";
        {
            const KeyboardHold::Suspension inner = hold.suspend();
            EXPECT_EQ(grabber.holder, nullptr);
        }
        QTest::qWait(3 * KeyboardHold::kRefreshMs);
        EXPECT_EQ(grabber.holder, nullptr) << "still suspended by the outer one";
    }
    EXPECT_EQ(grabber.holder, &main) << "taken again once the last suspension ends";

    // A suspension that outlives the hold does no harm.
    auto late = std::make_unique<KeyboardHold>(grabber);
    late->begin(main);
    auto suspension = std::make_unique<KeyboardHold::Suspension>(late->suspend());
    late.reset();
    suspension.reset();
}

// Qt takes the keyboard for a popup menu and gives it back when the menu closes; a modal
// window takes the activation. The hold lets go meanwhile and is taken again afterwards.
TEST_F(KeyboardHoldTest, LetGoWhileAPopupOrAModalWindowOfTheProgramIsOpen) {
    hold.begin(main);
    ASSERT_EQ(grabber.holder, &main);

    QMenu menu(&main);
    menu.addAction(QStringLiteral("Copy"));
    menu.popup(main.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_TRUE(HeldBy(nullptr)) << "let go while the popup is open";
    menu.close();
    EXPECT_TRUE(HeldBy(&main)) << "taken again when the popup has closed";

    QDialog dialog(&main);
    dialog.setModal(true);
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(HeldBy(nullptr)) << "let go while the modal window is open";
    dialog.close();
    Activate(main);
    EXPECT_TRUE(HeldBy(&main));
}

// A grab refused for the moment (another client holds the keyboard) and a grab given back
// meanwhile (by the guard against a hanging program) are taken again at the next refresh.
TEST_F(KeyboardHoldTest, ARefusedOrLostGrabIsTakenAgain) {
    grabber.refuse = true;
    hold.begin(main);
    EXPECT_EQ(grabber.holder, nullptr);
    EXPECT_FALSE(hold.held());
    EXPECT_TRUE(QTest::qWaitFor([&] { return grabber.grabs >= 3; }, 2000)) << "tried again";
    grabber.refuse = false;
    EXPECT_TRUE(HeldBy(&main));
    EXPECT_TRUE(hold.held());

    grabber.holder = nullptr;  // given back meanwhile
    EXPECT_TRUE(HeldBy(&main));
}

TEST_F(KeyboardHoldTest, LetGoWhenTheHoldIsDestroyed) {
    auto own = std::make_unique<KeyboardHold>(grabber);
    own->begin(main);
    ASSERT_EQ(grabber.holder, &main);
    own.reset();
    EXPECT_EQ(grabber.holder, nullptr);
}

// --- the guard against a hanging program ---

TEST(StallGuard, ActsOnceWhenNotFedInTime) {
    std::atomic<int> actions = 0;
    StallGuard guard(50ms, [&] { ++actions; });
    EXPECT_FALSE(guard.feed()) << "never armed";
    guard.arm();
    EXPECT_TRUE(guard.feed());
    const auto start = StallGuard::Clock::now();
    while (actions == 0 && StallGuard::Clock::now() - start < 5s) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(actions, 1);
    EXPECT_GE(StallGuard::Clock::now() - start, 50ms) << "not before the limit";
    EXPECT_FALSE(guard.armed()) << "disarmed by its action";
    EXPECT_FALSE(guard.feed()) << "a feed after the action tells that it acted";
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(actions, 1) << "once";

    // Armed again after a hang, it watches again.
    guard.arm();
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(guard.stalls(), 2);
}

TEST(StallGuard, QuietWhileFedInTimeOrDisarmed) {
    std::atomic<int> actions = 0;
    StallGuard guard(500ms, [&] { ++actions; });
    guard.arm();
    // Fed every 10 ms for longer than the limit: no action.
    const auto start = StallGuard::Clock::now();
    while (StallGuard::Clock::now() - start < 1200ms) {
        EXPECT_TRUE(guard.feed());
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(actions, 0);

    guard.disarm();
    std::this_thread::sleep_for(800ms);
    EXPECT_EQ(actions, 0) << "disarmed";
    EXPECT_FALSE(guard.armed());
    EXPECT_FALSE(guard.feed()) << "a feed does not arm it";
}

TEST(StallGuard, EndsPromptlyWhileArmed) {
    const auto start = StallGuard::Clock::now();
    {
        StallGuard guard(std::chrono::hours(1), [] {});
        guard.arm();
    }
    EXPECT_LT(StallGuard::Clock::now() - start, 2s);
}

}  // namespace
}  // namespace quorlane
