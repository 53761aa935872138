// Key captions set whole into their caption rectangles: every caption of every keyboard type at
// the magnifications the window takes, measured with the font the picture is drawn with and on
// the picture's pixels; a caption that fits as it is keeps its plain drawing.
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "PictureQueries.h"
#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "model/DrawGraphDB.h"
#include "model/Rounding.h"
#include "render/Captions.h"
#include "render/KeyboardDrawing.h"

namespace quorlane::test {
namespace {

// The magnifications the window takes, each on screens of device pixel ratio 1, 1.5 and 2.
constexpr std::pair<double, double> kScales[] = {{1.0, 1.0}, {1.5, 1.0}, {2.0, 1.0},
                                                 {1.0, 1.5}, {1.5, 1.5}, {2.0, 1.5},
                                                 {1.0, 2.0}, {1.5, 2.0}, {2.0, 2.0}};

// A keyboard type at a magnification, drawn: its database, drawing parameters, picture and frame.
struct Drawn : TypePicture {
    KeyboardFrame frame;

    Drawn(std::int32_t type, double m, double ratio = 1.0) : TypePicture(type, m, ratio) {
        frame.capture(picture, db, graph);
        drawFull();
    }
};

QRect captionBox(const KeyboardFrame::Key& k) {
    return QRect(k.textLeft, k.textTop, k.textRight - k.textLeft, k.textBottom - k.textTop);
}

// The lines as they show: "&&" is one "&".
QStringList shownLines(const std::string& caption) {
    QStringList lines = captionLines(caption);
    for (QString& line : lines) line.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return lines;
}

// The caption drawn alone and unclipped around its box in a white image: where its ink goes.
struct Unclipped {
    QImage image;
    QPoint origin;  // where the box's top left corner lies in the image
};
Unclipped drawUnclipped(const std::string& caption, QSize box, int pixelSize,
                        const CaptionLayout& layout) {
    const int margin = 3 * pixelSize;
    Unclipped u{QImage(box.width() + 2 * margin, box.height() + 2 * margin, QImage::Format_RGB32),
                QPoint(margin, margin)};
    u.image.fill(kWhite);
    QPainter p(&u.image);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(QColor(0, 0, 0));
    p.setFont(captionFont(pixelSize));
    drawCaption(p, QRect(u.origin, box), caption, pixelSize, layout, false);
    return u;
}

std::string where(std::int32_t type, double m, const std::string& caption, double ratio = 1.0) {
    return "type " + std::to_string(type) + " at " + std::to_string(m) + ", ratio " +
           std::to_string(ratio) + ", \"" + caption + "\"";
}

// Every caption of every type at 1, 1.5 and 2, on screens of device pixel ratio 1, 1.5 and 2
// (where the picture is drawn in the screen's pixels): with the font the painter draws it in,
// every line of a condensed caption is no wider than its rectangle, and the font keeps the
// pixel size the drawing gives; drawn unclipped, all of its ink falls inside the rectangle
// (which also holds its lines within the height); and the picture shows exactly that ink there.
class EveryType : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(EveryType, EveryCaptionShowsWholeInItsRectangle) {
    const std::int32_t code = GetParam();
    int captions = 0;
    for (const auto& [m, ratio] : kScales) {
        const Drawn d(code, m, ratio);
        const int px = d.frame.captionPixelSize;
        const KeyboardFrame::Figure& fig = d.frame.figure;
        const QRect figure = fig.drawn ? QRect(QPoint(fig.discLeft, fig.discTop),
                                               QPoint(fig.discRight, fig.discBottom))
                                       : QRect();
        for (const KeyboardFrame::Key& k : d.frame.keys) {
            if (k.state == KeyboardFrame::KeyState::Disabled || k.caption.empty()) continue;
            const QRect box = captionBox(k);
            if (box.isEmpty()) continue;
            SCOPED_TRACE(where(code, m, k.caption, ratio));
            ++captions;
            const CaptionLayout layout = captionLayout(k.caption, box.width(), box.height(), px);

            // Metrics of the font actually drawn.
            const QFont font = captionFont(px, layout.stretch);
            EXPECT_EQ(font.pixelSize(), px);
            const QFontMetricsF fm(font);
            const QStringList lines = shownLines(k.caption);
            if (layout.stretch < 100) {
                for (const QString& line : lines) {
                    EXPECT_LE(fm.horizontalAdvance(line), box.width()) << line.toStdString();
                }
            }

            // Pixels: the whole ink inside the rectangle...
            const Unclipped u = drawUnclipped(k.caption, box.size(), px, layout);
            const QRect ink = inkOf(u.image);
            ASSERT_FALSE(ink.isEmpty());
            ASSERT_TRUE(u.image.rect().adjusted(1, 1, -1, -1).contains(ink));  // all of it
            EXPECT_TRUE(QRect(u.origin, box.size()).contains(ink))
                << "ink x " << ink.left() - u.origin.x() << ".." << ink.right() - u.origin.x()
                << ", y " << ink.top() - u.origin.y() << ".." << ink.bottom() - u.origin.y()
                << " in " << box.width() << " x " << box.height();
            // ...and on the picture, pixel for pixel (the pointing-device figure aside).
            int differ = 0;
            for (int y = 0; y < box.height(); ++y) {
                for (int x = 0; x < box.width(); ++x) {
                    const QPoint at = box.topLeft() + QPoint(x, y);
                    if (figure.contains(at)) continue;
                    const bool drawn = d.picture.pixel(at) == kBlack;
                    const bool expected = u.image.pixel(u.origin + QPoint(x, y)) == kBlack;
                    differ += drawn != expected ? 1 : 0;
                }
            }
            EXPECT_EQ(differ, 0);
        }
    }
    EXPECT_GT(captions, 9 * 40);
}

std::vector<std::int32_t> typeCodes() {
    std::vector<std::int32_t> codes;
    for (const KeyboardType& type : keyboardTypes()) codes.push_back(type.code);
    return codes;
}

std::string typeName(const ::testing::TestParamInfo<std::int32_t>& param) {
    return "type" + std::to_string(param.param);
}

INSTANTIATE_TEST_SUITE_P(CaptionFit, EveryType, ::testing::ValuesIn(typeCodes()), typeName);

// The captions of the report, now whole, condensed by no more than they need; captions that
// always fitted keep their plain drawing.
TEST(CaptionFit, CutCaptionsAreCondensedAndFittingOnesKeepTheirDrawing) {
    struct Case {
        std::int32_t type;
        double m;
        int vk;
        bool condensed;
    };
    const std::vector<Case> cases{
        {101, 1.0, 44, true},    // Print Screen
        {101, 1.0, 45, true},    // Insert
        {101, 1.0, 36, true},    // Home
        {101, 1.0, 145, true},   // Scroll Lock
        {101, 1.0, 34, true},    // Page Down
        {109, 1.0, 8, true},     // Back Space
        {9801, 1.0, 19, true},   // STOP
        {9801, 1.0, 35, true},   // HELP
        {9801, 1.0, 36, true},   // HOME CLR
        {9801, 1.0, 33, true},   // ROLL DOWN
        {101, 2.0, 44, true},    // Print Screen at 2
        {101, 1.0, 33, false},   // Page Up: its ink fits as it is
        {101, 1.0, 144, false},  // Num Lock
        {101, 1.0, 65, false},   // A
        {101, 1.0, 8, false},    // Back Space on the wide key of the US keyboard
    };
    for (const Case& c : cases) {
        const Drawn d(c.type, c.m);
        const KeyboardFrame::Key& k = d.frame.keys[static_cast<std::size_t>(c.vk)];
        SCOPED_TRACE(where(c.type, c.m, k.caption));
        ASSERT_NE(k.state, KeyboardFrame::KeyState::Disabled);
        const QRect box = captionBox(k);
        const CaptionLayout layout =
            captionLayout(k.caption, box.width(), box.height(), d.frame.captionPixelSize);
        if (!c.condensed) {
            EXPECT_EQ(layout, CaptionLayout{});
            continue;
        }
        EXPECT_LT(layout.stretch, 100);
        EXPECT_GE(layout.stretch, 60);
        // No more than needed: one percent wider and some line would not fit.
        const QFontMetricsF wider(captionFont(d.frame.captionPixelSize, layout.stretch + 1));
        double widest = 0.0;
        for (const QString& line : shownLines(k.caption)) {
            widest = std::max(widest, wider.horizontalAdvance(line));
        }
        EXPECT_GT(widest, box.width());
    }
}

// Two lines that would run out at the bottom of a low rectangle (the number row of the UMPC
// keyboard) keep the font's height: they move up into the empty row above the ink and, where
// needed, close up; both lines show.
TEST(CaptionFit, LinesThatRunOutAtTheBottomMoveUpAndCloseUp) {
    const Drawn d(201, 1.0);
    for (const int vk : {48, 49, 52, 57}) {
        const KeyboardFrame::Key& k = d.frame.keys[static_cast<std::size_t>(vk)];
        SCOPED_TRACE(k.caption);
        const QRect box = captionBox(k);
        ASSERT_EQ(box.height(), 13);
        const CaptionLayout layout =
            captionLayout(k.caption, box.width(), box.height(), d.frame.captionPixelSize);
        EXPECT_EQ(layout.stretch, 100);
        EXPECT_NE(layout.linePitch, 0);
        EXPECT_GE(layout.raise, 0);
        EXPECT_LE(layout.raise, 1);
        // Ink in both halves of the rectangle.
        const QImage& img = d.picture;
        const auto blackIn = [&](const QRect& r) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) n += img.pixel(x, y) == kBlack ? 1 : 0;
            }
            return n;
        };
        EXPECT_GT(blackIn(QRect(box.left(), box.top() + 7, box.width(), box.height() - 7)), 0);
        if (k.caption.front() != ' ') {
            EXPECT_GT(blackIn(QRect(box.left(), box.top(), box.width(), 7)), 0);
        }
    }
}

// Rectangles far too small: the layout stays within its bounds and nothing breaks.
TEST(CaptionFit, HopelessRectanglesGiveTheClosestLayout) {
    struct Case {
        std::string caption;
        int w, h;
    };
    for (const Case& c : {Case{"WWWWWWWWWWWWWWWWWWWW", 4, 16}, Case{"A B C D E F G", 16, 6},
                          Case{"Print Screen", 1, 1}}) {
        SCOPED_TRACE(c.caption);
        const CaptionLayout layout = captionLayout(c.caption, c.w, c.h, 7);
        EXPECT_GE(layout.stretch, 25);
        EXPECT_LE(layout.stretch, 100);
        EXPECT_GE(layout.linePitch, 1);
        EXPECT_GE(layout.raise, 0);
        EXPECT_TRUE(captionLayout(c.caption, c.w, c.h, 7) == layout);  // remembered alike
    }
}

}  // namespace
}  // namespace quorlane::test
