// Key captions set into their caption rectangles.
//
// A caption is drawn line by line (a blank in the caption is a line break), each line centred
// horizontally, the first line at the top of the rectangle, clipped to the rectangle, with "&&"
// drawn as "&". The caption font has the pixel size the drawing asks for.
//
// The fonts that stand in for the design font set Latin letters wider than the design did, so
// some captions would lose letters at the rectangle's edges. Such a caption is set whole: its
// font is condensed horizontally, just enough that every line fits the rectangle's width, and,
// where the lines would run out of the rectangle's height, they move up into the empty rows
// above the ink and close up (two lines share a row of ink only where nothing else fits). The
// font's height is never changed. A caption that shows whole with the plain font is drawn exactly
// as before.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>

#include <string>

namespace quorlane {

// How a caption is set into its rectangle.
struct CaptionLayout {
    // Horizontal stretch of the caption font in percent: 100 is the font as it is.
    int stretch = 100;
    // Distance in pixels from the top of one line to the top of the next; 0 keeps the font's
    // own line spacing (the caption is then drawn as one text, exactly as it always was).
    int linePitch = 0;
    // Pixels the lines are set above the rectangle's top (with linePitch only): a caption
    // whose ink would run out at the bottom moves up into the empty rows above its ink.
    int raise = 0;
    bool operator==(const CaptionLayout&) const = default;
};

// The caption font of the key captions at a pixel size, condensed to `stretch` percent.
QFont captionFont(int pixelSize, int stretch = 100);

// The caption's text with its line breaks: every blank becomes a line break.
QString captionText(const std::string& caption);

// The lines of a caption, as drawn ("&&" still doubled; it is drawn as one "&").
QStringList captionLines(const std::string& caption);

// The layout that shows the caption whole in a rectangle of width x height pixels at the
// pixel size. Layouts are remembered: the same caption, size and pixel size cost one lookup.
CaptionLayout captionLayout(const std::string& caption, int width, int height, int pixelSize);

// Draws a caption into `box` by its layout, in the painter's pen; the painter's font must be
// captionFont(pixelSize). Clipped to the box unless `clipped` is false (which shows where the
// ink of the caption would go).
void drawCaption(QPainter& p, const QRect& box, const std::string& caption, int pixelSize,
                 const CaptionLayout& layout, bool clipped = true);

// The caption as drawCaption sets it in black into a rectangle of width x height pixels by its
// layout, clipped: an image of the rectangle's size (QImage::Format_ARGB32_Premultiplied),
// black where the caption inks and transparent elsewhere. Captions are drawn without
// antialiasing, so every pixel of a caption is black or untouched, and drawing this image on
// any background is drawing the caption there. Remembered: the same caption, size and pixel size
// cost one lookup after the first. The reference is valid until the next call.
const QImage& captionInk(const std::string& caption, int width, int height, int pixelSize);

}  // namespace quorlane
