// The session that owns the run, without any widget or QApplication: the whole start-up in its
// order against scripted windows and the fake desktop, the ways it ends early, the completion on
// the first resize, the ticks, and closing while a tick waits.
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "inspection/Common_Function.h"
#include "inspection/Common_Function2.h"
#include "inspection/InspectionSession.h"
#include "model/VirtualKeys.h"
#include "tests/support/FakePlatform.h"

namespace quorlane::test {
namespace {

// Windows that write down what the session asks of them. The dialog is answered by the script:
// `answer` confirmed (or, when none, the dialog closed) answerAfterMs after it was shown. A close
// of the main window asks the session, as the main window does.
class ScriptedWindows final : public SessionWindows {
  public:
    ScriptedWindows(FakePlatform& fake, InspectionSession& session)
        : m_fake(fake), m_session(session) {
        m_session.attachWindows(this);
    }
    ~ScriptedWindows() override { m_session.attachWindows(nullptr); }
    ScriptedWindows(const ScriptedWindows&) = delete;
    ScriptedWindows& operator=(const ScriptedWindows&) = delete;

    std::optional<std::int32_t> answer = 109;
    double answerAfterMs = 5.0;
    // Every call, in order, and the clock reading of each title step.
    std::vector<std::string> log;
    std::vector<double> stepTimes;
    double titleShownAt = -1.0;
    // Runs after each call is written down.
    std::function<void(const std::string&)> onCall;
    bool closeAsked = false;  // the session asked for a close later

    std::size_t count(const std::string& call) const {
        return static_cast<std::size_t>(std::count(log.begin(), log.end(), call));
    }

    DrawGraphDB::WindowDesign windowDesign() const override {
        return {8790.0, 5700.0, 1425.0, 8430.0, 3345.0, 4800.0};
    }
    void loadWindows(bool japanese) override { logCall(japanese ? "load ja" : "load en"); }
    void makeTopmost() override { logCall("topmost"); }
    void showDialog(std::int32_t driverKind) override {
        m_dialogOpen = true;
        m_chosen.reset();
        m_fake.at(m_fake.now + answerAfterMs, [this] {
            if (!m_dialogOpen) return;
            m_dialogOpen = false;
            m_chosen = answer;
        });
        logCall("dialog " + std::to_string(driverKind));
    }
    bool dialogOpen() const override { return m_dialogOpen; }
    std::optional<std::int32_t> chosenType() const override { return m_chosen; }
    void showTitle() override {
        titleShownAt = m_fake.now;
        logCall("title");
    }
    void showTitleStep(int step) override {
        stepTimes.push_back(m_fake.now);
        logCall("step " + std::to_string(step));
    }
    void hideTitle() override { logCall("title hidden"); }
    void showStatus(bool complete) override { logCall(complete ? "verdict" : "inspecting"); }
    void Select_Keyboard_Type() override {
        logCall("type " + std::to_string(m_session.KeyDB.Select_Keyboard));
    }
    void showKeyList(const std::string& list) override { logCall("list " + list); }
    void showCounts(std::int32_t tickCount, std::int32_t okCount,
                    std::int32_t enableCount) override {
        logCall("counts " + std::to_string(tickCount) + " " + std::to_string(okCount) + "/" +
                std::to_string(enableCount));
    }
    void Draw_Key_Outline() override { logCall("outline"); }
    void Draw_Keyboard() override { logCall("keyboard"); }
    void beginInspection() override { logCall("begin"); }
    void keepForeground() override { logCall("foreground"); }
    void endInspection() override { logCall("end"); }
    void unloadDialog() override {
        m_dialogOpen = false;
        logCall("dialog unloaded");
    }
    void closeMainWindow() override {
        logCall("close");
        m_session.closeRequested();
    }
    void closeMainWindowLater() override {
        closeAsked = true;
        logCall("close later");
    }
    void unloadTitle() override { logCall("unloaded"); }

  private:
    void logCall(const std::string& call) {
        log.push_back(call);
        if (onCall) onCall(call);
    }

    FakePlatform& m_fake;
    InspectionSession& m_session;
    bool m_dialogOpen = false;
    std::optional<std::int32_t> m_chosen;
};

struct SessionRun {
    FakePlatform fake;
    InspectionSession session{fake};
    ScriptedWindows windows{fake, session};

    // Start-up with the type the dialog is answered with, then the first resize's completion.
    void start(std::int32_t type) {
        windows.answer = type;
        ASSERT_TRUE(session.Form_Load());
        session.form_load_EndProcess();
    }
    void tick(double dt = 10.0) {
        fake.now += dt;
        session.Scan_Keys();
    }
};

std::vector<std::string> titleSteps() {
    std::vector<std::string> steps;
    for (int i = 0; i < 15; ++i) steps.push_back("step " + std::to_string(i));
    return steps;
}

// The calls of an unload: the inspection ended, the dialog and then the title window unloaded.
const std::vector<std::string> kUnload{"end", "dialog unloaded", "unloaded"};

TEST(SessionStartUp, RunsInOrderWithoutAnyWidget) {
    SessionRun r;
    r.fake.lcid = kLcidJapanese;
    r.fake.keyboards = {{"OK", "101 keyboard"}};  // a US driver: the dialog is told so
    r.fake.numLock = false;
    r.windows.answer = 109;

    ASSERT_TRUE(r.session.Form_Load());
    std::vector<std::string> expected{"load ja", "topmost", "dialog 1", "title"};
    for (const std::string& step : titleSteps()) expected.push_back(step);
    for (const char* call : {"title hidden", "outline", "inspecting"}) expected.push_back(call);
    EXPECT_EQ(r.windows.log, expected);

    // Loaded: the chosen type's tables, the hook, the highlight time, Num Lock on for 109.
    EXPECT_EQ(r.session.state(), SessionState::Loaded);
    EXPECT_TRUE(r.session.isLoaded());
    EXPECT_EQ(r.session.Load_End_Flag(), 0);
    EXPECT_EQ(r.session.CloseWindowflag(), 0);
    EXPECT_TRUE(r.session.japanese());
    EXPECT_EQ(r.session.KeyDB.Select_Keyboard, 109);
    EXPECT_EQ(r.session.KeyDB.deviceType_Keyboard, kDriverUS);
    EXPECT_EQ(r.session.KeyDB.Enable_count, 108);
    EXPECT_EQ(r.session.KeyOn_Time(), kHighlightMs);
    ASSERT_NE(r.fake.hookHandle, 0);
    EXPECT_EQ(r.session.hHook_Keyboard(), r.fake.hookHandle);
    EXPECT_EQ(r.fake.keyTableChoices, std::vector<KeyTableChoice>{KeyTableChoice::Layout});
    EXPECT_TRUE(r.fake.numLock);
    EXPECT_EQ(r.session.GraphDB.Form_default_width, 8790);
    EXPECT_EQ(r.session.GraphDB.PicKey_default_height, 3345);
    EXPECT_EQ(r.session.GraphDB.Frame_under_default_offset, 30);

    // The title steps wait 120 ms five times, 40 ms five times, 250 ms five times.
    ASSERT_EQ(r.windows.stepTimes.size(), 15u);
    double before = r.windows.titleShownAt;
    for (int i = 0; i < 15; ++i) {
        const double waited = r.windows.stepTimes[static_cast<std::size_t>(i)] - before;
        EXPECT_DOUBLE_EQ(waited, i < 5 ? 120.0 : i < 10 ? 40.0 : 250.0) << "step " << i;
        before = r.windows.stepTimes[static_cast<std::size_t>(i)];
    }

    // The first resize completes start-up: outlines of 109, its caption, the counts, then the
    // inspection begins.
    r.windows.log.clear();
    r.session.form_load_EndProcess();
    EXPECT_EQ(r.windows.log,
              (std::vector<std::string>{"outline", "type 109", "counts 0 0/108", "begin"}));
    EXPECT_EQ(r.session.state(), SessionState::Running);
    EXPECT_EQ(r.session.Load_End_Flag(), 1);

    // A key event goes to the hook procedure: Pause is a hook key of 109.
    EXPECT_EQ(r.fake.keyEvent(19), 0);
    EXPECT_EQ(r.session.KeyDB.Hook_KeyOn(19), Common_Function::kHookCountdownMs);
}

TEST(SessionStartUp, PC98TypesAreReadWithThePC98Table) {
    SessionRun r;
    r.start(9801);
    EXPECT_EQ(r.fake.keyTableChoices, std::vector<KeyTableChoice>{KeyTableChoice::Pc98});
    EXPECT_EQ(keyTableChoice(9802), KeyTableChoice::Pc98);
    EXPECT_EQ(keyTableChoice(109), KeyTableChoice::Layout);
    EXPECT_EQ(keyTableChoice(12345), KeyTableChoice::Layout);
}

TEST(SessionStartUp, SecondInstanceEndsBeforeAnyWindow) {
    SessionRun r;
    r.fake.anotherInstance = true;
    EXPECT_FALSE(r.session.Form_Load());
    EXPECT_EQ(r.windows.log, kUnload);
    EXPECT_EQ(r.session.state(), SessionState::Unloaded);
    EXPECT_TRUE(r.session.isUnloaded());
    EXPECT_EQ(r.session.CloseWindowflag(), 0);
    EXPECT_EQ(r.fake.hookHandle, 0);
}

TEST(SessionStartUp, DialogClosedWithoutAChoiceEndsTheProgram) {
    SessionRun r;
    r.windows.answer = std::nullopt;
    EXPECT_FALSE(r.session.Form_Load());
    std::vector<std::string> expected{"load en", "topmost", "dialog 0"};
    expected.insert(expected.end(), kUnload.begin(), kUnload.end());
    EXPECT_EQ(r.windows.log, expected);  // no title window, no reset
    EXPECT_EQ(r.session.state(), SessionState::NoChoice);
    EXPECT_EQ(r.session.CloseWindowflag(), 1);
    EXPECT_TRUE(r.session.isUnloaded());
    EXPECT_EQ(r.fake.hookHandle, 0);

    // Nothing more happens: no completion, no unload again, no end.
    r.windows.log.clear();
    r.session.form_load_EndProcess();
    r.session.Form_Unload();
    r.session.endSession();
    EXPECT_TRUE(r.windows.log.empty());
    EXPECT_EQ(r.session.Load_End_Flag(), 0);
    EXPECT_EQ(r.session.CloseWindowflag(), 1);
}

// --- the session ends during start-up -------------------------------------------------------

struct EndMoment {
    const char* name;
    // Arranges for the session to end at this moment.
    std::function<void(SessionRun&)> arrange;
    bool titleShown;
    double maxMs;  // how long start-up may take with the end at this moment
};

void PrintTo(const EndMoment& moment, std::ostream* out) {
    *out << moment.name;
}

class SessionEndsInStartUp : public ::testing::TestWithParam<EndMoment> {};

TEST_P(SessionEndsInStartUp, FormLoadStopsAtItsNextStep) {
    SessionRun r;
    r.fake.numLock = true;
    r.windows.answer = 101;
    GetParam().arrange(r);
    const double start = r.fake.now;
    EXPECT_FALSE(r.session.Form_Load());
    EXPECT_EQ(r.session.state(), SessionState::Unloaded);
    EXPECT_EQ(r.session.CloseWindowflag(), 0);  // nobody closed the dialog
    EXPECT_EQ(r.session.Load_End_Flag(), 0);
    EXPECT_EQ(r.fake.hookHandle, 0);
    EXPECT_EQ(r.windows.count("title"), GetParam().titleShown ? 1u : 0u);
    EXPECT_EQ(r.windows.count("unloaded"), 1u);
    EXPECT_LT(r.fake.now - start, GetParam().maxMs);

    // Nothing more happens: no completion, and asking again changes nothing.
    const std::vector<std::string> before = r.windows.log;
    r.session.form_load_EndProcess();
    r.session.endSession();
    EXPECT_EQ(r.windows.log, before);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SessionEndsInStartUp,
    ::testing::Values(EndMoment{"BeforeTheDialog", [](SessionRun& r) { r.session.endSession(); },
                                false, 50.0},
                      EndMoment{"InTheDialog",
                                [](SessionRun& r) {
                                    r.windows.answerAfterMs =
                                        1000.0;  // the operator takes a second
                                    r.fake.at(10.0, [&r] {
                                        r.session.endSession();
                                        EXPECT_EQ(r.windows.count("dialog unloaded"), 1u);
                                    });
                                },
                                false, 50.0},
                      EndMoment{"InTheTitleSteps",
                                [](SessionRun& r) {
                                    r.windows.onCall = [&r](const std::string& call) {
                                        if (call == "step 2")
                                            r.session.endSession();  // before the 4th wait
                                    };
                                },
                                // Four 120 ms waits, not the 2,050 ms of all fifteen steps.
                                true, 4 * 120.0 + 40.0},
                      EndMoment{"InTheResetAfterTheTitle",
                                [](SessionRun& r) {
                                    r.windows.onCall = [&r](const std::string& call) {
                                        if (call == "title hidden") r.session.endSession();
                                    };
                                },
                                // One 100 ms Num Lock wait after the title steps, not two.
                                true, 2050.0 + 100.0 + 40.0},
                      EndMoment{"ByACloseOfTheMainWindow",
                                [](SessionRun& r) {
                                    r.windows.onCall = [&r](const std::string& call) {
                                        if (call == "step 0") {
                                            EXPECT_FALSE(r.session.closeRequested());
                                        }
                                    };
                                },
                                true, 2 * 120.0 + 40.0}),
    [](const ::testing::TestParamInfo<EndMoment>& p) { return std::string(p.param.name); });

// --- the first resize, the ticks, closing ---------------------------------------------------

TEST(SessionStartUp, FirstResizeCompletesStartUpExactlyOnce) {
    SessionRun r;
    r.fake.numLock = true;
    r.windows.answer = 101;
    ASSERT_TRUE(r.session.Form_Load());
    int nested = 0;
    r.fake.onPump = [&] {
        ++nested;
        EXPECT_EQ(r.session.state(), SessionState::Completing);
        EXPECT_EQ(r.session.Load_End_Flag(), 0);
        r.session.form_load_EndProcess();  // a resize arriving inside the Num Lock wait
    };
    r.session.form_load_EndProcess();
    r.fake.onPump = nullptr;
    EXPECT_GT(nested, 0);
    EXPECT_EQ(r.windows.count("begin"), 1u);
    EXPECT_EQ(r.windows.count("type 101"), 1u);
    EXPECT_EQ(r.session.state(), SessionState::Running);
    r.session.form_load_EndProcess();
    EXPECT_EQ(r.windows.count("begin"), 1u);
}

TEST(SessionTicks, ShowWhatTheScanSawAndTheVerdict) {
    SessionRun r;
    r.fake.numLock = true;
    r.start(101);
    r.windows.log.clear();

    r.tick();  // nothing pressed: the picture only
    EXPECT_EQ(r.windows.log, (std::vector<std::string>{"foreground", "keyboard"}));

    r.windows.log.clear();
    r.fake.tap(65);
    r.tick();
    EXPECT_EQ(r.windows.log, (std::vector<std::string>{"foreground", "list A 65, ",
                                                       "counts 1 1/100", "keyboard"}));

    // Every other key: the verdict once.
    for (int code = 0; code < kKeyCount; ++code) {
        if (r.session.KeyDB.Enable_Key(code) == 1 && r.session.KeyDB.Hook_Enable(code) == 0 &&
            !vk::isPseudoKey(code) && code != 65) {
            r.fake.tap(code);
        }
    }
    r.fake.keyEvent(19);  // Pause, through the hook
    r.windows.log.clear();
    r.tick();
    EXPECT_EQ(r.windows.count("verdict"), 1u);
    EXPECT_TRUE(r.session.Inspection_Complete());
    r.tick();
    EXPECT_EQ(r.windows.count("verdict"), 1u);

    // A snapshot that cannot be read ends the tick before the displays.
    r.windows.log.clear();
    r.fake.failKeyboardRead = true;
    r.tick();
    EXPECT_EQ(r.windows.log, std::vector<std::string>{"foreground"});
}

TEST(SessionTicks, ATickInsideAnotherTicksWaitDoesNothing) {
    SessionRun r;
    r.fake.numLock = true;
    r.start(104);
    r.windows.log.clear();
    int nested = 0;
    r.fake.onPump = [&] {
        ++nested;
        r.session.Scan_Keys();
    };
    r.fake.tap(vk::kLeftWindows);
    r.tick();  // the Windows-key action waits 2 x 100 ms
    r.fake.onPump = nullptr;
    EXPECT_GT(nested, 100);
    EXPECT_EQ(r.windows.count("foreground"), 1u);
    EXPECT_EQ(r.fake.synthesized.size(), 2u);  // one press and one release of the program's own
}

TEST(SessionCloses, DuringATicksWaitAfterTheTickHasFinished) {
    SessionRun r;
    r.fake.numLock = true;
    r.start(104);
    bool asked = false;
    r.fake.onPump = [&] {
        if (asked) return;
        asked = true;
        r.session.endSession();  // inside the Windows-key action's wait
        EXPECT_EQ(r.session.state(), SessionState::Closing);
        EXPECT_FALSE(r.windows.closeAsked);
    };
    r.fake.tap(vk::kLeftWindows);
    r.tick();
    r.fake.onPump = nullptr;
    ASSERT_TRUE(asked);
    EXPECT_EQ(r.fake.synthesized.size(), 2u);  // the action ran to its end
    EXPECT_EQ(r.windows.count("unloaded"), 0u);
    EXPECT_TRUE(r.windows.closeAsked);  // closed again once the tick was over
    EXPECT_EQ(r.session.Load_End_Flag(), 1);

    // A second request while the close waits changes nothing.
    r.session.endSession();
    EXPECT_EQ(r.windows.count("close"), 1u);

    // The close asked for later: now the session unloads.
    EXPECT_TRUE(r.session.closeRequested());
    EXPECT_EQ(r.session.state(), SessionState::Unloaded);
    EXPECT_EQ(r.windows.count("unloaded"), 1u);
    EXPECT_EQ(r.fake.hookHandle, 0);
    r.tick();  // a late timer event after the unload touches nothing
    EXPECT_EQ(r.fake.synthesized.size(), 2u);
    EXPECT_TRUE(r.session.closeRequested());
    EXPECT_EQ(r.windows.count("unloaded"), 1u);
}

TEST(SessionCloses, WhileIdleAtOnce) {
    SessionRun r;
    r.fake.numLock = true;
    r.start(101);
    r.windows.log.clear();
    r.session.endSession();
    std::vector<std::string> expected{"close"};
    expected.insert(expected.end(), kUnload.begin(), kUnload.end());
    EXPECT_EQ(r.windows.log, expected);
    EXPECT_EQ(r.session.state(), SessionState::Unloaded);
    EXPECT_EQ(r.fake.hookHandle, 0);
    r.session.endSession();
    EXPECT_EQ(r.windows.log, expected);
}

}  // namespace
}  // namespace quorlane::test
