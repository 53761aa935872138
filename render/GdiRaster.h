// GDI's RoundRect, Ellipse and Arc on a QPainter, pixel for pixel and symmetric.
//
// Coordinates are GDI's: the right and bottom edges of a box are exclusive. With a 1-pixel pen
// a shape covers columns left..right-1 and rows top..bottom-1; drawn with no pen (a fill only)
// it covers one pixel less each way, left..right-2 and top..bottom-2, as GDI fills it.
//
// The shape of a box W x H pixels with corners of cw x ch: a pixel row that lies j rows from
// the nearer horizontal edge is shortened at both ends by the pixels that the corner's quarter
// ellipse leaves out. The ellipse runs through the pixel centres of the corner (semi-axes
// (cw-1)/2 and (ch-1)/2), and a row keeps every pixel whose centre is not farther from the
// axis than the widest point of the curve within that row. A 3 x 3 corner thus cuts the
// corner pixel, a 4 x 4 one too, and an ellipse is a corner as large as its box. The outline
// is the shape's edge: every pixel of the shape with one of its four neighbours outside it.
// All shapes are painted as solid rectangles (QPainter::fillRect), so antialiasing and the
// painter's pen and brush play no part.
#pragma once

#include <QPainter>
#include <QPoint>
#include <QRgb>

#include <cstdint>

namespace quorlane {

// A box as GDI takes it: left, top, right, bottom with right and bottom exclusive.
struct GdiRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const GdiRect&) const = default;
};

// RoundRect with a 1-pixel pen and the null brush: the outline only.
void roundRectOutline(QPainter& p, const GdiRect& box, int cornerWidth, int cornerHeight,
                      QRgb color);
// RoundRect with the null pen and a solid brush: the fill only.
void roundRectFill(QPainter& p, const GdiRect& box, int cornerWidth, int cornerHeight, QRgb color);
// Ellipse with the null pen and a solid brush.
void ellipseFill(QPainter& p, const GdiRect& box, QRgb color);
// Arc with a 1-pixel pen: the part of the ellipse's outline that lies counter-clockwise from
// the radial through `start` to the radial through `end` (the whole outline when both radials
// coincide). Radials run from the centre of the outline's pixels.
void arcOutline(QPainter& p, const GdiRect& box, QPoint start, QPoint end, QRgb color);

}  // namespace quorlane
