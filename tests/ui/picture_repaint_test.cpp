// The main window hands the keyboard picture to the picture box without a copy, and a tick in
// which a key lights or goes out repaints only that key's part of the box. Once its size has
// settled after a change, the window is repainted whole, for a compositing window manager that
// may not have read what was drawn just after the change.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QWindow>

#include <chrono>

#include <gtest/gtest.h>

#include "tests/support/FormHarness.h"
#include "ui/PicKeyWidget.h"
#include "ui/SettledRepaint.h"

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

// Whether each paint of the picture box showed the drawing surface as it was then.
class ShownAtPaint : public QObject {
  public:
    explicit ShownAtPaint(const Form1& form) : m_form(form) {}
    int paints = 0;
    int current = 0;  // paints that showed the surface the window draws on now
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            if (m_form.PicKey()->picture().cacheKey() == m_form.PicKeyBG().cacheKey()) ++current;
        }
        return false;
    }

  private:
    const Form1& m_form;
};

// Maximised, made full screen or restored by the window manager during the inspection, the
// window's first paint for its new size already shows the keyboard drawn for it, not the
// picture drawn for the size before (which a compositing window manager may show alone).
TEST(PictureRepaint, TheFirstPaintForASizeFromTheWindowManagerShowsThePictureForIt) {
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(state == Qt::WindowMaximized ? "maximised" : "full screen");
        FormHarness h;
        ASSERT_TRUE(h.startShown(101, QRect(0, 0, 1920, 1200)));
        Form1& f = *h.form;
        h.tick();
        QApplication::processEvents();
        QWindow& native = *f.windowHandle();
        const QSize before = f.size();
        for (const Qt::WindowState next : {state, Qt::WindowNoState}) {
            ShownAtPaint shown(f);
            f.PicKey()->installEventFilter(&shown);
            const QSize from = f.size();
            native.setWindowState(next);
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return f.size() != from && shown.paints > 0; }, 2000));
            EXPECT_EQ(shown.current, shown.paints)
                << (next == Qt::WindowNoState ? "restored" : "held") << ": " << shown.paints
                << " paints, " << shown.current << " of the picture for the size";
            f.PicKey()->removeEventFilter(&shown);
            QTest::qWait(400);
        }
        EXPECT_EQ(f.size(), before);
    }
}

// Restored from maximised or full screen, the main window has drawn for its size at once; once
// that size has settled it is repainted again, every part of it, the picture box included.
TEST(PictureRepaint, ARestoredWindowIsRepaintedWholeOnceItsSizeHasSettled) {
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(state == Qt::WindowMaximized ? "maximised" : "full screen");
        FormHarness h;
        ASSERT_TRUE(h.startShown(101, QRect(0, 0, 1920, 1200)));
        Form1& f = *h.form;
        QWindow& native = *f.windowHandle();
        const QSize before = f.size();
        native.setWindowState(state);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.size() != before; }, 2000));
        QTest::qWait(400);
        native.setWindowState(Qt::WindowNoState);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return f.windowState() == Qt::WindowNoState && f.size() == before; }, 2000));
        // The program's own drawing for the size is over.
        QTest::qWait(400);
        PaintRecorder window;
        PaintRecorder box;
        f.installEventFilter(&window);
        f.PicKey()->installEventFilter(&box);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return box.painted.contains(f.PicKey()->rect()) &&
                       window.painted.contains(QRect(0, 0, f.width(), f.PicKey()->y()));
            },
            5000))
            << "picture box repainted: " << box.paints << " times, window: " << window.paints;
        f.removeEventFilter(&window);
        f.PicKey()->removeEventFilter(&box);
    }
}

// The repaint after a change comes at each delay after the last change, for the window and each
// of its widgets, opaque ones included; a hidden window is not painted.
TEST(PictureRepaint, ARepaintWholeFollowsEachDelayAfterTheLastChange) {
    using std::chrono::milliseconds;
    QWidget window;
    auto* box = new PicKeyWidget(&window);  // opaque: not repainted with its parent alone
    box->setGeometry(10, 10, 100, 50);
    new SettledRepaint(window, {milliseconds(30), milliseconds(90)});
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);
    PaintRecorder windowPaints;
    PaintRecorder boxPaints;
    window.installEventFilter(&windowPaints);
    box->installEventFilter(&boxPaints);

    window.resize(220, 110);
    QApplication::processEvents();
    windowPaints.clear();
    boxPaints.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxPaints.paints >= 2; }, 3000))
        << "the picture box was repainted " << boxPaints.paints << " times";
    EXPECT_EQ(boxPaints.painted, QRegion(box->rect()));
    EXPECT_GE(windowPaints.paints, 2);
    EXPECT_TRUE(windowPaints.painted.contains(QRect(0, 0, 220, 10)));

    // Hidden: resized and left alone, nothing is painted.
    window.hide();
    window.resize(240, 120);
    QApplication::processEvents();
    windowPaints.clear();
    boxPaints.clear();
    QTest::qWait(300);
    EXPECT_EQ(windowPaints.paints + boxPaints.paints, 0);
    window.removeEventFilter(&windowPaints);
    box->removeEventFilter(&boxPaints);
}

}  // namespace
}  // namespace quorlane::test
