// What the render tests share: a keyboard type set up on a picture of the picture box at a
// magnification and a device pixel ratio, redrawn as the ticks redraw it, and the questions
// they ask of the pixels.
#pragma once

#include <QFont>
#include <QImage>

#include <cmath>
#include <cstdint>

#include "inspection/InspectionEngine.h"
#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "model/DrawGraphDB.h"
#include "model/Rounding.h"
#include "render/KeyboardDrawing.h"

namespace quorlane::test {

inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kJunk = 0xFFFF00FF;  // what a picture holds before it is drawn

// A keyboard type on the picture box (562 x 223 pixels at design size) at magnification m, on a
// screen of device pixel ratio `ratio`: its key database, the drawing parameters of the design
// with the magnification set, and the picture in the screen's pixels, holding kJunk until it is
// drawn.
struct TypePicture {
    ClassSettingDB db{keyboardTypes()};
    DrawGraphDB graph;
    QImage picture;

    explicit TypePicture(std::int32_t type = 101, double m = 1.0, double ratio = 1.0) {
        db.Param_ALL_Clear();
        selectType(type);
        graph.Param_ALL_Clear({8670.0, 5610.0, 1425.0, 8430.0, 3345.0, 4800.0});
        setScale(m, ratio);
    }

    void selectType(std::int32_t type) {
        db.Select_Keyboard = type;
        db.Param_Clear();
    }
    // Another magnification: a new, undrawn picture of the picture box's size at it.
    void setScale(double m, double ratio = 1.0) {
        graph.magnification_KeyTop = m;
        graph.magnification_Font = m;
        const auto device = [&](double length) {
            return static_cast<int>(std::ceil(roundEven32(length * m) * ratio));
        };
        picture = QImage(device(562), device(223), QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        picture.fill(kJunk);
    }
    void drawFull() { drawKeyboardFull(picture, db, graph); }
};

// A TypePicture redrawn as every tick of the inspection redraws it: by the cached renderer or in
// full, then the highlight countdown by the time since the previous redraw.
struct TickedPicture : TypePicture {
    using TypePicture::TypePicture;

    KeyboardRenderer renderer;
    double now = 1000.0;
    double old = 1000.0;

    void see(int vk, double highlightMs) {
        db.OK_Key(vk, 1);
        db.KeyOnTimer(vk, highlightMs);
    }
    // One redraw dt milliseconds after the previous one; true when the picture was painted.
    bool redraw(bool cached, double dt = 10.0) {
        now += dt;
        bool painted = true;
        if (cached) {
            painted = renderer.Draw_Keyboard(picture, db, graph);
        } else {
            drawFull();
        }
        countDownHighlights(db, now, old);
        old = now;
        return painted;
    }
};

// The bounds of the pixels of an area that are ink to `isInk` (empty when there are none).
template <typename IsInk>
QRect inkWhere(const QImage& img, const QRect& area, IsInk isInk) {
    QRect ink;
    const QRect r = area & img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (isInk(img.pixel(x, y))) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The bounds of the pixels of one colour inside an area.
inline QRect inkIn(const QImage& img, const QRect& area, QRgb color) {
    return inkWhere(img, area, [color](QRgb pixel) { return pixel == color; });
}

// The bounds of every pixel of an image that is not white.
inline QRect inkOf(const QImage& img) {
    return inkWhere(img, img.rect(), [](QRgb pixel) { return pixel != kWhite; });
}

// The font the captions are meant to be drawn in, set up here rather than taken from the
// drawing, so that the tests measure against the design.
inline QFont referenceCaptionFont(int pixelSize) {
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

}  // namespace quorlane::test
