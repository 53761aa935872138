// The key scan on the notebook types: Fn keys seen through the code that Fn with another key
// sends, the pad's pseudo keys of the LIFEBOOK with numeric pad, the hook keys, Num Lock left
// alone, and a whole inspection of each type.
#include <QLabel>
#include <QLineEdit>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "model/VirtualKeys.h"
#include "tests/support/FormHarness.h"

namespace quorlane::test {
namespace {

struct NotebookType {
    const char* name;
    std::int32_t type;
    std::int32_t enableCount;
    int fnCode;           // the code that the key drawn "Fn" is seen by
    const char* fnEntry;  // how the list shows it
};

void PrintTo(const NotebookType& t, std::ostream* os) {
    *os << t.name;
}

const NotebookType kTypes[] = {
    {"Type141", 141, 105, vk::kVolumeUp, "VOLUME UP 175, "},
    {"Type140", 140, 87, vk::kVolumeUp, "VOLUME UP 175, "},
    {"Type31", 31, 94, vk::kMediaNextTrack, "MEDIA NEXT_TRACK 176, "},
    {"Type30", 30, 93, vk::kMediaNextTrack, "MEDIA NEXT_TRACK 176, "},
    {"Type32", 32, 84, vk::kHome, "Home 36, "},
};

class NotebookScan : public ::testing::TestWithParam<NotebookType> {
  protected:
    FormHarness m_h;
    FakePlatform& m_fake = m_h.fake;

    QString status() const { return m_h.form->TB_status()->text(); }
};

TEST_P(NotebookScan, FnKeyIsSeenThroughTheCodeFnSends) {
    const NotebookType& t = GetParam();
    m_h.start(t.type);
    EXPECT_EQ(m_h.count(), QStringLiteral("0/%1").arg(t.enableCount));
    ASSERT_EQ(m_h.db().KeyLabel(t.fnCode), "Fn");

    m_fake.press(t.fnCode);
    m_h.tick();
    EXPECT_EQ(m_h.msg(), t.fnEntry);
    EXPECT_EQ(m_h.db().OK_Key(t.fnCode), 1);
    EXPECT_EQ(m_h.count(), QStringLiteral("1/%1").arg(t.enableCount));
}

TEST_P(NotebookScan, HookKeysComeFromTheHookAlone) {
    const NotebookType& t = GetParam();
    m_h.start(t.type);
    // Down in the key state: not looked at.
    for (const int vk : {vk::kPause, vk::kKana, vk::kHalfWidth}) m_fake.press(vk);
    m_h.tick();
    EXPECT_EQ(m_h.db().OK_count, 0);

    // Every event of the four codes is taken by the hook, none handed on; 244 counts as 243.
    for (const int vk : {vk::kKana, vk::kFullWidth}) EXPECT_EQ(m_fake.keyEvent(vk), 0) << vk;
    EXPECT_TRUE(m_fake.nextHookCalls.empty());
    EXPECT_EQ(m_h.db().Hook_KeyOn(vk::kHalfWidth), 50);
    EXPECT_EQ(m_h.db().Hook_KeyOn(vk::kFullWidth), 0);
    m_h.tick();
    EXPECT_EQ(m_h.msg(), "ひら がな 242, 半角 243, ");
    EXPECT_EQ(m_h.db().OK_count, 2);
    for (int i = 0; i < 5; ++i) m_h.tick();  // the countdowns run out
    m_h.form->TB_Msg()->clear();

    // Pause: a key on all but the IdeaPad, where the hook still takes it but nothing counts.
    EXPECT_EQ(m_fake.keyEvent(vk::kPause), 0);
    EXPECT_TRUE(m_fake.nextHookCalls.empty());
    m_h.tick();
    const bool pauseIsAKey = t.type != 32;
    EXPECT_EQ(m_h.msg(), pauseIsAKey ? "Pause 19, " : "");
    EXPECT_EQ(m_h.db().OK_Key(vk::kPause), pauseIsAKey ? 1 : 0);
    EXPECT_EQ(m_h.db().OK_count, pauseIsAKey ? 3 : 2);
}

TEST_P(NotebookScan, NumLockIsLeftAlone) {
    const NotebookType& t = GetParam();
    m_fake.numLock = false;
    m_h.start(t.type);
    EXPECT_TRUE(m_fake.synthesized.empty());
    m_fake.press(vk::kNumLock);
    m_h.tick();
    m_fake.release(vk::kNumLock);
    m_h.tick();
    m_h.tick();
    EXPECT_TRUE(m_fake.synthesized.empty());
    EXPECT_FALSE(m_fake.numLock);
}

TEST_P(NotebookScan, EveryKeyCompletesTheInspection) {
    const NotebookType& t = GetParam();
    m_fake.numLock = true;
    m_h.start(t.type);
    const ClassSettingDB& db = m_h.db();
    std::set<int> stateKeys;
    for (int vk = 0; vk <= 255; ++vk) {
        if (db.Enable_Key(vk) == 1 && db.Hook_Enable(vk) == 0 && !vk::isPseudoKey(vk)) {
            stateKeys.insert(vk);
        }
    }
    // A few keys at a time.
    int held = 0;
    for (const int vk : stateKeys) {
        m_fake.press(vk);
        if (++held == 4) {
            m_h.tick();
            for (int k = 0; k <= 255; ++k) m_fake.release(k);
            held = 0;
        }
    }
    m_h.tick();
    for (int k = 0; k <= 255; ++k) m_fake.release(k);
    // Windows key actions run meanwhile; the hook keys last.
    EXPECT_NE(status(), "Complete. Good state.");
    for (const int vk : {vk::kPause, vk::kKana, vk::kFullWidth}) m_fake.keyEvent(vk);
    m_h.tick();
    EXPECT_EQ(db.OK_count, t.enableCount);
    EXPECT_EQ(m_h.count(), QStringLiteral("%1/%1").arg(t.enableCount));
    EXPECT_EQ(status(), "Complete. Good state.");
}

INSTANTIATE_TEST_SUITE_P(Types, NotebookScan, ::testing::ValuesIn(kTypes),
                         [](const auto& type_case) { return std::string(type_case.param.name); });

// --- the pad of the LIFEBOOK A5xx with numeric pad ------------------------------------------

TEST(NotebookPseudoKeys, TabAndPadZeroLightThePadsTabAnd000WithoutCountingThem) {
    struct Case {
        int pressed;
        int pseudo;
        const char* entry;
    };
    for (const Case c :
         {Case{vk::kTab, vk::kSecondKey, "Tab 9, "}, Case{vk::kPad0, vk::kTripleZero, "0 96, "},
          Case{vk::kEnter, vk::kPadEnter, "Enter 13, "}}) {
        SCOPED_TRACE(c.pressed);
        FormHarness h;
        h.start(141);
        h.fake.press(c.pressed);
        h.tick();
        EXPECT_EQ(h.msg(), c.entry);
        EXPECT_EQ(h.multi(), "1");
        EXPECT_EQ(h.db().OK_count, 1);
        EXPECT_EQ(h.db().OK_Key(c.pseudo), 1);
        EXPECT_GT(h.db().KeyOnTimer(c.pseudo), 0.0);
        EXPECT_EQ(h.count(), "1/105");
        // No other pseudo key lit.
        for (int p = vk::kFirstPseudo; p <= vk::kLastPseudo; ++p) {
            if (p != c.pseudo) {
                EXPECT_EQ(h.db().OK_Key(p), 0) << p;
            }
        }
    }
}

TEST(NotebookPseudoKeys, TheLifebookWithoutPadHasNone) {
    FormHarness h;
    h.start(140);
    for (const int vk : {vk::kTab, vk::kEnter}) h.fake.press(vk);
    h.tick();
    EXPECT_EQ(h.db().OK_count, 2);
    for (int p = vk::kFirstPseudo; p <= vk::kLastPseudo; ++p) {
        EXPECT_EQ(h.db().OK_Key(p), 0) << p;
    }
    // The pad codes are no keys of this type.
    h.fake.press(vk::kPad0);
    h.tick();
    EXPECT_EQ(h.db().OK_count, 2);
}

TEST(NotebookKeys, BrowserKeysOfTheThinkPadsAreInspected) {
    for (const std::int32_t type : {30, 31}) {
        SCOPED_TRACE(type);
        FormHarness h;
        h.start(type);
        h.fake.press(vk::kBrowserBack);
        h.fake.press(vk::kBrowserForward);
        h.tick();
        EXPECT_EQ(h.msg(), "Web BACK 166, Web FWD 167, ");
        EXPECT_EQ(h.db().OK_count, 2);
    }
}

}  // namespace
}  // namespace quorlane::test
