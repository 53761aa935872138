// The key scan on the notebook types: Fn keys seen through the code that Fn with another key
// sends, the pad's pseudo keys of the LIFEBOOK with numeric pad, the hook keys, Num Lock left
// alone, and a whole inspection of each type.
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/FormHarness.h"
#include "model/VirtualKeys.h"

namespace quorlane::test {
namespace {

struct NotebookType {
    const char* name;
    std::int32_t type;
    std::int32_t enable_count;
    int fn_code;           // the code that the key drawn "Fn" is seen by
    const char* fn_entry;  // how the list shows it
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
    FormHarness h;
    FakePlatform& fake = h.fake;

    QString Status() const { return h.form->TB_status()->text(); }
};

TEST_P(NotebookScan, FnKeyIsSeenThroughTheCodeFnSends) {
    const NotebookType& t = GetParam();
    h.Start(t.type);
    EXPECT_EQ(h.Count(), QStringLiteral("0/%1").arg(t.enable_count));
    ASSERT_EQ(h.db().KeyLabel(t.fn_code), "Fn");

    fake.press(t.fn_code);
    h.Tick();
    EXPECT_EQ(h.Msg(), t.fn_entry);
    EXPECT_EQ(h.db().OK_Key(t.fn_code), 1);
    EXPECT_EQ(h.Count(), QStringLiteral("1/%1").arg(t.enable_count));
}

TEST_P(NotebookScan, HookKeysComeFromTheHookAlone) {
    const NotebookType& t = GetParam();
    h.Start(t.type);
    // Down in the key state: not looked at.
    for (const int vk : {vk::kPause, vk::kKana, vk::kHalfWidth}) fake.press(vk);
    h.Tick();
    EXPECT_EQ(h.db().OK_count, 0);

    // Every event of the four codes is taken by the hook, none handed on; 244 counts as 243.
    for (const int vk : {vk::kKana, vk::kFullWidth}) EXPECT_EQ(fake.keyEvent(vk), 0) << vk;
    EXPECT_TRUE(fake.nextHookCalls.empty());
    EXPECT_EQ(h.db().Hook_KeyOn(vk::kHalfWidth), 50);
    EXPECT_EQ(h.db().Hook_KeyOn(vk::kFullWidth), 0);
    h.Tick();
    EXPECT_EQ(h.Msg(), "ひら がな 242, 半角 243, ");
    EXPECT_EQ(h.db().OK_count, 2);
    for (int i = 0; i < 5; ++i) h.Tick();  // the countdowns run out
    h.form->TB_Msg()->clear();

    // Pause: a key on all but the IdeaPad, where the hook still takes it but nothing counts.
    EXPECT_EQ(fake.keyEvent(vk::kPause), 0);
    EXPECT_TRUE(fake.nextHookCalls.empty());
    h.Tick();
    const bool pause_is_a_key = t.type != 32;
    EXPECT_EQ(h.Msg(), pause_is_a_key ? "Pause 19, " : "");
    EXPECT_EQ(h.db().OK_Key(vk::kPause), pause_is_a_key ? 1 : 0);
    EXPECT_EQ(h.db().OK_count, pause_is_a_key ? 3 : 2);
}

TEST_P(NotebookScan, NumLockIsLeftAlone) {
    const NotebookType& t = GetParam();
    fake.numLock = false;
    h.Start(t.type);
    EXPECT_TRUE(fake.synthesized.empty());
    fake.press(vk::kNumLock);
    h.Tick();
    fake.release(vk::kNumLock);
    h.Tick();
    h.Tick();
    EXPECT_TRUE(fake.synthesized.empty());
    EXPECT_FALSE(fake.numLock);
}

TEST_P(NotebookScan, EveryKeyCompletesTheInspection) {
    const NotebookType& t = GetParam();
    fake.numLock = true;
    h.Start(t.type);
    const ClassSettingDB& db = h.db();
    std::set<int> state_keys;
    for (int vk = 0; vk <= 255; ++vk) {
        if (db.Enable_Key(vk) == 1 && db.Hook_Enable(vk) == 0 && !vk::Is_Pseudo_Key(vk)) {
            state_keys.insert(vk);
        }
    }
    // A few keys at a time.
    int held = 0;
    for (const int vk : state_keys) {
        fake.press(vk);
        if (++held == 4) {
            h.Tick();
            for (int k = 0; k <= 255; ++k) fake.release(k);
            held = 0;
        }
    }
    h.Tick();
    for (int k = 0; k <= 255; ++k) fake.release(k);
    // Windows key actions run meanwhile; the hook keys last.
    EXPECT_NE(Status(), "Complete. Good state.");
    for (const int vk : {vk::kPause, vk::kKana, vk::kFullWidth}) fake.keyEvent(vk);
    h.Tick();
    EXPECT_EQ(db.OK_count, t.enable_count);
    EXPECT_EQ(h.Count(), QStringLiteral("%1/%1").arg(t.enable_count));
    EXPECT_EQ(Status(), "Complete. Good state.");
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
        h.Start(141);
        h.fake.press(c.pressed);
        h.Tick();
        EXPECT_EQ(h.Msg(), c.entry);
        EXPECT_EQ(h.Multi(), "1");
        EXPECT_EQ(h.db().OK_count, 1);
        EXPECT_EQ(h.db().OK_Key(c.pseudo), 1);
        EXPECT_GT(h.db().KeyOnTimer(c.pseudo), 0.0);
        EXPECT_EQ(h.Count(), "1/105");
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
    h.Start(140);
    for (const int vk : {vk::kTab, vk::kEnter}) h.fake.press(vk);
    h.Tick();
    EXPECT_EQ(h.db().OK_count, 2);
    for (int p = vk::kFirstPseudo; p <= vk::kLastPseudo; ++p) {
        EXPECT_EQ(h.db().OK_Key(p), 0) << p;
    }
    // The pad codes are no keys of this type.
    h.fake.press(vk::kPad0);
    h.Tick();
    EXPECT_EQ(h.db().OK_count, 2);
}

TEST(NotebookKeys, BrowserKeysOfTheThinkPadsAreInspected) {
    for (const std::int32_t type : {30, 31}) {
        SCOPED_TRACE(type);
        FormHarness h;
        h.Start(type);
        h.fake.press(vk::kBrowserBack);
        h.fake.press(vk::kBrowserForward);
        h.Tick();
        EXPECT_EQ(h.Msg(), "Web BACK 166, Web FWD 167, ");
        EXPECT_EQ(h.db().OK_count, 2);
    }
}

}  // namespace
}  // namespace quorlane::test
