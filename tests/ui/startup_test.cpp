// Start-up and shut-down of the main window on the fake desktop: texts by language, the
// selection dialog, the title window's steps, completion on the first resize, and closing.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <string>

#include <gtest/gtest.h>

#include "model/VirtualKeys.h"
#include "tests/support/FormHarness.h"
#include "ui/FormTitle.h"

namespace quorlane::test {
namespace {

// Drives start-up and shut-down through the harness's form and session, with the fake desktop as
// both input (locale, Num Lock state, another instance) and record (hook handle, input method
// calls, synthesized keys). Loading and completion are separate stages: after a load the hook is
// installed, but the timer and the inspection wait for the first resize. Code placed in the fake's
// pump callback runs inside the program's own waits, which is how the tests observe the title
// window and inject a resize or a close in the middle of a step. The unload signal is spied on to
// tell when the program really ends.
struct LanguageCase {
    std::int32_t lcid;
    const char* mainCaption;
    const char* dialogCaption;
    const char* edition;
    const char* status;
    const char* lastTitleMessage;
    const char* typeCaption;  // of type 109
};

class StartUpTexts : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(StartUpTexts, CaptionsAndLabelsFollowTheLocale) {
    const LanguageCase& c = GetParam();
    FormHarness h;
    h.fake.lcid = c.lcid;
    h.start(109);
    Form1& form = *h.form;
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.mainCaption));
    EXPECT_EQ(form.dialog()->windowTitle(), QString::fromUtf8(c.dialogCaption));
    EXPECT_EQ(form.Lb_free()->text(), QString::fromUtf8(c.edition));
    EXPECT_EQ(form.TB_status()->text(), QString::fromUtf8(c.status));
    EXPECT_EQ(form.TB_status()->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(form.titleWindow()->Lb_msg()->text(), QString::fromUtf8(c.lastTitleMessage));
    EXPECT_EQ(form.LB_Keyboard_Type()->text(), QString::fromUtf8(c.typeCaption));
    EXPECT_EQ(form.LB_Multi()->text(), "0");
    EXPECT_EQ(form.LB_OK_Count()->text(), "0/108");
}

// 1036 expects the same texts as 1033: of these three locales only 1041 gets Japanese, and one
// without texts of its own falls back to English.
INSTANTIATE_TEST_SUITE_P(
    Languages, StartUpTexts,
    ::testing::Values(
        LanguageCase{1041, "Quorlane Ver1.15 - キーボード検査ソフト Quorlane -",
                     "Quorlane Ver1.15 - キーボード検査ソフト Quorlane", "Standard版",
                     "検査中　キーを入力してください", "最終処理中", "109配列 日本語キーボード"},
        LanguageCase{1033, "Quorlane Ver1.15 - Quorlane -", "Quorlane Ver1.15 - Quorlane -",
                     "Std ed.", "Under inspection. Enter all keys.", "final processing",
                     "109 Keys, Japanese layout"},
        LanguageCase{1036, "Quorlane Ver1.15 - Quorlane -", "Quorlane Ver1.15 - Quorlane -",
                     "Std ed.", "Under inspection. Enter all keys.", "final processing",
                     "109 Keys, Japanese layout"}),
    [](const ::testing::TestParamInfo<LanguageCase>& p) {
        // Test names may hold only letters, digits and underscores and must be unique, so the
        // number serves, as in Lcid1041, rather than a caption.
        return "Lcid" + std::to_string(p.param.lcid);
    });

// The pump callback samples the bar during the waits and records a position only when it differs
// from the last one, so many pumps within one step give one entry.
TEST(StartUp, TitleStepsTakeTheirTimeAndMoveTheBarByTenths) {
    FormHarness h;
    std::vector<std::pair<double, std::int32_t>> steps;  // (clock, bar left) per change
    std::int32_t lastLeft = 0;
    h.fake.onPump = [&] {
        // The title window is fetched anew on each pump because it does not exist until the load
        // has created it.
        if (FormTitle* t = h.form->titleWindow(); t != nullptr && t->isVisible()) {
            if (t->progressLeftTwips() != lastLeft) {
                lastLeft = t->progressLeftTwips();
                steps.emplace_back(h.fake.now, lastLeft);
            }
        }
    };
    const double start = h.fake.now;
    ASSERT_TRUE(h.load(101));
    // Step 0 leaves the bar at 0; the move of step 14 comes after the last wait.
    ASSERT_EQ(steps.size(), 13u);
    // Each step adds 177 twips: 10 steps give 1770 and all 14 give 2478.
    EXPECT_EQ(h.form->titleWindow()->progressLeftTwips(), 2478);
    EXPECT_FALSE(h.form->titleWindow()->isVisible());
    EXPECT_EQ(steps[0].second, 177);   // after step 1
    EXPECT_EQ(steps[9].second, 1770);  // after step 10: out of the light bar
    // 5 x 120 + 5 x 40 + 5 x 250 ms of waiting, plus the 100 ms Num Lock waits of type 101.
    EXPECT_GE(h.fake.now - start, 2050.0);
    // 600 + 200 + 1250 makes the 2050 ms. Num Lock is left off here, so up to two waits of 100 ms
    // may come on top, with 40 ms of slack: less than 2290 ms in all.
    EXPECT_LT(h.fake.now - start, 2050.0 + 2 * 100.0 + 40.0);
    EXPECT_EQ(h.session.KeyOn_Time(), 150);
}

TEST(StartUp, SecondInstanceEndsWithoutAnyWindow) {
    FormHarness h;
    h.fake.anotherInstance = true;
    // The spy is attached before Form_Load because the signal is emitted during that call.
    QSignalSpy unloaded(h.form.get(), &Form1::unloaded);
    EXPECT_FALSE(h.session.Form_Load());
    EXPECT_EQ(h.form->dialog(), nullptr);
    EXPECT_EQ(h.form->titleWindow(), nullptr);
    EXPECT_FALSE(h.form->isVisible());
    EXPECT_EQ(h.fake.hookHandle, 0);
    EXPECT_EQ(unloaded.count(), 1);
}

TEST(StartUp, DialogClosedWithoutAChoiceEndsTheProgram) {
    FormHarness h;
    QSignalSpy unloaded(h.form.get(), &Form1::unloaded);
    // Form_Load does not return while the dialog is open, so the close is scheduled beforehand,
    // and the dialog is looked up only when the callback runs.
    h.fake.at(5, [&] { h.form->dialog()->close(); });
    EXPECT_FALSE(h.session.Form_Load());
    // 1 marks a dialog closed by the operator; when the main window closes it, the flag stays 0.
    EXPECT_EQ(h.session.CloseWindowflag(), 1);
    EXPECT_EQ(h.form->titleWindow(), nullptr);  // no progress steps
    EXPECT_EQ(h.fake.hookHandle, 0);            // no hook
    EXPECT_EQ(unloaded.count(), 1);
    // A resize of the never shown window starts nothing.
    h.form->Form_Resize();
    EXPECT_FALSE(h.session.Load_End_Flag());
}

TEST(StartUp, ChosenTypeIsLoadedAndTheHookInstalled) {
    FormHarness h;
    h.fake.numLock = true;
    ASSERT_TRUE(h.load(121));
    EXPECT_EQ(h.db().Select_Keyboard, 121);
    EXPECT_EQ(h.db().Enable_count, 84);
    EXPECT_FALSE(h.form->dialog()->isVisible());
    ASSERT_NE(h.fake.hookHandle, 0);
    EXPECT_EQ(h.session.hHook_Keyboard(), h.fake.hookHandle);
    EXPECT_EQ(h.fake.keyEvent(vk::kPause), 0);  // Pause goes to the hook procedure
    EXPECT_EQ(h.db().Hook_KeyOn(vk::kPause), 50);
    EXPECT_EQ(h.fake.topmostCalls, 1);
    EXPECT_FALSE(h.session.Load_End_Flag());
    EXPECT_FALSE(h.form->TimerMain().isActive());
}

// Covers both ways to complete twice: a resize while the first one is still waiting, and a resize
// after it has finished.
TEST(StartUp, FirstResizeCompletesStartUpExactlyOnce) {
    FormHarness h;
    h.fake.numLock = true;
    ASSERT_TRUE(h.load(101));
    int nestedResizes = 0;
    h.fake.onPump = [&] {
        ++nestedResizes;
        h.form->Form_Resize();  // a resize arriving inside the Num Lock wait
    };
    h.form->Form_Resize();
    h.fake.onPump = nullptr;
    // Without a pump inside the wait no nested resize would have happened, and the counts below
    // would prove nothing.
    EXPECT_GT(nestedResizes, 0);
    EXPECT_EQ(h.fake.imeDetached, 1);
    EXPECT_TRUE(h.session.Load_End_Flag());
    EXPECT_TRUE(h.form->TimerMain().isActive());
    EXPECT_EQ(h.form->TimerMain().interval(), 10);
    EXPECT_TRUE(h.fake.inspecting);
    h.form->Form_Resize();
    EXPECT_EQ(h.fake.imeDetached, 1);
    EXPECT_EQ(h.fake.inspectionsBegun, 1);
}

TEST(StartUp, ResetButtonChangesNothing) {
    FormHarness h;
    h.fake.numLock = true;
    h.start(101);
    h.fake.press(vk::kA);
    // A pressed key is counted by the tick, not by the press itself.
    h.tick();
    h.form->Bt_Reset()->click();
    EXPECT_EQ(h.db().OK_count, 1);
    EXPECT_EQ(h.db().OK_Key(vk::kA), 1);
    EXPECT_EQ(h.form->LB_OK_Count()->text(), "1/100");
}

TEST(ShutDown, GivesBackTheInputMethodRemovesTheHookAndUnloadsTheDialog) {
    FormHarness h;
    h.fake.numLock = true;
    h.start(101);
    QSignalSpy unloaded(h.form.get(), &Form1::unloaded);
    h.form->show();
    // Makes sure there is an inspection to end; otherwise the check after the close would hold
    // trivially.
    ASSERT_TRUE(h.fake.inspecting);
    EXPECT_TRUE(h.form->close());
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_FALSE(h.fake.inspecting);
    EXPECT_EQ(h.fake.imeRestored, 1);
    EXPECT_EQ(h.fake.hookHandle, 0);
    EXPECT_FALSE(h.fake.hook);
    EXPECT_FALSE(h.form->TimerMain().isActive());
    EXPECT_EQ(h.session.CloseWindowflag(), 0);  // the dialog closed by the main window
    EXPECT_FALSE(h.form->dialog()->isVisible());
}

// A close asked for inside a tick must not unload the form under the running action: it is put off
// to the event loop, so the unload count stays 0 until events are processed.
TEST(ShutDown, CloseDuringATickWaitsForTheTickToFinish) {
    FormHarness h;
    h.fake.numLock = true;
    h.start(104);
    h.form->show();
    QSignalSpy unloaded(h.form.get(), &Form1::unloaded);
    bool closeAsked = false;
    h.fake.onPump = [&] {
        if (!closeAsked) {
            // Set before the close, so that further pumps do not ask again.
            closeAsked = true;
            h.form->close();  // the operator closes the window inside the Windows-key wait
            EXPECT_EQ(unloaded.count(), 0);
        }
    };
    h.fake.press(vk::kLeftWindows);
    h.tick();
    h.fake.onPump = nullptr;
    ASSERT_TRUE(closeAsked);
    EXPECT_EQ(h.fake.synthesized.size(), 2u);  // the action ran to its end
    EXPECT_EQ(unloaded.count(), 0);
    QCoreApplication::processEvents();  // the deferred close
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_EQ(h.fake.hookHandle, 0);
    h.tick();  // a late timer event after the unload touches nothing
    EXPECT_EQ(h.fake.synthesized.size(), 2u);
}

}  // namespace
}  // namespace quorlane::test
