// A long random run of the scan on type 101: random key events, hook events and clock steps.
// The pass count always equals the number of distinct enabled keys seen and never exceeds the
// number of keys to see.
#include <QLabel>

#include <cstdlib>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "support/FormHarness.h"

namespace quorlane::test {
namespace {

long SoakTicks() {
    if (const char* env = std::getenv("QUORLANE_SOAK_TICKS")) return std::atol(env);
    return 1'000'000;
}

TEST(Soak, MillionRandomTicksKeepTheCountExact) {
    FormHarness h;
    h.fake.numLock = true;
    h.Start(101);
    ClassSettingDB& db = h.db();
    std::mt19937 rng(20261217);
    std::uniform_int_distribution<int> code(0, 255);
    std::uniform_int_distribution<int> percent(0, 999);
    std::uniform_real_distribution<double> step(0.0, 25.0);
    // The model: a key counts once it was down at a tick that read the key state or pressed
    // since the previous read (however briefly), or once a tick that read the state followed an
    // event of a hook key. The program's own Num Lock and Windows-key presses never count.
    std::set<int> seenEnabled;
    std::set<int> pressedSinceRead;
    bool hookEventPending = false;
    const auto counts = [&](int vk) { return db.Enable_Key(vk) == 1 && (vk < 152 || vk > 155); };

    const long ticks = SoakTicks();
    for (long i = 0; i < ticks; ++i) {
        const int roll = percent(rng);
        if (roll < 8) {
            const int vk = code(rng);
            if (vk < 152 || vk > 155) {  // no physical key sends these
                h.fake.press(vk);
                pressedSinceRead.insert(vk);
            }
        } else if (roll < 30) {
            h.fake.release(code(rng));
        } else if (roll < 32) {
            const int vk = roll == 30 ? 19 : code(rng);  // mostly Pause, through the hook
            h.fake.keyEvent(vk);
            if (db.Hook_Enable(vk) == 1) hookEventPending = true;
        } else if (roll < 33) {
            h.fake.failKeyboardRead = !h.fake.failKeyboardRead;
        }
        // Mostly about 10 ms; now and then a long stall.
        const double dt = roll == 999 ? 5000.0 : step(rng);
        const KeyStateBytes downBefore = h.fake.keys.current();
        h.fake.now += dt;
        h.form->TimerMain_Timer();

        if (!h.fake.failKeyboardRead) {
            for (int vk = 0; vk <= 255; ++vk) {
                const bool down = (downBefore[static_cast<std::size_t>(vk)] & 0x80) != 0 ||
                                  pressedSinceRead.count(vk) != 0;
                if (down && db.Hook_Enable(vk) == 0 && counts(vk)) seenEnabled.insert(vk);
            }
            if (hookEventPending && counts(19)) seenEnabled.insert(19);
            hookEventPending = false;
            pressedSinceRead.clear();
        }
        ASSERT_EQ(db.OK_count, static_cast<std::int32_t>(seenEnabled.size())) << "tick " << i;
        ASSERT_LE(db.OK_count, db.Enable_count) << "tick " << i;
        for (int vk = 0; vk <= 255; ++vk) {
            ASSERT_GE(db.KeyOnTimer(vk), 0.0);
            ASSERT_GE(db.Hook_KeyOn(vk), 0);
        }
    }
    EXPECT_GT(db.OK_count, 90);  // the run saw nearly the whole keyboard
}

}  // namespace
}  // namespace quorlane::test
