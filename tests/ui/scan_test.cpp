// The 10 ms key scan on a scripted timeline: state path, hook path, pseudo keys, Num Lock and
// Windows-key actions, failed snapshots, the verdict and nested ticks.
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "inspection/Common_Function.h"
#include "layouts/KeyboardTypes.h"
#include "model/VirtualKeys.h"
#include "tests/support/FormHarness.h"

namespace quorlane::test {
namespace {

class ScanTest : public ::testing::Test {
  protected:
    FormHarness m_h;
    FakePlatform& m_fake = m_h.fake;

    void startWithNumLockOn(std::int32_t type) {
        m_fake.numLock = true;
        m_h.start(type);
        m_fake.synthesized.clear();
    }
};

TEST_F(ScanTest, HeldKeyIsListedCountedOnceAndRenewedEveryTick) {
    startWithNumLockOn(101);
    EXPECT_EQ(m_h.count(), "0/100");

    m_fake.press(vk::kA);  // A
    for (int i = 0; i < 3; ++i) {
        m_h.tick();
        EXPECT_EQ(m_h.msg(), "A 65, ");
        EXPECT_EQ(m_h.multi(), "1");
        EXPECT_EQ(m_h.count(), "1/100");
        EXPECT_EQ(m_h.db().OK_count, 1);
        // Set to 150 by the scan, then counted down by this tick's 10 ms in the redraw.
        EXPECT_DOUBLE_EQ(m_h.db().KeyOnTimer(vk::kA), 140.0);
    }
    m_fake.release(vk::kA);
    m_fake.press(vk::kLeftShift);  // left Shift, together with A pressed again
    m_fake.press(vk::kA);
    m_h.tick();
    EXPECT_EQ(m_h.msg(), "A 65, Shift L 160, ");
    EXPECT_EQ(m_h.multi(), "2");
    EXPECT_EQ(m_h.count(), "2/100");

    // Released: the displays keep the latest tick that saw a key.
    m_fake.release(vk::kA);
    m_fake.release(vk::kLeftShift);
    m_h.tick();
    EXPECT_EQ(m_h.msg(), "A 65, Shift L 160, ");
    EXPECT_EQ(m_h.count(), "2/100");
}

TEST_F(ScanTest, KeysOutsideTheLayoutAreIgnored) {
    startWithNumLockOn(121);  // tenkeyless: the pad codes are not enabled
    m_fake.press(vk::kPad0);
    m_fake.press(vk::kLeftWindows);
    m_h.tick();
    EXPECT_EQ(m_h.db().OK_count, 0);
    EXPECT_EQ(m_h.msg(), "");
    EXPECT_EQ(m_h.count(), "0/84");
}

TEST_F(ScanTest, HookKeyIsSeenFiveTicksAfterEachEventAndItsStateIsIgnored) {
    startWithNumLockOn(101);
    m_fake.press(vk::kPause);  // the key state of Pause is never read
    m_h.tick();
    EXPECT_EQ(m_h.db().OK_count, 0);

    ASSERT_EQ(m_fake.keyEvent(vk::kPause), 0);  // press
    EXPECT_TRUE(m_fake.nextHookCalls.empty());
    EXPECT_EQ(m_h.db().Hook_KeyOn(vk::kPause), 50);
    int seen = 0;
    for (int i = 0; i < 8; ++i) {
        m_h.tick();
        if (m_h.msg() == "Pause 19, " && m_h.multi() == "1") ++seen;
        m_h.form->TB_Msg()->clear();
    }
    EXPECT_EQ(seen, 5);  // countdowns 50, 40, 30, 20, 10 at the tests
    EXPECT_EQ(m_h.db().Hook_KeyOn(vk::kPause), 0);
    EXPECT_EQ(m_h.db().OK_count, 1);

    ASSERT_EQ(m_fake.keyEvent(vk::kPause), 0);  // release starts it anew
    seen = 0;
    for (int i = 0; i < 8; ++i) {
        m_h.tick();
        if (m_h.msg() == "Pause 19, ") ++seen;
        m_h.form->TB_Msg()->clear();
    }
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(m_h.db().OK_count, 1);
}

TEST_F(ScanTest, EnterLightsThePadEnterWithoutCountingIt) {
    startWithNumLockOn(101);
    m_fake.press(vk::kEnter);
    m_h.tick();
    EXPECT_EQ(m_h.msg(), "Enter 13, ");
    EXPECT_EQ(m_h.multi(), "1");
    EXPECT_EQ(m_h.db().OK_count, 1);
    EXPECT_EQ(m_h.db().OK_Key(vk::kPadEnter), 1);
    EXPECT_GT(m_h.db().KeyOnTimer(vk::kPadEnter), 0.0);
}

TEST_F(ScanTest, NumLockReleaseRestoresNumLockOnceAndTheTickWaits) {
    startWithNumLockOn(101);
    m_fake.press(vk::kNumLock);
    m_fake.numLock = false;  // the operator's press toggled it off
    m_h.tick();
    EXPECT_EQ(m_h.msg(), "Num Lock 144, ");
    EXPECT_TRUE(m_fake.synthesized.empty());  // nothing while it is held

    m_fake.release(vk::kNumLock);
    const double before = m_fake.now + 10;
    m_h.tick();
    ASSERT_EQ(m_fake.synthesized.size(), 2u);
    EXPECT_EQ(m_fake.synthesized[0].vk, vk::kNumLock);
    EXPECT_FALSE(m_fake.synthesized[0].keyUp);
    EXPECT_TRUE(m_fake.synthesized[1].keyUp);
    EXPECT_TRUE(m_fake.numLock);
    EXPECT_GE(m_fake.now - before, 100.0);

    m_h.tick();  // the flag is down again: no second action
    EXPECT_EQ(m_fake.synthesized.size(), 2u);
}

TEST_F(ScanTest, NestedTickDuringAWaitDoesNothing) {
    startWithNumLockOn(101);
    m_fake.press(vk::kNumLock);
    m_h.tick();
    m_fake.release(vk::kNumLock);
    m_fake.numLock = false;
    int nested = 0;
    m_fake.onPump = [&] {
        ++nested;
        m_h.form->TimerMain_Timer();  // the timer firing inside the 100 ms wait
    };
    m_h.tick();
    m_fake.onPump = nullptr;
    EXPECT_GT(nested, 50);
    EXPECT_EQ(m_fake.synthesized.size(), 2u);  // one press and release, not one per nested tick
}

TEST_F(ScanTest, WindowsKeyActionRunsThroughTheOtherCodeInTheSameTick) {
    startWithNumLockOn(104);
    m_fake.press(vk::kLeftWindows);
    const double tickStart = m_fake.now + 10;
    m_h.tick();
    EXPECT_EQ(m_h.msg(), "Win L 91, ");
    ASSERT_EQ(m_fake.synthesized.size(), 2u);
    EXPECT_EQ(m_fake.synthesized[0].vk, vk::kLeftWindows);
    EXPECT_FALSE(m_fake.synthesized[0].keyUp);
    EXPECT_EQ(m_fake.synthesized[1].vk, vk::kLeftWindows);
    EXPECT_TRUE(m_fake.synthesized[1].keyUp);
    EXPECT_GE(m_fake.synthesized[0].at - tickStart, 100.0);
    EXPECT_GE(m_fake.synthesized[1].at - m_fake.synthesized[0].at, 100.0);

    // Held: every further tick that sees it runs the action again.
    m_h.tick();
    EXPECT_EQ(m_fake.synthesized.size(), 4u);
}

TEST_F(ScanTest, RightWindowsKeyAloneActsInTheNextTickThroughCode91) {
    startWithNumLockOn(104);
    m_fake.press(vk::kRightWindows);
    m_h.tick();
    EXPECT_TRUE(m_fake.synthesized.empty());  // 91 comes before 92 in the scan
    m_fake.release(vk::kRightWindows);
    m_h.tick();
    EXPECT_EQ(m_fake.synthesized.size(), 2u);
}

TEST_F(ScanTest, FailedSnapshotSkipsDisplaysRedrawAndVerdict) {
    startWithNumLockOn(101);
    m_fake.press(vk::kA);
    m_h.tick();
    ASSERT_DOUBLE_EQ(m_h.db().KeyOnTimer(vk::kA), 140.0);
    m_fake.release(vk::kA);
    m_fake.failKeyboardRead = true;
    m_fake.press(vk::kB);
    m_h.tick();
    EXPECT_EQ(m_h.msg(), "A 65, ");
    EXPECT_DOUBLE_EQ(m_h.db().KeyOnTimer(vk::kA), 140.0);  // no redraw, no countdown
    m_fake.failKeyboardRead = false;
    m_fake.release(vk::kB);
    m_h.tick();
    EXPECT_DOUBLE_EQ(m_h.db().KeyOnTimer(vk::kA), 120.0);  // both ticks' time at once
}

TEST_F(ScanTest, ForegroundIsTakenBack) {
    startWithNumLockOn(101);
    m_fake.otherWindowInFront = true;
    m_h.tick();
    EXPECT_EQ(m_fake.foregroundTakeovers, 1);
    m_h.tick();
    EXPECT_EQ(m_fake.foregroundTakeovers, 1);
}

TEST_F(ScanTest, VerdictIsShownOnceWhenTheLastKeyIsSeen) {
    startWithNumLockOn(101);
    const ClassSettingDB& db = m_h.db();
    for (int vk = 0; vk <= 255; ++vk) {
        const bool pseudo = vk::isPseudoKey(vk);  // no physical key sends these
        if (db.Enable_Key(vk) == 1 && db.Hook_Enable(vk) == 0 && vk != vk::kZ && !pseudo) {
            m_fake.press(vk);
        }
    }
    m_h.tick();
    for (int vk = 0; vk <= 255; ++vk) m_fake.release(vk);
    m_fake.keyEvent(vk::kPause);
    m_h.tick();
    EXPECT_EQ(db.OK_count, 99);
    EXPECT_EQ(m_h.form->TB_status()->text(), "Under inspection. Enter all keys.");

    m_fake.press(vk::kZ);  // the last one: Z
    m_h.tick();
    EXPECT_EQ(m_h.count(), "100/100");
    EXPECT_EQ(m_h.form->TB_status()->text(), "Complete. Good state.");
    EXPECT_EQ(m_h.form->TB_status()->palette().color(QPalette::Base), QColor(30, 255, 100));
    EXPECT_TRUE(m_h.session.Inspection_Complete());

    m_h.form->TB_status()->setText("x");
    m_h.tick();
    EXPECT_EQ(m_h.form->TB_status()->text(), "x");  // shown once only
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
        h.start(c.type);
        EXPECT_EQ(h.fake.synthesized.size(), c.synthesized) << c.type;
        EXPECT_EQ(h.fake.numLock, c.numLockAfter) << c.type;
    }
}

}  // namespace
}  // namespace quorlane::test
