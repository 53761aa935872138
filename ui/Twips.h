// Window geometry is designed in twips: 15 twips are one pixel at 96 pixels per inch.
#pragma once

#include <QRect>

#include "model/Rounding.h"

namespace quorlane {

inline constexpr double kTwipsPerPixel = 15.0;

inline int TwipsToPixels(double twips) {
    return RoundEven32(twips / kTwipsPerPixel);
}
inline double PixelsToTwips(double pixels) {
    return pixels * kTwipsPerPixel;
}

inline QRect TwipsRect(double left, double top, double width, double height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

}  // namespace quorlane
