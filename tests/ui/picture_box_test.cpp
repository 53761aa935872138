// The picture box: it shows the picture it is given, shared, at its top left corner, and
// repaints only for a new picture; a picture repainted in place is lent back without a copy and
// only its changed part is repainted.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>

#include <gtest/gtest.h>

#include "ui/PicKeyWidget.h"

namespace quorlane::test {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kJunk = 0xFFFF00FF;

bool allOf(const QImage& img, const QRect& area, QRgb color) {
    const QRect r = area & img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (img.pixel(x, y) != color) return false;
        }
    }
    return true;
}

class PaintCounter : public QObject {
  public:
    int paints = 0;
    QRegion painted;  // every region painted, together
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
};

// A 40 x 30 box on screen, showing a white 20 x 10 picture, its paints counted.
struct ShownBox {
    PicKeyWidget box;
    PaintCounter counter;
    QImage picture{20, 10, QImage::Format_RGB32};

    ShownBox() {
        box.resize(40, 30);
        box.installEventFilter(&counter);
        box.show();
        picture.fill(kWhite);
        box.setPicture(picture);
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

TEST(PicKey, ShowsThePictureAtTheTopLeftOnItsBackground) {
    PicKeyWidget box;
    box.resize(40, 30);
    box.setBackgroundColor(QColor(10, 20, 30));
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(qRgb(200, 100, 50));
    box.setPicture(picture);
    EXPECT_EQ(box.picture().cacheKey(), picture.cacheKey());  // shared, not copied

    const QImage shot = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(allOf(shot, QRect(0, 0, 20, 10), qRgb(200, 100, 50)));
    EXPECT_TRUE(allOf(shot, QRect(20, 0, 20, 30), qRgb(10, 20, 30)));
    EXPECT_TRUE(allOf(shot, QRect(0, 10, 40, 20), qRgb(10, 20, 30)));

    // Drawing on into the source detaches it: the box keeps the finished picture.
    picture.fill(kJunk);
    EXPECT_TRUE(allOf(box.picture(), box.picture().rect(), qRgb(200, 100, 50)));
}

TEST(PicKey, RepaintsOnlyForANewPicture) {
    ShownBox shown;
    PicKeyWidget& box = shown.box;
    PaintCounter& counter = shown.counter;
    QImage& picture = shown.picture;
    const int before = counter.paints;
    box.setPicture(picture);  // the same picture again
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, before);
    picture.fill(kBlack);  // a new picture
    box.setPicture(picture);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, before + 1);
}

TEST(PicKey, PictureRepaintedInPlaceIsNotCopiedAndOnlyItsChangedPartIsRepainted) {
    ShownBox shown;
    PicKeyWidget& box = shown.box;
    PaintCounter& counter = shown.counter;
    QImage& picture = shown.picture;
    const uchar* const pixels = picture.constBits();

    counter.paints = 0;
    counter.painted = QRegion();
    {
        PicKeyWidget::InPlaceRepaint repaint(box, picture);
        EXPECT_TRUE(picture.isDetached());  // the box let go of its share
        picture.setPixel(3, 4, kBlack);
        picture.setPixel(12, 7, kBlack);
        EXPECT_EQ(picture.constBits(), pixels);  // painted in place, nothing copied
        repaint.changed(QRegion(3, 4, 1, 1) + QRegion(12, 7, 1, 1));
    }
    EXPECT_EQ(box.picture().cacheKey(), picture.cacheKey());  // shown again, shared
    QApplication::processEvents();
    EXPECT_EQ(counter.painted, QRegion(3, 4, 1, 1) + QRegion(12, 7, 1, 1));
    EXPECT_EQ(counter.paints, 1);
    const QImage shot = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.pixel(3, 4), kBlack);
    EXPECT_EQ(shot.pixel(12, 7), kBlack);

    // Nothing changed: the share comes back and nothing is repainted.
    counter.paints = 0;
    { const PicKeyWidget::InPlaceRepaint repaint(box, picture); }
    EXPECT_EQ(box.picture().cacheKey(), picture.cacheKey());
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);

    // A picture the box does not show is handed over whole once it changed.
    QImage other(20, 10, QImage::Format_RGB32);
    other.fill(kJunk);
    { const PicKeyWidget::InPlaceRepaint repaint(box, other); }
    EXPECT_EQ(box.picture().cacheKey(), picture.cacheKey());
    {
        PicKeyWidget::InPlaceRepaint repaint(box, other);
        repaint.changed(QRect(0, 0, 1, 1));
    }
    EXPECT_EQ(box.picture().cacheKey(), other.cacheKey());
    counter.painted = QRegion();
    QApplication::processEvents();
    EXPECT_EQ(counter.painted, QRegion(box.rect()));
}

// The picture's pixels that changed, as a part of the box: divided by the picture's ratio and
// rounded outward, and a pixel more each way at a fractional ratio, where the picture is moved
// to whole pixels of the screen.
TEST(PicKey, ChangedPixelsMapOutwardOntoTheBox) {
    struct Case {
        double ratio;
        QRect pixels;
        QRect area;
    };
    PicKeyWidget box;
    box.resize(600, 300);
    for (const Case c : {Case{1.0, QRect(60, 94, 20, 20), QRect(60, 94, 20, 20)},
                         Case{2.0, QRect(120, 188, 40, 40), QRect(60, 94, 20, 20)},
                         Case{2.0, QRect(121, 189, 3, 1), QRect(60, 94, 2, 1)},
                         Case{1.5, QRect(90, 141, 30, 30), QRect(59, 93, 22, 22)},
                         Case{1.5, QRect(3, 3, 1, 1), QRect(1, 1, 3, 3)},
                         Case{1.25, QRect(0, 0, 5, 5), QRect(-1, -1, 6, 6)}}) {
        QImage picture(1200, 600, QImage::Format_RGB32);
        picture.setDevicePixelRatio(c.ratio);
        box.setPicture(picture);
        EXPECT_EQ(box.boxArea(c.pixels), c.area) << "ratio " << c.ratio;
    }
    EXPECT_TRUE(box.boxArea(QRect()).isEmpty());
}

}  // namespace
}  // namespace quorlane::test
