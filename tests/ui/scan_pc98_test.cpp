// The PC-98 keyboards on the fake desktop: the key table chosen at start-up, Num Lock left
// alone, STOP read from the key state, the two pseudo keys and the verdict.
#include <QLabel>
#include <QLineEdit>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/VirtualKeys.h"
#include "tests/support/FormHarness.h"

namespace quorlane::test {
namespace {

// Runs each scenario for both parameter types: a FormHarness is started with the type, keys are
// pressed or released on its fake platform, and a tick lets the scan see them. The message, the
// count text and the ClassSettingDB are then compared with what the layout should give. A press
// shows no effect until the next tick, so each check follows one. The last test needs no fixture
// and compares the key table choice across other types.
struct Pc98Type {
    std::int32_t type;
    // Total after the slash in the count text. It includes the `_` key but not the pseudo keys.
    std::int32_t enableCount;
    // Whether the codes kF11 to kF15 belong to the layout; the two totals, 101 and 96, differ by
    // those five.
    bool vfKeys;
};

class Pc98Scan : public ::testing::TestWithParam<Pc98Type> {
  protected:
    FormHarness m_h;
    // Declared after m_h because members are initialised in declaration order and this reference
    // binds into it.
    FakePlatform& m_fake = m_h.fake;

    // Expected count text: of(2) gives "2/101" for type 9801.
    QString of(int seen) const {
        return QString::number(seen) + "/" + QString::number(GetParam().enableCount);
    }
};

TEST_P(Pc98Scan, StartUpChoosesThePc98KeyTableAndLeavesNumLockAlone) {
    // Both states are needed: a start-up that forced Num Lock on would go unnoticed if it were
    // already on.
    for (const bool numLock : {false, true}) {
        FormHarness started;
        started.fake.numLock = numLock;
        started.start(GetParam().type);
        // Comparing the whole vector also proves that the table is chosen exactly once per start.
        EXPECT_EQ(started.fake.keyTableChoices, std::vector<KeyTableChoice>{KeyTableChoice::Pc98});
        EXPECT_TRUE(started.fake.synthesized.empty());
        EXPECT_EQ(started.fake.numLock, numLock);
        EXPECT_EQ(started.count(), "0/" + QString::number(GetParam().enableCount));
    }
}

TEST_P(Pc98Scan, ShiftAndEnterLightTheirSecondKeysWithoutCountingThem) {
    m_h.start(GetParam().type);
    m_fake.press(vk::kShift);
    m_h.tick();
    EXPECT_EQ(m_h.msg(), "Shift 16, ");
    EXPECT_EQ(m_h.multi(), "1");
    EXPECT_EQ(m_h.count(), of(1));
    EXPECT_EQ(m_h.db().OK_Key(vk::kSecondShift), 1);
    EXPECT_DOUBLE_EQ(m_h.db().KeyOnTimer(vk::kSecondShift), m_h.db().KeyOnTimer(vk::kShift));
    // The equality above would also hold with both timers at zero, so this shows that the keys are
    // really lit.
    EXPECT_GT(m_h.db().KeyOnTimer(vk::kSecondShift), 0.0);
    EXPECT_EQ(m_h.db().OK_Key(vk::kPadEnter), 0);

    // Shift goes up first so that the message and the multi display show Enter alone, while the
    // count keeps Shift and reaches 2.
    m_fake.release(vk::kShift);
    m_fake.press(vk::kEnter);
    m_h.tick();
    EXPECT_EQ(m_h.msg(), "Enter 13, ");
    EXPECT_EQ(m_h.multi(), "1");
    EXPECT_EQ(m_h.count(), of(2));
    EXPECT_EQ(m_h.db().OK_Key(vk::kPadEnter), 1);
    EXPECT_EQ(m_h.db().OK_count, 2);
}

TEST_P(Pc98Scan, StopIsReadFromTheKeyStateAndTheHookTakesNoKey) {
    m_h.start(GetParam().type);
    // A non-zero result tells an event handed on from one the hook takes, which returns 0.
    m_fake.nextHookResult = 5;
    for (const int vk : {vk::kPause, vk::kKana, vk::kHalfWidth, vk::kFullWidth}) {
        EXPECT_EQ(m_fake.keyEvent(vk), 5) << vk;  // handed on, not taken
        EXPECT_EQ(m_h.db().Hook_KeyOn(vk), 0) << vk;
    }
    EXPECT_EQ(m_fake.nextHookCalls.size(), 4u);
    m_h.tick();
    EXPECT_EQ(m_h.db().OK_count, 0);

    m_fake.press(vk::kPause);
    m_h.tick();
    EXPECT_EQ(m_h.msg(), "Pause 19, ");
    EXPECT_EQ(m_h.count(), of(1));
}

TEST_P(Pc98Scan, KeysOutsideTheLayoutAreIgnored) {
    m_h.start(GetParam().type);
    // CAPS, カナ, COPY have no code to read; the sided modifiers are not what the layout counts.
    std::vector<int> outside = {vk::kCapsLock,   vk::kKanaLock,    vk::kCaps,
                                vk::kConvert,    vk::kBackslashRo, vk::kLeftShift,
                                vk::kRightShift, vk::kLeftAlt,     vk::kNumLock};
    // Without these keys in the layout, their codes must be ignored as well.
    if (!GetParam().vfKeys) {
        for (int vf = vk::kF11; vf <= vk::kF15; ++vf) outside.push_back(vf);
    }
    for (const int vk : outside) m_fake.press(vk);
    m_h.tick();
    EXPECT_EQ(m_h.db().OK_count, 0);
    EXPECT_EQ(m_h.msg(), "");
    EXPECT_EQ(m_h.count(), of(0));
}

TEST_P(Pc98Scan, EveryKeyOfTheLayoutGivesTheVerdict) {
    m_h.start(GetParam().type);
    const ClassSettingDB& db = m_h.db();
    int pressed = 0;
    for (int vk = 0; vk <= 255; ++vk) {
        const bool pseudo = vk::isPseudoKey(vk);  // no physical key sends these
        // The `_` key is held back so that the verdict can be seen to wait for the last key. Hook
        // keys need no exclusion here, as Pause is read from the key state.
        if (db.Enable_Key(vk) == 1 && !pseudo && vk != vk::kUnderscore) {
            m_fake.press(vk);
            ++pressed;
        }
    }
    m_h.tick();
    // The database must enable exactly the expected number: 100 keys pressed here for type 9801,
    // 95 for 9802, plus `_`.
    EXPECT_EQ(pressed, GetParam().enableCount - 1);
    EXPECT_EQ(m_h.count(), of(pressed));
    EXPECT_EQ(m_h.form->TB_status()->text(), "Under inspection. Enter all keys.");
    EXPECT_EQ(db.OK_Key(vk::kF11), GetParam().vfKeys ? 1 : 0);

    // Everything is released so that the next message lists `_` alone.
    for (int vk = 0; vk <= 255; ++vk) m_fake.release(vk);
    m_fake.press(vk::kUnderscore);  // the `_` key last
    m_h.tick();
    EXPECT_EQ(m_h.msg(), "_ 223, ");
    EXPECT_EQ(m_h.count(), of(GetParam().enableCount));
    EXPECT_EQ(m_h.form->TB_status()->text(), "Complete. Good state.");
    EXPECT_TRUE(m_h.session.Inspection_Complete());
    // Enter and Shift were in the first batch, so both pseudo keys are lit although the total
    // leaves them out.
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
        h.start(type);
        EXPECT_EQ(h.fake.keyTableChoices, std::vector<KeyTableChoice>{KeyTableChoice::Layout})
            << type;
    }
    // The wider list calls the function directly, without a start-up for each type.
    for (const std::int32_t type :
         {101, 104, 106, 109, 121, 124, 126, 129, 78, 260, 261, 262, 201, 140, 141, 30, 31, 32}) {
        EXPECT_EQ(keyTableChoice(type), KeyTableChoice::Layout) << type;
    }
    EXPECT_EQ(keyTableChoice(9801), KeyTableChoice::Pc98);
    EXPECT_EQ(keyTableChoice(9802), KeyTableChoice::Pc98);
}

}  // namespace
}  // namespace quorlane::test
