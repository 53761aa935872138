// Windows stay within the desktop: a size asked for from outside (a window manager, a pager, a
// script) beyond the available area is clamped, and the keyboard picture's memory with it.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "ui/DesktopBounds.h"
#include "ui/PicKeyWidget.h"
#include "tests/support/FormHarness.h"

namespace quorlane::test {
namespace {

QRect AvailableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A window that keeps itself within the desktop on every resize, as the main window does.
class ClampedWindow : public QWidget {
  public:
    int clamps = 0;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (Clamp_To_Desktop(*this)) ++clamps;
    }
};

// A resize imposed on the window from outside the program.
void ResizeFromOutside(QWidget& window, int width, int height) {
    window.windowHandle()->resize(width, height);
    QCoreApplication::processEvents();
}

TEST(DesktopBounds, OversizedRequestIsClampedAndTheWindowMovedInside) {
    ClampedWindow window;
    window.resize(300, 200);
    window.move(1500, 1000);
    window.show();
    QCoreApplication::processEvents();
    const QRect area = AvailableArea();

    struct Case {
        QSize asked;
        QSize expected;  // client size; the frame adds its width to the area's
    };
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize limit = area.size() - frame;
    const Case cases[] = {
        {{32767, 32767}, limit},
        {{5000, 300}, {limit.width(), 300}},
        {{400, 9000}, {400, limit.height()}},
    };
    for (const Case& c : cases) {
        window.resize(300, 200);
        window.move(1500, 1000);
        QCoreApplication::processEvents();
        const int clamps = window.clamps;
        ResizeFromOutside(window, c.asked.width(), c.asked.height());
        EXPECT_EQ(window.clamps, clamps + 1);
        EXPECT_EQ(window.size(), c.expected) << c.asked.width() << "x" << c.asked.height();
        EXPECT_TRUE(area.contains(window.frameGeometry()))
            << window.frameGeometry().x() << "," << window.frameGeometry().y();
        EXPECT_EQ(window.maximumSize(), limit);
    }

    // Within the area nothing is clamped or moved.
    window.resize(300, 200);
    window.move(100, 100);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Clamp_To_Desktop(window));
    EXPECT_EQ(window.size(), QSize(300, 200));
    EXPECT_EQ(window.pos(), QPoint(100, 100));
}

TEST(DesktopBounds, MainWindowAskedForTheLargestSizeStaysWithinTheDesktop) {
    FormHarness h;
    h.fake.numLock = true;
    h.Start(101);
    Form1& form = *h.form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect area = AvailableArea();

    ResizeFromOutside(form, 32767, 32767);
    EXPECT_TRUE(area.contains(form.frameGeometry()));
    EXPECT_LE(form.width(), area.width());
    EXPECT_LE(form.height(), area.height());
    // The picture and its drawing surface are bounded by the window.
    EXPECT_EQ(form.PicKeyBG().size(), form.PicKey()->size());
    EXPECT_LE(form.PicKeyBG().width(), form.width());
    EXPECT_LE(form.PicKeyBG().height(), form.height());
    EXPECT_GT(form.GraphDB().magnification_KeyTop, 1.0);  // it did grow, as far as it could
    EXPECT_LT(form.GraphDB().magnification_KeyTop, 4.0);

    // The scan goes on, on the larger picture.
    h.fake.press(65);
    h.Tick();
    EXPECT_EQ(h.db().OK_count, 1);
}

}  // namespace
}  // namespace quorlane::test
