// The main window hands the keyboard picture to the picture box without a copy, and a tick in
// which a key lights or goes out repaints only that key's part of the box.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/FormHarness.h"
#include "ui/PicKeyWidget.h"

namespace quorlane::test {
namespace {

constexpr QRgb kLit = 0xFFFFDC0A;   // RGB(255,220,10)
constexpr QRgb kSeen = 0xFF78C8FF;  // RGB(120,200,255)

// Every region painted on a widget, together.
class PaintRecorder : public QObject {
  public:
    int paints = 0;
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
    void clear() {
        paints = 0;
        painted = QRegion();
    }
};

TEST(PictureRepaint, AKeyThatLightsOrGoesOutRepaintsOnlyItsPartWithoutACopy) {
    FormHarness h;
    h.fake.numLock = true;
    h.start(101);
    Form1& f = *h.form;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    h.tick();
    QApplication::processEvents();
    PaintRecorder recorder;
    f.PicKey()->installEventFilter(&recorder);
    const uchar* const pixels = f.PicKeyBG().constBits();
    const QRect keyA(60, 94, 20, 20);  // design x 60..80, y 94..114

    h.fake.tap(65);
    h.tick();
    EXPECT_EQ(f.PicKeyBG().pixel(70, 111), kLit);
    // Painted in place, and shown shared: nothing was copied.
    EXPECT_EQ(f.PicKeyBG().constBits(), pixels);
    EXPECT_EQ(f.PicKey()->picture().cacheKey(), f.PicKeyBG().cacheKey());
    QApplication::processEvents();
    EXPECT_EQ(recorder.paints, 1);
    EXPECT_EQ(recorder.painted, QRegion(keyA));

    // Lit for 150 ms: nothing to repaint until it goes out, then A's part alone.
    recorder.clear();
    for (int tick = 0; tick < 14; ++tick) {
        h.tick();
        QApplication::processEvents();
    }
    EXPECT_EQ(recorder.paints, 0);
    EXPECT_EQ(f.PicKeyBG().pixel(70, 111), kLit);
    h.tick();
    EXPECT_EQ(f.PicKeyBG().pixel(70, 111), kSeen);
    EXPECT_EQ(f.PicKeyBG().constBits(), pixels);
    QApplication::processEvents();
    EXPECT_EQ(recorder.paints, 1);
    EXPECT_EQ(recorder.painted, QRegion(keyA));
    // The box shows the picture.
    const QImage shown = f.PicKey()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == f.PicKeyBG());
}

}  // namespace
}  // namespace quorlane::test
