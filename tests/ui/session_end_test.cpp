// The end of the session, asked for from outside in every phase of the program's life: it ends
// as a close of the main window ends it. During start-up Form_Load returns false (the program
// then ends with status 0 before its window is shown); later the window closes, after a running
// tick, wait or capture has finished. Either way the unload runs once: the hook is removed, the
// timer stopped, the input method given back, no window of the program is left on the screen.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/VirtualKeys.h"
#include "platform/DesktopPlatform.h"
#include "tests/support/FormHarness.h"
#include "ui/FormTitle.h"

namespace quorlane::test {
namespace {

// What every end of the session leaves behind.
void expectEndedAsAClose(FormHarness& h, const QSignalSpy& unloaded) {
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_EQ(h.fake.hookHandle, 0);
    EXPECT_FALSE(h.form->TimerMain().isActive());
    EXPECT_FALSE(h.fake.inspecting);
    EXPECT_FALSE(h.form->isVisible());
    const Form2* dialog = h.form->dialog();
    EXPECT_TRUE(dialog == nullptr || !dialog->isVisible());
    const FormTitle* title = h.form->titleWindow();
    EXPECT_TRUE(title == nullptr || !title->isVisible());
}

// --- During start-up ------------------------------------------------------------------------

struct StartUpMoment {
    const char* name;
    // Arranges for the session to end at this moment of Form_Load.
    std::function<void(FormHarness&)> arrange;
    bool titleShown;  // the operator chose a type, and the title window appeared before the end
    double maxMs;     // how long start-up may have taken, with the end at this moment
};

void PrintTo(const StartUpMoment& moment, std::ostream* out) {
    *out << moment.name;
}

// Opens a Yes/No question of the dialog, as the platform's own question does (a modal box of
// the dialog with its own message loop), and ends the session while it is open. A box that is
// still open after two seconds is closed, so that a fault fails the test instead of hanging it.
void endInAQuestion(FormHarness& h, int& answer) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Select Error"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No, h.form->dialog());
    box.setDefaultButton(QMessageBox::Yes);
    QTimer::singleShot(0, h.form.get(), [&h] { h.session.endSession(); });
    QTimer::singleShot(2000, &box, [&box] { box.done(-1); });
    answer = box.exec();
}

class SessionEndsInStartUp : public ::testing::TestWithParam<StartUpMoment> {};

TEST_P(SessionEndsInStartUp, FormLoadEndsAsAClosedDialogEndsIt) {
    FormHarness h;
    QSignalSpy unloaded(h.form.get(), &Form1::unloaded);
    const double start = h.fake.now;
    GetParam().arrange(h);
    EXPECT_FALSE(GetParam().titleShown ? h.load(101) : h.session.Form_Load());
    h.fake.onPump = nullptr;
    expectEndedAsAClose(h, unloaded);
    EXPECT_EQ(h.session.CloseWindowflag(), 0);  // nobody closed the dialog
    EXPECT_EQ(h.form->titleWindow() != nullptr, GetParam().titleShown);
    // What was left of start-up was not waited out.
    EXPECT_LT(h.fake.now - start, GetParam().maxMs);
    EXPECT_FALSE(h.session.Load_End_Flag());

    // Nothing more happens: no resize starts the inspection, a second request changes nothing.
    h.form->Form_Resize();
    h.session.endSession();
    EXPECT_FALSE(h.session.Load_End_Flag());
    EXPECT_EQ(h.fake.inspectionsBegun, 0);
    EXPECT_EQ(unloaded.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SessionEndsInStartUp,
    ::testing::Values(StartUpMoment{"BeforeTheDialog",
                                    [](FormHarness& h) {
                                        h.session.endSession();
                                        h.fake.onPump = [&h] {
                                            ASSERT_FALSE(h.form->dialog()->isVisible())
                                                << "the dialog was shown after the end";
                                        };
                                    },
                                    false, 50.0},
                      StartUpMoment{"InTheDialog",
                                    [](FormHarness& h) {
                                        h.fake.at(h.fake.now + 5, [&h] { h.session.endSession(); });
                                    },
                                    false, 50.0},
                      StartUpMoment{"InAQuestionOfTheDialog",
                                    [](FormHarness& h) {
                                        h.fake.at(h.fake.now + 5, [&h] {
                                            int answer = 0;
                                            endInAQuestion(h, answer);
                                            EXPECT_NE(answer, QMessageBox::Yes);
                                            EXPECT_NE(answer, -1) << "the question stayed open";
                                        });
                                    },
                                    false, 50.0},
                      StartUpMoment{"InTheTitleSteps",
                                    [](FormHarness& h) {
                                        h.fake.onPump = [&h] {
                                            const FormTitle* title = h.form->titleWindow();
                                            if (title != nullptr &&
                                                title->progressLeftTwips() >= 354) {
                                                h.session.endSession();  // in the fourth wait
                                            }
                                        };
                                    },
                                    // Four 120 ms waits, not the 2,050 ms of all fifteen steps.
                                    true, 4 * 120.0 + 40.0},
                      StartUpMoment{"InTheNumLockWaitAfterTheTitle",
                                    [](FormHarness& h) {
                                        h.fake.onPump = [&h] {
                                            const FormTitle* title = h.form->titleWindow();
                                            if (title != nullptr && !title->isVisible())
                                                h.session.endSession();
                                        };
                                    },
                                    // One 100 ms Num Lock wait after the title steps, not two.
                                    true, 2050.0 + 100.0 + 40.0}),
    [](const ::testing::TestParamInfo<StartUpMoment>& p) { return std::string(p.param.name); });

// --- Once the main window is shown ------------------------------------------------------------

struct Running {
    FormHarness h;
    QSignalSpy unloaded{h.form.get(), &Form1::unloaded};

    Running() {
        h.fake.numLock = true;
        h.start(104);
        h.form->show();
    }
};

TEST(SessionEnds, WhileIdleTheWindowClosesAtOnce) {
    Running r;
    ASSERT_TRUE(r.h.fake.inspecting);
    r.h.session.endSession();
    expectEndedAsAClose(r.h, r.unloaded);
    EXPECT_EQ(r.h.fake.imeRestored, 1);
    r.h.session.endSession();
    r.h.tick();  // a late timer event touches nothing
    EXPECT_EQ(r.unloaded.count(), 1);
}

TEST(SessionEnds, InsideATicksWaitTheActionFinishesFirst) {
    Running r;
    bool asked = false;
    r.h.fake.onPump = [&] {
        if (asked) return;
        asked = true;
        r.h.session.endSession();  // inside the Windows-key action's wait
        EXPECT_EQ(r.unloaded.count(), 0);
    };
    r.h.fake.press(vk::kLeftWindows);
    r.h.tick();
    r.h.fake.onPump = nullptr;
    ASSERT_TRUE(asked);
    EXPECT_EQ(r.h.fake.synthesized.size(), 2u);  // press and release: the action ran to its end
    EXPECT_EQ(r.unloaded.count(), 0);
    QCoreApplication::processEvents();
    expectEndedAsAClose(r.h, r.unloaded);
}

TEST(SessionEnds, DuringACaptureTheFileIsWrittenInFullFirst) {
    Running r;
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    r.h.fake.folder = dir.path();
    r.h.fake.windowImage = QImage(64, 48, QImage::Format_RGB32);
    r.h.fake.windowImage.fill(qRgb(10, 200, 30));
    r.h.fake.onCapture = [&] { r.h.session.endSession(); };
    r.h.form->RB_Capture()->click();
    EXPECT_EQ(r.unloaded.count(), 0);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QImage(QDir(dir.path()).filePath(files.front())), r.h.fake.windowImage);
    QCoreApplication::processEvents();
    expectEndedAsAClose(r.h, r.unloaded);
}

TEST(SessionEnds, DuringTheFirstResizeTheWindowClosesOnceTheWaitIsOver) {
    FormHarness h;
    h.fake.numLock = true;
    QSignalSpy unloaded(h.form.get(), &Form1::unloaded);
    ASSERT_TRUE(h.load(101));
    bool asked = false;
    h.fake.onPump = [&] {
        if (asked) return;
        asked = true;
        h.session.endSession();  // inside the Num Lock wait of the first resize
    };
    h.form->show();  // the first resize completes start-up
    h.fake.onPump = nullptr;
    ASSERT_TRUE(asked);
    QCoreApplication::processEvents();
    expectEndedAsAClose(h, unloaded);
}

// --- A window destroyed by another program -------------------------------------------------------

// Another program destroyed the window's native window (the platform tells the watched window):
// the program ends as a close of the window ends it, once.
void destroyFromOutside(FakePlatform& fake, QWidget& window) {
    EXPECT_TRUE(fake.destroyNativeWindow(window)) << "the window is not watched";
    QCoreApplication::processEvents();
}

TEST(WindowDestroyedFromOutside, TheMainWindowEndsTheProgramAsItsCloseDoes) {
    Running r;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(r.h.form.get()));
    // The platform watches the shown main window and the dialog it showed.
    const std::vector<QWidget*>& watched = r.h.fake.watchedWindows;
    EXPECT_NE(std::find(watched.begin(), watched.end(), r.h.form.get()), watched.end());
    EXPECT_NE(std::find(watched.begin(), watched.end(), r.h.form->dialog()), watched.end());
    destroyFromOutside(r.h.fake, *r.h.form);
    expectEndedAsAClose(r.h, r.unloaded);
    EXPECT_EQ(r.h.fake.imeRestored, 1);
    // A late timer event or a second notice changes nothing.
    QCoreApplication::postEvent(r.h.form.get(), new QEvent(kNativeWindowDestroyed));
    QCoreApplication::processEvents();
    r.h.tick();
    EXPECT_EQ(r.unloaded.count(), 1);
}

// The dialog destroyed while the operator chooses: start-up ends as when the dialog is closed, and
// the main window is never shown.
TEST(WindowDestroyedFromOutside, TheOpenDialogEndsStartUp) {
    FormHarness h;
    QSignalSpy unloaded(h.form.get(), &Form1::unloaded);
    h.fake.at(h.fake.now + 5, [&h] {
        ASSERT_TRUE(h.form->dialog()->isVisible());
        destroyFromOutside(h.fake, *h.form->dialog());
    });
    // A dialog still open two seconds later fails the test instead of hanging it.
    h.fake.at(h.fake.now + 2000, [&h] {
        if (!h.form->dialog()->isVisible()) return;
        ADD_FAILURE() << "the dialog is still open";
        h.form->dialog()->close();
    });
    EXPECT_FALSE(h.session.Form_Load());
    expectEndedAsAClose(h, unloaded);
    EXPECT_EQ(h.form->titleWindow(), nullptr);
    EXPECT_EQ(h.fake.inspectionsBegun, 0);
}

// The hidden dialog destroyed during the inspection: the program ends too, once.
TEST(WindowDestroyedFromOutside, TheHiddenDialogEndsTheInspection) {
    Running r;
    ASSERT_FALSE(r.h.form->dialog()->isVisible());
    destroyFromOutside(r.h.fake, *r.h.form->dialog());
    expectEndedAsAClose(r.h, r.unloaded);
}

// The main window destroyed between the creation of its native window and its mapping: in the
// Num Lock wait of its first resize, which completes start-up before the window is shown. The
// program ends as a close of the window ends it.
TEST(WindowDestroyedFromOutside, TheMainWindowBeforeItIsShownEndsTheProgram) {
    FormHarness h;
    h.fake.numLock = true;
    QSignalSpy unloaded(h.form.get(), &Form1::unloaded);
    ASSERT_TRUE(h.load(101));
    bool destroyed = false;
    h.fake.onPump = [&h, &destroyed] {
        if (destroyed || h.form->windowHandle() == nullptr) return;
        destroyed = true;
        EXPECT_FALSE(h.form->windowHandle()->isVisible()) << "the window is already shown";
        EXPECT_TRUE(h.fake.destroyNativeWindow(*h.form))
            << "the main window is not watched from the creation of its native window";
    };
    h.form->show();
    h.fake.onPump = nullptr;
    ASSERT_TRUE(destroyed);
    QCoreApplication::processEvents();
    expectEndedAsAClose(h, unloaded);
    h.tick();  // a late timer event touches nothing
    EXPECT_EQ(unloaded.count(), 1);
}

// The dialog's question destroyed: it counts as declined. The dialog stays open with the same
// option highlighted and no window left that it waits for, it answers as after "No", and its
// close ends the program.
TEST(WindowDestroyedFromOutside, TheQuestionOfTheDialogCountsAsDeclined) {
    FormHarness h;
    h.fake.keyboards = {{"OK", "101 keyboard"}};  // a US driver: "109 (JP)" is questioned
    QSignalSpy unloaded(h.form.get(), &Form1::unloaded);
    const int jp109 = optionIndexOf(109);
    bool stuck = false;
    h.fake.onQuestionShown = [&h, &stuck](QWidget& box) {
        // A question still open two seconds later fails the test instead of hanging it.
        QTimer::singleShot(2000, &box, [&stuck, &box] {
            stuck = true;
            static_cast<QDialog&>(box).done(-1);
        });
        EXPECT_TRUE(h.fake.destroyNativeWindow(box)) << "the question is not watched";
    };
    bool asked = false;
    h.fake.at(h.fake.now + 5, [&] {
        Form2& dialog = *h.form->dialog();
        dialog.RB_key(jp109)->click();
        dialog.Bt()->click();
        asked = true;
        EXPECT_FALSE(stuck) << "the destroyed question stayed open";
        EXPECT_EQ(h.fake.questions.size(), 1U);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Select_Index(), jp109);
        EXPECT_EQ(dialog.chosenType(), std::nullopt);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // "OK" asks again; declined again, the dialog stays; closed, the program ends.
        h.fake.onQuestionShown = nullptr;
        h.fake.answers = {false};
        dialog.Bt()->click();
        EXPECT_EQ(h.fake.questions.size(), 2U);
        EXPECT_TRUE(dialog.isVisible());
        dialog.close();
    });
    h.fake.at(h.fake.now + 3000, [&h] {
        if (!h.form->dialog()->isVisible()) return;
        ADD_FAILURE() << "the dialog is still open";
        h.form->dialog()->close();
    });
    EXPECT_FALSE(h.session.Form_Load());
    EXPECT_TRUE(asked);
    EXPECT_EQ(h.session.CloseWindowflag(), 1);
    expectEndedAsAClose(h, unloaded);
    EXPECT_EQ(h.form->titleWindow(), nullptr);
}

// The title window destroyed while it shows: it is only a splash, taken as closed. It is no
// longer shown, the steps go on, and the inspection starts.
TEST(WindowDestroyedFromOutside, TheTitleWindowIsTakenAsClosedAndStartUpGoesOn) {
    FormHarness h;
    h.fake.numLock = true;
    bool destroyed = false;
    h.fake.onPump = [&h, &destroyed] {
        FormTitle* title = h.form->titleWindow();
        if (destroyed || title == nullptr || !title->isVisible()) return;
        destroyed = true;
        EXPECT_TRUE(h.fake.destroyNativeWindow(*title)) << "the title window is not watched";
        QCoreApplication::processEvents();
        EXPECT_FALSE(title->isVisible());
    };
    const double start = h.fake.now;
    ASSERT_TRUE(h.load(101));
    h.fake.onPump = nullptr;
    ASSERT_TRUE(destroyed);
    EXPECT_GE(h.fake.now - start, 2050.0);  // every step waited out
    EXPECT_EQ(h.form->titleWindow()->progressLeftTwips(), 14 * 177);
    h.form->show();
    EXPECT_EQ(h.fake.inspectionsBegun, 1);
    EXPECT_TRUE(h.form->isVisible());
}

}  // namespace
}  // namespace quorlane::test
