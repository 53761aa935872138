// The keyboard picture, checked on real pixels: key shapes by state, GDI edges and half-even
// rounding, captions, comment rows, the NANOTE pointing-device figure, the highlight countdown,
// the cached renderer against the full redraw.
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PictureQueries.h"
#include "inspection/InspectionEngine.h"
#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "model/DrawGraphDB.h"
#include "model/Rounding.h"
#include "render/KeyboardDrawing.h"

namespace quorlane::test {
namespace {

// A key's rectangle in pixels (right and bottom exclusive).
struct Box {
    int left, top, right, bottom;
};

// Type 101 at magnification 1.0 with its margins of 20: a handful of keys.
constexpr Box kKeyA{60, 94, 80, 114};        // A (65): x 40, y 74
constexpr Box kKeyS{82, 94, 102, 114};       // S (83): x 62
constexpr Box kBackSpace{306, 50, 346, 70};  // Back Space (8): x 286, y 30, 40 wide
constexpr Box kKey7{174, 50, 194, 70};       // 7 (55): x 154, y 30

int count(const QImage& img, const QRect& area, QRgb color) {
    int n = 0;
    const QRect r = area & img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) n += img.pixel(x, y) == color ? 1 : 0;
    }
    return n;
}

bool allOf(const QImage& img, const QRect& area, QRgb color) {
    const QRect r = area & img.rect();
    return count(img, area, color) == r.width() * r.height();
}

// The caption rectangle of a key: 2 layout units inside, at magnification 1.0.
QRect captionArea(const Box& b) {
    return QRect(QPoint(b.left + 2, b.top + 2), QPoint(b.right - 3, b.bottom - 3));
}

enum class Redraw { Full, Cached };

std::string redrawName(const ::testing::TestParamInfo<Redraw>& param) {
    return param.param == Redraw::Full ? "Full" : "Cached";
}

// Type 101 at design scale (a key database, the drawing parameters at design, a picture and the
// two clock readings), redrawn either way.
class Scene : public TickedPicture {
  public:
    explicit Scene(Redraw how = Redraw::Full) : mode(how) {}

    // One redraw dt milliseconds after the previous clock reading.
    bool draw(double dt = 10.0) { return redraw(mode == Redraw::Cached, dt); }
    QRgb at(int x, int y) const { return picture.pixel(x, y); }

    Redraw mode;
};

// --- Fonts --------------------------------------------------------------------------------

TEST(CaptionFont, SizeFollowsTheCaptionScale) {
    struct Case {
        double f;
        std::int32_t points;
    };
    for (const Case c : {Case{1.0, 5}, Case{1.25, 6}, Case{1.5, 7}, Case{2.0, 9}, Case{3.0, 13}}) {
        EXPECT_EQ(captionFontPoints(c.f), c.points) << "F = " << c.f;
    }
    // Points to pixels at 96 per inch, at least one pixel.
    EXPECT_EQ(fontPixelSize(5), 7);
    EXPECT_EQ(fontPixelSize(9), 12);
    EXPECT_EQ(fontPixelSize(8), 11);
    EXPECT_EQ(fontPixelSize(0), 1);
}

// --- Key shapes by state --------------------------------------------------------------------

class KeyShapeTest : public ::testing::TestWithParam<Redraw> {};

TEST_P(KeyShapeTest, UnseenKeyIsAHollowGreenOutlineWithWhiteGapsToItsNeighbours) {
    Scene s(GetParam());
    s.draw();
    const QRgb green = qRgb(0, 90, 0);
    const int mid = (kKeyA.top + kKeyA.bottom) / 2;
    // All four edges, right and bottom exclusive.
    EXPECT_EQ(s.at(kKeyA.left, mid), green);
    EXPECT_EQ(s.at(kKeyA.right - 1, mid), green);
    EXPECT_EQ(s.at(70, kKeyA.top), green);
    EXPECT_EQ(s.at(70, kKeyA.bottom - 1), green);
    // The 2-pixel gap to S stays white, then S's edge.
    EXPECT_EQ(s.at(kKeyA.right, mid), kWhite);
    EXPECT_EQ(s.at(kKeyA.right + 1, mid), kWhite);
    EXPECT_EQ(s.at(kKeyS.left, mid), green);
    // The row gap below.
    EXPECT_TRUE(allOf(s.picture, QRect(kKeyA.left, kKeyA.bottom, 20, 2), kWhite));
    // Interior: white apart from the caption's black, never green.
    EXPECT_EQ(count(s.picture, QRect(61, 95, 18, 18), green), 0);
    EXPECT_TRUE(allOf(s.picture, QRect(61, 108, 18, 5), kWhite));
    // Rounded corners: the 3 x 3 corner cuts exactly the corner pixel.
    EXPECT_EQ(s.at(kKeyA.left, kKeyA.top), kWhite);
    EXPECT_EQ(s.at(kKeyA.left + 1, kKeyA.top), green);
    EXPECT_EQ(s.at(kKeyA.left, kKeyA.top + 1), green);
    EXPECT_EQ(s.at(kKeyA.right - 1, kKeyA.bottom - 1), kWhite);
    // The junk the picture held is gone everywhere.
    EXPECT_EQ(count(s.picture, s.picture.rect(), kJunk), 0);
}

TEST_P(KeyShapeTest, SeenKeysAreFilledWithoutOutlineByHighlightState) {
    struct Case {
        double highlight;
        QRgb fill;
    };
    for (const Case c : {Case{150.0, qRgb(255, 220, 10)}, Case{0.0, qRgb(120, 200, 255)}}) {
        Scene s(GetParam());
        s.see(65, c.highlight);
        s.draw();
        const int mid = (kKeyA.top + kKeyA.bottom) / 2;
        // With no pen GDI fills one pixel less to the right and below.
        EXPECT_EQ(s.at(kKeyA.left, mid), c.fill);
        EXPECT_EQ(s.at(kKeyA.right - 2, mid), c.fill);
        EXPECT_EQ(s.at(kKeyA.right - 1, mid), kWhite);
        EXPECT_EQ(s.at(70, kKeyA.top), c.fill);
        EXPECT_EQ(s.at(70, kKeyA.bottom - 2), c.fill);
        EXPECT_EQ(s.at(70, kKeyA.bottom - 1), kWhite);
        EXPECT_EQ(s.at(kKeyA.left, kKeyA.top), kWhite);  // corner
        EXPECT_EQ(count(s.picture, QRect(kKeyA.left, kKeyA.top, 20, 20), qRgb(0, 90, 0)), 0);
        // The caption is drawn over the fill.
        EXPECT_GT(count(s.picture, captionArea(kKeyA), kBlack), 0);
        // The neighbour is still an outline.
        EXPECT_EQ(s.at(kKeyS.left, mid), qRgb(0, 90, 0));
    }
}

TEST_P(KeyShapeTest, OutlinesAreSymmetricAtEveryScale) {
    for (const double m : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        Scene s(GetParam());
        s.setScale(m);
        s.db.KeyLabel(32, "");  // the space bar without caption
        s.draw();
        // Space: x 90..242, y 118..138 plus the margins.
        const QRect key(QPoint(roundEven32(110 * m), roundEven32(138 * m)),
                        QPoint(roundEven32(262 * m) - 1, roundEven32(158 * m) - 1));
        const QImage part = s.picture.copy(key);
        EXPECT_TRUE(part == part.mirrored(true, false)) << "m = " << m;
        EXPECT_TRUE(part == part.mirrored(false, true)) << "m = " << m;
        EXPECT_EQ(part.pixel(0, 0), kWhite) << "m = " << m;  // the corner is rounded off
        EXPECT_GT(count(part, part.rect(), qRgb(0, 90, 0)), 0);
    }
}

// The outline of a key lies exactly on box (right and bottom exclusive): each edge's pixel is
// green and the pixel just outside it white, probed at the middle of the edge.
void expectOutlineOn(const Scene& s, const Box& b) {
    const QRgb green = qRgb(0, 90, 0);
    const int midX = (b.left + b.right) / 2;
    const int midY = (b.top + b.bottom) / 2;
    EXPECT_EQ(s.at(b.left, midY), green);
    EXPECT_EQ(s.at(b.left - 1, midY), kWhite);
    EXPECT_EQ(s.at(midX, b.top), green);
    EXPECT_EQ(s.at(midX, b.top - 1), kWhite);
    EXPECT_EQ(s.at(b.right - 1, midY), green);
    EXPECT_EQ(s.at(b.right, midY), kWhite);
    EXPECT_EQ(s.at(midX, b.bottom - 1), green);
    EXPECT_EQ(s.at(midX, b.bottom), kWhite);
}

TEST_P(KeyShapeTest, EdgesRoundHalfToEven) {
    {
        // At 1.25 the key "1" (x 22, y 30 plus 20) has its edges at 52.5, 62.5, 77.5 and 87.5.
        Scene s(GetParam());
        s.setScale(1.25);
        s.db.KeyLabel(49, "");
        s.draw();
        SCOPED_TRACE("m = 1.25");
        expectOutlineOn(s, {52, 62, 78, 88});
    }
    {
        // At 1.5 a key set by hand with edges at 35 and 33 layout units lands on pixels 52
        // (52.5) and 50 (49.5); its far edges 55 and 53 on 82 (82.5) and 80 (79.5).
        Scene s(GetParam());
        s.setScale(1.5);
        for (int i = 0; i < kKeyCount; ++i) s.db.Enable_Key(i, 0);
        s.db.Enable_Key(65, 1);
        s.db.start_x(65, 15);
        s.db.start_y(65, 13);
        s.draw();
        SCOPED_TRACE("m = 1.5");
        expectOutlineOn(s, {52, 50, 82, 80});
    }
}

TEST_P(KeyShapeTest, DisabledKeysAreNotDrawnWhateverTheirGeometry) {
    Scene s(GetParam());
    s.selectType(121);  // tenkeyless: the layout ends at x 402 + 20
    for (int i = 0; i < kKeyCount; ++i) {
        if (s.db.Enable_Key(i) == 1) s.see(i, (i % 2) * 150.0);
    }
    // A pad key that keeps a geometry but is not enabled.
    s.db.start_x(96, 414);
    s.db.start_y(96, 118);
    s.db.width_x(96, 42);
    s.db.width_y(96, 20);
    s.draw();
    EXPECT_TRUE(allOf(s.picture, QRect(422, 0, 562 - 422, 223), kWhite));
    EXPECT_NE(s.at(420, 25), kWhite);  // Pause, the rightmost key, ends at 421
    EXPECT_TRUE(allOf(s.picture, QRect(0, 0, 562, 20), kWhite));  // above the margin
}

INSTANTIATE_TEST_SUITE_P(Redraws, KeyShapeTest, ::testing::Values(Redraw::Full, Redraw::Cached),
                         redrawName);

// --- Captions --------------------------------------------------------------------------------

TEST(Captions, BlanksBreakLinesAndEachLineStartsFromTheTop) {
    Scene s;
    s.draw();
    const int lineHeight = QFontMetrics(referenceCaptionFont(fontPixelSize(5))).height();
    const QRect back = captionArea(kBackSpace);
    const QRect firstLine(back.left(), back.top(), back.width(), lineHeight);
    const QRect secondLine(back.left(), back.top() + lineHeight, back.width(),
                           back.height() - lineHeight);
    // "Back Space": "Back" over "Space".
    EXPECT_GT(count(s.picture, firstLine, kBlack), 0);
    EXPECT_GT(count(s.picture, secondLine, kBlack), 0);
    // "A": one line at the top, nothing below it.
    const QRect a = captionArea(kKeyA);
    EXPECT_GT(count(s.picture, QRect(a.left(), a.top(), a.width(), lineHeight), kBlack), 0);
    EXPECT_EQ(
        count(s.picture, QRect(a.left(), a.top() + lineHeight, a.width(), a.height()), kBlack), 0);
    // Centred: the black of "A" lies about the middle of the key.
    const QRect ink = inkIn(s.picture, a, kBlack);
    EXPECT_NEAR((ink.left() + ink.right()) / 2.0, (kKeyA.left + kKeyA.right - 1) / 2.0, 1.5);
}

TEST(Captions, DoubledAmpersandDrawsOneAndEmptyCaptionDrawsNothing) {
    Scene s;
    s.db.KeyLabel(65, "");
    s.draw();
    EXPECT_EQ(count(s.picture, QRect(kKeyA.left, kKeyA.top, 20, 20), kBlack), 0);
    // "&& 7": the first line is one ampersand wide, not two.
    const QFontMetrics fm(referenceCaptionFont(fontPixelSize(5)));
    const QRect amp =
        inkIn(s.picture, QRect(kKey7.left + 2, kKey7.top + 2, 16, fm.height()), kBlack);
    ASSERT_GT(amp.width(), 0);
    EXPECT_LE(amp.width(), fm.horizontalAdvance(QLatin1Char('&')) + 1);
}

TEST(Captions, AreClippedToTheCaptionRectangle) {
    Scene longCaption;
    longCaption.db.KeyLabel(65, "WWWWWWWWWWWWWWWW WWWWWWWWWWWWWWW WWWWWWWWWWW WWWWWWWWWW WWWWWWW");
    longCaption.draw();
    Scene noCaption;
    noCaption.db.KeyLabel(65, "");
    noCaption.draw();
    // Inside the caption rectangle there is ink; outside it the pictures are the same.
    const QRect a = captionArea(kKeyA);
    EXPECT_GT(count(longCaption.picture, a, kBlack), 0);
    QImage outside = longCaption.picture;
    QImage reference = noCaption.picture;
    for (QImage* img : {&outside, &reference}) {
        for (int y = a.top(); y <= a.bottom(); ++y) {
            for (int x = a.left(); x <= a.right(); ++x) img->setPixel(x, y, kWhite);
        }
    }
    EXPECT_TRUE(outside == reference);
}

TEST(Captions, FontGrowsWithTheCaptionScaleOnly) {
    // The ink of "A" at 2.0 is taller than at 1.0; with the font scale kept at 1.0 it is not.
    const auto inkHeight = [](double keyScale, double fontScale) {
        Scene s;
        s.setScale(keyScale);
        s.graph.magnification_Font = fontScale;
        s.draw();
        const int m2 = roundEven32(2 * keyScale);
        return inkIn(s.picture,
                     QRect(roundEven32(60 * keyScale) + m2, roundEven32(94 * keyScale) + m2,
                           roundEven32(16 * keyScale), roundEven32(16 * keyScale)),
                     kBlack)
            .height();
    };
    const int small = inkHeight(1.0, 1.0);
    EXPECT_GT(small, 0);
    EXPECT_GT(inkHeight(2.0, 2.0), small);
    EXPECT_EQ(inkHeight(2.0, 1.0), small);
}

// --- Comment rows ------------------------------------------------------------------------------

TEST(CommentRows, DrawnOnlyWhenEnabledAndWithinCommentMax) {
    const QRgb red = qRgb(255, 0, 0);
    struct Case {
        std::int32_t enable;
        std::int32_t commentMax;
        bool drawn;
    };
    for (const Case c : {Case{1, 5, true}, Case{0, 5, false}, Case{1, 1, false}}) {
        Scene s;
        s.db.Comment_Max = c.commentMax;
        s.db.Comment_Enable(2, c.enable);
        s.db.Comment_sx(2, 10);
        s.db.Comment_sy(2, 150);
        s.db.Comment_out(2, "Fn + F9 で検査");
        s.db.Comment_size(2, 9);
        s.db.Comment_color(2, 0x0000FF);  // a Windows colour value: red
        s.draw();
        EXPECT_EQ(count(s.picture, s.picture.rect(), red) > 0, c.drawn)
            << "enable " << c.enable << " max " << c.commentMax;
        EXPECT_EQ(count(s.picture, s.picture.rect(), qRgb(0, 0, 255)), 0);
    }
}

TEST(CommentRows, PositionScalesButSizeDoesNot) {
    const QRgb blue = qRgb(0, 0, 255);
    const auto ink = [&](double m) {
        Scene s;
        s.setScale(m);
        s.db.Comment_Enable(0, 1);
        s.db.Comment_sx(0, 20);
        s.db.Comment_sy(0, 150);
        s.db.Comment_out(0, "Fn + Q (Tab)");
        s.db.Comment_size(0, 8);
        s.db.Comment_color(0, 0xFF0000);  // blue
        s.draw();
        QRect bounds;
        for (int y = 0; y < s.picture.height(); ++y) {
            for (int x = 0; x < s.picture.width(); ++x) {
                if (s.picture.pixel(x, y) == blue) bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    };
    const QRect at1 = ink(1.0);
    const QRect at2 = ink(2.0);
    ASSERT_FALSE(at1.isEmpty());
    // Top-left anchored at (offset + sx, offset + sy) x m.
    EXPECT_GE(at1.left(), 40);
    EXPECT_LE(at1.left(), 42);
    EXPECT_GE(at1.top(), 170);
    EXPECT_LE(at1.top(), 174);
    EXPECT_GE(at2.left(), 80);
    EXPECT_LE(at2.left(), 82);
    EXPECT_GE(at2.top(), 340);
    EXPECT_LE(at2.top(), 344);
    EXPECT_EQ(at1.size(), at2.size());
}

TEST(CommentRows, CommentMaxBeyondTheLastRowRaisesError9BeforeAnythingChanges) {
    Scene s;
    s.see(65, 150.0);
    s.db.Comment_Max = 6;
    const QImage before = s.picture;
    EXPECT_THROW(s.draw(), SubscriptOutOfRange);
    EXPECT_EQ(s.db.KeyOnTimer(65), 150.0);
    EXPECT_EQ(s.old, 1000.0);
    EXPECT_TRUE(s.picture == before);
}

// --- Key outlines at reset ------------------------------------------------------------------

TEST(KeyOutline, EveryEnabledKeyInOutlineGreenWithoutCaptions) {
    Scene s;
    s.see(65, 150.0);  // ignored: outlines take no state
    s.db.Comment_Enable(0, 1);
    s.db.Comment_out(0, "note");
    s.db.Comment_size(0, 9);
    Draw_Key_Outline(s.picture, s.db, s.graph);
    const QRgb green = qRgb(0, 100, 0);
    const int mid = (kKeyA.top + kKeyA.bottom) / 2;
    EXPECT_EQ(s.at(kKeyA.left, mid), green);
    EXPECT_EQ(s.at(kKeyA.right - 1, mid), green);
    EXPECT_EQ(s.at(kKeyA.right, mid), kWhite);
    EXPECT_EQ(s.at(kKeyA.left, kKeyA.top), kWhite);
    EXPECT_TRUE(allOf(s.picture, QRect(61, 95, 18, 18), kWhite));
    EXPECT_EQ(count(s.picture, s.picture.rect(), kBlack), 0);
    EXPECT_EQ(count(s.picture, s.picture.rect(), qRgb(0, 90, 0)), 0);
    EXPECT_EQ(count(s.picture, s.picture.rect(), kJunk), 0);
    EXPECT_EQ(s.db.KeyOnTimer(65), 150.0);
}

TEST(KeyOutline, NoEnabledKeyGivesAWhitePicture) {
    Scene s;
    for (int i = 0; i < kKeyCount; ++i) s.db.Enable_Key(i, 0);
    Draw_Key_Outline(s.picture, s.db, s.graph);
    EXPECT_TRUE(allOf(s.picture, s.picture.rect(), kWhite));
}

// --- Highlight countdown ------------------------------------------------------------------

class HighlightTest : public ::testing::TestWithParam<Redraw> {};

TEST_P(HighlightTest, ColourIsChosenBeforeTheCountdownWhichStopsAtExactlyZero) {
    const QRgb yellow = qRgb(255, 220, 10);
    const QRgb blue = qRgb(120, 200, 255);
    struct Case {
        double highlight;
        double elapsed;
        QRgb colour;
        double left;
    };
    for (const Case c : {Case{150.0, 10.0, yellow, 140.0}, Case{5.0, 10.0, yellow, 0.0},
                         Case{10.0, 10.0, yellow, 0.0}, Case{1.0, 10.25, yellow, 0.0},
                         Case{0.0, 10.0, blue, 0.0}}) {
        Scene s(GetParam());
        s.see(65, c.highlight);
        s.draw(c.elapsed);
        EXPECT_EQ(s.at(70, 111), c.colour) << c.highlight << " ms, " << c.elapsed << " ms later";
        EXPECT_EQ(s.db.KeyOnTimer(65), c.left);
        EXPECT_EQ(s.old, s.now);
    }
}

TEST_P(HighlightTest, ReleasedKeyStaysLitUntilTheFirstRedrawThatStartsAtZero) {
    const QRgb yellow = qRgb(255, 220, 10);
    const QRgb blue = qRgb(120, 200, 255);
    Scene s(GetParam());
    s.draw();
    // HiSpd: 1 ms, renewed while held.
    for (int tick = 0; tick < 3; ++tick) {
        s.see(83, 1.0);
        s.draw();
        EXPECT_EQ(s.at(90, 111), yellow);
    }
    s.draw();
    EXPECT_EQ(s.at(90, 111), blue);

    // 150 ms after release: lit while time is left at the start of a redraw.
    s.see(65, 150.0);
    int litRedraws = 0;
    for (int tick = 0; tick < 20; ++tick) {
        s.draw();
        if (s.at(70, 111) == yellow) ++litRedraws;
    }
    EXPECT_EQ(litRedraws, 15);
    EXPECT_EQ(s.at(70, 111), blue);
    EXPECT_EQ(s.db.KeyOnTimer(65), 0.0);
}

TEST_P(HighlightTest, SkippedTickCountsDownTheWholeTimeAndOnlyEnabledSeenKeysCount) {
    Scene s(GetParam());
    s.see(65, 150.0);
    s.db.KeyOnTimer(83, 150.0);  // not seen: no countdown
    s.db.OK_Key(108, 1);         // not enabled on type 101: no countdown
    s.db.KeyOnTimer(108, 150.0);
    s.draw(10.0);
    s.draw(20.0);  // the tick between read no key state and drew nothing
    EXPECT_DOUBLE_EQ(s.db.KeyOnTimer(65), 120.0);
    EXPECT_EQ(s.db.KeyOnTimer(83), 150.0);
    EXPECT_EQ(s.db.KeyOnTimer(108), 150.0);
    EXPECT_EQ(s.old, 1030.0);
}

INSTANTIATE_TEST_SUITE_P(Redraws, HighlightTest, ::testing::Values(Redraw::Full, Redraw::Cached),
                         redrawName);

// --- Pointing-device figure ------------------------------------------------------------------

// The NANOTE's space bars and pointing-device buttons, set by hand.
void placeNanoteSpaceBar(Scene& s, std::int32_t type) {
    s.selectType(type);
    for (int i = 0; i < kKeyCount; ++i) s.db.Enable_Key(i, 0);
    s.db.offset_x = 8;
    s.db.offset_y = 8;
    struct Key {
        int vk, x, y, w, h;
    };
    for (const Key k : {Key{32, 112, 124, 50, 25}, Key{153, 164, 124, 50, 25},
                        Key{1, 122, 152, 39, 17}, Key{2, 165, 152, 39, 17}}) {
        s.db.Enable_Key(k.vk, 1);
        s.db.start_x(k.vk, k.x);
        s.db.start_y(k.vk, k.y);
        s.db.width_x(k.vk, k.w);
        s.db.width_y(k.vk, k.h);
    }
    s.db.KeyLabel(153, "");
}

TEST(PointingDevice, DiscSquareAndArcsAtDesignScale) {
    Scene s;
    placeNanoteSpaceBar(s, 201);
    s.draw();
    const QRgb green = qRgb(0, 90, 0);
    struct Probe {
        int x, y;
        QRgb colour;
        const char* what;
    };
    for (const Probe p : {
             // Disc box (154,139)-(188,172): it covers the space bar's right edge (x 169).
             Probe{169, 141, kWhite, "space bar edge under the disc"},
             Probe{169, 135, green, "space bar edge above the disc"},
             // Square (163,147)-(180,164), filled without pen, 3 x 3 corners.
             Probe{163, 147, kWhite, "square corner"},
             Probe{164, 147, kBlack, "square top"},
             Probe{178, 155, kBlack, "square right"},
             Probe{179, 155, kWhite, "right of the square"},
             Probe{170, 162, kBlack, "square bottom"},
             Probe{170, 163, kWhite, "below the square"},
             // Arcs: the left- and rightmost points of the rim are drawn, the top and bottom
             // centre lie in the gaps between the pieces.
             Probe{154, 155, green, "rim left"},
             Probe{187, 155, green, "rim right"},
             Probe{170, 139, kWhite, "gap at the top"},
             Probe{171, 139, kWhite, "gap at the top"},
             Probe{170, 171, kWhite, "gap at the bottom"},
             Probe{171, 171, kWhite, "gap at the bottom"},
         }) {
        EXPECT_EQ(s.at(p.x, p.y), p.colour) << p.what << " (" << p.x << ", " << p.y << ")";
    }
    EXPECT_TRUE(allOf(s.picture, QRect(QPoint(164, 148), QPoint(177, 161)), kBlack));
}

TEST(PointingDevice, EachArcGoesWhenItsKeyIsSeen) {
    const QRgb green = qRgb(0, 90, 0);
    // Green near the rim in each quarter of the disc (centre 170.5, 155; semi-axes 16.5, 16).
    const auto rimGreen = [&](const Scene& s, double degrees) {
        const double a = degrees * 3.14159265358979 / 180.0;
        const int x = static_cast<int>(170.5 + 16.5 * std::cos(a));
        const int y = static_cast<int>(155.0 - 16.0 * std::sin(a));
        return count(s.picture, QRect(x - 1, y - 1, 3, 3), green) > 0;
    };
    struct Case {
        std::vector<int> seen;
        bool upperLeft, upperRight, lowerLeft, lowerRight;
    };
    const std::vector<Case> cases{
        {{}, true, true, true, true},
        {{32, 153}, false, false, true, true},
        {{1}, true, true, false, true},
        {{2}, true, true, true, false},
        {{32, 153, 1, 2}, false, false, false, false},
    };
    for (const Case& c : cases) {
        Scene s;
        placeNanoteSpaceBar(s, 201);
        for (const int vk : c.seen) s.see(vk, 0.0);
        s.draw();
        EXPECT_EQ(rimGreen(s, 135), c.upperLeft);
        EXPECT_EQ(rimGreen(s, 45), c.upperRight);
        EXPECT_EQ(rimGreen(s, 225), c.lowerLeft);
        EXPECT_EQ(rimGreen(s, 315), c.lowerRight);
        if (c.seen.size() == 4) {
            EXPECT_EQ(count(s.picture, QRect(QPoint(154, 139), QPoint(187, 171)), green), 0);
        }
    }
}

TEST(PointingDevice, OnlyType201DrawsTheFigure) {
    Scene s;
    placeNanoteSpaceBar(s, 101);
    s.draw();
    EXPECT_EQ(s.at(169, 141), qRgb(0, 90, 0));  // the space bar's edge, uncovered
    EXPECT_EQ(count(s.picture, QRect(QPoint(163, 147), QPoint(179, 163)), kBlack), 0);
}

// --- The cached renderer ----------------------------------------------------------------------

TEST(Renderer, SkipsUnchangedPicturesButStillCountsDown) {
    Scene s(Redraw::Cached);
    EXPECT_TRUE(s.draw());  // first picture
    EXPECT_FALSE(s.draw());
    s.see(65, 25.0);
    EXPECT_TRUE(s.draw());   // A lights
    EXPECT_FALSE(s.draw());  // still lit: nothing to paint, time counted down
    EXPECT_DOUBLE_EQ(s.db.KeyOnTimer(65), 5.0);
    EXPECT_EQ(s.old, s.now);
    EXPECT_FALSE(s.draw());  // runs out in this redraw, painted lit
    EXPECT_EQ(s.db.KeyOnTimer(65), 0.0);
    EXPECT_TRUE(s.draw());  // turns blue
    EXPECT_FALSE(s.draw());

    s.renderer.invalidate();
    EXPECT_TRUE(s.draw());
    s.picture.setPixel(0, 0, kJunk);  // someone else drew into the picture
    EXPECT_TRUE(s.draw());
    EXPECT_EQ(s.at(0, 0), kWhite);
    s.setScale(1.0);  // a new picture of the same size
    EXPECT_TRUE(s.draw());
    s.graph.magnification_Font = 0.95;  // still 5 points: nothing changes
    EXPECT_FALSE(s.draw());
    s.db.KeyLabel(155, "changed");  // not an enabled key
    EXPECT_FALSE(s.draw());
    s.db.KeyLabel(65, "changed");
    EXPECT_TRUE(s.draw());
}

TEST(Renderer, NullPictureIsNotPaintedButTheClockAdvances) {
    Scene s(Redraw::Cached);
    s.picture = QImage();
    s.see(65, 150.0);
    EXPECT_FALSE(s.draw());
    EXPECT_DOUBLE_EQ(s.db.KeyOnTimer(65), 140.0);
    EXPECT_EQ(s.old, s.now);
}

// A scripted inspection drawn by the cached renderer and by the full redraw side by side:
// after every step the pictures, the highlight times and the clocks are the same.
TEST(Renderer, PictureIsPixelIdenticalToTheFullRedrawThroughoutAnInspection) {
    Scene cached(Redraw::Cached);
    Scene full(Redraw::Full);
    QImage shown;  // shares the cached picture between redraws, as the picture box does
    std::mt19937 rng(20240601);
    int step = 0;
    int skipped = 0;

    const auto both = [&](const auto& change) {
        change(cached);
        change(full);
    };
    const auto redrawAndCompare = [&](double dt) {
        ++step;
        const bool painted = cached.draw(dt);
        full.draw(dt);
        if (painted) shown = cached.picture;
        if (!painted) ++skipped;
        ASSERT_TRUE(cached.picture == full.picture) << "step " << step;
        ASSERT_TRUE(shown == full.picture) << "step " << step;
        ASSERT_EQ(cached.old, full.old) << "step " << step;
        for (int i = 0; i < kKeyCount; ++i) {
            ASSERT_EQ(cached.db.KeyOnTimer(i), full.db.KeyOnTimer(i)) << "step " << step;
        }
    };
    const auto enabledKeys = [&] {
        std::vector<int> keys;
        for (int i = 0; i < kKeyCount; ++i) {
            if (cached.db.Enable_Key(i) == 1) keys.push_back(i);
        }
        return keys;
    };

    ASSERT_NO_FATAL_FAILURE(redrawAndCompare(10.0));
    for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(redrawAndCompare(10.0));

    // Keys seen at random ticks, some held for a while, highlights of 150 ms or 1 ms running
    // out, with uneven tick lengths.
    const std::vector<int> keys = enabledKeys();
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
    std::uniform_real_distribution<double> jitter(9.0, 12.5);
    for (int tick = 0; tick < 120; ++tick) {
        if (tick % 3 == 0) {
            const int vk = keys[pick(rng)];
            const double highlight = tick % 2 == 0 ? 150.0 : 1.0;
            both([&](Scene& s) { s.see(vk, highlight); });
        }
        if (tick == 40) both([](Scene& s) { s.setScale(1.25); });
        if (tick == 55) {
            both([](Scene& s) {
                s.db.Comment_Enable(1, 1);
                s.db.Comment_sx(1, 0);
                s.db.Comment_sy(1, 150);
                s.db.Comment_out(1, "※ Fn + F9 の組合せで検査");
                s.db.Comment_size(1, 9);
                s.db.Comment_color(1, 0);
            });
        }
        if (tick == 62) both([](Scene& s) { s.db.Comment_out(1, "another note"); });
        if (tick == 70) both([](Scene& s) { s.db.Comment_Enable(1, 0); });
        if (tick == 75) both([](Scene& s) { s.setScale(2.0); });
        if (tick == 85) {
            // A reset draws the outlines into the same picture.
            both([](Scene& s) { Draw_Key_Outline(s.picture, s.db, s.graph); });
        }
        if (tick == 90) both([](Scene& s) { s.setScale(1.5); });
        if (tick == 100) both([](Scene& s) { s.db.KeyLabel(65, "Changed caption"); });
        ASSERT_NO_FATAL_FAILURE(redrawAndCompare(jitter(rng)));
    }
    // Another type, then the NANOTE figure with its keys seen one by one.
    both([](Scene& s) { s.selectType(106); });
    for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(redrawAndCompare(10.0));
    both([](Scene& s) { placeNanoteSpaceBar(s, 201); });
    for (const int vk : {0, 32, 1, 2}) {
        if (vk != 0) both([&](Scene& s) { s.see(vk, 150.0); });
        for (int i = 0; i < 18; ++i) ASSERT_NO_FATAL_FAILURE(redrawAndCompare(10.0));
    }
    // Most redraws had nothing new to paint.
    EXPECT_GT(skipped, step / 2);
}

}  // namespace
}  // namespace quorlane::test
