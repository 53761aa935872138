// The 10 ms key scan on a scripted timeline: state path, hook path, pseudo keys, Num Lock and
// Windows-key actions, failed snapshots, the verdict and nested ticks.
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "layouts/KeyboardTypes.h"
#include "inspection/Common_Function.h"
#include "tests/support/FormHarness.h"
#include "model/VirtualKeys.h"

namespace quorlane::test {
namespace {

class ScanTest : public ::testing::Test {
  protected:
    FormHarness h;
    FakePlatform& fake = h.fake;

    void StartWithNumLockOn(std::int32_t type) {
        fake.numLock = true;
        h.Start(type);
        fake.synthesized.clear();
    }
};

TEST_F(ScanTest, HeldKeyIsListedCountedOnceAndRenewedEveryTick) {
    StartWithNumLockOn(101);
    EXPECT_EQ(h.Count(), "0/100");

    fake.press(vk::kA);  // A
    for (int i = 0; i < 3; ++i) {
        h.Tick();
        EXPECT_EQ(h.Msg(), "A 65, ");
        EXPECT_EQ(h.Multi(), "1");
        EXPECT_EQ(h.Count(), "1/100");
        EXPECT_EQ(h.db().OK_count, 1);
        // Set to 150 by the scan, then counted down by this tick's 10 ms in the redraw.
        EXPECT_DOUBLE_EQ(h.db().KeyOnTimer(vk::kA), 140.0);
    }
    fake.release(vk::kA);
    fake.press(vk::kLeftShift);  // left Shift, together with A pressed again
    fake.press(vk::kA);
    h.Tick();
    EXPECT_EQ(h.Msg(), "A 65, Shift L 160, ");
    EXPECT_EQ(h.Multi(), "2");
    EXPECT_EQ(h.Count(), "2/100");

    // Released: the displays keep the latest tick that saw a key.
    fake.release(vk::kA);
    fake.release(vk::kLeftShift);
    h.Tick();
    EXPECT_EQ(h.Msg(), "A 65, Shift L 160, ");
    EXPECT_EQ(h.Count(), "2/100");
}

TEST_F(ScanTest, KeysOutsideTheLayoutAreIgnored) {
    StartWithNumLockOn(121);  // tenkeyless: the pad codes are not enabled
    fake.press(vk::kPad0);
    fake.press(vk::kLeftWindows);
    h.Tick();
    EXPECT_EQ(h.db().OK_count, 0);
    EXPECT_EQ(h.Msg(), "");
    EXPECT_EQ(h.Count(), "0/84");
}

TEST_F(ScanTest, HookKeyIsSeenFiveTicksAfterEachEventAndItsStateIsIgnored) {
    StartWithNumLockOn(101);
    fake.press(vk::kPause);  // the key state of Pause is never read
    h.Tick();
    EXPECT_EQ(h.db().OK_count, 0);

    ASSERT_EQ(fake.keyEvent(vk::kPause), 0);  // press
    EXPECT_TRUE(fake.nextHookCalls.empty());
    EXPECT_EQ(h.db().Hook_KeyOn(vk::kPause), 50);
    int seen = 0;
    for (int i = 0; i < 8; ++i) {
        h.Tick();
        if (h.Msg() == "Pause 19, " && h.Multi() == "1") ++seen;
        h.form->TB_Msg()->clear();
    }
    EXPECT_EQ(seen, 5);  // countdowns 50, 40, 30, 20, 10 at the tests
    EXPECT_EQ(h.db().Hook_KeyOn(vk::kPause), 0);
    EXPECT_EQ(h.db().OK_count, 1);

    ASSERT_EQ(fake.keyEvent(vk::kPause), 0);  // release starts it anew
    seen = 0;
    for (int i = 0; i < 8; ++i) {
        h.Tick();
        if (h.Msg() == "Pause 19, ") ++seen;
        h.form->TB_Msg()->clear();
    }
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(h.db().OK_count, 1);
}

TEST_F(ScanTest, EnterLightsThePadEnterWithoutCountingIt) {
    StartWithNumLockOn(101);
    fake.press(vk::kEnter);
    h.Tick();
    EXPECT_EQ(h.Msg(), "Enter 13, ");
    EXPECT_EQ(h.Multi(), "1");
    EXPECT_EQ(h.db().OK_count, 1);
    EXPECT_EQ(h.db().OK_Key(vk::kPadEnter), 1);
    EXPECT_GT(h.db().KeyOnTimer(vk::kPadEnter), 0.0);
}

TEST_F(ScanTest, NumLockReleaseRestoresNumLockOnceAndTheTickWaits) {
    StartWithNumLockOn(101);
    fake.press(vk::kNumLock);
    fake.numLock = false;  // the operator's press toggled it off
    h.Tick();
    EXPECT_EQ(h.Msg(), "Num Lock 144, ");
    EXPECT_TRUE(fake.synthesized.empty());  // nothing while it is held

    fake.release(vk::kNumLock);
    const double before = fake.now + 10;
    h.Tick();
    ASSERT_EQ(fake.synthesized.size(), 2u);
    EXPECT_EQ(fake.synthesized[0].vk, vk::kNumLock);
    EXPECT_FALSE(fake.synthesized[0].keyUp);
    EXPECT_TRUE(fake.synthesized[1].keyUp);
    EXPECT_TRUE(fake.numLock);
    EXPECT_GE(fake.now - before, 100.0);

    h.Tick();  // the flag is down again: no second action
    EXPECT_EQ(fake.synthesized.size(), 2u);
}

TEST_F(ScanTest, NestedTickDuringAWaitDoesNothing) {
    StartWithNumLockOn(101);
    fake.press(vk::kNumLock);
    h.Tick();
    fake.release(vk::kNumLock);
    fake.numLock = false;
    int nested = 0;
    fake.onPump = [&] {
        ++nested;
        h.form->TimerMain_Timer();  // the timer firing inside the 100 ms wait
    };
    h.Tick();
    fake.onPump = nullptr;
    EXPECT_GT(nested, 50);
    EXPECT_EQ(fake.synthesized.size(), 2u);  // one press and release, not one per nested tick
}

TEST_F(ScanTest, WindowsKeyActionRunsThroughTheOtherCodeInTheSameTick) {
    StartWithNumLockOn(104);
    fake.press(vk::kLeftWindows);
    const double tickStart = fake.now + 10;
    h.Tick();
    EXPECT_EQ(h.Msg(), "Win L 91, ");
    ASSERT_EQ(fake.synthesized.size(), 2u);
    EXPECT_EQ(fake.synthesized[0].vk, vk::kLeftWindows);
    EXPECT_FALSE(fake.synthesized[0].keyUp);
    EXPECT_EQ(fake.synthesized[1].vk, vk::kLeftWindows);
    EXPECT_TRUE(fake.synthesized[1].keyUp);
    EXPECT_GE(fake.synthesized[0].at - tickStart, 100.0);
    EXPECT_GE(fake.synthesized[1].at - fake.synthesized[0].at, 100.0);

    // Held: every further tick that sees it runs the action again.
    h.Tick();
    EXPECT_EQ(fake.synthesized.size(), 4u);
}

TEST_F(ScanTest, RightWindowsKeyAloneActsInTheNextTickThroughCode91) {
    StartWithNumLockOn(104);
    fake.press(vk::kRightWindows);
    h.Tick();
    EXPECT_TRUE(fake.synthesized.empty());  // 91 comes before 92 in the scan
    fake.release(vk::kRightWindows);
    h.Tick();
    EXPECT_EQ(fake.synthesized.size(), 2u);
}

TEST_F(ScanTest, FailedSnapshotSkipsDisplaysRedrawAndVerdict) {
    StartWithNumLockOn(101);
    fake.press(vk::kA);
    h.Tick();
    ASSERT_DOUBLE_EQ(h.db().KeyOnTimer(vk::kA), 140.0);
    fake.release(vk::kA);
    fake.failKeyboardRead = true;
    fake.press(vk::kB);
    h.Tick();
    EXPECT_EQ(h.Msg(), "A 65, ");
    EXPECT_DOUBLE_EQ(h.db().KeyOnTimer(vk::kA), 140.0);  // no redraw, no countdown
    fake.failKeyboardRead = false;
    fake.release(vk::kB);
    h.Tick();
    EXPECT_DOUBLE_EQ(h.db().KeyOnTimer(vk::kA), 120.0);  // both ticks' time at once
}

TEST_F(ScanTest, ForegroundIsTakenBack) {
    StartWithNumLockOn(101);
    fake.otherWindowInFront = true;
    h.Tick();
    EXPECT_EQ(fake.foregroundTakeovers, 1);
    h.Tick();
    EXPECT_EQ(fake.foregroundTakeovers, 1);
}

TEST_F(ScanTest, VerdictIsShownOnceWhenTheLastKeyIsSeen) {
    StartWithNumLockOn(101);
    const ClassSettingDB& db = h.db();
    for (int vk = 0; vk <= 255; ++vk) {
        const bool pseudo = vk::Is_Pseudo_Key(vk);  // no physical key sends these
        if (db.Enable_Key(vk) == 1 && db.Hook_Enable(vk) == 0 && vk != vk::kZ && !pseudo) {
            fake.press(vk);
        }
    }
    h.Tick();
    for (int vk = 0; vk <= 255; ++vk) fake.release(vk);
    fake.keyEvent(vk::kPause);
    h.Tick();
    EXPECT_EQ(db.OK_count, 99);
    EXPECT_EQ(h.form->TB_status()->text(), "Under inspection. Enter all keys.");

    fake.press(vk::kZ);  // the last one: Z
    h.Tick();
    EXPECT_EQ(h.Count(), "100/100");
    EXPECT_EQ(h.form->TB_status()->text(), "Complete. Good state.");
    EXPECT_EQ(h.form->TB_status()->palette().color(QPalette::Base), QColor(30, 255, 100));
    EXPECT_TRUE(h.session.Inspection_Complete());

    h.form->TB_status()->setText("x");
    h.Tick();
    EXPECT_EQ(h.form->TB_status()->text(), "x");  // shown once only
}

TEST(NumLock, StartUpForcesItOnForType101AndLeavesTenkeylessAlone) {
    struct Case {
        std::int32_t type;
        bool numLockBefore;
        std::size_t synthesized;
        bool numLockAfter;
    };
    for (const Case c : {Case{101, false, 2, true}, Case{101, true, 0, true},
                         Case{121, false, 0, false}, Case{109, false, 2, true}}) {
        FormHarness h;
        h.fake.numLock = c.numLockBefore;
        h.Start(c.type);
        EXPECT_EQ(h.fake.synthesized.size(), c.synthesized) << c.type;
        EXPECT_EQ(h.fake.numLock, c.numLockAfter) << c.type;
    }
}

}  // namespace
}  // namespace quorlane::test
