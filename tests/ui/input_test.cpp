// The main window's input handlers and design: keys never act on a control, the focus stays
// on Bt_dummy, HiSpd, the footer link, the capture button, and the rescaled picture.
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "model/VirtualKeys.h"
#include "tests/support/FormHarness.h"
#include "ui/PicKeyWidget.h"

namespace quorlane::test {
namespace {

// Runs the whole form on a fake platform: a test sets keys or images on m_h.fake, m_h.tick() runs
// one scan, and the results are read from the widgets, the session or the drawn picture. Each test
// gets its own fixture, so HiSpd, the focus and the keys already seen never carry over.
class MainWindowTest : public ::testing::Test {
  protected:
    FormHarness m_h;

    void SetUp() override {
        // Set before start(): with Num Lock off, the start-up presses that key itself.
        m_h.fake.numLock = true;
        m_h.start(101);
        m_h.form->show();
        m_h.form->activateWindow();
        // Focus checks need the active window, because QApplication::focusWidget() is null without
        // one. A failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_h.form.get()));
        m_h.form->Bt_dummy()->setFocus();
    }
    // The picture's pixel at the centre of key vk.
    QRgb keyCentre(int vk, double m = 1.0) const {
        // The 20 and the extra 3 downwards stand inside the brackets, so they scale with m too.
        // Key A spans x 60 to 80 in the unscaled picture: its centre is 70 at m = 1 and 105 at m =
        // 1.5. The cast drops fractions.
        const ClassSettingDB& db = m_h.session.KeyDB;
        const int x = static_cast<int>((20 + db.start_x(vk) + db.width_x(vk) / 2.0) * m);
        const int y = static_cast<int>((20 + db.start_y(vk) + db.width_y(vk) / 2.0 + 3) * m);
        return m_h.form->PicKeyBG().pixel(x, y);
    }
};

TEST_F(MainWindowTest, DesignGeometryAndTabOrder) {
    Form1& f = *m_h.form;
    EXPECT_EQ(f.size(), QSize(575, 339));
    EXPECT_EQ(f.TB_status()->geometry(), QRect(7, 8, 384, 27));
    EXPECT_EQ(f.PicKey()->geometry(), QRect(6, 95, 562, 223));
    EXPECT_EQ(f.Frame_under()->geometry(), QRect(8, 320, 561, 20));
    EXPECT_EQ(f.PicKeyBG().size(), QSize(562, 223));
    EXPECT_EQ(f.Bt_Reset()->text(), "Reset");
    EXPECT_EQ(f.RB_Capture()->text(), "Capture");
    EXPECT_EQ(f.CB_HS()->text(), "HiSpd");
    // Tab order of the focusable controls.
    QWidget* w = f.TB_status();
    const QWidget* expected[] = {f.PicKey(),   f.TB_Msg(),     f.Bt_Reset(),
                                 f.Bt_dummy(), f.RB_Capture(), f.CB_HS()};
    // The focus chain also passes widgets that take no focus, so those are skipped. After a
    // mismatch the walk goes on from the widget it found, so one misplaced control can fail
    // several steps.
    for (const QWidget* next : expected) {
        w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus) w = w->nextInFocusChain();
        EXPECT_EQ(w, next);
    }
}

TEST_F(MainWindowTest, KeysActOnNoControl) {
    Form1& f = *m_h.form;
    QSignalSpy resetClicks(f.Bt_Reset(), &QPushButton::clicked);
    QSignalSpy captureClicks(f.RB_Capture(), &QPushButton::clicked);
    const std::pair<QWidget*, Qt::Key> cases[] = {
        {f.CB_HS(), Qt::Key_Space},     {f.Bt_Reset(), Qt::Key_Space},
        {f.Bt_Reset(), Qt::Key_Return}, {f.RB_Capture(), Qt::Key_Space},
        {f.TB_Msg(), Qt::Key_A},        {f.TB_status(), Qt::Key_Backspace},
        {f.Bt_dummy(), Qt::Key_Tab},
    };
    const QString status = f.TB_status()->text();
    // keyClick delivers to the given widget whether or not it has the focus, so each control must
    // refuse the key itself. The check box gets a single Space, as a second would toggle it back
    // and hide the first.
    for (const auto& [widget, key] : cases) {
        QTest::keyClick(widget, key);
    }
    EXPECT_FALSE(f.CB_HS()->isChecked());
    EXPECT_EQ(resetClicks.count(), 0);
    EXPECT_EQ(captureClicks.count(), 0);
    EXPECT_EQ(f.TB_Msg()->text(), "");
    EXPECT_EQ(f.TB_status()->text(), status);
    // Still the normal highlight time; a HiSpd switched on by Space would have made it 1.
    EXPECT_EQ(m_h.session.KeyOn_Time(), 150);
}

TEST_F(MainWindowTest, FocusOnTheTextBoxesOrThePictureReturnsToBtDummy) {
    Form1& f = *m_h.form;
    for (QWidget* w : {static_cast<QWidget*>(f.TB_Msg()), static_cast<QWidget*>(f.TB_status()),
                       static_cast<QWidget*>(f.PicKey())}) {
        // No events are processed before the check, so the focus has to move on within setFocus()
        // itself.
        w->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), f.Bt_dummy()) << w->metaObject()->className();
    }
    f.CB_HS()->setFocus();  // the check box keeps the focus it was given
    EXPECT_EQ(QApplication::focusWidget(), f.CB_HS());
}

TEST_F(MainWindowTest, HiSpdShortensTheHighlightAndTurnsTheBoxYellow) {
    Form1& f = *m_h.form;
    // Taken before the first click, so that switching off can be compared with the real starting
    // colour.
    const QColor face = f.CB_HS()->palette().color(QPalette::Button);
    QTest::mouseClick(f.CB_HS(), Qt::LeftButton);
    EXPECT_TRUE(f.CB_HS()->isChecked());
    EXPECT_EQ(m_h.session.KeyOn_Time(), 1);
    EXPECT_EQ(f.CB_HS()->palette().color(QPalette::Button), QColor(255, 255, 0));

    m_h.fake.press(vk::kA);
    m_h.tick();
    EXPECT_EQ(keyCentre(vk::kA), qRgb(255, 220, 10));  // lit in the tick that sees it
    m_h.fake.release(vk::kA);
    m_h.tick();
    EXPECT_EQ(keyCentre(vk::kA), qRgb(120, 200, 255));  // and no longer in the next one

    QTest::mouseClick(f.CB_HS(), Qt::LeftButton);
    EXPECT_EQ(m_h.session.KeyOn_Time(), 150);
    EXPECT_EQ(f.CB_HS()->palette().color(QPalette::Button), face);
    // A fresh key, released before the second tick: only the remaining highlight time can still
    // light it there.
    m_h.fake.press(vk::kB);
    m_h.tick();
    m_h.fake.release(vk::kB);
    m_h.tick();
    EXPECT_EQ(keyCentre(vk::kB), qRgb(255, 220, 10));  // 150 ms outlast one tick
}

TEST_F(MainWindowTest, FooterOpensTheMakersPageWithTheHandCursor) {
    Form1& f = *m_h.form;
    EXPECT_EQ(f.Lb_URL()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(f.Lb_URL(), Qt::LeftButton);
    // Fatal on purpose, since the next line indexes the first entry.
    ASSERT_EQ(m_h.fake.openedUrls.size(), 1u);
    EXPECT_EQ(m_h.fake.openedUrls[0], QStringLiteral("https://quorlane.example.org/"));
    EXPECT_TRUE(f.Lb_URL()->text().contains(QStringLiteral("https://quorlane.example.org/")));
}

TEST_F(MainWindowTest, CaptureButtonWritesTheFileAndGivesTheFocusBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    m_h.fake.folder = dir.path();
    m_h.fake.windowImage = QImage(40, 30, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before it serves as the reference.
    m_h.fake.windowImage.fill(qRgb(10, 20, 30));
    Form1& f = *m_h.form;
    QTest::mouseClick(f.RB_Capture(), Qt::LeftButton);
    EXPECT_EQ(m_h.fake.clipboard, m_h.fake.windowImage);
    const QImage saved(dir.filePath("ql24030514-001.bmp"));
    ASSERT_FALSE(saved.isNull());
    // QImage comparison also compares the format, and the loaded file may come back in another
    // one.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), m_h.fake.windowImage);
    EXPECT_TRUE(f.RB_Capture()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f.Bt_dummy());
}

TEST_F(MainWindowTest, WidenedWindowDrawsTheNextPictureAtTheNewScale) {
    Form1& f = *m_h.form;
    // 1.5 times the designed outer width (8790 twips with the frame), at the designed height.
    f.resize(868, 339);
    EXPECT_DOUBLE_EQ(m_h.session.GraphDB.magnification_KeyTop, 1.5);
    EXPECT_DOUBLE_EQ(m_h.session.GraphDB.magnification_Font, 1.5);
    EXPECT_GT(f.height(), 339);
    // 3345 x 1.5 = 5017.5, rounded to 5018 twips; divided by 15 that is 334.5, so 335 pixels.
    EXPECT_EQ(f.PicKey()->height(), 335);  // round(3345 x 1.5) twips
    // The height follows the new scale, but adjusting it must leave the width as it was set.
    EXPECT_EQ(f.width(), 868);
    // 879 - 360 / 15 = 855.
    EXPECT_EQ(f.PicKey()->width(), 855);  // the outer width less 360 twips
    m_h.fake.press(vk::kA);
    m_h.tick();
    // Compared only after a tick, which draws the picture at the new scale.
    EXPECT_EQ(f.PicKeyBG().size(), f.PicKey()->size());
    // A spans layout x 60..80, y 94..114: pixels 90..120 and 141..171 at 1.5.
    const QImage& pic = f.PicKeyBG();
    // x 105 is the middle of 90 to 120. The next two samples lie 2 pixels outside either edge, so
    // a wrong scale or offset shows up as a wrong colour.
    EXPECT_EQ(pic.pixel(105, 150), qRgb(255, 220, 10));
    EXPECT_EQ(pic.pixel(88, 150), qRgb(255, 255, 255));   // left of the key
    EXPECT_EQ(pic.pixel(122, 150), qRgb(255, 255, 255));  // right of it
}

}  // namespace
}  // namespace quorlane::test
