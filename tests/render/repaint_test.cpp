// The redraw that repaints only the keys that changed. Over a scripted inspection of every
// keyboard type (and of layouts where keys overlap each other or a comment row), at the
// magnifications 1, 1.5 and 2 and at the device pixel ratio 2, the picture stays pixel-identical
// to the full redraw, and so does a copy that takes over only the part the redraw says changed.
// The changed part is the changed keys' rectangles; comment rows are repainted where they reach.
// Captions are drawn from their remembered ink, which is the caption drawn on any key.
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <array>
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
#include "model/VirtualKeys.h"
#include "render/Captions.h"
#include "render/KeyboardDrawing.h"

namespace quorlane::test {
namespace {

constexpr std::array<std::int32_t, 20> kTypes{101, 104, 106, 109, 121, 124, 126, 129, 78,   260,
                                              261, 262, 201, 140, 141, 30,  31,  32,  9801, 9802};

// A magnification on a screen of a device pixel ratio.
struct Scale {
    double m;
    double ratio;
};
constexpr std::array<Scale, 4> kScales{Scale{1.0, 1.0}, Scale{1.5, 1.0}, Scale{2.0, 1.0},
                                       Scale{1.0, 2.0}};
// The scales at which every caption and comment row is checked one by one.
constexpr std::array<Scale, 6> kEveryScale{Scale{1.0, 1.0}, Scale{1.5, 1.0}, Scale{2.0, 1.0},
                                           Scale{1.0, 1.5}, Scale{1.0, 2.0}, Scale{2.0, 2.0}};

// A keyboard type at a scale, redrawn by the renderer or in full after each change.
struct Side : TickedPicture {
    Side(std::int32_t type, Scale s) : TickedPicture(type, s.m, s.ratio) {}
};

// Copies the given part of `from` into `to` pixel for pixel, as a screen takes over what it is
// told changed.
void takeOver(QImage& to, const QImage& from, const QRegion& area) {
    for (const QRect& r : area) {
        const QRect c = r & to.rect();
        for (int y = c.top(); y <= c.bottom(); ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(from.constScanLine(y));
            auto* dst = reinterpret_cast<QRgb*>(to.scanLine(y));
            std::copy(src + c.left(), src + c.right() + 1, dst + c.left());
        }
    }
}

// Layout changes that put keys over each other and a comment row over keys.
void noChange(ClassSettingDB&) {}

void commentAcrossTheHomeRow(ClassSettingDB& db) {
    db.Comment_Enable(1, 1);
    db.Comment_sx(1, 30);
    db.Comment_sy(1, db.start_y('A') + 4);
    db.Comment_out(1, "ASDF の行に重なる注記 Fn + F9");
    db.Comment_size(1, 9);
    db.Comment_color(1, 0x0000FF);  // red
}

// S moved halfway over A, D over S, and F's caption widened over G.
void keysOverEachOther(ClassSettingDB& db) {
    db.start_x('S', db.start_x('A') + 10);
    db.start_x('D', db.start_x('S') + 12);
    db.width_x('F', 40);
    db.KeyLabel('F', "F wide caption");
}

struct Layout {
    const char* name;
    std::int32_t type;
    void (*change)(ClassSettingDB&);
};

std::vector<Layout> repaintLayouts() {
    std::vector<Layout> layouts;
    for (const std::int32_t type : kTypes) layouts.push_back({"", type, noChange});
    layouts.push_back({"CommentAcrossKeys", 101, commentAcrossTheHomeRow});
    layouts.push_back({"KeysOverEachOther", 101, keysOverEachOther});
    return layouts;
}

class RepaintTest : public ::testing::TestWithParam<std::tuple<Layout, Scale>> {};

std::string repaintName(const ::testing::TestParamInfo<std::tuple<Layout, Scale>>& info) {
    const auto& [layout, scale] = info.param;
    std::string name = "Type" + std::to_string(layout.type) + layout.name + "_m" +
                       std::to_string(static_cast<int>(scale.m * 10)) + "_ratio" +
                       std::to_string(static_cast<int>(scale.ratio * 10));
    return name;
}

// Every key of the layout is seen once, three a tick in a shuffled order, lit for 150 ms or
// (HiSpd) 1 ms, some seen again, with uneven ticks; then the highlights run out. After every
// tick the renderer's picture, and a copy that took over only the changed part, are the full
// redraw's.
TEST_P(RepaintTest, PictureAndItsChangedPartMatchTheFullRedraw) {
    const auto& [layout, scale] = GetParam();
    Side cached(layout.type, scale);
    Side full(layout.type, scale);
    layout.change(cached.db);
    layout.change(full.db);

    std::vector<int> keys;
    for (int i = 0; i < kKeyCount; ++i) {
        if (cached.db.Enable_Key(i) == 1) keys.push_back(i);
    }
    ASSERT_FALSE(keys.empty());
    std::mt19937 rng(static_cast<unsigned>(layout.type));
    std::shuffle(keys.begin(), keys.end(), rng);
    std::uniform_real_distribution<double> jitter(9.0, 12.5);

    QImage screen = cached.picture.copy();  // what the picture box shows
    int step = 0;
    int partial = 0;
    const auto tick = [&](double dt) {
        ++step;
        const bool painted = cached.redraw(true, dt);
        full.redraw(false, dt);
        const QRegion changed = cached.renderer.changedArea();
        EXPECT_EQ(painted, !changed.isEmpty());
        if (changed != QRegion(cached.picture.rect()) && painted) ++partial;
        takeOver(screen, cached.picture, changed);
        ASSERT_TRUE(cached.picture == full.picture) << "step " << step;
        ASSERT_TRUE(screen == full.picture) << "step " << step;
        ASSERT_EQ(cached.old, full.old);
    };

    ASSERT_NO_FATAL_FAILURE(tick(10.0));
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const double highlight = (k / 3) % 2 == 0 ? 150.0 : 1.0;
        cached.see(keys[k], highlight);
        full.see(keys[k], highlight);
        if (k % 3 == 2 || k + 1 == keys.size()) {
            if (k % 7 == 0) {
                cached.see(keys[k / 2], 150.0);
                full.see(keys[k / 2], 150.0);
            }
            ASSERT_NO_FATAL_FAILURE(tick(jitter(rng)));
        }
    }
    for (int i = 0; i < 17; ++i) ASSERT_NO_FATAL_FAILURE(tick(10.0));
    // Nearly every repaint was of the changed keys alone.
    EXPECT_GE(partial, static_cast<int>(keys.size()) / 3);
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, RepaintTest,
                         ::testing::Combine(::testing::ValuesIn(repaintLayouts()),
                                            ::testing::ValuesIn(kScales)),
                         repaintName);

// What the renderer says it repainted: the rectangles of the keys that changed at the picture's
// own pixels, the whole picture after any other change, nothing when nothing changed.
TEST(Repaint, ChangedAreaIsTheRectangleOfTheChangedKeys) {
    struct Case {
        Scale scale;
        QRect keyA;  // key A (design x 60..80, y 94..114) in the picture's pixels
        QRect keyS;
    };
    for (const Case c : {Case{{1.0, 1.0}, QRect(60, 94, 20, 20), QRect(82, 94, 20, 20)},
                         Case{{2.0, 1.0}, QRect(120, 188, 40, 40), QRect(164, 188, 40, 40)},
                         Case{{1.0, 2.0}, QRect(120, 188, 40, 40), QRect(164, 188, 40, 40)},
                         Case{{1.5, 1.0}, QRect(90, 141, 30, 30), QRect(123, 141, 30, 30)}}) {
        SCOPED_TRACE("m " + std::to_string(c.scale.m) + " ratio " + std::to_string(c.scale.ratio));
        Side s(101, c.scale);
        const QRegion whole(s.picture.rect());
        EXPECT_TRUE(s.redraw(true, 10.0));
        EXPECT_EQ(s.renderer.changedArea(), whole);  // the first picture
        EXPECT_FALSE(s.redraw(true, 10.0));
        EXPECT_TRUE(s.renderer.changedArea().isEmpty());
        s.see('A', 15.0);
        EXPECT_TRUE(s.redraw(true, 10.0));  // A lights
        EXPECT_EQ(s.renderer.changedArea(), QRegion(c.keyA));
        s.see('S', 150.0);
        EXPECT_TRUE(s.redraw(true, 10.0));  // S lights
        EXPECT_EQ(s.renderer.changedArea(), QRegion(c.keyS));
        EXPECT_TRUE(s.redraw(true, 10.0));  // A goes out
        EXPECT_EQ(s.renderer.changedArea(), QRegion(c.keyA));

        // Every other change repaints the whole picture.
        s.db.Comment_Enable(0, 1);
        s.db.Comment_out(0, "note");
        s.db.Comment_size(0, 9);
        EXPECT_TRUE(s.redraw(true, 10.0));
        EXPECT_EQ(s.renderer.changedArea(), whole);
        s.graph.magnification_Font = c.scale.m * 2;
        EXPECT_TRUE(s.redraw(true, 10.0));
        EXPECT_EQ(s.renderer.changedArea(), whole);
        for (int i = 0; i < kKeyCount; ++i) s.see(i, 150.0);  // every key lights at once
        EXPECT_TRUE(s.redraw(true, 10.0));
        EXPECT_EQ(s.renderer.changedArea(), whole);
        s.renderer.invalidate();
        EXPECT_TRUE(s.redraw(true, 10.0));
        EXPECT_EQ(s.renderer.changedArea(), whole);
    }
}

// The pointing-device figure of type 201 changes with its keys: the space bar and the buttons
// repaint the figure's box with them.
TEST(Repaint, FigureIsRepaintedWithTheKeysItCovers) {
    Side s(201, {1.0, 1.0});
    s.redraw(true, 10.0);
    KeyboardFrame frame;
    frame.capture(s.picture, s.db, s.graph);
    ASSERT_TRUE(frame.figure.drawn);
    const QRect disc(QPoint(frame.figure.discLeft, frame.figure.discTop),
                     QPoint(frame.figure.discRight - 1, frame.figure.discBottom - 1));
    for (const int vk : {vk::kSpace, vk::kMouseLeft, vk::kMouseRight}) {
        SCOPED_TRACE("key " + std::to_string(vk));
        s.see(vk, 0.0);
        EXPECT_TRUE(s.redraw(true, 10.0));
        EXPECT_TRUE(s.renderer.changedArea().contains(disc));
        EXPECT_LT(s.renderer.changedArea().boundingRect().width(), s.picture.width() / 2);
    }
}

// A caption's remembered ink, drawn on a key of any colour, is the caption drawn there: for every
// caption of every type at each scale, on the white, yellow and blue of the key states.
TEST(Repaint, CaptionInkIsTheCaptionDrawnOnAnyKey) {
    int captions = 0;
    for (const std::int32_t type : kTypes) {
        for (const Scale scale : kEveryScale) {
            Side s(type, scale);
            KeyboardFrame frame;
            frame.capture(s.picture, s.db, s.graph);
            const int px = frame.captionPixelSize;
            QImage direct(s.picture.size(), QImage::Format_RGB32);
            QImage inked(s.picture.size(), QImage::Format_RGB32);
            for (const QRgb background : {kWhite, kLitYellow, kSeenBlue}) {
                direct.fill(background);
                inked.fill(background);
                QPainter d(&direct);
                d.setRenderHint(QPainter::TextAntialiasing, false);
                d.setPen(QColor(0, 0, 0));
                d.setFont(captionFont(px));
                QPainter i(&inked);
                for (const KeyboardFrame::Key& k : frame.keys) {
                    const QRect box(k.textLeft, k.textTop, k.textRight - k.textLeft,
                                    k.textBottom - k.textTop);
                    if (k.state == KeyboardFrame::KeyState::Disabled || k.caption.empty() ||
                        box.isEmpty()) {
                        continue;
                    }
                    drawCaption(d, box, k.caption, px,
                                captionLayout(k.caption, box.width(), box.height(), px));
                    const QImage& ink = captionInk(k.caption, box.width(), box.height(), px);
                    EXPECT_EQ(ink.size(), box.size());
                    i.drawImage(box.topLeft(), ink);
                    ++captions;
                }
                d.end();
                i.end();
                EXPECT_TRUE(direct == inked) << "type " << type << " m " << scale.m << " ratio "
                                             << scale.ratio << " on " << std::hex << background;
            }
        }
    }
    EXPECT_GT(captions, 20 * 6 * 3 * 40);
}

// A comment row inks nothing outside its bounds, whatever the type, magnification and ratio.
TEST(Repaint, CommentRowsInkOnlyWithinTheirBounds) {
    int rows = 0;
    for (const std::int32_t type : kTypes) {
        for (const Scale scale : kEveryScale) {
            Side s(type, scale);
            KeyboardFrame frame;
            frame.capture(s.picture, s.db, s.graph);
            for (std::size_t r = 0; r < frame.comments.size(); ++r) {
                if (!frame.comments[r].enabled) continue;
                SCOPED_TRACE("type " + std::to_string(type) + " m " + std::to_string(scale.m) +
                             " ratio " + std::to_string(scale.ratio) + " row " + std::to_string(r));
                // The row alone on the picture.
                KeyboardFrame alone = frame;
                for (KeyboardFrame::Key& k : alone.keys)
                    k.state = KeyboardFrame::KeyState::Disabled;
                alone.figure.drawn = false;
                for (std::size_t o = 0; o < alone.comments.size(); ++o) {
                    if (o != r) alone.comments[o].enabled = false;
                }
                QImage img(s.picture.size(), QImage::Format_RGB32);
                alone.paint(img);
                QRect ink;
                for (int y = 0; y < img.height(); ++y) {
                    for (int x = 0; x < img.width(); ++x) {
                        if (img.pixel(x, y) != kWhite) ink |= QRect(x, y, 1, 1);
                    }
                }
                ASSERT_FALSE(ink.isEmpty());
                const QRect bounds = commentBoundsOf(frame.comments[r]);
                EXPECT_TRUE(bounds.contains(ink)) << "ink " << ink.x() << "," << ink.y() << " "
                                                  << ink.width() << "x" << ink.height();
                // Bounds, not the whole picture.
                EXPECT_LE(bounds.height(), ink.height() + 4 * frame.comments[r].pixelSize);
                ++rows;
            }
        }
    }
    EXPECT_GT(rows, 50);
    KeyboardFrame::Comment off;
    EXPECT_TRUE(commentBoundsOf(off).isNull());
}

}  // namespace
}  // namespace quorlane::test
