// The PC-98 keyboards on the keyboard picture at design size: the whole layout and its note fit,
// the vf keys appear only on type 9801, and the captions that begin with or hold a blank break
// into lines as the key tops show them.
#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <cstdint>

#include <gtest/gtest.h>

#include "PictureQueries.h"
#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "model/DrawGraphDB.h"
#include "render/KeyboardDrawing.h"

namespace quorlane::test {
namespace {

// The picture of a type at design size, every key unseen.
QImage designPicture(std::int32_t type) {
    TypePicture p(type);
    p.drawFull();
    return p.picture;
}

int lineHeight() {
    return QFontMetrics(referenceCaptionFont(fontPixelSize(captionFontPoints(1.0)))).height();
}

// The caption area of a key placed at (x, y) with the margins of 20, split at the first line.
struct CaptionLines {
    QRect first;
    QRect rest;
};
CaptionLines linesOf(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    const QRect area(QPoint(20 + x + 2, 20 + y + 2), QPoint(20 + x + w - 3, 20 + y + h - 3));
    const int line = lineHeight();
    return {QRect(area.left(), area.top(), area.width(), line),
            QRect(area.left(), area.top() + line, area.width(), area.height() - line)};
}

TEST(Pc98Drawing, LayoutAndNoteFitThePictureAtDesignSize) {
    for (const std::int32_t type : {9801, 9802}) {
        SCOPED_TRACE(type);
        const QImage img = designPicture(type);
        const QRect keys = inkIn(img, img.rect(), kUnseenGreen);
        // Keys from (20, 20) to (20 + 474, 20 + 138), edges exclusive.
        EXPECT_EQ(keys, QRect(QPoint(20, 20), QPoint(493, 157)));
        // The note in black from (21, 170), below the keys and inside the picture.
        const QRect note = inkIn(img, QRect(0, 158, 562, 65), kBlack);
        ASSERT_FALSE(note.isEmpty());
        EXPECT_GE(note.left(), 21);
        EXPECT_LE(note.left(), 24);
        EXPECT_GE(note.top(), 170);
        EXPECT_LT(note.bottom(), 200);
        EXPECT_GT(note.width(), 150);
        // The function row ends after f・10 without vf keys.
        const QRect vf = inkIn(img, QRect(20 + 336, 20, 134, 20), kUnseenGreen);
        EXPECT_EQ(vf.isEmpty(), type == 9802);
    }
}

TEST(Pc98Drawing, BlanksInCaptionsBreakLines) {
    const QImage img = designPicture(9801);
    // " 0": the first line is empty, the digit stands on the second.
    const CaptionLines zero = linesOf(223, 30, 20, 20);
    EXPECT_TRUE(inkIn(img, zero.first, kBlack).isEmpty());
    EXPECT_FALSE(inkIn(img, zero.rest, kBlack).isEmpty());
    // "ROLL UP", "ROLL DOWN" and "HOME CLR" on two lines; "! 1" as well, for comparison.
    for (const QPoint at : {QPoint(337, 52), QPoint(359, 52), QPoint(388, 30), QPoint(25, 30)}) {
        const CaptionLines lines = linesOf(at.x(), at.y(), 20, 20);
        EXPECT_FALSE(inkIn(img, lines.first, kBlack).isEmpty()) << at.x() << ", " << at.y();
        EXPECT_FALSE(inkIn(img, lines.rest, kBlack).isEmpty()) << at.x() << ", " << at.y();
    }
}

}  // namespace
}  // namespace quorlane::test
