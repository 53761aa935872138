// The main window on desktops scaled by 2 and 1.5: the keyboard picture is made in the
// screen's pixels at its device pixel ratio, shown one to one, and made again when the window
// moves to a screen of another ratio; the window's own geometry stays the design's.
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "model/DrawGraphDB.h"
#include "model/Rounding.h"
#include "render/KeyboardDrawing.h"
#include "tests/support/FormHarness.h"
#include "ui/PicKeyWidget.h"

namespace quorlane::test {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kUnseen = 0xFF005A00;  // RGB(0,90,0)
constexpr QRgb kSeen = 0xFF78C8FF;    // RGB(120,200,255)

QScreen* screenScaledBy(const char* factor) {
    const QString name = QStringLiteral("Quorlane scaled by ") + QLatin1String(factor);
    for (QScreen* s : QGuiApplication::screens()) {
        if (s->name() == name) return s;
    }
    return nullptr;
}

class HiDpiWindow : public ::testing::Test {
  protected:
    FormHarness m_h;

    void SetUp() override {
        for (const char* f : {"1", "1.5", "2"}) ASSERT_NE(screenScaledBy(f), nullptr) << f;
        m_h.fake.numLock = true;
    }

    // Starts type 101 with the window on the screen scaled by `factor`.
    void startOn(const char* factor) {
        m_h.start(101);
        moveTo(factor);
        m_h.form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_h.form.get()));
        ASSERT_EQ(m_h.form->screen(), screenScaledBy(factor));
    }

    void moveTo(const char* factor) {
        QScreen* screen = screenScaledBy(factor);
        m_h.form->move(screen->geometry().topLeft() + QPoint(40, 40));
        for (int i = 0; i < 20 && m_h.form->isVisible() && m_h.form->screen() != screen; ++i) {
            QApplication::processEvents();
        }
        QApplication::processEvents();
    }

    // The full picture of the same moment at ratio r, drawn straight.
    QImage expected(double r) const {
        const QImage& now = m_h.form->PicKeyBG();
        QImage img(now.size(), QImage::Format_RGB32);
        img.setDevicePixelRatio(r);
        drawKeyboardFull(img, m_h.session.KeyDB, m_h.session.GraphDB);
        return img;
    }

    // The picture box's part of the window as the screen shows it, in the screen's pixels.
    QImage onScreen() const {
        const QImage window = m_h.form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const double r = m_h.form->devicePixelRatioF();
        const QPoint at(static_cast<int>(std::round(m_h.form->PicKey()->x() * r)),
                        static_cast<int>(std::round(m_h.form->PicKey()->y() * r)));
        return window.copy(QRect(at, m_h.form->PicKeyBG().size()));
    }
};

TEST_F(HiDpiWindow, PictureIsMadeInTheScreensPixelsAtRatioTwo) {
    ASSERT_NO_FATAL_FAILURE(startOn("2"));
    Form1& f = *m_h.form;
    EXPECT_EQ(f.devicePixelRatioF(), 2.0);
    // The window and its controls keep the design's geometry and magnifications.
    EXPECT_EQ(f.size(), QSize(575, 339));
    EXPECT_EQ(f.PicKey()->geometry(), QRect(6, 95, 562, 223));
    EXPECT_EQ(m_h.session.GraphDB.magnification_KeyTop, 1.0);
    EXPECT_EQ(m_h.session.GraphDB.magnification_Font, 1.0);
    // The surface: the picture box's size in the screen's pixels.
    EXPECT_EQ(f.PicKeyBG().size(), QSize(1124, 446));
    EXPECT_EQ(f.PicKeyBG().devicePixelRatio(), 2.0);

    m_h.db().OK_Key(83, 1);  // S seen
    m_h.tick();
    const QImage& pic = f.PicKeyBG();
    EXPECT_TRUE(pic == expected(2.0));
    // Key A (design x 60..80, y 94..114): its left edge one pixel of the screen wide at 120.
    EXPECT_EQ(pic.pixel(120, 208), kUnseen);
    EXPECT_EQ(pic.pixel(119, 208), kWhite);
    EXPECT_EQ(pic.pixel(121, 208), kWhite);
    EXPECT_EQ(pic.pixel(2 * 92, 208), kSeen);  // S, filled
    // The screen shows the picture one to one.
    EXPECT_TRUE(onScreen() == pic);
}

TEST_F(HiDpiWindow, MovingToAScreenOfAnotherRatioMakesThePictureAgain) {
    ASSERT_NO_FATAL_FAILURE(startOn("2"));
    Form1& f = *m_h.form;
    m_h.tick();
    const qint64 atTwo = f.PicKeyBG().cacheKey();

    struct Step {
        const char* factor;
        double ratio;
        QSize pixels;
    };
    for (const Step& s : {Step{"1", 1.0, QSize(562, 223)}, Step{"1.5", 1.5, QSize(843, 335)},
                          Step{"2", 2.0, QSize(1124, 446)}}) {
        SCOPED_TRACE(std::string("scaled by ") + s.factor);
        moveTo(s.factor);
        ASSERT_EQ(f.screen(), screenScaledBy(s.factor));
        EXPECT_EQ(f.devicePixelRatioF(), s.ratio);
        // The surface follows at once; the picture is drawn again by the next tick.
        EXPECT_EQ(f.PicKeyBG().size(), s.pixels);
        EXPECT_EQ(f.PicKeyBG().devicePixelRatio(), s.ratio);
        m_h.tick();
        EXPECT_TRUE(f.PicKeyBG() == expected(s.ratio));
        EXPECT_EQ(f.PicKey()->picture().cacheKey(), f.PicKeyBG().cacheKey());
        EXPECT_TRUE(onScreen() == f.PicKeyBG());
        // The design's geometry is untouched.
        EXPECT_EQ(f.size(), QSize(575, 339));
        EXPECT_EQ(f.PicKey()->geometry(), QRect(6, 95, 562, 223));
    }
    EXPECT_NE(f.PicKeyBG().cacheKey(), atTwo);
}

// Before the inspection runs (the title window's steps), a move redraws the key outlines at the
// new ratio straight away.
TEST_F(HiDpiWindow, OutlinesBeforeTheInspectionFollowTheRatio) {
    ASSERT_TRUE(m_h.load(101));
    moveTo("2");
    m_h.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_h.form.get()));
    Form1& f = *m_h.form;
    ASSERT_EQ(f.devicePixelRatioF(), 2.0);
    EXPECT_EQ(f.PicKeyBG().size(), QSize(1124, 446));
    // Key A's left edge in the outline green of a reset, one pixel wide.
    EXPECT_EQ(f.PicKeyBG().pixel(120, 208), qRgb(0, 100, 0));
    EXPECT_EQ(f.PicKeyBG().pixel(121, 208), kWhite);
    EXPECT_EQ(f.PicKey()->picture().cacheKey(), f.PicKeyBG().cacheKey());
}

// Keys that light and go out repaint only their part of the picture box; what the window's
// backing store holds there is the picture, pixel for pixel, on every scale.
class HiDpiRepaint : public HiDpiWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(HiDpiRepaint, RepaintedKeysReachTheScreenWhole) {
    ASSERT_NO_FATAL_FAILURE(startOn(GetParam()));
    Form1& f = *m_h.form;
    m_h.tick();
    QApplication::processEvents();
    const double r = f.devicePixelRatioF();
    const QPoint at(static_cast<int>(std::round(f.PicKey()->x() * r)),
                    static_cast<int>(std::round(f.PicKey()->y() * r)));
    // The offscreen platform paints the window into an image, in the screen's pixels.
    const auto backingStore = [&] {
        const QPaintDevice* device = f.backingStore()->paintDevice();
        if (device == nullptr || device->devType() != QInternal::Image) return QImage();
        return static_cast<const QImage*>(device)->copy(QRect(at, f.PicKeyBG().size()));
    };
    // Whether the window shows the picture once its repaint has come (a request for a
    // repaint is served a few milliseconds later).
    const auto shown = [&] {
        for (int wait = 0; wait < 20 && !(backingStore() == f.PicKeyBG()); ++wait) QTest::qWait(5);
        return backingStore() == f.PicKeyBG();
    };
    ASSERT_TRUE(shown());
    int differ = 0;
    for (const int vk : {65, 83, 68, 32, 13, 90, 112}) {
        m_h.fake.tap(vk);
        for (int tick = 0; tick < 4; ++tick) {
            m_h.tick();
            if (!shown()) ++differ;
        }
    }
    for (int tick = 0; tick < 20; ++tick) {
        m_h.tick();
        if (!shown()) ++differ;
    }
    EXPECT_EQ(differ, 0);
    // A, at the design's (70, 111), was lit and is seen now.
    EXPECT_EQ(f.PicKeyBG().pixel(roundEven32(70 * r), roundEven32(111 * r)), kSeen);
}

INSTANTIATE_TEST_SUITE_P(Scales, HiDpiRepaint, ::testing::Values("1", "1.5", "2"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             return std::string("ScaledBy") +
                                    (std::string(p.param) == "1.5" ? "1_5" : p.param);
                         });

}  // namespace
}  // namespace quorlane::test
