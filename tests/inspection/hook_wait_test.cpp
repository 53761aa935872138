// The keyboard hook procedure and the wait, on the fake desktop.
#include <gtest/gtest.h>

#include "inspection/Common_Function.h"
#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "tests/support/FakePlatform.h"

namespace quorlane::test {
namespace {

TEST(HookProcedure, FourBranches) {
    FakePlatform fake;
    ClassSettingDB db{keyboardTypes()};
    db.Param_ALL_Clear();  // type 101: Pause is the hook key
    const HookHandle hook = 9;
    fake.nextHookResult = 77;

    // Not an action code: passed on unchanged.
    EXPECT_EQ(Common_Function::Keyboard_Proc(fake, db, hook, 3, 19, 0), 77);
    ASSERT_EQ(fake.nextHookCalls.size(), 1u);
    EXPECT_EQ(fake.nextHookCalls[0].nCode, 3);
    EXPECT_EQ(db.Hook_KeyOn(19), 0);
    // A code outside 0..255: swallowed.
    EXPECT_EQ(Common_Function::Keyboard_Proc(fake, db, hook, 0, 256, 0), 0);
    EXPECT_EQ(Common_Function::Keyboard_Proc(fake, db, hook, 0, -1, 0), 0);
    EXPECT_EQ(fake.nextHookCalls.size(), 1u);
    // Not a hook key: the next hook's result.
    EXPECT_EQ(Common_Function::Keyboard_Proc(fake, db, hook, 0, 65, 0), 77);
    ASSERT_EQ(fake.nextHookCalls.size(), 2u);
    EXPECT_EQ(fake.nextHookCalls[1].wParam, 65);
    // A hook key: countdown started, not passed on.
    EXPECT_EQ(Common_Function::Keyboard_Proc(fake, db, hook, 0, 19, 0), 0);
    EXPECT_EQ(db.Hook_KeyOn(19), 50);
    EXPECT_EQ(fake.nextHookCalls.size(), 2u);

    // The half-width/full-width key's two codes both count as 243.
    db.Select_Keyboard = 109;
    db.Param_Clear();
    EXPECT_EQ(Common_Function::Keyboard_Proc(fake, db, hook, 0, 244, 0), 0);
    EXPECT_EQ(db.Hook_KeyOn(243), 50);
    EXPECT_EQ(db.Hook_KeyOn(244), 0);
}

TEST(Wait, ReturnsAtTheFirstTestPastTheRoundedStart) {
    FakePlatform fake;
    fake.now = 1000.5;  // rounds to 1000 (half to even)
    fake.pumpStepMs = 7.0;
    Common_Function::Wait(fake, 100);
    EXPECT_GE(fake.now - 1000.0, 100.0);
    EXPECT_LT(fake.now - 1000.0, 107.0);
    EXPECT_EQ(fake.pumpCount, 15);  // 1000.5 + 15 * 7 = 1105.5
}

}  // namespace
}  // namespace quorlane::test
