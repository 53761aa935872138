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

#include <linux/input-event-codes.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/common/KeyEventFilter.h"
#include "ui/FormTitle.h"
#include "model/VirtualKeys.h"
#include "tests/support/FormHarness.h"

namespace quorlane::test {
namespace {

class LatchedScanTest : public ::testing::Test {
  protected:
    FormHarness h;
    FakePlatform& fake = h.fake;

    void Start(std::int32_t type, bool numLockOn = true) {
        fake.numLock = numLockOn;
        h.Start(type);
    }
    // One tick; the key list it showed, empty when it saw nothing.
    std::string TickList(double dt = 10.0) {
        h.form->TB_Msg()->clear();
        h.Tick(dt);
        return h.form->TB_Msg()->text().toStdString();
    }
    std::string Count() const { return h.form->LB_OK_Count()->text().toStdString(); }
};

TEST_F(LatchedScanTest, TapBetweenTwoTicksIsSeenOnceInTheNextTickAndCountedOnce) {
    Start(101);
    fake.tap(vk::kA);  // A, down and up again before the tick reads the state
    EXPECT_EQ(TickList(), "A 65, ");
    EXPECT_EQ(h.form->LB_Multi()->text(), "1");
    EXPECT_EQ(Count(), "1/100");
    EXPECT_DOUBLE_EQ(h.db().KeyOnTimer(vk::kA), 140.0);  // highlighted like any key seen
    EXPECT_EQ(TickList(), "");                           // read once, then it is up
    EXPECT_EQ(TickList(), "");

    fake.tap(vk::kA);  // tapped again: seen again, not counted again
    fake.tap(vk::kB);
    EXPECT_EQ(TickList(), "A 65, B 66, ");
    EXPECT_EQ(Count(), "2/100");
    EXPECT_EQ(h.db().OK_count, 2);
}

TEST_F(LatchedScanTest, HeldKeyIsSeenWhileHeldAndNotAfterItsRelease) {
    Start(101);
    fake.press(vk::kA);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TickList(), "A 65, ") << i;
    fake.release(vk::kA);
    EXPECT_EQ(TickList(), "");
    // Pressed and released again, and pressed once more, between two ticks: down.
    fake.tap(vk::kA);
    fake.press(vk::kA);
    EXPECT_EQ(TickList(), "A 65, ");
    EXPECT_EQ(TickList(), "A 65, ");
    EXPECT_EQ(h.db().OK_count, 1);
}

TEST_F(LatchedScanTest, TapDuringAFailedReadIsSeenByTheNextRead) {
    Start(101);
    fake.failKeyboardRead = true;
    fake.tap(vk::kC);
    EXPECT_EQ(TickList(), "");
    fake.failKeyboardRead = false;
    EXPECT_EQ(TickList(), "C 67, ");
}

TEST_F(LatchedScanTest, TapDuringTheNumLockWaitIsSeenInTheTickAfter) {
    Start(101);
    fake.synthesized.clear();
    fake.press(vk::kNumLock);
    fake.numLock = false;  // the operator's press turned it off
    EXPECT_EQ(TickList(), "Num Lock 144, ");
    fake.release(vk::kNumLock);
    // Scroll Lock tapped 50 ms into the tick that restores Num Lock (and waits 100 ms).
    bool tapped = false;
    fake.at(fake.now + 10 + 50, [&] {
        tapped = true;
        fake.tap(vk::kScrollLock);
    });
    EXPECT_EQ(TickList(), "");
    ASSERT_TRUE(tapped);
    EXPECT_EQ(fake.synthesized.size(), 2u);  // the Num Lock action did run
    EXPECT_EQ(TickList(), "Scroll Lock 145, ");
    EXPECT_EQ(Count(), "2/100");
    EXPECT_EQ(TickList(), "");
}

TEST_F(LatchedScanTest, TapsDuringTheWindowsKeyWaitAreSeenInTheTickAfter) {
    Start(104);
    fake.synthesized.clear();
    fake.tap(vk::kLeftWindows);
    // Applications and F1 tapped right after, while the Windows-key action waits.
    int tapped = 0;
    fake.at(fake.now + 10 + 30, [&] {
        ++tapped;
        fake.tap(vk::kApplications);
    });
    fake.at(fake.now + 10 + 150, [&] {
        ++tapped;
        fake.tap(vk::kF1);
    });
    EXPECT_EQ(TickList(), "Win L 91, ");
    ASSERT_EQ(tapped, 2);
    ASSERT_EQ(fake.synthesized.size(), 2u);  // the action ran in that tick, through code 92
    EXPECT_EQ(TickList(), "Apps 93, F1 112, ");
    EXPECT_EQ(Count(), "3/103");
}

TEST_F(LatchedScanTest, OwnNumLockPressesAtStartUpAreNotSeen) {
    Start(101, /*numLockOn=*/false);
    ASSERT_EQ(fake.synthesized.size(), 2u);  // turned on once at start-up
    ASSERT_TRUE(fake.numLock);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(TickList(), "") << i;
    EXPECT_EQ(Count(), "0/100");
    EXPECT_EQ(h.db().OK_Key(vk::kNumLock), 0);
    EXPECT_EQ(h.db().KeyOnTimer(vk::kNumLock), 0.0);
    EXPECT_EQ(fake.synthesized.size(), 2u);  // and nothing turned it again
}

TEST_F(LatchedScanTest, OwnNumLockPressAfterTheOperatorsIsNotSeenAndStartsNoSecondAction) {
    Start(101);
    fake.synthesized.clear();
    fake.tap(vk::kNumLock);
    fake.numLock = false;
    EXPECT_EQ(TickList(), "Num Lock 144, ");
    EXPECT_EQ(TickList(), "");  // the action: one press and release, then the wait
    ASSERT_EQ(fake.synthesized.size(), 2u);
    EXPECT_TRUE(fake.numLock);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(TickList(), "") << i;
    EXPECT_EQ(fake.synthesized.size(), 2u);
    EXPECT_EQ(h.db().OK_count, 1);
}

TEST_F(LatchedScanTest, OwnWindowsKeyPressIsNotSeenAndStartsNoSecondAction) {
    Start(104);
    fake.synthesized.clear();
    fake.tap(vk::kRightWindows);
    EXPECT_EQ(TickList(), "Win R 92, ");
    EXPECT_TRUE(fake.synthesized.empty());  // 91 comes before 92 in the scan
    EXPECT_EQ(TickList(), "");              // the action, through code 91
    ASSERT_EQ(fake.synthesized.size(), 2u);
    EXPECT_EQ(fake.synthesized[0].vk, vk::kLeftWindows);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(TickList(), "") << i;
    EXPECT_EQ(fake.synthesized.size(), 2u);         // no action loop
    EXPECT_EQ(h.db().OK_Key(vk::kLeftWindows), 0);  // the program's left Windows key is not counted
    EXPECT_EQ(Count(), "1/103");
}

TEST_F(LatchedScanTest, OperatorsOwnPressOfTheSameKeyLaterStillCounts) {
    Start(104);
    fake.tap(vk::kRightWindows);
    TickList();
    TickList();  // the action pressed and released the left Windows key itself
    fake.synthesized.clear();
    fake.tap(vk::kLeftWindows);  // now the operator presses it
    EXPECT_EQ(TickList(), "Win L 91, ");
    EXPECT_EQ(Count(), "2/103");
}

TEST_F(LatchedScanTest, WindowsKeyPressThatWentElsewhereLeavesNothingWaiting) {
    Start(104);
    fake.synthesized.clear();
    fake.tap(vk::kRightWindows);
    EXPECT_EQ(TickList(), "Win R 92, ");
    // The program's own left Windows key goes to another window (a desktop that grabs it).
    fake.focusElsewhere = true;
    EXPECT_EQ(TickList(), "");
    fake.focusElsewhere = false;
    ASSERT_EQ(fake.synthesized.size(), 2u);
    // The operator's press right after it is the operator's, and runs the action once.
    fake.tap(vk::kLeftWindows);
    EXPECT_EQ(TickList(), "Win L 91, ");
    EXPECT_EQ(TickList(), "");
    EXPECT_EQ(fake.synthesized.size(), 4u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(TickList(), "") << i;
    EXPECT_EQ(fake.synthesized.size(), 4u);
    EXPECT_EQ(Count(), "2/103");
}

TEST_F(LatchedScanTest, OperatorsNumLockRightAfterTheProgramsIsSeenAndNumLockForcedOnAgain) {
    // The start-up turns Num Lock on while no window of the program has the focus.
    fake.focusElsewhere = true;
    fake.numLock = false;
    ASSERT_TRUE(h.Load(101));
    fake.focusElsewhere = false;
    h.session.form_load_EndProcess();
    h.form->TimerMain().stop();
    ASSERT_TRUE(fake.numLock);
    const std::size_t own = fake.synthesized.size();
    ASSERT_EQ(own, 2u);
    fake.tap(vk::kNumLock);  // the operator, at once
    fake.numLock = false;
    EXPECT_EQ(TickList(), "Num Lock 144, ");
    EXPECT_EQ(Count(), "1/100");
    EXPECT_EQ(TickList(), "");
    EXPECT_TRUE(fake.numLock);  // forced on again after its release
    EXPECT_EQ(fake.synthesized.size(), own + 2);
}

// --- what happened before the inspection -----------------------------------------------------

class InspectionStartTest : public LatchedScanTest {
  protected:
    // Start-up of `type` with Num Lock on; `during` runs while the selection dialog is open,
    // `title` while the title window shows.
    void StartWith(std::int32_t type, std::function<void()> during,
                   std::function<void()> title = nullptr) {
        fake.numLock = true;
        fake.at(fake.now, std::move(during));
        if (title) fake.at(fake.now + 1000, std::move(title));
        h.Start(type);
        ASSERT_EQ(fake.inspectionsBegun, 1);
    }
};

TEST_F(InspectionStartTest, PressesAndClicksBeforeTheInspectionAreNotCounted) {
    StartWith(
        201,
        [&] {
            // The dialog driven by keyboard and mouse: Tab, Shift+Tab, Space, a click on "OK".
            for (const int vk : {vk::kTab, vk::kLeftShift, vk::kTab, vk::kSpace, vk::kMouseLeft}) {
                fake.tap(vk);
            }
        },
        [&] {
            ASSERT_TRUE(h.form->titleWindow() != nullptr && h.form->titleWindow()->isVisible());
            fake.tap(vk::kA);  // A typed while the title window shows
        });
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TickList(), "") << i;
    EXPECT_EQ(Count(), "0/73");
    EXPECT_EQ(h.db().OK_count, 0);
    EXPECT_EQ(h.db().OK_Key(vk::kMouseLeft), 0);
    // The same keys and the button, pressed now, count.
    for (const int vk : {vk::kSpace, vk::kMouseLeft, vk::kA}) fake.tap(vk);
    EXPECT_EQ(TickList(), "MOUSE L 1, SPACE 32, A 65, ");
    EXPECT_EQ(Count(), "3/73");
}

TEST_F(InspectionStartTest, PressDuringTheLastWaitBeforeTheFirstTickIsNotCounted) {
    fake.numLock = true;
    ASSERT_TRUE(h.Load(101));
    bool tapped = false;
    fake.onPump = [&] {
        if (tapped) return;
        tapped = true;
        fake.tap(vk::kB);  // inside the main window's own start-up wait
    };
    h.session.form_load_EndProcess();
    h.form->TimerMain().stop();
    fake.onPump = nullptr;
    ASSERT_TRUE(tapped);
    EXPECT_EQ(TickList(), "");
    EXPECT_EQ(Count(), "0/100");
}

TEST_F(InspectionStartTest, ReleaseThatWentToAClosingWindowLeavesNothingStuck) {
    // Return confirms the dialog; its release goes to no window of the program.
    StartWith(106, [&] {
        fake.press(vk::kEnter);
        fake.focusElsewhere = true;
        fake.release(vk::kEnter);
        fake.focusElsewhere = false;
    });
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TickList(), "") << i;
    EXPECT_EQ(h.db().OK_Key(vk::kEnter), 0);
    EXPECT_EQ(h.db().OK_Key(vk::kPadEnter), 0);  // nor the pad's Enter with it
    EXPECT_EQ(h.db().KeyOnTimer(vk::kEnter), 0.0);
    fake.tap(vk::kEnter);
    EXPECT_EQ(TickList(), "Enter 13, ");
    EXPECT_EQ(TickList(), "");  // and up again
}

TEST_F(InspectionStartTest, KeyStillHeldAtTheFirstTickIsCountedUntilItsRelease) {
    StartWith(101, [&] {
        fake.press(vk::kA);  // pressed in the dialog and still held
        fake.focusElsewhere = true;
        fake.press(vk::kB);  // pressed while another window had the focus, still held
        fake.focusElsewhere = false;
    });
    EXPECT_EQ(TickList(), "A 65, B 66, ");
    EXPECT_EQ(TickList(), "A 65, B 66, ");
    EXPECT_EQ(Count(), "2/100");
    fake.release(vk::kA);
    fake.release(vk::kB);
    EXPECT_EQ(TickList(), "");
}

// --- the real key filter --------------------------------------------------------------------

class KeyFilterLatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        widget.resize(200, 100);
        widget.show();
        window = widget.windowHandle();
        ASSERT_NE(window, nullptr);
        qApp->installEventFilter(&filter);
        filter.setPhysicalSource([this]() -> std::optional<PhysicalInput> {
            if (!physicalReadable) return std::nullopt;
            return physical;
        });
        filter.installHook([this](std::int32_t, std::int32_t vk, std::int32_t lParam) {
            hooked.push_back(lParam < 0 ? -vk : vk);  // a release as a negative code
            return 0;
        });
    }

    void key(QEvent::Type type, int evdev, bool autoRepeat = false) {
        QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, static_cast<quint32>(evdev + 8), 0,
                        0, QString(), autoRepeat);
        QCoreApplication::sendEvent(window, &event);
    }
    // A key goes down or up on the keyboard, and its event reaches the program.
    void press(int evdev) {
        physical.keys.set(static_cast<std::size_t>(evdev));
        key(QEvent::KeyPress, evdev);
    }
    void release(int evdev) {
        physical.keys.reset(static_cast<std::size_t>(evdev));
        key(QEvent::KeyRelease, evdev);
    }
    void button(QEvent::Type type, Qt::MouseButton which) {
        const bool down = type == QEvent::MouseButtonPress;
        physical.buttons.set(which == Qt::LeftButton ? 1 : 2, down);
        QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), which, down ? which : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }
    void click(Qt::MouseButton which) {
        button(QEvent::MouseButtonPress, which);
        button(QEvent::MouseButtonRelease, which);
    }

    static std::set<int> Down(const KeyStateBytes& state) {
        std::set<int> codes;
        for (int vk = 0; vk < 256; ++vk) {
            if ((state[static_cast<std::size_t>(vk)] & kKeyDown) != 0) codes.insert(vk);
        }
        return codes;
    }
    std::set<int> Snapshot() { return Down(filter.snapshot()); }
    std::set<int> Now() const { return Down(filter.state()); }

    QWidget widget;
    QWindow* window = nullptr;
    KeyEventFilter filter;
    PhysicalInput physical;
    bool physicalReadable = true;
    std::vector<int> hooked;
};

TEST_F(KeyFilterLatchTest, PressIsLatchedUntilOneSnapshotHasReadIt) {
    press(KEY_A);
    release(KEY_A);
    EXPECT_TRUE(Now().empty());
    EXPECT_EQ(Snapshot(), std::set<int>{65});
    EXPECT_TRUE(Snapshot().empty());

    press(KEY_B);  // held across snapshots
    EXPECT_EQ(Snapshot(), std::set<int>{66});
    EXPECT_EQ(Snapshot(), std::set<int>{66});
    release(KEY_B);  // a release is never latched
    EXPECT_TRUE(Snapshot().empty());

    // A sided modifier tapped: its own code and the generic one; a mouse button likewise.
    press(KEY_RIGHTSHIFT);
    release(KEY_RIGHTSHIFT);
    click(Qt::LeftButton);
    EXPECT_EQ(Snapshot(), (std::set<int>{1, 16, 161}));
    EXPECT_TRUE(Snapshot().empty());
}

TEST_F(KeyFilterLatchTest, LosingTheFocusReleasesKeysButAPressNotYetReadIsStillSeenOnce) {
    press(KEY_C);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    EXPECT_TRUE(Now().empty());
    EXPECT_EQ(Snapshot(), std::set<int>{67});
    EXPECT_TRUE(Snapshot().empty());  // nothing stuck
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
        filter.setTable(c.table);
        press(c.first);
        press(c.second);
        EXPECT_EQ(Now(), c.bothDown);
        release(c.first);
        EXPECT_EQ(Now(), c.secondDown);
        Snapshot();
        EXPECT_EQ(Snapshot(), c.secondDown);
        release(c.second);
        EXPECT_TRUE(Now().empty());
        EXPECT_TRUE(Snapshot().empty());
    }
}

// --- the program's own presses ---

TEST_F(KeyFilterLatchTest, OwnPressGoesToNeitherTheHookNorTheKeyState) {
    filter.holdOwnKey(KEY_LEFTMETA);
    press(KEY_LEFTMETA);
    key(QEvent::KeyRelease, KEY_LEFTMETA, /*autoRepeat=*/true);
    key(QEvent::KeyPress, KEY_LEFTMETA, /*autoRepeat=*/true);
    filter.releaseOwnKey(KEY_LEFTMETA);
    release(KEY_LEFTMETA);
    EXPECT_TRUE(hooked.empty());
    EXPECT_TRUE(Snapshot().empty());

    // The operator's press of the same key afterwards is the operator's.
    press(KEY_LEFTMETA);
    release(KEY_LEFTMETA);
    EXPECT_EQ(hooked, (std::vector<int>{91, -91}));
    EXPECT_EQ(Snapshot(), std::set<int>{91});
}

TEST_F(KeyFilterLatchTest, OwnPressThatNeverCameBackLeavesNothingWaiting) {
    // The program's press and release went to another program's window.
    filter.holdOwnKey(KEY_LEFTMETA);
    filter.releaseOwnKey(KEY_LEFTMETA);
    // The operator's press a moment later is the operator's.
    press(KEY_LEFTMETA);
    release(KEY_LEFTMETA);
    EXPECT_EQ(Snapshot(), std::set<int>{91});
    EXPECT_EQ(hooked, (std::vector<int>{91, -91}));
}

TEST_F(KeyFilterLatchTest, OnlyTheKeyTheProgramHoldsIsItsOwnAndOnlyWhileItHoldsIt) {
    filter.holdOwnKey(KEY_LEFTMETA);
    press(KEY_A);  // another key meanwhile: the operator's
    release(KEY_A);
    press(KEY_LEFTMETA);  // the program's own
    filter.releaseOwnKey(KEY_LEFTMETA);
    release(KEY_LEFTMETA);
    press(KEY_LEFTMETA);  // a press after the program let go: the operator's
    EXPECT_EQ(Snapshot(), (std::set<int>{65, 91}));
    EXPECT_EQ(hooked, (std::vector<int>{65, -65, 91}));
}

TEST_F(KeyFilterLatchTest, OwnReleaseOfAKeyTheOperatorHoldsLeavesNothingStuck) {
    press(KEY_LEFTMETA);  // the operator holds the left Windows key
    ASSERT_EQ(Now(), std::set<int>{91});
    filter.holdOwnKey(KEY_LEFTMETA);
    press(KEY_LEFTMETA);  // the program presses it too
    filter.releaseOwnKey(KEY_LEFTMETA);
    release(KEY_LEFTMETA);  // and releases it: the key is up now
    EXPECT_TRUE(Now().empty());
    Snapshot();
    EXPECT_TRUE(Snapshot().empty());
}

// --- the keyboard itself: before the inspection, and releases that went elsewhere ---

TEST_F(KeyFilterLatchTest, PressesAndClicksBeforeTheInspectionAreForgottenWhenItBegins) {
    // The selection dialog: Tab, Shift+Tab, Space, Return; a click on "OK".
    for (const int evdev : {KEY_TAB, KEY_LEFTSHIFT, KEY_SPACE, KEY_ENTER}) {
        press(evdev);
        release(evdev);
    }
    click(Qt::LeftButton);
    filter.beginInspection();
    EXPECT_TRUE(Snapshot().empty());
    EXPECT_TRUE(Now().empty());
    // From now on a tap between two snapshots is seen once, as before.
    press(KEY_SPACE);
    release(KEY_SPACE);
    click(Qt::LeftButton);
    EXPECT_EQ(Snapshot(), (std::set<int>{1, 32}));
    EXPECT_TRUE(Snapshot().empty());
}

TEST_F(KeyFilterLatchTest, WhatIsPhysicallyDownWhenTheInspectionBeginsReadsAsDown) {
    press(KEY_A);  // pressed before, still held
    // Held while another program had the focus: no event reached the program.
    physical.keys.set(KEY_RIGHTSHIFT);
    physical.keys.set(KEY_KP7);
    physical.buttons.set(2);
    filter.setNumLockSource([] { return true; });
    filter.beginInspection();
    // The pad key read with the Shift held: its navigation code (Home).
    const std::set<int> held{2, 16, 36, 65, 161};
    EXPECT_EQ(Now(), held);
    EXPECT_EQ(Snapshot(), held);
    EXPECT_EQ(Snapshot(), held);
    EXPECT_EQ(hooked, std::vector<int>{65});  // the hook hears events only
    // Their releases clear them.
    release(KEY_A);
    release(KEY_RIGHTSHIFT);
    release(KEY_KP7);
    button(QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_TRUE(Now().empty());
    EXPECT_TRUE(Snapshot().empty());
}

TEST_F(KeyFilterLatchTest, ReleaseThatWentElsewhereIsCaughtUpWhenAWindowBecomesActive) {
    QEvent windowActivate(QEvent::WindowActivate);
    QApplicationStateChangeEvent appActive(Qt::ApplicationActive);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"window activated", [&] { QCoreApplication::sendEvent(&widget, &windowActivate); }},
        {"application active", [&] { QCoreApplication::sendEvent(qApp, &appActive); }},
        {"inspection begins", [&] { filter.beginInspection(); }},
    };
    for (const auto& [name, activate] : ways) {
        SCOPED_TRACE(name);
        press(KEY_ENTER);  // Return confirms the dialog; its release goes to no window of ours
        press(KEY_B);      // B is still held
        button(QEvent::MouseButtonPress, Qt::RightButton);  // a button likewise
        physical.keys.reset(KEY_ENTER);
        physical.buttons.reset(2);
        Snapshot();
        ASSERT_EQ(Now(), (std::set<int>{2, 13, 66}));
        activate();
        EXPECT_EQ(Now(), (std::set<int>{66}));
        EXPECT_EQ(Snapshot(), (std::set<int>{66}));
        release(KEY_B);
        EXPECT_TRUE(Snapshot().empty());
    }
}

TEST_F(KeyFilterLatchTest, CatchingUpKeepsAPressNotYetReadAndAddsNoKey) {
    press(KEY_C);
    release(KEY_C);
    physical.keys.set(KEY_D);  // pressed while another program had the focus
    QEvent windowActivate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&widget, &windowActivate);
    EXPECT_EQ(Snapshot(), std::set<int>{67});  // the tap did happen
    EXPECT_TRUE(Snapshot().empty());
}

TEST_F(KeyFilterLatchTest, KeyboardThatCannotBeReadStillForgetsPressesBeforeTheInspection) {
    physicalReadable = false;
    press(KEY_SPACE);
    release(KEY_SPACE);
    press(KEY_A);  // held, as the events say
    QEvent windowActivate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&widget, &windowActivate);
    filter.beginInspection();
    EXPECT_EQ(Snapshot(), std::set<int>{65});
    release(KEY_A);
    EXPECT_TRUE(Snapshot().empty());
}

}  // namespace
}  // namespace quorlane::test
