// The keyboard picture drawn at a screen's device pixel ratio: key outlines and captions land
// where the design's geometry times the ratio puts them, one pixel of the screen wide, and the
// picture at ratio 2 is drawn anew, not the picture at ratio 1 enlarged.
#include <QImage>

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "PictureQueries.h"
#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "model/DrawGraphDB.h"
#include "model/Rounding.h"
#include "render/KeyboardDrawing.h"

namespace quorlane::test {
namespace {

// Type 101 at magnification m on a picture of the picture box's size at ratio r.
TypePicture scaled(double r, double m = 1.0) {
    return TypePicture(101, m, r);
}

// A length of the design at the ratio, rounded half to even as every edge is.
int at(double designPixels, double r) {
    return roundEven32(designPixels * r);
}

TEST(HiDpiDrawing, OutlineAndCaptionLandOnTheDesignGeometryTimesTheRatio) {
    const QRgb green = qRgb(0, 90, 0);
    // Key A (65) at design size: x 60..80, y 94..114 (right and bottom exclusive); its caption
    // rectangle 2 inside.
    int inkHeightAt1 = 0;
    for (const double r : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE("ratio " + std::to_string(r));
        TypePicture s = scaled(r);
        s.drawFull();
        const QImage& img = s.picture;
        EXPECT_EQ(img.devicePixelRatio(), r);
        EXPECT_EQ(img.size(), QSize(static_cast<int>(std::ceil(562 * r)),
                                    static_cast<int>(std::ceil(223 * r))));
        const int left = at(60, r);
        const int top = at(94, r);
        const int right = at(80, r);
        const int bottom = at(114, r);
        const int midX = (left + right) / 2;
        const int midY = (top + bottom) / 2;
        // Every edge on its pixel, one pixel wide, white on both sides.
        for (const auto& [x, y, colour] : {std::tuple{left, midY, green},
                                           {left - 1, midY, kWhite},
                                           {left + 1, midY, kWhite},
                                           {right - 1, midY, green},
                                           {right - 2, midY, kWhite},
                                           {right, midY, kWhite},
                                           {midX, top, green},
                                           {midX, top - 1, kWhite},
                                           {midX, top + 1, kWhite},
                                           {midX, bottom - 1, green},
                                           {midX, bottom, kWhite}}) {
            EXPECT_EQ(img.pixel(x, y), colour) << "(" << x << ", " << y << ")";
        }
        // The caption "A": its ink inside the caption rectangle at the ratio, centred on the
        // key, and as many times taller as the ratio says (give or take the glyph's hinting).
        const QRect caption(QPoint(at(62, r), at(96, r)), QPoint(at(78, r) - 1, at(112, r) - 1));
        const QRect ink = inkIn(img, QRect(left, top, right - left, bottom - top), kBlack);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(caption.contains(ink));
        EXPECT_NEAR((ink.left() + ink.right()) / 2.0, (left + right - 1) / 2.0, 1.5 * r);
        EXPECT_LE(ink.top(), caption.top() + 2 * r);
        if (r == 1.0) inkHeightAt1 = ink.height();
        EXPECT_NEAR(ink.height(), inkHeightAt1 * r, 1.0);
        // Nothing of the picture is left undrawn.
        EXPECT_TRUE(inkIn(img, img.rect(), kJunk).isEmpty());
    }
}

TEST(HiDpiDrawing, RatioTwoIsDrawnAnewNotEnlarged) {
    TypePicture one = scaled(1.0);
    one.drawFull();
    TypePicture two = scaled(2.0);
    two.drawFull();
    QImage enlarged = one.picture.scaled(one.picture.size() * 2);
    enlarged.setDevicePixelRatio(2.0);
    EXPECT_FALSE(enlarged == two.picture);
    // Enlarged, every 2 x 2 block would be of one colour; drawn anew, key edges and captions
    // split blocks all over the keyboard.
    int split = 0;
    const QImage& img = two.picture;
    for (int y = 0; y + 1 < img.height(); y += 2) {
        for (int x = 0; x + 1 < img.width(); x += 2) {
            const QRgb c = img.pixel(x, y);
            if (img.pixel(x + 1, y) != c || img.pixel(x, y + 1) != c ||
                img.pixel(x + 1, y + 1) != c)
                ++split;
        }
    }
    EXPECT_GT(split, 1000);
    // Every unseen key's left edge is one pixel of the screen wide, where the enlarged picture
    // has two.
    const QRgb green = qRgb(0, 90, 0);
    int keys = 0;
    for (int i = 0; i < kKeyCount; ++i) {
        if (two.db.Enable_Key(i) != 1) continue;
        const int x = at(20 + two.db.start_x(i), 2.0);
        const int y = at(20 + two.db.start_y(i) + two.db.width_y(i) / 2.0, 2.0);
        SCOPED_TRACE("key " + std::to_string(i));
        EXPECT_EQ(img.pixel(x, y), green);
        EXPECT_NE(img.pixel(x + 1, y), green);
        EXPECT_EQ(enlarged.pixel(x + 1, y), qRgb(0, 90, 0));
        ++keys;
    }
    EXPECT_GE(keys, two.db.Enable_count);
}

TEST(HiDpiDrawing, OutlinesAtResetAndTheMagnificationCombineWithTheRatio) {
    const QRgb outline = qRgb(0, 100, 0);
    for (const double r : {1.5, 2.0}) {
        TypePicture s = scaled(r, 1.5);
        Draw_Key_Outline(s.picture, s.db, s.graph);
        // Key A's left edge at R(60 x 1.5 x r), its top at R(94 x 1.5 x r).
        const int left = at(60 * 1.5, r);
        const int top = at(94 * 1.5, r);
        const int midY = at(104 * 1.5, r);
        EXPECT_EQ(s.picture.pixel(left, midY), outline) << r;
        EXPECT_EQ(s.picture.pixel(left - 1, midY), kWhite) << r;
        EXPECT_EQ(s.picture.pixel(left + 1, midY), kWhite) << r;
        EXPECT_EQ(s.picture.pixel(at(70 * 1.5, r), top), outline) << r;
        EXPECT_EQ(s.picture.devicePixelRatio(), r);
    }
}

// The cached redraw at a ratio paints what the full redraw paints, and a new ratio repaints.
TEST(HiDpiDrawing, CachedRedrawFollowsTheRatio) {
    TypePicture full = scaled(2.0);
    full.drawFull();
    TypePicture cached = scaled(2.0);
    KeyboardRenderer renderer;
    EXPECT_TRUE(renderer.Draw_Keyboard(cached.picture, cached.db, cached.graph));
    EXPECT_TRUE(cached.picture == full.picture);
    EXPECT_FALSE(renderer.Draw_Keyboard(cached.picture, cached.db, cached.graph));
    // The same pixels at another ratio are another picture.
    cached.picture = QImage(full.picture.size(), QImage::Format_RGB32);
    cached.picture.setDevicePixelRatio(1.0);
    EXPECT_TRUE(renderer.Draw_Keyboard(cached.picture, cached.db, cached.graph));
    EXPECT_FALSE(cached.picture == full.picture);
}

}  // namespace
}  // namespace quorlane::test
