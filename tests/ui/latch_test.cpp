// No key press is lost, and the program's own presses are not the operator's.
//
// First on the fake desktop, through the whole scan: a tap between two ticks, taps during the
// Num Lock and Windows-key waits, a held key, and the synthesized Num Lock and Windows-key
// presses. Then the real key filter, fed with Qt key events as the xcb platform delivers them.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <linux/input-event-codes.h>

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/common/KeyEventFilter.h"
#include "tests/support/FormHarness.h"

namespace quorlane::test {
namespace {

constexpr int kNumLock = 144;
constexpr int kScrollLock = 145;
constexpr int kWinL = 91;
constexpr int kWinR = 92;
constexpr int kApps = 93;
constexpr int kF1 = 112;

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
    fake.tap(65);  // A, down and up again before the tick reads the state
    EXPECT_EQ(TickList(), "A 65, ");
    EXPECT_EQ(h.form->LB_Multi()->text(), "1");
    EXPECT_EQ(Count(), "1/100");
    EXPECT_DOUBLE_EQ(h.db().KeyOnTimer(65), 140.0);  // highlighted like any key seen
    EXPECT_EQ(TickList(), "");                       // read once, then it is up
    EXPECT_EQ(TickList(), "");

    fake.tap(65);  // tapped again: seen again, not counted again
    fake.tap(66);
    EXPECT_EQ(TickList(), "A 65, B 66, ");
    EXPECT_EQ(Count(), "2/100");
    EXPECT_EQ(h.db().OK_count, 2);
}

TEST_F(LatchedScanTest, HeldKeyIsSeenWhileHeldAndNotAfterItsRelease) {
    Start(101);
    fake.press(65);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TickList(), "A 65, ") << i;
    fake.release(65);
    EXPECT_EQ(TickList(), "");
    // Pressed and released again, and pressed once more, between two ticks: down.
    fake.tap(65);
    fake.press(65);
    EXPECT_EQ(TickList(), "A 65, ");
    EXPECT_EQ(TickList(), "A 65, ");
    EXPECT_EQ(h.db().OK_count, 1);
}

TEST_F(LatchedScanTest, TapDuringAFailedReadIsSeenByTheNextRead) {
    Start(101);
    fake.failKeyboardRead = true;
    fake.tap(67);
    EXPECT_EQ(TickList(), "");
    fake.failKeyboardRead = false;
    EXPECT_EQ(TickList(), "C 67, ");
}

TEST_F(LatchedScanTest, TapDuringTheNumLockWaitIsSeenInTheTickAfter) {
    Start(101);
    fake.synthesized.clear();
    fake.press(kNumLock);
    fake.numLock = false;  // the operator's press turned it off
    EXPECT_EQ(TickList(), "Num Lock 144, ");
    fake.release(kNumLock);
    // Scroll Lock tapped 50 ms into the tick that restores Num Lock (and waits 100 ms).
    bool tapped = false;
    fake.at(fake.now + 10 + 50, [&] {
        tapped = true;
        fake.tap(kScrollLock);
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
    fake.tap(kWinL);
    // Applications and F1 tapped right after, while the Windows-key action waits.
    int tapped = 0;
    fake.at(fake.now + 10 + 30, [&] {
        ++tapped;
        fake.tap(kApps);
    });
    fake.at(fake.now + 10 + 150, [&] {
        ++tapped;
        fake.tap(kF1);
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
    EXPECT_EQ(h.db().OK_Key(kNumLock), 0);
    EXPECT_EQ(h.db().KeyOnTimer(kNumLock), 0.0);
    EXPECT_EQ(fake.synthesized.size(), 2u);  // and nothing turned it again
}

TEST_F(LatchedScanTest, OwnNumLockPressAfterTheOperatorsIsNotSeenAndStartsNoSecondAction) {
    Start(101);
    fake.synthesized.clear();
    fake.tap(kNumLock);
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
    fake.tap(kWinR);
    EXPECT_EQ(TickList(), "Win R 92, ");
    EXPECT_TRUE(fake.synthesized.empty());  // 91 comes before 92 in the scan
    EXPECT_EQ(TickList(), "");              // the action, through code 91
    ASSERT_EQ(fake.synthesized.size(), 2u);
    EXPECT_EQ(fake.synthesized[0].vk, kWinL);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(TickList(), "") << i;
    EXPECT_EQ(fake.synthesized.size(), 2u);  // no action loop
    EXPECT_EQ(h.db().OK_Key(kWinL), 0);      // the program's left Windows key is not counted
    EXPECT_EQ(Count(), "1/103");
}

TEST_F(LatchedScanTest, OperatorsOwnPressOfTheSameKeyLaterStillCounts) {
    Start(104);
    fake.tap(kWinR);
    TickList();
    TickList();  // the action pressed the left Windows key; its expectation is used up
    fake.synthesized.clear();
    fake.now += 1000;
    fake.tap(kWinL);  // now the operator presses it
    EXPECT_EQ(TickList(), "Win L 91, ");
    EXPECT_EQ(Count(), "2/103");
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
        filter.setClock([this] { return clock; });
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
    void press(int evdev) { key(QEvent::KeyPress, evdev); }
    void release(int evdev) { key(QEvent::KeyRelease, evdev); }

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
    double clock = 1000.0;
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
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &down);
    QCoreApplication::sendEvent(window, &up);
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

TEST_F(KeyFilterLatchTest, OwnPressGoesToNeitherTheHookNorTheKeyState) {
    filter.expectOwnPress(KEY_NUMLOCK);
    press(KEY_NUMLOCK);
    key(QEvent::KeyRelease, KEY_NUMLOCK, /*autoRepeat=*/true);
    key(QEvent::KeyPress, KEY_NUMLOCK, /*autoRepeat=*/true);
    release(KEY_NUMLOCK);
    EXPECT_TRUE(hooked.empty());
    EXPECT_TRUE(Snapshot().empty());

    // The operator's press of the same key afterwards is the operator's.
    press(KEY_NUMLOCK);
    release(KEY_NUMLOCK);
    EXPECT_EQ(hooked, (std::vector<int>{144, -144}));
    EXPECT_EQ(Snapshot(), std::set<int>{144});
}

TEST_F(KeyFilterLatchTest, AnnouncedPressThatNeverCameIsForgottenAfterHalfASecond) {
    filter.expectOwnPress(KEY_LEFTMETA);
    clock += OwnKeyPresses::kLifetimeMs + 1;  // its event went to another program's window
    press(KEY_LEFTMETA);
    release(KEY_LEFTMETA);
    EXPECT_EQ(Snapshot(), std::set<int>{91});
    EXPECT_EQ(hooked, (std::vector<int>{91, -91}));
}

TEST_F(KeyFilterLatchTest, OnlyTheAnnouncedKeyIsTakenAndEachAnnouncementOnce) {
    filter.expectOwnPress(KEY_LEFTMETA);
    press(KEY_A);  // another key meanwhile: the operator's
    release(KEY_A);
    press(KEY_LEFTMETA);  // the program's own
    release(KEY_LEFTMETA);
    press(KEY_LEFTMETA);  // a second press: the operator's
    EXPECT_EQ(Snapshot(), (std::set<int>{65, 91}));
    EXPECT_EQ(hooked, (std::vector<int>{65, -65, 91}));
}

TEST_F(KeyFilterLatchTest, OwnReleaseOfAKeyTheOperatorHoldsLeavesNothingStuck) {
    press(KEY_LEFTMETA);  // the operator holds the left Windows key
    ASSERT_EQ(Now(), std::set<int>{91});
    filter.expectOwnPress(KEY_LEFTMETA);
    press(KEY_LEFTMETA);    // the program presses it too
    release(KEY_LEFTMETA);  // and releases it: the key is up now
    EXPECT_TRUE(Now().empty());
    Snapshot();
    EXPECT_TRUE(Snapshot().empty());
}

}  // namespace
}  // namespace quorlane::test
