// The desktop's Yes/No question in its message box: Yes only for Yes; the box destroyed by another
// program ends its message loop at once, as No.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include "platform/DesktopPlatform.h"
#include "platform/common/QuestionBox.h"

namespace quorlane {
namespace {

TEST(QuestionBox, AnswersYesOnlyForYesAndNoWhenItsWindowIsDestroyed) {
    struct Case {
        const char* name;
        std::function<void(QMessageBox&)> answer;
        bool yes;
    } const cases[] = {
        {"Yes", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, true},
        {"No", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, false},
        {"destroyed from outside",
         [](QMessageBox& box) {
             QCoreApplication::postEvent(&box, new QEvent(kNativeWindowDestroyed));
         },
         false},
    };
    for (const Case& c : cases) {
        bool watched = false;
        bool stuck = false;
        const bool yes = askInQuestionBox(
            nullptr, QStringLiteral("Select Error"), QStringLiteral("?"), [&](QWidget& widget) {
                watched = true;
                EXPECT_FALSE(widget.isVisible()) << c.name << ": watched only once shown";
                auto& box = static_cast<QMessageBox&>(widget);
                QTimer::singleShot(0, &box, [&c, &box] { c.answer(box); });
                // A box still open two seconds later fails the test instead of hanging it.
                QTimer::singleShot(2000, &box, [&stuck, &box] {
                    stuck = true;
                    box.done(-1);
                });
            });
        EXPECT_TRUE(watched) << c.name;
        EXPECT_FALSE(stuck) << c.name << ": the box stayed open";
        EXPECT_EQ(yes, c.yes) << c.name;
    }
}

}  // namespace
}  // namespace quorlane
