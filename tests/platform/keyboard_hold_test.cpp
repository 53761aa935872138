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
        m_main.resize(200, 100);
        m_other.resize(200, 100);
        m_other.show();
        activate(m_main);
    }

    static void activate(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Waits up to a few refreshes for the keyboard to be held by `window` (or free, nullptr).
    bool heldBy(const QWidget* window) {
        return QTest::qWaitFor([&] { return m_grabber.holder == window; },
                               20 * KeyboardHold::kRefreshMs);
    }

    FakeGrabber m_grabber;
    QWidget m_main;
    QWidget m_other;
    KeyboardHold m_hold{m_grabber};
};

TEST_F(KeyboardHoldTest, HeldOnlyWhileTheInspectionRunsAndItsWindowIsActive) {
    QTest::qWait(2 * KeyboardHold::kRefreshMs);
    EXPECT_EQ(m_grabber.grabs, 0) << "no grab before the inspection";

    m_hold.begin(m_main);
    EXPECT_EQ(m_grabber.holder, &m_main) << "taken at once";
    EXPECT_TRUE(m_hold.held());

    activate(m_other);
    EXPECT_EQ(m_grabber.holder, nullptr) << "let go at once when another window is active";
    EXPECT_FALSE(m_hold.held());
    const int grabs = m_grabber.grabs;
    QTest::qWait(3 * KeyboardHold::kRefreshMs);
    EXPECT_EQ(m_grabber.grabs, grabs) << "not taken while the window is inactive";

    activate(m_main);
    EXPECT_EQ(m_grabber.holder, &m_main) << "taken again when the window is active again";

    m_hold.end();
    EXPECT_EQ(m_grabber.holder, nullptr) << "let go when the inspection ends";
    activate(m_other);
    activate(m_main);
    QTest::qWait(3 * KeyboardHold::kRefreshMs);
    EXPECT_EQ(m_grabber.holder, nullptr) << "never taken again after the end";
}

TEST_F(KeyboardHoldTest, LetGoWhileTheWindowIsMinimisedOrHidden) {
    m_hold.begin(m_main);
    ASSERT_EQ(m_grabber.holder, &m_main);

    m_main.showMinimized();
    EXPECT_EQ(m_grabber.holder, nullptr) << "minimised";
    m_main.showNormal();
    activate(m_main);
    EXPECT_TRUE(heldBy(&m_main));

    m_main.hide();
    EXPECT_EQ(m_grabber.holder, nullptr) << "hidden";
    // The desktop gives the focus to another window meanwhile.
    activate(m_other);
    activate(m_main);
    EXPECT_TRUE(heldBy(&m_main));
}

// A message box of the program suspends the hold before it opens; suspensions nest.
TEST_F(KeyboardHoldTest, LetGoWhileSuspended) {
    m_hold.begin(m_main);
    ASSERT_EQ(m_grabber.holder, &m_main);
    {
        const KeyboardHold::Suspension outer = m_hold.suspend();
        EXPECT_EQ(m_grabber.holder, nullptr) << "let go before the message box opens";
        {
            const KeyboardHold::Suspension inner = m_hold.suspend();
            EXPECT_EQ(m_grabber.holder, nullptr);
        }
        QTest::qWait(3 * KeyboardHold::kRefreshMs);
        EXPECT_EQ(m_grabber.holder, nullptr) << "still suspended by the outer one";
    }
    EXPECT_EQ(m_grabber.holder, &m_main) << "taken again once the last suspension ends";

    // A suspension that outlives the hold does no harm.
    auto late = std::make_unique<KeyboardHold>(m_grabber);
    late->begin(m_main);
    auto suspension = std::make_unique<KeyboardHold::Suspension>(late->suspend());
    late.reset();
    suspension.reset();
}

// Qt takes the keyboard for a popup menu and gives it back when the menu closes; a modal
// window takes the activation. The hold lets go meanwhile and is taken again afterwards.
TEST_F(KeyboardHoldTest, LetGoWhileAPopupOrAModalWindowOfTheProgramIsOpen) {
    m_hold.begin(m_main);
    ASSERT_EQ(m_grabber.holder, &m_main);

    QMenu menu(&m_main);
    menu.addAction(QStringLiteral("Copy"));
    menu.popup(m_main.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_TRUE(heldBy(nullptr)) << "let go while the popup is open";
    menu.close();
    EXPECT_TRUE(heldBy(&m_main)) << "taken again when the popup has closed";

    QDialog dialog(&m_main);
    dialog.setModal(true);
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(heldBy(nullptr)) << "let go while the modal window is open";
    dialog.close();
    activate(m_main);
    EXPECT_TRUE(heldBy(&m_main));
}

// A grab refused for the moment (another client holds the keyboard) and a grab given back
// meanwhile (by the guard against a hanging program) are taken again at the next refresh.
TEST_F(KeyboardHoldTest, ARefusedOrLostGrabIsTakenAgain) {
    m_grabber.refuse = true;
    m_hold.begin(m_main);
    EXPECT_EQ(m_grabber.holder, nullptr);
    EXPECT_FALSE(m_hold.held());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_grabber.grabs >= 3; }, 2000)) << "tried again";
    m_grabber.refuse = false;
    EXPECT_TRUE(heldBy(&m_main));
    EXPECT_TRUE(m_hold.held());

    m_grabber.holder = nullptr;  // given back meanwhile
    EXPECT_TRUE(heldBy(&m_main));
}

TEST_F(KeyboardHoldTest, LetGoWhenTheHoldIsDestroyed) {
    auto own = std::make_unique<KeyboardHold>(m_grabber);
    own->begin(m_main);
    ASSERT_EQ(m_grabber.holder, &m_main);
    own.reset();
    EXPECT_EQ(m_grabber.holder, nullptr);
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
