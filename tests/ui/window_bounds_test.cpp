// Every window of the program, not only the main window, is bounded by the desktop: a size beyond
// it given from outside (another program, a window manager that grants any size) is clamped the
// moment the window is told, before the window, its layout or its painting see the size, and the
// window rests within the desktop. One keeper does it for every top-level window, whoever shows
// it: the selection dialog, the title window, the question the platform asks.
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QResizeEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/CaseNames.h"
#include "tests/support/FakePlatform.h"
#include "ui/DesktopBounds.h"
#include "ui/Form2.h"
#include "ui/FormTitle.h"

namespace quorlane::test {
namespace {

// The largest size a window's own resize handling has been told.
class SizesTold : public QObject {
  public:
    explicit SizesTold(QWidget& window) { window.installEventFilter(this); }
    QSize largest;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            largest = largest.expandedTo(static_cast<const QResizeEvent*>(event)->size());
        }
        return false;
    }
};

// A resize imposed on the window from outside the program.
void resizeFromOutside(QWidget& window, int width, int height) {
    window.windowHandle()->resize(width, height);
    QCoreApplication::processEvents();
}

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(FakePlatform&)> make;
    // The size it keeps whatever it is told (a window of fixed size); invalid for one that can be
    // resized, which is given as much of the desktop as it holds.
    QSize fixed;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

const WindowCase kWindows[] = {
    {"selection dialog",
     [](FakePlatform& fake) { return std::make_unique<Form2>(fake, false); },
     {605, 275}},
    {"title window", [](FakePlatform&) { return std::make_unique<FormTitle>(); }, {191, 63}},
    // The Yes/No question as the platform on the desktop asks it.
    {"question",
     [](FakePlatform&) {
         return std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Select Error"),
                                              QStringLiteral("Continue?"),
                                              QMessageBox::Yes | QMessageBox::No);
     },
     {}},
    {"resizable window",
     [](FakePlatform&) {
         auto window = std::make_unique<QWidget>();
         window->resize(400, 300);
         return window;
     },
     {}},
};

class EveryWindowBounded : public ::testing::TestWithParam<WindowCase> {};

TEST_P(EveryWindowBounded, ASizeBeyondTheDesktopIsClampedBeforeTheWindowSeesIt) {
    FakePlatform fake;
    fake.desktop = QRect(0, 0, 1920, 1200);
    const DesktopKeeper keeper(fake);
    const std::unique_ptr<QWidget> window = GetParam().make(fake);
    window->move(1500, 900);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QSize own = window->size();
    if (GetParam().fixed.isValid()) {
        ASSERT_EQ(own, GetParam().fixed);
    }
    const SizesTold told(*window);
    const QSize limit = maxClientSize(*window, fake.desktop);

    for (const QSize asked : {QSize(65535, 65535), QSize(32767, 32767), QSize(40000, 600),
                              QSize(600, 40000), QSize(1, 1), QSize(65535, 65535)}) {
        SCOPED_TRACE(std::to_string(asked.width()) + " x " + std::to_string(asked.height()));
        resizeFromOutside(*window, asked.width(), asked.height());
        // Never told anything larger than the desktop.
        EXPECT_LE(told.largest.width(), fake.desktop.width());
        EXPECT_LE(told.largest.height(), fake.desktop.height());
        if (!within(asked, fake.desktop.size())) {
            // A window of fixed size keeps it; another gets as much as the desktop holds.
            const QSize expected = window->minimumSize() == window->maximumSize()
                                       ? own
                                       : asked.boundedTo(limit).expandedTo(window->minimumSize());
            EXPECT_EQ(window->size(), expected);
            EXPECT_TRUE(fake.desktop.contains(window->frameGeometry()))
                << window->frameGeometry().x() << ", " << window->frameGeometry().y() << " "
                << window->frameGeometry().width() << " x " << window->frameGeometry().height();
        }
    }
    // And so it rests.
    QTest::qWait(100);
    EXPECT_LE(window->width(), fake.desktop.width());
    EXPECT_LE(window->height(), fake.desktop.height());
    EXPECT_TRUE(fake.desktop.contains(window->frameGeometry()));
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowBounded, ::testing::ValuesIn(kWindows), CaseName());

// A window that clamps itself (the main window, with bookkeeping of its own) is left to do so.
TEST(EveryWindowBounded, AWindowThatClampsItselfIsLeftToIt) {
    FakePlatform fake;
    fake.desktop = QRect(0, 0, 1920, 1200);
    const DesktopKeeper keeper(fake);
    QWidget window;
    clampsItself(window);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const SizesTold told(window);
    resizeFromOutside(window, 2500, 1500);
    EXPECT_EQ(told.largest, QSize(2500, 1500));
    EXPECT_EQ(window.size(), QSize(2500, 1500));
    // Its own resize handling calls the same clamp.
    EXPECT_TRUE(clampBeyondDesktop(window, fake.desktop));
    EXPECT_TRUE(fake.desktop.contains(window.frameGeometry()));
    EXPECT_FALSE(clampBeyondDesktop(window, fake.desktop));
    // A size it is about to be told counts as well.
    EXPECT_TRUE(clampBeyondDesktop(window, fake.desktop, QSize(4000, 100)));
}

}  // namespace
}  // namespace quorlane::test
