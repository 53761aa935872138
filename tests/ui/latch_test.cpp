// No key press is lost, none is invented, none stays down, and the program's own presses are
// not the operator's.
//
// First on the fake desktop, through the whole scan: a tap between two ticks, taps during the
// Num Lock and Windows-key waits, a held key, the synthesized Num Lock and Windows-key presses,
// and what happened to the keys before the inspection began. Then the real key filter, fed
// with Qt key events as the xcb platform delivers them and told what is physically down.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include "model/VirtualKeys.h"
#include "platform/common/KeyEventFilter.h"
#include "tests/support/FormHarness.h"
#include "ui/FormTitle.h"

namespace quorlane::test {
namespace {

class LatchedScanTest : public ::testing::Test {
  protected:
    FormHarness m_h;
    FakePlatform& m_fake = m_h.fake;

    void start(std::int32_t type, bool numLockOn = true) {
        m_fake.numLock = numLockOn;
        m_h.start(type);
    }
    // One tick; the key list it showed, empty when it saw nothing.
    std::string tickList(double dt = 10.0) {
        m_h.form->TB_Msg()->clear();
        m_h.tick(dt);
        return m_h.form->TB_Msg()->text().toStdString();
    }
    std::string count() const { return m_h.form->LB_OK_Count()->text().toStdString(); }
};

TEST_F(LatchedScanTest, TapBetweenTwoTicksIsSeenOnceInTheNextTickAndCountedOnce) {
    start(101);
    m_fake.tap(vk::kA);  // A, down and up again before the tick reads the state
    EXPECT_EQ(tickList(), "A 65, ");
    EXPECT_EQ(m_h.form->LB_Multi()->text(), "1");
    EXPECT_EQ(count(), "1/100");
    EXPECT_DOUBLE_EQ(m_h.db().KeyOnTimer(vk::kA), 140.0);  // highlighted like any key seen
    EXPECT_EQ(tickList(), "");                             // read once, then it is up
    EXPECT_EQ(tickList(), "");

    m_fake.tap(vk::kA);  // tapped again: seen again, not counted again
    m_fake.tap(vk::kB);
    EXPECT_EQ(tickList(), "A 65, B 66, ");
    EXPECT_EQ(count(), "2/100");
    EXPECT_EQ(m_h.db().OK_count, 2);
}

TEST_F(LatchedScanTest, HeldKeyIsSeenWhileHeldAndNotAfterItsRelease) {
    start(101);
    m_fake.press(vk::kA);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tickList(), "A 65, ") << i;
    m_fake.release(vk::kA);
    EXPECT_EQ(tickList(), "");
    // Pressed and released again, and pressed once more, between two ticks: down.
    m_fake.tap(vk::kA);
    m_fake.press(vk::kA);
    EXPECT_EQ(tickList(), "A 65, ");
    EXPECT_EQ(tickList(), "A 65, ");
    EXPECT_EQ(m_h.db().OK_count, 1);
}

TEST_F(LatchedScanTest, TapDuringAFailedReadIsSeenByTheNextRead) {
    start(101);
    m_fake.failKeyboardRead = true;
    m_fake.tap(vk::kC);
    EXPECT_EQ(tickList(), "");
    m_fake.failKeyboardRead = false;
    EXPECT_EQ(tickList(), "C 67, ");
}

TEST_F(LatchedScanTest, TapDuringTheNumLockWaitIsSeenInTheTickAfter) {
    start(101);
    m_fake.synthesized.clear();
    m_fake.press(vk::kNumLock);
    m_fake.numLock = false;  // the operator's press turned it off
    EXPECT_EQ(tickList(), "Num Lock 144, ");
    m_fake.release(vk::kNumLock);
    // Scroll Lock tapped 50 ms into the tick that restores Num Lock (and waits 100 ms).
    bool tapped = false;
    m_fake.at(m_fake.now + 10 + 50, [&] {
        tapped = true;
        m_fake.tap(vk::kScrollLock);
    });
    EXPECT_EQ(tickList(), "");
    ASSERT_TRUE(tapped);
    EXPECT_EQ(m_fake.synthesized.size(), 2u);  // the Num Lock action did run
    EXPECT_EQ(tickList(), "Scroll Lock 145, ");
    EXPECT_EQ(count(), "2/100");
    EXPECT_EQ(tickList(), "");
}

TEST_F(LatchedScanTest, TapsDuringTheWindowsKeyWaitAreSeenInTheTickAfter) {
    start(104);
    m_fake.synthesized.clear();
    m_fake.tap(vk::kLeftWindows);
    // Applications and F1 tapped right after, while the Windows-key action waits.
    int tapped = 0;
    m_fake.at(m_fake.now + 10 + 30, [&] {
        ++tapped;
        m_fake.tap(vk::kApplications);
    });
    m_fake.at(m_fake.now + 10 + 150, [&] {
        ++tapped;
        m_fake.tap(vk::kF1);
    });
    EXPECT_EQ(tickList(), "Win L 91, ");
    ASSERT_EQ(tapped, 2);
    ASSERT_EQ(m_fake.synthesized.size(), 2u);  // the action ran in that tick, through code 92
    EXPECT_EQ(tickList(), "Apps 93, F1 112, ");
    EXPECT_EQ(count(), "3/103");
}

TEST_F(LatchedScanTest, OwnNumLockPressesAtStartUpAreNotSeen) {
    start(101, /*numLockOn=*/false);
    ASSERT_EQ(m_fake.synthesized.size(), 2u);  // turned on once at start-up
    ASSERT_TRUE(m_fake.numLock);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tickList(), "") << i;
    EXPECT_EQ(count(), "0/100");
    EXPECT_EQ(m_h.db().OK_Key(vk::kNumLock), 0);
    EXPECT_EQ(m_h.db().KeyOnTimer(vk::kNumLock), 0.0);
    EXPECT_EQ(m_fake.synthesized.size(), 2u);  // and nothing turned it again
}

TEST_F(LatchedScanTest, OwnNumLockPressAfterTheOperatorsIsNotSeenAndStartsNoSecondAction) {
    start(101);
    m_fake.synthesized.clear();
    m_fake.tap(vk::kNumLock);
    m_fake.numLock = false;
    EXPECT_EQ(tickList(), "Num Lock 144, ");
    EXPECT_EQ(tickList(), "");  // the action: one press and release, then the wait
    ASSERT_EQ(m_fake.synthesized.size(), 2u);
    EXPECT_TRUE(m_fake.numLock);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tickList(), "") << i;
    EXPECT_EQ(m_fake.synthesized.size(), 2u);
    EXPECT_EQ(m_h.db().OK_count, 1);
}

TEST_F(LatchedScanTest, OwnWindowsKeyPressIsNotSeenAndStartsNoSecondAction) {
    start(104);
    m_fake.synthesized.clear();
    m_fake.tap(vk::kRightWindows);
    EXPECT_EQ(tickList(), "Win R 92, ");
    EXPECT_TRUE(m_fake.synthesized.empty());  // 91 comes before 92 in the scan
    EXPECT_EQ(tickList(), "");                // the action, through code 91
    ASSERT_EQ(m_fake.synthesized.size(), 2u);
    EXPECT_EQ(m_fake.synthesized[0].vk, vk::kLeftWindows);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(tickList(), "") << i;
    EXPECT_EQ(m_fake.synthesized.size(), 2u);  // no action loop
    EXPECT_EQ(m_h.db().OK_Key(vk::kLeftWindows),
              0);  // the program's left Windows key is not counted
    EXPECT_EQ(count(), "1/103");
}

TEST_F(LatchedScanTest, OperatorsOwnPressOfTheSameKeyLaterStillCounts) {
    start(104);
    m_fake.tap(vk::kRightWindows);
    tickList();
    tickList();  // the action pressed and released the left Windows key itself
    m_fake.synthesized.clear();
    m_fake.tap(vk::kLeftWindows);  // now the operator presses it
    EXPECT_EQ(tickList(), "Win L 91, ");
    EXPECT_EQ(count(), "2/103");
}

TEST_F(LatchedScanTest, WindowsKeyPressThatWentElsewhereLeavesNothingWaiting) {
    start(104);
    m_fake.synthesized.clear();
    m_fake.tap(vk::kRightWindows);
    EXPECT_EQ(tickList(), "Win R 92, ");
    // The program's own left Windows key goes to another window (a desktop that grabs it).
    m_fake.focusElsewhere = true;
    EXPECT_EQ(tickList(), "");
    m_fake.focusElsewhere = false;
    ASSERT_EQ(m_fake.synthesized.size(), 2u);
    // The operator's press right after it is the operator's, and runs the action once.
    m_fake.tap(vk::kLeftWindows);
    EXPECT_EQ(tickList(), "Win L 91, ");
    EXPECT_EQ(tickList(), "");
    EXPECT_EQ(m_fake.synthesized.size(), 4u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(tickList(), "") << i;
    EXPECT_EQ(m_fake.synthesized.size(), 4u);
    EXPECT_EQ(count(), "2/103");
}

TEST_F(LatchedScanTest, OperatorsNumLockRightAfterTheProgramsIsSeenAndNumLockForcedOnAgain) {
    // The start-up turns Num Lock on while no window of the program has the focus.
    m_fake.focusElsewhere = true;
    m_fake.numLock = false;
    ASSERT_TRUE(m_h.load(101));
    m_fake.focusElsewhere = false;
    m_h.session.form_load_EndProcess();
    m_h.form->TimerMain().stop();
    ASSERT_TRUE(m_fake.numLock);
    const std::size_t own = m_fake.synthesized.size();
    ASSERT_EQ(own, 2u);
    m_fake.tap(vk::kNumLock);  // the operator, at once
    m_fake.numLock = false;
    EXPECT_EQ(tickList(), "Num Lock 144, ");
    EXPECT_EQ(count(), "1/100");
    EXPECT_EQ(tickList(), "");
    EXPECT_TRUE(m_fake.numLock);  // forced on again after its release
    EXPECT_EQ(m_fake.synthesized.size(), own + 2);
}

// --- what happened before the inspection -----------------------------------------------------

class InspectionStartTest : public LatchedScanTest {
  protected:
    // Start-up of `type` with Num Lock on; `during` runs while the selection dialog is open,
    // `title` while the title window shows.
    void startWith(std::int32_t type, std::function<void()> during,
                   std::function<void()> title = nullptr) {
        m_fake.numLock = true;
        m_fake.at(m_fake.now, std::move(during));
        if (title) m_fake.at(m_fake.now + 1000, std::move(title));
        m_h.start(type);
        ASSERT_EQ(m_fake.inspectionsBegun, 1);
    }
};

TEST_F(InspectionStartTest, PressesAndClicksBeforeTheInspectionAreNotCounted) {
    startWith(
        201,
        [&] {
            // The dialog driven by keyboard and mouse: Tab, Shift+Tab, Space, a click on "OK".
            for (const int vk : {vk::kTab, vk::kLeftShift, vk::kTab, vk::kSpace, vk::kMouseLeft}) {
                m_fake.tap(vk);
            }
        },
        [&] {
            ASSERT_TRUE(m_h.form->titleWindow() != nullptr && m_h.form->titleWindow()->isVisible());
            m_fake.tap(vk::kA);  // A typed while the title window shows
        });
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tickList(), "") << i;
    EXPECT_EQ(count(), "0/73");
    EXPECT_EQ(m_h.db().OK_count, 0);
    EXPECT_EQ(m_h.db().OK_Key(vk::kMouseLeft), 0);
    // The same keys and the button, pressed now, count.
    for (const int vk : {vk::kSpace, vk::kMouseLeft, vk::kA}) m_fake.tap(vk);
    EXPECT_EQ(tickList(), "MOUSE L 1, SPACE 32, A 65, ");
    EXPECT_EQ(count(), "3/73");
}

TEST_F(InspectionStartTest, PressDuringTheLastWaitBeforeTheFirstTickIsNotCounted) {
    m_fake.numLock = true;
    ASSERT_TRUE(m_h.load(101));
    bool tapped = false;
    m_fake.onPump = [&] {
        if (tapped) return;
        tapped = true;
        m_fake.tap(vk::kB);  // inside the main window's own start-up wait
    };
    m_h.session.form_load_EndProcess();
    m_h.form->TimerMain().stop();
    m_fake.onPump = nullptr;
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tickList(), "");
    EXPECT_EQ(count(), "0/100");
}

TEST_F(InspectionStartTest, ReleaseThatWentToAClosingWindowLeavesNothingStuck) {
    // Return confirms the dialog; its release goes to no window of the program.
    startWith(106, [&] {
        m_fake.press(vk::kEnter);
        m_fake.focusElsewhere = true;
        m_fake.release(vk::kEnter);
        m_fake.focusElsewhere = false;
    });
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tickList(), "") << i;
    EXPECT_EQ(m_h.db().OK_Key(vk::kEnter), 0);
    EXPECT_EQ(m_h.db().OK_Key(vk::kPadEnter), 0);  // nor the pad's Enter with it
    EXPECT_EQ(m_h.db().KeyOnTimer(vk::kEnter), 0.0);
    m_fake.tap(vk::kEnter);
    EXPECT_EQ(tickList(), "Enter 13, ");
    EXPECT_EQ(tickList(), "");  // and up again
}

TEST_F(InspectionStartTest, KeyStillHeldAtTheFirstTickIsCountedUntilItsRelease) {
    startWith(101, [&] {
        m_fake.press(vk::kA);  // pressed in the dialog and still held
        m_fake.focusElsewhere = true;
        m_fake.press(vk::kB);  // pressed while another window had the focus, still held
        m_fake.focusElsewhere = false;
    });
    EXPECT_EQ(tickList(), "A 65, B 66, ");
    EXPECT_EQ(tickList(), "A 65, B 66, ");
    EXPECT_EQ(count(), "2/100");
    m_fake.release(vk::kA);
    m_fake.release(vk::kB);
    EXPECT_EQ(tickList(), "");
}

// --- the real key filter --------------------------------------------------------------------

class KeyFilterLatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_widget.resize(200, 100);
        m_widget.show();
        m_window = m_widget.windowHandle();
        ASSERT_NE(m_window, nullptr);
        qApp->installEventFilter(&m_filter);
        m_filter.setPhysicalSource([this]() -> std::optional<PhysicalInput> {
            if (!m_physicalReadable) return std::nullopt;
            return m_physical;
        });
        m_filter.installHook([this](std::int32_t, std::int32_t vk, std::int32_t lParam) {
            m_hooked.push_back(lParam < 0 ? -vk : vk);  // a release as a negative code
            return 0;
        });
    }

    void key(QEvent::Type type, int evdev, bool autoRepeat = false) {
        QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, static_cast<quint32>(evdev + 8), 0,
                        0, QString(), autoRepeat);
        QCoreApplication::sendEvent(m_window, &event);
    }
    // A key goes down or up on the keyboard, and its event reaches the program.
    void press(int evdev) {
        m_physical.keys.set(static_cast<std::size_t>(evdev));
        key(QEvent::KeyPress, evdev);
    }
    void release(int evdev) {
        m_physical.keys.reset(static_cast<std::size_t>(evdev));
        key(QEvent::KeyRelease, evdev);
    }
    void button(QEvent::Type type, Qt::MouseButton which) {
        const bool down = type == QEvent::MouseButtonPress;
        m_physical.buttons.set(which == Qt::LeftButton ? 1 : 2, down);
        QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), which, down ? which : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &event);
    }
    void click(Qt::MouseButton which) {
        button(QEvent::MouseButtonPress, which);
        button(QEvent::MouseButtonRelease, which);
    }

    static std::set<int> downCodes(const KeyStateBytes& state) {
        std::set<int> codes;
        for (int vk = 0; vk < 256; ++vk) {
            if ((state[static_cast<std::size_t>(vk)] & kKeyDown) != 0) codes.insert(vk);
        }
        return codes;
    }
    std::set<int> snapshot() { return downCodes(m_filter.snapshot()); }
    std::set<int> now() const { return downCodes(m_filter.state()); }

    QWidget m_widget;
    QWindow* m_window = nullptr;
    KeyEventFilter m_filter;
    PhysicalInput m_physical;
    bool m_physicalReadable = true;
    std::vector<int> m_hooked;
};

TEST_F(KeyFilterLatchTest, PressIsLatchedUntilOneSnapshotHasReadIt) {
    press(KEY_A);
    release(KEY_A);
    EXPECT_TRUE(now().empty());
    EXPECT_EQ(snapshot(), std::set<int>{65});
    EXPECT_TRUE(snapshot().empty());

    press(KEY_B);  // held across snapshots
    EXPECT_EQ(snapshot(), std::set<int>{66});
    EXPECT_EQ(snapshot(), std::set<int>{66});
    release(KEY_B);  // a release is never latched
    EXPECT_TRUE(snapshot().empty());

    // A sided modifier tapped: its own code and the generic one; a mouse button likewise.
    press(KEY_RIGHTSHIFT);
    release(KEY_RIGHTSHIFT);
    click(Qt::LeftButton);
    EXPECT_EQ(snapshot(), (std::set<int>{1, 16, 161}));
    EXPECT_TRUE(snapshot().empty());
}

TEST_F(KeyFilterLatchTest, LosingTheFocusReleasesKeysButAPressNotYetReadIsStillSeenOnce) {
    press(KEY_C);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    EXPECT_TRUE(now().empty());
    EXPECT_EQ(snapshot(), std::set<int>{67});
    EXPECT_TRUE(snapshot().empty());  // nothing stuck
}

// --- a code shared by several keys ---

struct SharedCodeCase {
    const char* name;
    KeyTable table;
    int first;  // kernel key codes of two keys that give the same code
    int second;
    std::set<int> bothDown;    // the codes down while both are held
    std::set<int> secondDown;  // ... while only the second one is
};

TEST_F(KeyFilterLatchTest, CodeReadsAsDownWhileAnyOfItsKeysIsDown) {
    const SharedCodeCase cases[] = {
        {"PC-98 SHIFT", KeyTable::Pc98, KEY_LEFTSHIFT, KEY_RIGHTSHIFT, {16}, {16}},
        {"PC-98 CTRL", KeyTable::Pc98, KEY_RIGHTCTRL, KEY_LEFTCTRL, {17}, {17}},
        {"PC-98 GRPH", KeyTable::Pc98, KEY_LEFTALT, KEY_RIGHTALT, {18}, {18}},
        {"PC-98 return", KeyTable::Pc98, KEY_ENTER, KEY_KPENTER, {13}, {13}},
        {"US Shift", KeyTable::US, KEY_RIGHTSHIFT, KEY_LEFTSHIFT, {16, 160, 161}, {16, 160}},
        {"US Ctrl", KeyTable::US, KEY_LEFTCTRL, KEY_RIGHTCTRL, {17, 162, 163}, {17, 163}},
        {"JIS Alt", KeyTable::Japanese, KEY_RIGHTALT, KEY_LEFTALT, {18, 164, 165}, {18, 164}},
        {"JIS Enter", KeyTable::Japanese, KEY_KPENTER, KEY_ENTER, {13}, {13}},
    };
    for (const SharedCodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_filter.setTable(c.table);
        press(c.first);
        press(c.second);
        EXPECT_EQ(now(), c.bothDown);
        release(c.first);
        EXPECT_EQ(now(), c.secondDown);
        snapshot();
        EXPECT_EQ(snapshot(), c.secondDown);
        release(c.second);
        EXPECT_TRUE(now().empty());
        EXPECT_TRUE(snapshot().empty());
    }
}

// --- the program's own presses ---

TEST_F(KeyFilterLatchTest, OwnPressGoesToNeitherTheHookNorTheKeyState) {
    m_filter.holdOwnKey(KEY_LEFTMETA);
    press(KEY_LEFTMETA);
    key(QEvent::KeyRelease, KEY_LEFTMETA, /*autoRepeat=*/true);
    key(QEvent::KeyPress, KEY_LEFTMETA, /*autoRepeat=*/true);
    m_filter.releaseOwnKey(KEY_LEFTMETA);
    release(KEY_LEFTMETA);
    EXPECT_TRUE(m_hooked.empty());
    EXPECT_TRUE(snapshot().empty());

    // The operator's press of the same key afterwards is the operator's.
    press(KEY_LEFTMETA);
    release(KEY_LEFTMETA);
    EXPECT_EQ(m_hooked, (std::vector<int>{91, -91}));
    EXPECT_EQ(snapshot(), std::set<int>{91});
}

TEST_F(KeyFilterLatchTest, OwnPressThatNeverCameBackLeavesNothingWaiting) {
    // The program's press and release went to another program's window.
    m_filter.holdOwnKey(KEY_LEFTMETA);
    m_filter.releaseOwnKey(KEY_LEFTMETA);
    // The operator's press a moment later is the operator's.
    press(KEY_LEFTMETA);
    release(KEY_LEFTMETA);
    EXPECT_EQ(snapshot(), std::set<int>{91});
    EXPECT_EQ(m_hooked, (std::vector<int>{91, -91}));
}

TEST_F(KeyFilterLatchTest, OnlyTheKeyTheProgramHoldsIsItsOwnAndOnlyWhileItHoldsIt) {
    m_filter.holdOwnKey(KEY_LEFTMETA);
    press(KEY_A);  // another key meanwhile: the operator's
    release(KEY_A);
    press(KEY_LEFTMETA);  // the program's own
    m_filter.releaseOwnKey(KEY_LEFTMETA);
    release(KEY_LEFTMETA);
    press(KEY_LEFTMETA);  // a press after the program let go: the operator's
    EXPECT_EQ(snapshot(), (std::set<int>{65, 91}));
    EXPECT_EQ(m_hooked, (std::vector<int>{65, -65, 91}));
}

TEST_F(KeyFilterLatchTest, OwnReleaseOfAKeyTheOperatorHoldsLeavesNothingStuck) {
    press(KEY_LEFTMETA);  // the operator holds the left Windows key
    ASSERT_EQ(now(), std::set<int>{91});
    m_filter.holdOwnKey(KEY_LEFTMETA);
    press(KEY_LEFTMETA);  // the program presses it too
    m_filter.releaseOwnKey(KEY_LEFTMETA);
    release(KEY_LEFTMETA);  // and releases it: the key is up now
    EXPECT_TRUE(now().empty());
    snapshot();
    EXPECT_TRUE(snapshot().empty());
}

// --- the keyboard itself: before the inspection, and releases that went elsewhere ---

TEST_F(KeyFilterLatchTest, PressesAndClicksBeforeTheInspectionAreForgottenWhenItBegins) {
    // The selection dialog: Tab, Shift+Tab, Space, Return; a click on "OK".
    for (const int evdev : {KEY_TAB, KEY_LEFTSHIFT, KEY_SPACE, KEY_ENTER}) {
        press(evdev);
        release(evdev);
    }
    click(Qt::LeftButton);
    m_filter.beginInspection();
    EXPECT_TRUE(snapshot().empty());
    EXPECT_TRUE(now().empty());
    // From now on a tap between two snapshots is seen once, as before.
    press(KEY_SPACE);
    release(KEY_SPACE);
    click(Qt::LeftButton);
    EXPECT_EQ(snapshot(), (std::set<int>{1, 32}));
    EXPECT_TRUE(snapshot().empty());
}

TEST_F(KeyFilterLatchTest, WhatIsPhysicallyDownWhenTheInspectionBeginsReadsAsDown) {
    press(KEY_A);  // pressed before, still held
    // Held while another program had the focus: no event reached the program.
    m_physical.keys.set(KEY_RIGHTSHIFT);
    m_physical.keys.set(KEY_KP7);
    m_physical.buttons.set(2);
    m_filter.setNumLockSource([] { return true; });
    m_filter.beginInspection();
    // The pad key read with the Shift held: its navigation code (Home).
    const std::set<int> held{2, 16, 36, 65, 161};
    EXPECT_EQ(now(), held);
    EXPECT_EQ(snapshot(), held);
    EXPECT_EQ(snapshot(), held);
    EXPECT_EQ(m_hooked, std::vector<int>{65});  // the hook hears events only
    // Their releases clear them.
    release(KEY_A);
    release(KEY_RIGHTSHIFT);
    release(KEY_KP7);
    button(QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_TRUE(now().empty());
    EXPECT_TRUE(snapshot().empty());
}

TEST_F(KeyFilterLatchTest, ReleaseThatWentElsewhereIsCaughtUpWhenAWindowBecomesActive) {
    QEvent windowActivate(QEvent::WindowActivate);
    QApplicationStateChangeEvent appActive(Qt::ApplicationActive);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"window activated", [&] { QCoreApplication::sendEvent(&m_widget, &windowActivate); }},
        {"application active", [&] { QCoreApplication::sendEvent(qApp, &appActive); }},
        {"inspection begins", [&] { m_filter.beginInspection(); }},
    };
    for (const auto& [name, activate] : ways) {
        SCOPED_TRACE(name);
        press(KEY_ENTER);  // Return confirms the dialog; its release goes to no window of ours
        press(KEY_B);      // B is still held
        button(QEvent::MouseButtonPress, Qt::RightButton);  // a button likewise
        m_physical.keys.reset(KEY_ENTER);
        m_physical.buttons.reset(2);
        snapshot();
        ASSERT_EQ(now(), (std::set<int>{2, 13, 66}));
        activate();
        EXPECT_EQ(now(), (std::set<int>{66}));
        EXPECT_EQ(snapshot(), (std::set<int>{66}));
        release(KEY_B);
        EXPECT_TRUE(snapshot().empty());
    }
}

TEST_F(KeyFilterLatchTest, CatchingUpKeepsAPressNotYetReadAndAddsNoKey) {
    press(KEY_C);
    release(KEY_C);
    m_physical.keys.set(KEY_D);  // pressed while another program had the focus
    QEvent windowActivate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&m_widget, &windowActivate);
    EXPECT_EQ(snapshot(), std::set<int>{67});  // the tap did happen
    EXPECT_TRUE(snapshot().empty());
}

TEST_F(KeyFilterLatchTest, KeyboardThatCannotBeReadStillForgetsPressesBeforeTheInspection) {
    m_physicalReadable = false;
    press(KEY_SPACE);
    release(KEY_SPACE);
    press(KEY_A);  // held, as the events say
    QEvent windowActivate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&m_widget, &windowActivate);
    m_filter.beginInspection();
    EXPECT_EQ(snapshot(), std::set<int>{65});
    release(KEY_A);
    EXPECT_TRUE(snapshot().empty());
}

}  // namespace
}  // namespace quorlane::test
