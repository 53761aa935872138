// A long random run of the engine's scan on type 101: random key states, hook events, failed
// snapshots and clock steps. The pass count always equals the number of distinct enabled keys
// seen and never exceeds the number of keys to see.
#include <cstdlib>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "inspection/Common_Function.h"
#include "inspection/InspectionEngine.h"
#include "layouts/KeyboardTypes.h"
#include "model/VirtualKeys.h"
#include "tests/support/FakePlatform.h"

namespace quorlane::test {
namespace {

long soakTicks() {
    if (const char* env = std::getenv("QUORLANE_SOAK_TICKS")) return std::atol(env);
    return 1'000'000;
}

struct CountingActions : KeyActions {
    int numLock = 0;
    int windows = 0;
    void Set_NumLock() override { ++numLock; }
    void Press_Windows_Key() override { ++windows; }
};

TEST(Soak, MillionRandomTicksKeepTheCountExact) {
    FakePlatform fake;
    ClassSettingDB db{keyboardTypes()};
    db.Param_ALL_Clear();
    CountingActions actions;
    InspectionEngine engine(db, actions);
    engine.setKeyOnTime(kHighlightMs);
    engine.startClock(0.0);
    HookHandle hook = 0;
    hook = fake.SetWindowsHookEx([&](std::int32_t nCode, std::int32_t wParam, std::int32_t lParam) {
        return Common_Function::Keyboard_Proc(fake, db, hook, nCode, wParam, lParam);
    });
    ASSERT_NE(hook, 0);

    std::mt19937 rng(20261217);
    std::uniform_int_distribution<int> code(0, 255);
    std::uniform_int_distribution<int> percent(0, 999);
    std::uniform_real_distribution<double> step(0.0, 25.0);
    // The model: a key counts once it was down at a tick that read the key state, or once a
    // tick that read the state followed an event of a hook key.
    std::set<int> seenEnabled;
    bool hookEventPending = false;
    bool failRead = false;
    KeyStateBytes keys{};
    double now = 0.0;
    const auto counts = [&](int k) { return db.Enable_Key(k) == 1 && !vk::isPseudoKey(k); };

    const long ticks = soakTicks();
    for (long i = 0; i < ticks; ++i) {
        const int roll = percent(rng);
        if (roll < 8) {
            const int k = code(rng);
            if (!vk::isPseudoKey(k))
                keys[static_cast<std::size_t>(k)] = kKeyDown;  // no key sends these
        } else if (roll < 30) {
            keys[static_cast<std::size_t>(code(rng))] = 0;
        } else if (roll < 32) {
            const int k = roll == 30 ? vk::kPause : code(rng);  // mostly Pause, through the hook
            fake.keyEvent(k);
            if (db.Hook_Enable(k) == 1) hookEventPending = true;
        } else if (roll < 33) {
            failRead = !failRead;
        }
        // Mostly about 10 ms; now and then a long stall.
        now += roll == 999 ? 5000.0 : step(rng);
        const TickResult tick = engine.tick(now, failRead ? nullptr : &keys);
        ASSERT_EQ(tick.scanned, !failRead);

        if (!failRead) {
            for (int k = 0; k <= 255; ++k) {
                const bool down = (keys[static_cast<std::size_t>(k)] & kKeyDown) != 0;
                if (down && db.Hook_Enable(k) == 0 && counts(k)) seenEnabled.insert(k);
            }
            if (hookEventPending && counts(vk::kPause)) seenEnabled.insert(vk::kPause);
            hookEventPending = false;
            ASSERT_EQ(tick.okCount, db.OK_count);
        }
        ASSERT_EQ(db.OK_count, static_cast<std::int32_t>(seenEnabled.size())) << "tick " << i;
        ASSERT_LE(db.OK_count, db.Enable_count) << "tick " << i;
        for (int k = 0; k <= 255; ++k) {
            ASSERT_GE(db.KeyOnTimer(k), 0.0);
            ASSERT_GE(db.Hook_KeyOn(k), 0);
        }
    }
    EXPECT_GT(db.OK_count, 90);     // the run saw nearly the whole keyboard
    EXPECT_GT(actions.numLock, 0);  // every Num Lock release forced it again
    EXPECT_EQ(actions.windows, 0);  // type 101 has no Windows keys
}

}  // namespace
}  // namespace quorlane::test
