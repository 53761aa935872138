// The keyboard held for the inspection's window: when it is taken and when it is let go (also
// after a pause in the desktop's input), Alt+F4 while it is held, and the guard that lets it
// go when the program hangs.
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include "platform/common/KeyEventFilter.h"
#include "platform/common/KeyMap.h"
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

// The desktop's idle time, as the test sets it.
class FakeIdleTime : public InputIdleTime {
  public:
    std::optional<std::chrono::milliseconds> idle = 0ms;
    int asks = 0;

    std::optional<std::chrono::milliseconds> idleTime() override {
        ++asks;
        return idle;
    }
};

// A window that counts its close events.
class Window : public QWidget {
  public:
    int closes = 0;

  protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        QWidget::closeEvent(event);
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

    // A key press or release as the X server delivers it to the main window.
    void key(QEvent::Type type, int key, int evdev, Qt::KeyboardModifiers modifiers,
             bool autoRepeat = false) {
        QKeyEvent event(type, key, modifiers, static_cast<quint32>(evdev + kXKeycodeOffset), 0, 0,
                        QString(), autoRepeat);
        QCoreApplication::sendEvent(m_main.windowHandle(), &event);
    }

    FakeGrabber m_grabber;
    FakeIdleTime m_idle;
    Window m_main;
    QWidget m_other;
    KeyboardHold m_hold{m_grabber, &m_idle};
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

// A screen lock needs the keyboard: after 30 s without any input the keyboard is let go, and
// the first check after input resumes takes it again.
TEST_F(KeyboardHoldTest, LetGoAfterThirtySecondsWithoutInputAndTakenWhenInputResumes) {
    m_idle.idle = KeyboardHold::kIdleLimit - 1ms;
    m_hold.begin(m_main);
    EXPECT_EQ(m_grabber.holder, &m_main) << "held just before the limit";
    QTest::qWait(3 * KeyboardHold::kRefreshMs);
    EXPECT_EQ(m_grabber.holder, &m_main);
    EXPECT_EQ(m_grabber.releases, 0);

    m_idle.idle = KeyboardHold::kIdleLimit;
    EXPECT_TRUE(heldBy(nullptr)) << "let go at the limit";
    EXPECT_FALSE(m_hold.held());
    const int grabs = m_grabber.grabs;
    m_idle.idle = 10min;
    QTest::qWait(3 * KeyboardHold::kRefreshMs);
    EXPECT_EQ(m_grabber.grabs, grabs) << "not taken while the input pauses";
    EXPECT_EQ(m_grabber.holder, nullptr);

    m_idle.idle = 0ms;  // a key, or the pointer moved
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return m_grabber.holder == &m_main; }, 3 * KeyboardHold::kRefreshMs))
        << "taken again at the next check";
    EXPECT_TRUE(m_hold.held());

    m_idle.idle.reset();  // the desktop cannot tell
    QTest::qWait(3 * KeyboardHold::kRefreshMs);
    EXPECT_EQ(m_grabber.holder, &m_main) << "held while the idle time is unknown";
}

// The idle time costs one question to the desktop per check, and only while the keyboard
// should be held.
TEST_F(KeyboardHoldTest, AsksTheIdleTimeOnlyWhileTheKeyboardShouldBeHeld) {
    QTest::qWait(2 * KeyboardHold::kRefreshMs);
    EXPECT_EQ(m_idle.asks, 0) << "before the inspection";

    m_hold.begin(m_main);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_idle.asks >= 3; }, 20 * KeyboardHold::kRefreshMs))
        << "asked at every check";

    activate(m_other);
    int asks = m_idle.asks;
    QTest::qWait(3 * KeyboardHold::kRefreshMs);
    EXPECT_EQ(m_idle.asks, asks) << "while another window is active";

    activate(m_main);
    {
        const KeyboardHold::Suspension suspension = m_hold.suspend();
        asks = m_idle.asks;
        QTest::qWait(3 * KeyboardHold::kRefreshMs);
        EXPECT_EQ(m_idle.asks, asks) << "while suspended";
    }
    m_hold.end();
    asks = m_idle.asks;
    QTest::qWait(3 * KeyboardHold::kRefreshMs);
    EXPECT_EQ(m_idle.asks, asks) << "after the end";
}

// Alt+F4 while the keyboard is held closes the window, as its close button does; nothing else
// does, and not while the keyboard is free. The close waits for the next read of the keys.
TEST_F(KeyboardHoldTest, AltF4WhileHeldClosesTheWindowOnceTheKeysAreRead) {
    struct Case {
        std::string what;
        Qt::KeyboardModifiers modifiers;
        int key;
        bool autoRepeat;
        bool free;
        bool closes;
    };
    const Case cases[] = {
        {"Alt+F4", Qt::AltModifier, Qt::Key_F4, false, false, true},
        {"F4 alone", Qt::NoModifier, Qt::Key_F4, false, false, false},
        {"Ctrl+Alt+F4", Qt::ControlModifier | Qt::AltModifier, Qt::Key_F4, false, false, false},
        {"Shift+Alt+F4", Qt::ShiftModifier | Qt::AltModifier, Qt::Key_F4, false, false, false},
        {"Alt+F3", Qt::AltModifier, Qt::Key_F3, false, false, false},
        {"F4 repeating while Alt is held", Qt::AltModifier, Qt::Key_F4, true, false, false},
        {"Alt+F4 while the keyboard is free", Qt::AltModifier, Qt::Key_F4, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        activate(m_main);
        m_main.closes = 0;
        m_grabber.refuse = c.free;
        m_hold.begin(m_main);
        ASSERT_EQ(m_hold.held(), !c.free);

        key(QEvent::KeyPress, c.key, KEY_F4, c.modifiers, c.autoRepeat);
        key(QEvent::KeyRelease, c.key, KEY_F4, c.modifiers);
        QTest::qWait(2 * KeyboardHold::kRefreshMs);
        EXPECT_EQ(m_main.closes, 0) << "closed before the keys were read";
        EXPECT_TRUE(m_main.isVisible());

        m_hold.keysRead();
        QTest::qWait(10);
        EXPECT_EQ(m_main.closes, c.closes ? 1 : 0);
        EXPECT_EQ(m_main.isVisible(), !c.closes);
        m_hold.keysRead();  // a later read closes nothing more
        QTest::qWait(10);
        EXPECT_EQ(m_main.closes, c.closes ? 1 : 0);
        m_hold.end();
    }

    // An Alt+F4 not yet acted on when the inspection ends is forgotten.
    activate(m_main);
    m_main.closes = 0;
    m_grabber.refuse = false;
    m_hold.begin(m_main);
    key(QEvent::KeyPress, Qt::Key_F4, KEY_F4, Qt::AltModifier);
    m_hold.end();
    m_hold.begin(m_main);
    m_hold.keysRead();
    QTest::qWait(10);
    EXPECT_EQ(m_main.closes, 0);
}

// Alt and F4 are keys under inspection: the read that lets the window close sees both down,
// also when F4 was tapped and both released before it.
TEST_F(KeyboardHoldTest, AltAndF4ReadAsPressedBeforeTheWindowCloses) {
    KeyEventFilter filter;
    qApp->installEventFilter(&filter);
    m_hold.begin(m_main);
    ASSERT_TRUE(m_hold.held());
    filter.snapshot();

    key(QEvent::KeyPress, Qt::Key_Alt, KEY_LEFTALT, Qt::NoModifier);
    key(QEvent::KeyPress, Qt::Key_F4, KEY_F4, Qt::AltModifier);
    key(QEvent::KeyRelease, Qt::Key_F4, KEY_F4, Qt::AltModifier);
    key(QEvent::KeyRelease, Qt::Key_Alt, KEY_LEFTALT, Qt::AltModifier);
    QTest::qWait(2 * KeyboardHold::kRefreshMs);
    ASSERT_EQ(m_main.closes, 0);

    // What the scan's read does: one snapshot, then the hold hears of it.
    const KeyStateBytes snapshot = filter.snapshot();
    m_hold.keysRead();
    for (const int vk : {18, 164, 115}) {  // Alt, left Alt, F4
        EXPECT_EQ(snapshot[static_cast<std::size_t>(vk)] & kKeyDown, kKeyDown) << "code " << vk;
    }
    QTest::qWait(10);
    EXPECT_EQ(m_main.closes, 1);
    EXPECT_FALSE(m_main.isVisible());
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
