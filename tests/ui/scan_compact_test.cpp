// The key scan on the compact keyboards (types 78, 260, 261, 262, 201): Fn keys tested through
// the code another key sends, the second Fn key and the second space bar lit as pseudo keys,
// the pointing-device buttons, the hook keys and the Num Lock policy of type 78.
#include <QLabel>
#include <QLineEdit>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/VirtualKeys.h"
#include "tests/support/FormHarness.h"

namespace quorlane::test {
namespace {

class CompactScan : public ::testing::Test {
  protected:
    FormHarness m_h;
    FakePlatform& m_fake = m_h.fake;

    void start(std::int32_t type) {
        m_h.start(type);
        ASSERT_EQ(m_h.db().Select_Keyboard, type);
        m_fake.synthesized.clear();
    }
    // Presses a key for one tick and lets it go.
    void tap(int vk) {
        m_fake.press(vk);
        m_h.tick();
        m_fake.release(vk);
    }
};

struct FnCase {
    const char* name;
    std::int32_t type;
    int fnCode;        // what the keyboard sends for Fn with another key
    const char* list;  // the tick's list when only that code is down
    int pseudo;        // the second key lit with it, or 0
};

void PrintTo(const FnCase& c, std::ostream* os) {
    *os << c.name;
}

const FnCase kFnCases[] = {
    {"Type78VolumeUp", 78, vk::kVolumeUp, "VOLUME UP 175, ", 0},
    {"Type260F1", 260, vk::kF1, "F1 112, ", 0},
    {"Type261F1", 261, vk::kF1, "F1 112, ", vk::kSecondKey},
    {"Type262F1", 262, vk::kF1, "F1 112, ", vk::kSecondKey},
    {"Type201Tab", 201, vk::kTab, "Tab 9, ", 0},
};

class CompactFnKey : public CompactScan, public ::testing::WithParamInterface<FnCase> {};

TEST_P(CompactFnKey, TheFnCodeLightsTheKeyCaptionedFnAndCountsOnce) {
    const FnCase& c = GetParam();
    start(c.type);
    ASSERT_EQ(m_h.db().KeyLabel(c.fnCode), "Fn");
    const std::int32_t total = m_h.db().Enable_count;

    m_fake.press(c.fnCode);
    m_h.tick();
    m_h.tick();
    EXPECT_EQ(m_h.msg(), QString::fromUtf8(c.list));
    EXPECT_EQ(m_h.db().OK_Key(c.fnCode), 1);
    EXPECT_EQ(m_h.db().OK_count, 1);
    EXPECT_EQ(m_h.count(), QStringLiteral("1/%1").arg(total));
    if (c.pseudo != 0) {
        EXPECT_EQ(m_h.db().OK_Key(c.pseudo), 1);
        EXPECT_GT(m_h.db().KeyOnTimer(c.pseudo), 0.0);
        EXPECT_EQ(m_h.db().KeyLabel(c.pseudo), "Fn");
    }
    // No other key is lit.
    for (int vk = 0; vk < 256; ++vk) {
        if (vk == c.fnCode || vk == c.pseudo) continue;
        EXPECT_EQ(m_h.db().OK_Key(vk), 0) << vk;
    }
}

INSTANTIATE_TEST_SUITE_P(Types, CompactFnKey, ::testing::ValuesIn(kFnCases),
                         [](const auto& fn_case) { return std::string(fn_case.param.name); });

TEST_F(CompactScan, PseudoKeysLightOnlyWithTheirTwinOnTheirOwnType) {
    struct Case {
        std::int32_t type;
        int seen;
        bool lit153;
    };
    // 153 is the second Fn key of the Lite2 keyboards and the second space bar of the NANOTE;
    // F1 and Space light it on those types only.
    for (const Case c :
         {Case{261, vk::kF1, true}, Case{262, vk::kF1, true}, Case{201, vk::kSpace, true},
          Case{201, vk::kF1, false}, Case{261, vk::kSpace, false}, Case{262, vk::kSpace, false}}) {
        FormHarness fresh;
        fresh.start(c.type);
        fresh.fake.press(c.seen);
        fresh.tick();
        EXPECT_EQ(fresh.db().OK_Key(vk::kSecondKey), c.lit153 ? 1 : 0) << c.type << " " << c.seen;
        EXPECT_EQ(fresh.db().OK_count, fresh.db().OK_Key(c.seen)) << c.type << " " << c.seen;
    }
}

TEST_F(CompactScan, EitherSpaceBarOfTheNanoteLightsBoth) {
    start(201);
    tap(vk::kSpace);
    EXPECT_EQ(m_h.msg(), "SPACE 32, ");
    EXPECT_EQ(m_h.db().OK_Key(vk::kSpace), 1);
    EXPECT_EQ(m_h.db().OK_Key(vk::kSecondKey), 1);
    EXPECT_EQ(m_h.db().OK_count, 1);
    tap(vk::kSpace);  // the other space bar: the same code, nothing more to count
    EXPECT_EQ(m_h.db().OK_count, 1);
    EXPECT_EQ(m_h.count(), "1/73");
}

TEST_F(CompactScan, NanoteMouseButtonsAreKeysOfTheLayout) {
    start(201);
    tap(vk::kMouseLeft);
    EXPECT_EQ(m_h.msg(), "MOUSE L 1, ");
    m_fake.press(vk::kMouseRight);
    m_fake.press(vk::kA);
    m_h.tick();
    EXPECT_EQ(m_h.msg(), "MOUSE R 2, A 65, ");
    EXPECT_EQ(m_h.count(), "3/73");

    // On a keyboard without a pointing device the buttons count for nothing.
    FormHarness other;
    other.start(261);
    other.fake.press(vk::kMouseLeft);
    other.fake.press(vk::kMouseRight);
    other.tick();
    EXPECT_EQ(other.db().OK_count, 0);
}

TEST_F(CompactScan, NanoteCountsOnlyTheLeftModifiers) {
    start(201);
    for (const int vk :
         {vk::kRightShift, vk::kRightCtrl, vk::kRightAlt, vk::kShift, vk::kCtrl, vk::kAlt}) {
        tap(vk);
    }
    EXPECT_EQ(m_h.db().OK_count, 0);
    for (const int vk : {vk::kLeftShift, vk::kLeftCtrl, vk::kLeftAlt}) tap(vk);
    EXPECT_EQ(m_h.db().OK_count, 3);
}

TEST_F(CompactScan, PauseIsAHookKeyEverywhereButCountsOnlyOn78) {
    struct Case {
        std::int32_t type;
        int hookResult;  // 0: the hook took the event
        std::int32_t counted;
    };
    for (const Case c : {Case{78, 0, 1}, Case{260, 0, 0}, Case{261, 0, 0}, Case{262, 0, 0}}) {
        FormHarness fresh;
        fresh.start(c.type);
        EXPECT_EQ(fresh.fake.keyEvent(vk::kPause), c.hookResult) << c.type;
        EXPECT_TRUE(fresh.fake.nextHookCalls.empty()) << c.type;
        for (int i = 0; i < 6; ++i) fresh.tick();
        EXPECT_EQ(fresh.db().OK_count, c.counted) << c.type;
    }
    // The NANOTE takes no key from the hook: Pause is handed on.
    FormHarness nanote;
    nanote.start(201);
    nanote.fake.keyEvent(vk::kPause);
    EXPECT_EQ(nanote.fake.nextHookCalls.size(), 1u);
    EXPECT_EQ(nanote.db().Hook_KeyOn(vk::kPause), 0);
}

TEST_F(CompactScan, HalfWidthKeyOfTheLite2JpComesFromTheKeyState) {
    start(262);
    m_fake.keyEvent(vk::kHalfWidth);  // handed on, not taken
    EXPECT_EQ(m_fake.nextHookCalls.size(), 1u);
    m_h.tick();
    EXPECT_EQ(m_h.db().OK_count, 0);
    tap(vk::kHalfWidth);
    EXPECT_EQ(m_h.msg(), "半角 243, ");
    EXPECT_EQ(m_h.db().OK_count, 1);
}

TEST(CompactNumLock, Type78KeepsNumLockOff) {
    FormHarness h;
    FakePlatform& fake = h.fake;
    fake.numLock = true;
    h.start(78);
    EXPECT_FALSE(fake.numLock);  // switched off at start-up
    ASSERT_EQ(fake.synthesized.size(), 2u);
    EXPECT_EQ(fake.synthesized[0].vk, vk::kNumLock);
    EXPECT_FALSE(fake.synthesized[0].keyUp);
    EXPECT_TRUE(fake.synthesized[1].keyUp);
    fake.synthesized.clear();

    // The operator's Num Lock press switches it on; it is tested, then off again once released.
    fake.press(vk::kNumLock);
    fake.numLock = true;
    h.tick();
    EXPECT_EQ(h.msg(), "Num Lock 144, ");
    EXPECT_EQ(h.db().OK_count, 1);
    EXPECT_TRUE(fake.synthesized.empty());
    fake.release(vk::kNumLock);
    const double before = fake.now + 10;
    h.tick();
    ASSERT_EQ(fake.synthesized.size(), 2u);
    EXPECT_EQ(fake.synthesized[0].vk, vk::kNumLock);
    EXPECT_FALSE(fake.numLock);
    EXPECT_GE(fake.now - before, 100.0);

    // Already off when released: nothing is sent, but the check still waits.
    fake.synthesized.clear();
    fake.press(vk::kNumLock);
    h.tick();
    fake.release(vk::kNumLock);
    const double again = fake.now + 10;
    h.tick();
    EXPECT_TRUE(fake.synthesized.empty());
    EXPECT_FALSE(fake.numLock);
    EXPECT_GE(fake.now - again, 100.0);
}

TEST(CompactNumLock, OtherCompactTypesLeaveNumLockAlone) {
    for (const std::int32_t type : {260, 261, 262, 201}) {
        for (const bool on : {false, true}) {
            FormHarness h;
            h.fake.numLock = on;
            h.start(type);
            EXPECT_TRUE(h.fake.synthesized.empty()) << type;
            EXPECT_EQ(h.fake.numLock, on) << type;
        }
    }
}

// Every key of each compact keyboard, each through the path the layout gives it, reaches the
// verdict; the pseudo keys are lit but not counted.
TEST(CompactVerdict, EveryKeyOfEachTypeCompletesTheInspection) {
    for (const std::int32_t type : {78, 260, 261, 262, 201}) {
        SCOPED_TRACE(type);
        FormHarness h;
        h.start(type);
        const ClassSettingDB& db = h.db();
        std::vector<int> keys;
        for (int vk = 0; vk < 256; ++vk) {
            if (db.Enable_Key(vk) == 1 && !vk::isPseudoKey(vk)) keys.push_back(vk);
        }
        ASSERT_EQ(static_cast<std::int32_t>(keys.size()), db.Enable_count);
        for (const int vk : keys) {
            if (db.Hook_Enable(vk) == 1) {
                h.fake.keyEvent(vk);
                h.tick();
            } else {
                h.fake.press(vk);
                h.tick();
                h.fake.release(vk);
            }
            EXPECT_EQ(h.session.Inspection_Complete(), vk == keys.back()) << vk;
        }
        h.tick();
        EXPECT_EQ(db.OK_count, db.Enable_count);
        EXPECT_EQ(h.form->TB_status()->text(), "Complete. Good state.");
        for (int vk = vk::kFirstPseudo; vk <= vk::kLastPseudo; ++vk) {
            EXPECT_EQ(db.OK_Key(vk), db.Enable_Key(vk)) << vk;
        }
    }
}

}  // namespace
}  // namespace quorlane::test
