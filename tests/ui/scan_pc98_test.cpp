// The PC-98 keyboards on the fake desktop: the key table chosen at start-up, Num Lock left
// alone, STOP read from the key state, the two pseudo keys and the verdict.
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FormHarness.h"
#include "model/VirtualKeys.h"

namespace quorlane::test {
namespace {

struct Pc98Type {
    std::int32_t type;
    std::int32_t enable_count;
    bool vf_keys;
};

class Pc98Scan : public ::testing::TestWithParam<Pc98Type> {
  protected:
    FormHarness h;
    FakePlatform& fake = h.fake;

    QString Of(int seen) const {
        return QString::number(seen) + "/" + QString::number(GetParam().enable_count);
    }
};

TEST_P(Pc98Scan, StartUpChoosesThePc98KeyTableAndLeavesNumLockAlone) {
    for (const bool numLock : {false, true}) {
        FormHarness started;
        started.fake.numLock = numLock;
        started.Start(GetParam().type);
        EXPECT_EQ(started.fake.keyTableChoices, std::vector<KeyTableChoice>{KeyTableChoice::Pc98});
        EXPECT_TRUE(started.fake.synthesized.empty());
        EXPECT_EQ(started.fake.numLock, numLock);
        EXPECT_EQ(started.Count(), "0/" + QString::number(GetParam().enable_count));
    }
}

TEST_P(Pc98Scan, ShiftAndEnterLightTheirSecondKeysWithoutCountingThem) {
    h.Start(GetParam().type);
    fake.press(vk::kShift);
    h.Tick();
    EXPECT_EQ(h.Msg(), "Shift 16, ");
    EXPECT_EQ(h.Multi(), "1");
    EXPECT_EQ(h.Count(), Of(1));
    EXPECT_EQ(h.db().OK_Key(vk::kSecondShift), 1);
    EXPECT_DOUBLE_EQ(h.db().KeyOnTimer(vk::kSecondShift), h.db().KeyOnTimer(vk::kShift));
    EXPECT_GT(h.db().KeyOnTimer(vk::kSecondShift), 0.0);
    EXPECT_EQ(h.db().OK_Key(vk::kPadEnter), 0);

    fake.release(vk::kShift);
    fake.press(vk::kEnter);
    h.Tick();
    EXPECT_EQ(h.Msg(), "Enter 13, ");
    EXPECT_EQ(h.Multi(), "1");
    EXPECT_EQ(h.Count(), Of(2));
    EXPECT_EQ(h.db().OK_Key(vk::kPadEnter), 1);
    EXPECT_EQ(h.db().OK_count, 2);
}

TEST_P(Pc98Scan, StopIsReadFromTheKeyStateAndTheHookTakesNoKey) {
    h.Start(GetParam().type);
    fake.nextHookResult = 5;
    for (const int vk : {vk::kPause, vk::kKana, vk::kHalfWidth, vk::kFullWidth}) {
        EXPECT_EQ(fake.keyEvent(vk), 5) << vk;  // handed on, not taken
        EXPECT_EQ(h.db().Hook_KeyOn(vk), 0) << vk;
    }
    EXPECT_EQ(fake.nextHookCalls.size(), 4u);
    h.Tick();
    EXPECT_EQ(h.db().OK_count, 0);

    fake.press(vk::kPause);
    h.Tick();
    EXPECT_EQ(h.Msg(), "Pause 19, ");
    EXPECT_EQ(h.Count(), Of(1));
}

TEST_P(Pc98Scan, KeysOutsideTheLayoutAreIgnored) {
    h.Start(GetParam().type);
    // CAPS, カナ, COPY have no code to read; the sided modifiers are not what the layout counts.
    std::vector<int> outside = {vk::kCapsLock,   vk::kKanaLock,    vk::kCaps,
                                vk::kConvert,    vk::kBackslashRo, vk::kLeftShift,
                                vk::kRightShift, vk::kLeftAlt,     vk::kNumLock};
    if (!GetParam().vf_keys) {
        for (int vf = vk::kF11; vf <= vk::kF15; ++vf) outside.push_back(vf);
    }
    for (const int vk : outside) fake.press(vk);
    h.Tick();
    EXPECT_EQ(h.db().OK_count, 0);
    EXPECT_EQ(h.Msg(), "");
    EXPECT_EQ(h.Count(), Of(0));
}

TEST_P(Pc98Scan, EveryKeyOfTheLayoutGivesTheVerdict) {
    h.Start(GetParam().type);
    const ClassSettingDB& db = h.db();
    int pressed = 0;
    for (int vk = 0; vk <= 255; ++vk) {
        const bool pseudo = vk::Is_Pseudo_Key(vk);  // no physical key sends these
        if (db.Enable_Key(vk) == 1 && !pseudo && vk != vk::kUnderscore) {
            fake.press(vk);
            ++pressed;
        }
    }
    h.Tick();
    EXPECT_EQ(pressed, GetParam().enable_count - 1);
    EXPECT_EQ(h.Count(), Of(pressed));
    EXPECT_EQ(h.form->TB_status()->text(), "Under inspection. Enter all keys.");
    EXPECT_EQ(db.OK_Key(vk::kF11), GetParam().vf_keys ? 1 : 0);

    for (int vk = 0; vk <= 255; ++vk) fake.release(vk);
    fake.press(vk::kUnderscore);  // the `_` key last
    h.Tick();
    EXPECT_EQ(h.Msg(), "_ 223, ");
    EXPECT_EQ(h.Count(), Of(GetParam().enable_count));
    EXPECT_EQ(h.form->TB_status()->text(), "Complete. Good state.");
    EXPECT_TRUE(h.session.Inspection_Complete());
    EXPECT_EQ(db.OK_Key(vk::kPadEnter), 1);
    EXPECT_EQ(db.OK_Key(vk::kSecondShift), 1);
}

INSTANTIATE_TEST_SUITE_P(Types, Pc98Scan,
                         ::testing::Values(Pc98Type{9801, 101, true}, Pc98Type{9802, 96, false}),
                         [](const auto& type_case) {
                             return "Type" + std::to_string(type_case.param.type);
                         });

TEST(KeyTableChoice, OtherTypesKeepTheLayoutsTable) {
    for (const std::int32_t type : {101, 109, 121, 126}) {
        FormHarness h;
        h.Start(type);
        EXPECT_EQ(h.fake.keyTableChoices, std::vector<KeyTableChoice>{KeyTableChoice::Layout})
            << type;
    }
    for (const std::int32_t type :
         {101, 104, 106, 109, 121, 124, 126, 129, 78, 260, 261, 262, 201, 140, 141, 30, 31, 32}) {
        EXPECT_EQ(Key_Table_Choice(type), KeyTableChoice::Layout) << type;
    }
    EXPECT_EQ(Key_Table_Choice(9801), KeyTableChoice::Pc98);
    EXPECT_EQ(Key_Table_Choice(9802), KeyTableChoice::Pc98);
}

}  // namespace
}  // namespace quorlane::test
