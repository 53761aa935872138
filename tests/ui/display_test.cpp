// What the operator sees is exact: the colours of the dialog's options, the HiSpd switch and
// the status box as set, not shaded; the key list showing its first entry; windows centred with
// their frame. Read from the pixels the widgets paint.
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "model/VirtualKeys.h"
#include "tests/support/FormHarness.h"
#include "ui/Centring.h"
#include "ui/Form2.h"

namespace quorlane::test {
namespace {

// The colour that covers most of a widget, and the share of the widget it covers.
struct Dominant {
    QColor colour;
    double share;
};

Dominant dominantColour(QWidget& widget) {
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    }
    QRgb most = 0;
    int mostCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > mostCount) {
            most = it.key();
            mostCount = it.value();
        }
    }
    return {QColor(most), static_cast<double>(mostCount) / (image.width() * image.height())};
}

std::string name(const QColor& c) {
    return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," +
           std::to_string(c.blue());
}

// The widget is painted in exactly this colour, over most of its area.
void expectPaintedIn(QWidget& widget, const QColor& colour, double atLeast, const char* what) {
    const Dominant d = dominantColour(widget);
    EXPECT_EQ(name(d.colour), name(colour)) << what;
    EXPECT_GE(d.share, atLeast) << what;
}

QColor buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

TEST(ExactColours, DialogOptionsShowTheHighlightAndThePlainButtonFace) {
    FakePlatform fake;
    Form2 dialog(fake, false, nullptr, [](std::int32_t) { return true; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    expectPaintedIn(*dialog.RB_key(4), QColor(163, 255, 117), 0.6, "chosen option 4");
    for (const int i : {0, 5, 10, 19}) {
        expectPaintedIn(*dialog.RB_key(i), buttonFace(), 0.6, "plain option");
    }
    dialog.RB_key(12)->click();
    expectPaintedIn(*dialog.RB_key(12), QColor(163, 255, 117), 0.6, "chosen option 12");
    expectPaintedIn(*dialog.RB_key(4), buttonFace(), 0.6, "option 4 after another was chosen");
    dialog.unloadFromMain();
}

class MainWindowDisplay : public ::testing::Test {
  protected:
    FormHarness m_h;

    void SetUp() override {
        m_h.fake.numLock = true;
        m_h.start(101);
        m_h.form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_h.form.get()));
    }
};

TEST_F(MainWindowDisplay, HiSpdSwitchAndStatusBoxShowTheirColoursExactly) {
    Form1& f = *m_h.form;
    expectPaintedIn(*f.CB_HS(), buttonFace(), 0.6, "HiSpd off");
    QTest::mouseClick(f.CB_HS(), Qt::LeftButton);
    expectPaintedIn(*f.CB_HS(), QColor(255, 255, 0), 0.6, "HiSpd on");
    QTest::mouseClick(f.CB_HS(), Qt::LeftButton);
    expectPaintedIn(*f.CB_HS(), buttonFace(), 0.6, "HiSpd off again");

    expectPaintedIn(*f.TB_status(), QColor(255, 255, 255), 0.5, "status while inspecting");
    // Every key seen: the verdict's green.
    const ClassSettingDB& db = m_h.db();
    for (int vk = 0; vk <= 255; ++vk) {
        const bool pseudo = vk::isPseudoKey(vk);
        if (db.Enable_Key(vk) == 1 && db.Hook_Enable(vk) == 0 && !pseudo) m_h.fake.tap(vk);
    }
    m_h.fake.keyEvent(vk::kPause);
    m_h.tick();
    ASSERT_TRUE(m_h.session.Inspection_Complete());
    expectPaintedIn(*f.TB_status(), QColor(30, 255, 100), 0.5, "status with the verdict");
}

TEST_F(MainWindowDisplay, KeyListLongerThanTheBoxShowsItsFirstEntry) {
    Form1& f = *m_h.form;
    QLineEdit& box = *f.TB_Msg();
    // The box alone with the first entry: the reference picture.
    box.setText(QStringLiteral("A 65, "));
    const QImage first = box.grab().toImage().convertToFormat(QImage::Format_RGB32);

    for (int vk = 65; vk <= 90; ++vk) m_h.fake.tap(vk);  // A to Z in one tick
    m_h.tick();
    ASSERT_TRUE(box.text().startsWith(QStringLiteral("A 65, B 66, ")));
    ASSERT_GT(box.fontMetrics().horizontalAdvance(box.text()), 2 * box.width());
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Up to the end of "A 65," (its last dark column in the reference) both pictures agree.
    int lastInk = -1;
    for (int x = 0; x < first.width(); ++x) {
        for (int y = 2; y < first.height() - 2; ++y) {
            if (x > 2 && x < first.width() - 3 && qGray(first.pixel(x, y)) < 128) lastInk = x;
        }
    }
    ASSERT_GT(lastInk, 10) << "no text drawn";
    int differing = 0;
    for (int x = 0; x <= lastInk; ++x) {
        for (int y = 0; y < first.height(); ++y) {
            if (first.pixel(x, y) != shown.pixel(x, y)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

// A key held down is seen on every tick with the same list: the list box shows it from its
// beginning and is repainted once, not on every tick.
TEST_F(MainWindowDisplay, KeyHeldDownRepaintsTheListOnce) {
    Form1& f = *m_h.form;
    QLineEdit& box = *f.TB_Msg();
    m_h.tick();
    QApplication::processEvents();
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    box.installEventFilter(&counter);

    m_h.fake.press(65);
    for (int tick = 0; tick < 5; ++tick) {
        m_h.tick();
        QApplication::processEvents();
        EXPECT_EQ(box.text(), QStringLiteral("A 65, "));
        EXPECT_EQ(box.cursorPosition(), 0);
    }
    EXPECT_EQ(counter.paints, 1);
    // The operator moved the cursor to the end, or selected text: the list is shown from its
    // beginning again, nothing selected.
    box.setCursorPosition(static_cast<int>(box.text().size()));
    m_h.tick();
    EXPECT_EQ(box.cursorPosition(), 0);
    box.setSelection(3, -3);  // the cursor at 0
    m_h.tick();
    EXPECT_FALSE(box.hasSelectedText());
    EXPECT_EQ(box.cursorPosition(), 0);
    // Another key joins: a new list, repainted.
    counter.paints = 0;
    m_h.fake.press(83);
    m_h.tick();
    QApplication::processEvents();
    EXPECT_EQ(box.text(), QStringLiteral("A 65, S 83, "));
    EXPECT_EQ(box.cursorPosition(), 0);
    EXPECT_EQ(counter.paints, 1);
}

// The window's outer rectangle is centred on the available area, to the pixel.
void expectCentred(const QWidget& window, const char* what) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect outer = window.frameGeometry();
    ASSERT_GT(outer.width(), window.width()) << what << ": the test screen's windows have frames";
    EXPECT_LE(std::abs(outer.left() - area.left() - (area.right() - outer.right())), 1) << what;
    EXPECT_LE(std::abs(outer.top() - area.top() - (area.bottom() - outer.bottom())), 1) << what;
}

TEST(FrameCentring, DialogAndMainWindowAreCentredFrameIncluded) {
    FakePlatform fake;
    Form2 dialog(fake, false);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    expectCentred(dialog, "dialog");
    dialog.unloadFromMain();

    FormHarness h;
    h.fake.numLock = true;
    h.start(101);
    centreWhenShown(*h.form, h.fake);
    h.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h.form.get()));
    expectCentred(*h.form, "main window");
}

TEST(FrameCentring, CentredTopLeft) {
    EXPECT_EQ(centredTopLeft(QRect(0, 0, 1280, 1024), QSize(580, 380)), QPoint(350, 322));
    EXPECT_EQ(centredTopLeft(QRect(100, 30, 800, 600), QSize(801, 600)), QPoint(100, 30));
    // Larger than the area: the top-left corner, and with it the title bar, stays within it.
    EXPECT_EQ(centredTopLeft(QRect(0, 0, 800, 600), QSize(1000, 700)), QPoint(0, 0));
    EXPECT_EQ(centredTopLeft(QRect(1280, 0, 800, 600), QSize(1000, 500)), QPoint(1280, 50));
    // Nothing known of the screens: at the desktop's origin, not half a window before it.
    EXPECT_EQ(centredTopLeft(QRect(), QSize(605, 275)), QPoint(0, 0));
}

}  // namespace
}  // namespace quorlane::test
