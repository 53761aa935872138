// The inspection engine on a scripted timeline, without any window: the state path, the hook
// path, pseudo keys, the Num Lock and Windows-key actions, failed snapshots, nested ticks, the
// highlight countdown after the redraw, and the verdict.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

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
    void Start(std::int32_t type) {
        db.Param_ALL_Clear();
        db.Select_Keyboard = type;
        db.Param_Clear();
        engine.Set_KeyOn_Time(kHighlightMs);
        engine.Start_Clock(now);
    }
    void Down(int code) { keys[static_cast<std::size_t>(code)] = kKeyDown; }
    void Up(int code) { keys[static_cast<std::size_t>(code)] = 0; }
    TickResult Tick(double dt = 10.0) {
        now += dt;
        return engine.Tick(now, &keys);
    }

    ClassSettingDB db{Keyboard_Types()};
    RecordingActions actions;
    InspectionEngine engine{db, actions};
    KeyStateBytes keys{};
    double now = 1000.0;
};

TEST_F(EngineTest, HeldKeyIsListedCountedOnceAndRenewedEveryTick) {
    Start(101);
    Down('A');
    for (int i = 0; i < 3; ++i) {
        const TickResult t = Tick();
        EXPECT_TRUE(t.scanned && t.anySeen);
        EXPECT_EQ(t.list, "A 65, ");
        EXPECT_EQ(t.tickCount, 1);
        EXPECT_EQ(t.okCount, 1);
        EXPECT_EQ(t.enableCount, 100);
        // Set to 150 by the scan, then counted down by this tick's 10 ms after the redraw.
        EXPECT_DOUBLE_EQ(db.KeyOnTimer('A'), 140.0);
    }
    Down(160);  // left Shift with A
    const TickResult both = Tick();
    EXPECT_EQ(both.list, "A 65, Shift L 160, ");
    EXPECT_EQ(both.tickCount, 2);
    EXPECT_EQ(both.okCount, 2);

    Up('A');
    Up(160);
    const TickResult none = Tick();
    EXPECT_TRUE(none.scanned);
    EXPECT_FALSE(none.anySeen);
    EXPECT_EQ(none.list, "");
    EXPECT_EQ(db.OK_count, 2);
}

TEST_F(EngineTest, ShowRunsBetweenScanAndCountdown) {
    Start(101);
    Down('A');
    double seenByShow = -1.0;
    double oldAtShow = -1.0;
    now += 10.0;
    const TickResult t = engine.Tick(now, &keys, [&](const TickResult& r) {
        EXPECT_EQ(r.list, "A 65, ");
        EXPECT_FALSE(r.verdict);  // decided after the redraw
        seenByShow = db.KeyOnTimer('A');
        oldAtShow = engine.Time_Old();
    });
    EXPECT_TRUE(t.anySeen);
    EXPECT_EQ(seenByShow, 150.0);  // the colour is chosen on the full highlight
    EXPECT_EQ(oldAtShow, 1000.0);
    EXPECT_DOUBLE_EQ(db.KeyOnTimer('A'), 140.0);
    EXPECT_EQ(engine.Time_Old(), now);
}

TEST_F(EngineTest, HookKeyIsSeenWhileItsCountdownLastsAndItsStateIsIgnored) {
    Start(101);  // Pause is a hook key
    Down(vk::kPause);
    EXPECT_FALSE(Tick().anySeen);
    db.Hook_KeyOn(vk::kPause, 50);  // what the hook does on each event
    std::vector<std::int32_t> countdown;
    int seen = 0;
    for (int i = 0; i < 8; ++i) {
        countdown.push_back(db.Hook_KeyOn(vk::kPause));
        const TickResult t = Tick();
        if (t.anySeen) {
            ++seen;
            EXPECT_EQ(t.list, "Pause 19, ");
        }
    }
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(countdown, (std::vector<std::int32_t>{50, 40, 30, 20, 10, 0, 0, 0}));
    EXPECT_EQ(db.OK_count, 1);

    // The countdown drops by the elapsed time rounded half to even.
    db.Hook_KeyOn(vk::kPause, 50);
    Tick(12.5);
    EXPECT_EQ(db.Hook_KeyOn(vk::kPause), 38);
}

TEST_F(EngineTest, KeysOutsideTheLayoutAndUnenabledHookKeysAreNeverSeen) {
    Start(121);  // tenkeyless
    Down(vk::kPad0);
    Down(vk::kLeftWindows);
    db.Hook_KeyOn(vk::kHalfWidth, 50);  // not a key of this layout
    const TickResult t = Tick();
    EXPECT_FALSE(t.anySeen);
    EXPECT_EQ(t.enableCount, 84);
    EXPECT_EQ(db.Hook_KeyOn(vk::kHalfWidth), 50);
    EXPECT_TRUE(actions.calls.empty());
}

TEST_F(EngineTest, EnterLightsThePadEnterWithoutCountingIt) {
    Start(101);
    Down(vk::kEnter);
    const TickResult t = Tick();
    EXPECT_EQ(t.list, "Enter 13, ");
    EXPECT_EQ(t.tickCount, 1);
    EXPECT_EQ(db.OK_count, 1);
    EXPECT_EQ(db.OK_Key(vk::kPadEnter), 1);
    EXPECT_DOUBLE_EQ(db.KeyOnTimer(vk::kPadEnter), 140.0);

    Start(121);  // no pad Enter: Enter alone
    Down(vk::kEnter);
    Tick();
    EXPECT_EQ(db.OK_Key(vk::kPadEnter), 0);
}

// A catalogue row of this test's own: a type with a pad Tab, a "000" key and Num Lock, to
// show the per-type pseudo keys whatever layouts are built.
void PadTypeKeys(LongTable& e) {
    Write_Enable(e, {{vk::kTab, vk::kTab},
                     {vk::kEnter, vk::kEnter},
                     {vk::kPad0, vk::kPad0},
                     {vk::kNumLock, vk::kNumLock},
                     {152, 154}});
}
void NoCaptions(TextTable&) {}
void Margins(std::int32_t& x, std::int32_t& y) {
    x = y = 0;
}
void NoPositions(LongTable&, LongTable&, LongTable&, LongTable&) {}
void NoHookKeys(LongTable&) {}
constexpr LayoutSetters kPadSetters{NoCaptions,  PadTypeKeys, Margins,
                                    NoPositions, NoHookKeys,  nullptr};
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
        engine.Set_KeyOn_Time(kHighlightMs);
        KeyStateBytes keys{};
        keys[static_cast<std::size_t>(c.seen)] = kKeyDown;
        const TickResult t = engine.Tick(10.0, &keys);
        EXPECT_EQ(t.tickCount, 1);
        EXPECT_EQ(db.OK_count, 1);
        for (int p = 152; p <= 154; ++p) {
            EXPECT_EQ(db.OK_Key(p), p == c.pseudo ? 1 : 0) << c.type << " " << c.seen << " " << p;
        }
        EXPECT_TRUE(actions.calls.empty());
    }
}

TEST_F(EngineTest, NumLockReleaseForcesItOnceInTheTickAfter) {
    Start(101);
    Down(vk::kNumLock);
    Tick();
    Tick();
    EXPECT_TRUE(engine.NumLock_Pressed());
    EXPECT_TRUE(actions.calls.empty());
    Up(vk::kNumLock);
    Tick();
    EXPECT_EQ(actions.calls, std::vector<char>{'N'});
    EXPECT_FALSE(engine.NumLock_Pressed());
    Tick();
    EXPECT_EQ(actions.calls.size(), 1u);
}

TEST_F(EngineTest, WindowsKeyActsThroughTheOtherCodeInTheSameTickAndAgainWhileHeld) {
    Start(109);
    Down(vk::kLeftWindows);
    Tick();  // 91 seen and flagged; 92, not down with no highlight, runs the action
    EXPECT_EQ(actions.calls, std::vector<char>{'W'});
    Tick();
    EXPECT_EQ(actions.calls.size(), 2u);
    Up(vk::kLeftWindows);
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_EQ(actions.calls.size(), 2u);

    // The right key alone: the action waits for code 91's highlight to run out.
    Down(vk::kRightWindows);
    Tick();
    EXPECT_EQ(actions.calls.size(), 2u);  // 91's highlight ran out long ago, but 91 came first
    Up(vk::kRightWindows);
    Tick();
    EXPECT_EQ(actions.calls.size(), 3u);
}

TEST_F(EngineTest, TickInsideAnActionsWaitDoesNothing) {
    Start(101);
    Down(vk::kNumLock);
    Tick();
    Up(vk::kNumLock);
    TickResult nested;
    nested.scanned = true;
    actions.during = [&] {
        EXPECT_TRUE(engine.Running());
        nested = engine.Tick(now + 50.0, &keys);
    };
    Tick();
    EXPECT_FALSE(nested.scanned);
    EXPECT_EQ(actions.calls, std::vector<char>{'N'});
    EXPECT_FALSE(engine.Running());
    EXPECT_EQ(engine.Time_Now(), now);  // the nested tick read no clock
}

TEST_F(EngineTest, FailedSnapshotOnlyMovesTheClock) {
    Start(101);
    Down('A');
    Tick();
    now += 10.0;
    const TickResult failed = engine.Tick(now, nullptr, [](const TickResult&) { FAIL(); });
    EXPECT_FALSE(failed.scanned);
    EXPECT_EQ(engine.Time_Now(), now);
    EXPECT_EQ(engine.Time_Old(), now - 10.0);
    EXPECT_DOUBLE_EQ(db.KeyOnTimer('A'), 140.0);
    Up('A');
    Tick();  // the countdown spans both ticks
    EXPECT_DOUBLE_EQ(db.KeyOnTimer('A'), 120.0);
}

TEST_F(EngineTest, VerdictOnceWhenTheLastKeyIsSeen) {
    Start(101);
    std::vector<int> codes;
    for (int c = 0; c < kKeyCount; ++c) {
        if (db.Enable_Key(c) == 1 && db.Hook_Enable(c) == 0 && !vk::Is_Pseudo_Key(c)) {
            codes.push_back(c);
        }
    }
    ASSERT_EQ(codes.size(), 99u);  // and Pause through the hook
    for (const int c : codes) {
        Down(c);
        EXPECT_FALSE(Tick().verdict);
        Up(c);
    }
    EXPECT_FALSE(engine.Inspection_Complete());
    db.Hook_KeyOn(vk::kPause, 50);
    const TickResult last = Tick();
    EXPECT_TRUE(last.verdict);
    EXPECT_EQ(last.okCount, 100);
    EXPECT_TRUE(engine.Inspection_Complete());
    EXPECT_FALSE(Tick().verdict);
    engine.Reset();
    EXPECT_FALSE(engine.Inspection_Complete());
}

}  // namespace
}  // namespace quorlane::test
