// The inspection engine on a scripted timeline, without any window: the state path, the hook
// path, pseudo keys, the Num Lock and Windows-key actions, failed snapshots, nested ticks, the
// highlight countdown after the redraw, and the verdict.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "inspection/InspectionEngine.h"
#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "model/VirtualKeys.h"

namespace quorlane::test {
namespace {

// Records the actions; a test may run something inside them, as a wait would.
struct RecordingActions : KeyActions {
    std::vector<char> calls;  // 'N' Num Lock, 'W' Windows key
    std::function<void()> during;
    void Set_NumLock() override {
        calls.push_back('N');
        if (during) during();
    }
    void Press_Windows_Key() override {
        calls.push_back('W');
        if (during) during();
    }
};

class EngineTest : public ::testing::Test {
  protected:
    void start(std::int32_t type) {
        m_db.Param_ALL_Clear();
        m_db.Select_Keyboard = type;
        m_db.Param_Clear();
        m_engine.setKeyOnTime(kHighlightMs);
        m_engine.startClock(m_now);
    }
    void down(int code) { m_keys[static_cast<std::size_t>(code)] = kKeyDown; }
    void up(int code) { m_keys[static_cast<std::size_t>(code)] = 0; }
    TickResult tick(double dt = 10.0) {
        m_now += dt;
        return m_engine.tick(m_now, &m_keys);
    }

    ClassSettingDB m_db{keyboardTypes()};
    RecordingActions m_actions;
    InspectionEngine m_engine{m_db, m_actions};
    KeyStateBytes m_keys{};
    double m_now = 1000.0;
};

TEST_F(EngineTest, HeldKeyIsListedCountedOnceAndRenewedEveryTick) {
    start(101);
    down('A');
    for (int i = 0; i < 3; ++i) {
        const TickResult t = tick();
        EXPECT_TRUE(t.scanned && t.anySeen);
        EXPECT_EQ(t.list, "A 65, ");
        EXPECT_EQ(t.tickCount, 1);
        EXPECT_EQ(t.okCount, 1);
        EXPECT_EQ(t.enableCount, 100);
        // Set to 150 by the scan, then counted down by this tick's 10 ms after the redraw.
        EXPECT_DOUBLE_EQ(m_db.KeyOnTimer('A'), 140.0);
    }
    down(160);  // left Shift with A
    const TickResult both = tick();
    EXPECT_EQ(both.list, "A 65, Shift L 160, ");
    EXPECT_EQ(both.tickCount, 2);
    EXPECT_EQ(both.okCount, 2);

    up('A');
    up(160);
    const TickResult none = tick();
    EXPECT_TRUE(none.scanned);
    EXPECT_FALSE(none.anySeen);
    EXPECT_EQ(none.list, "");
    EXPECT_EQ(m_db.OK_count, 2);
}

TEST_F(EngineTest, ShowRunsBetweenScanAndCountdown) {
    start(101);
    down('A');
    double seenByShow = -1.0;
    double oldAtShow = -1.0;
    m_now += 10.0;
    const TickResult t = m_engine.tick(m_now, &m_keys, [&](const TickResult& r) {
        EXPECT_EQ(r.list, "A 65, ");
        EXPECT_FALSE(r.verdict);  // decided after the redraw
        seenByShow = m_db.KeyOnTimer('A');
        oldAtShow = m_engine.Time_Old();
    });
    EXPECT_TRUE(t.anySeen);
    EXPECT_EQ(seenByShow, 150.0);  // the colour is chosen on the full highlight
    EXPECT_EQ(oldAtShow, 1000.0);
    EXPECT_DOUBLE_EQ(m_db.KeyOnTimer('A'), 140.0);
    EXPECT_EQ(m_engine.Time_Old(), m_now);
}

TEST_F(EngineTest, HookKeyIsSeenWhileItsCountdownLastsAndItsStateIsIgnored) {
    start(101);  // Pause is a hook key
    down(vk::kPause);
    EXPECT_FALSE(tick().anySeen);
    m_db.Hook_KeyOn(vk::kPause, 50);  // what the hook does on each event
    std::vector<std::int32_t> countdown;
    int seen = 0;
    for (int i = 0; i < 8; ++i) {
        countdown.push_back(m_db.Hook_KeyOn(vk::kPause));
        const TickResult t = tick();
        if (t.anySeen) {
            ++seen;
            EXPECT_EQ(t.list, "Pause 19, ");
        }
    }
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(countdown, (std::vector<std::int32_t>{50, 40, 30, 20, 10, 0, 0, 0}));
    EXPECT_EQ(m_db.OK_count, 1);

    // The countdown drops by the elapsed time rounded half to even.
    m_db.Hook_KeyOn(vk::kPause, 50);
    tick(12.5);
    EXPECT_EQ(m_db.Hook_KeyOn(vk::kPause), 38);
}

TEST_F(EngineTest, KeysOutsideTheLayoutAndUnenabledHookKeysAreNeverSeen) {
    start(121);  // tenkeyless
    down(vk::kPad0);
    down(vk::kLeftWindows);
    m_db.Hook_KeyOn(vk::kHalfWidth, 50);  // not a key of this layout
    const TickResult t = tick();
    EXPECT_FALSE(t.anySeen);
    EXPECT_EQ(t.enableCount, 84);
    EXPECT_EQ(m_db.Hook_KeyOn(vk::kHalfWidth), 50);
    EXPECT_TRUE(m_actions.calls.empty());
}

TEST_F(EngineTest, EnterLightsThePadEnterWithoutCountingIt) {
    start(101);
    down(vk::kEnter);
    const TickResult t = tick();
    EXPECT_EQ(t.list, "Enter 13, ");
    EXPECT_EQ(t.tickCount, 1);
    EXPECT_EQ(m_db.OK_count, 1);
    EXPECT_EQ(m_db.OK_Key(vk::kPadEnter), 1);
    EXPECT_DOUBLE_EQ(m_db.KeyOnTimer(vk::kPadEnter), 140.0);

    start(121);  // no pad Enter: Enter alone
    down(vk::kEnter);
    tick();
    EXPECT_EQ(m_db.OK_Key(vk::kPadEnter), 0);
}

// A catalogue row of this test's own: a type with a pad Tab, a "000" key and Num Lock, to
// show the per-type pseudo keys whatever layouts are built.
void padTypeKeys(LongTable& e) {
    writeEnable(e, {{vk::kTab, vk::kTab},
                    {vk::kEnter, vk::kEnter},
                    {vk::kPad0, vk::kPad0},
                    {vk::kNumLock, vk::kNumLock},
                    {152, 154}});
}
void noCaptions(TextTable&) {}
void margins(std::int32_t& x, std::int32_t& y) {
    x = y = 0;
}
void noPositions(LongTable&, LongTable&, LongTable&, LongTable&) {}
void noHookKeys(LongTable&) {}
constexpr LayoutSetters kPadSetters{noCaptions,  padTypeKeys, margins,
                                    noPositions, noHookKeys,  nullptr};
constexpr PseudoKeyRule kPadRules[] = {{vk::kTab, 153}, {vk::kPad0, 154}};
constexpr KeyboardType kPadCatalogue[] = {
    {.code = 7,
     .setters = kPadSetters,
     .numLock = NumLockPolicy::Leave,
     .confirm = DriverConfirm::Never,
     .option = {.index = 0, .group = OptionGroup::English, .tabRank = 0, .caption = "7"},
     .captionJapanese = "7",
     .captionEnglish = "7",
     .pseudoKeys = kPadRules},
    {.code = 8,
     .setters = kPadSetters,
     .numLock = NumLockPolicy::Leave,
     .confirm = DriverConfirm::Never,
     .option = {.index = 1, .group = OptionGroup::English, .tabRank = 1, .caption = "8"},
     .captionJapanese = "8",
     .captionEnglish = "8"},
};

TEST(EnginePseudoKeys, LitWithTheirTwinOnlyOnTheirTypeAndNeverCounted) {
    struct Case {
        std::int32_t type;
        int seen;
        int pseudo;  // 0: none lit
    };
    for (const Case c :
         {Case{7, vk::kTab, 153}, Case{7, vk::kPad0, 154}, Case{7, vk::kEnter, vk::kPadEnter},
          Case{8, vk::kTab, 0}, Case{8, vk::kPad0, 0}, Case{8, vk::kEnter, vk::kPadEnter}}) {
        ClassSettingDB db{kPadCatalogue};
        db.Param_ALL_Clear();
        db.Select_Keyboard = c.type;
        db.Param_Clear();
        ASSERT_EQ(db.Enable_count, 4);
        RecordingActions actions;
        InspectionEngine engine(db, actions);
        engine.setKeyOnTime(kHighlightMs);
        KeyStateBytes keys{};
        keys[static_cast<std::size_t>(c.seen)] = kKeyDown;
        const TickResult t = engine.tick(10.0, &keys);
        EXPECT_EQ(t.tickCount, 1);
        EXPECT_EQ(db.OK_count, 1);
        for (int p = 152; p <= 154; ++p) {
            EXPECT_EQ(db.OK_Key(p), p == c.pseudo ? 1 : 0) << c.type << " " << c.seen << " " << p;
        }
        EXPECT_TRUE(actions.calls.empty());
    }
}

TEST_F(EngineTest, NumLockReleaseForcesItOnceInTheTickAfter) {
    start(101);
    down(vk::kNumLock);
    tick();
    tick();
    EXPECT_TRUE(m_engine.NumLock_Pressed());
    EXPECT_TRUE(m_actions.calls.empty());
    up(vk::kNumLock);
    tick();
    EXPECT_EQ(m_actions.calls, std::vector<char>{'N'});
    EXPECT_FALSE(m_engine.NumLock_Pressed());
    tick();
    EXPECT_EQ(m_actions.calls.size(), 1u);
}

TEST_F(EngineTest, WindowsKeyActsThroughTheOtherCodeInTheSameTickAndAgainWhileHeld) {
    start(109);
    down(vk::kLeftWindows);
    tick();  // 91 seen and flagged; 92, not down with no highlight, runs the action
    EXPECT_EQ(m_actions.calls, std::vector<char>{'W'});
    tick();
    EXPECT_EQ(m_actions.calls.size(), 2u);
    up(vk::kLeftWindows);
    for (int i = 0; i < 20; ++i) tick();
    EXPECT_EQ(m_actions.calls.size(), 2u);

    // The right key alone: the action waits for code 91's highlight to run out.
    down(vk::kRightWindows);
    tick();
    EXPECT_EQ(m_actions.calls.size(), 2u);  // 91's highlight ran out long ago, but 91 came first
    up(vk::kRightWindows);
    tick();
    EXPECT_EQ(m_actions.calls.size(), 3u);
}

TEST_F(EngineTest, TickInsideAnActionsWaitDoesNothing) {
    start(101);
    down(vk::kNumLock);
    tick();
    up(vk::kNumLock);
    TickResult nested;
    nested.scanned = true;
    m_actions.during = [&] {
        EXPECT_TRUE(m_engine.isRunning());
        nested = m_engine.tick(m_now + 50.0, &m_keys);
    };
    tick();
    EXPECT_FALSE(nested.scanned);
    EXPECT_EQ(m_actions.calls, std::vector<char>{'N'});
    EXPECT_FALSE(m_engine.isRunning());
    EXPECT_EQ(m_engine.Time_Now(), m_now);  // the nested tick read no clock
}

TEST_F(EngineTest, FailedSnapshotOnlyMovesTheClock) {
    start(101);
    down('A');
    tick();
    m_now += 10.0;
    const TickResult failed = m_engine.tick(m_now, nullptr, [](const TickResult&) { FAIL(); });
    EXPECT_FALSE(failed.scanned);
    EXPECT_EQ(m_engine.Time_Now(), m_now);
    EXPECT_EQ(m_engine.Time_Old(), m_now - 10.0);
    EXPECT_DOUBLE_EQ(m_db.KeyOnTimer('A'), 140.0);
    up('A');
    tick();  // the countdown spans both ticks
    EXPECT_DOUBLE_EQ(m_db.KeyOnTimer('A'), 120.0);
}

TEST_F(EngineTest, VerdictOnceWhenTheLastKeyIsSeen) {
    start(101);
    std::vector<int> codes;
    for (int c = 0; c < kKeyCount; ++c) {
        if (m_db.Enable_Key(c) == 1 && m_db.Hook_Enable(c) == 0 && !vk::isPseudoKey(c)) {
            codes.push_back(c);
        }
    }
    ASSERT_EQ(codes.size(), 99u);  // and Pause through the hook
    for (const int c : codes) {
        down(c);
        EXPECT_FALSE(tick().verdict);
        up(c);
    }
    EXPECT_FALSE(m_engine.Inspection_Complete());
    m_db.Hook_KeyOn(vk::kPause, 50);
    const TickResult last = tick();
    EXPECT_TRUE(last.verdict);
    EXPECT_EQ(last.okCount, 100);
    EXPECT_TRUE(m_engine.Inspection_Complete());
    EXPECT_FALSE(tick().verdict);
    m_engine.reset();
    EXPECT_FALSE(m_engine.Inspection_Complete());
}

}  // namespace
}  // namespace quorlane::test
