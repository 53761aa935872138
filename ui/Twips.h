// Window geometry is designed in twips: 15 twips are one pixel at 96 pixels per inch.
#pragma once

#include <QRect>

#include "model/Rounding.h"

namespace quorlane {

inline constexpr double kTwipsPerPixel = 15.0;

inline int twipsToPixels(double twips) {
    return roundEven32(twips / kTwipsPerPixel);
}
inline double pixelsToTwips(double pixels) {
    return pixels * kTwipsPerPixel;
}

inline QRect twipsRect(double left, double top, double width, double height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

}  // namespace quorlane
