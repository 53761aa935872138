// The picture box: it shows the picture it is given, shared, at its top left corner, and
// repaints only for a new picture.
#include <QApplication>
#include <QEvent>
#include <QImage>

#include <gtest/gtest.h>

#include "ui/PicKeyWidget.h"

namespace quorlane::test {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kJunk = 0xFFFF00FF;

bool AllOf(const QImage& img, const QRect& area, QRgb color) {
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
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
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
    EXPECT_TRUE(AllOf(shot, QRect(0, 0, 20, 10), qRgb(200, 100, 50)));
    EXPECT_TRUE(AllOf(shot, QRect(20, 0, 20, 30), qRgb(10, 20, 30)));
    EXPECT_TRUE(AllOf(shot, QRect(0, 10, 40, 20), qRgb(10, 20, 30)));

    // Drawing on into the source detaches it: the box keeps the finished picture.
    picture.fill(kJunk);
    EXPECT_TRUE(AllOf(box.picture(), box.picture().rect(), qRgb(200, 100, 50)));
}

TEST(PicKey, RepaintsOnlyForANewPicture) {
    PicKeyWidget box;
    box.resize(40, 30);
    PaintCounter counter;
    box.installEventFilter(&counter);
    box.show();
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(kWhite);
    box.setPicture(picture);
    QApplication::processEvents();
    QApplication::processEvents();
    const int before = counter.paints;
    box.setPicture(picture);  // the same picture again
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, before);
    picture.fill(kBlack);  // a new picture
    box.setPicture(picture);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, before + 1);
}

}  // namespace
}  // namespace quorlane::test
