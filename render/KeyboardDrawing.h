// The keyboard picture: every enabled key as a rounded rectangle coloured by its state, with its
// caption; the comment rows below the keys; the pointing-device figure of the NANOTE UMPC-01.
//
// Everything is painted into the off-screen image PicKeyBG (QImage::Format_RGB32), which the
// caller then hands to the picture box in one step.
//
// A redraw repaints only what changed: when keys light or go out, the rectangles of those keys
// are painted again as the full redraw paints them there (white, then every key shape and
// caption, the figure and the comment rows that reach into them, in the same order, clipped to
// them), so the picture stays pixel-identical to a full redraw.
//
// The picture is drawn in the image's own pixels. An image with a device pixel ratio r (a
// desktop scaled by r) is drawn r times larger: the ratio is one more factor of the
// magnification, so every key edge is R((offset + start) x m x r) and falls on a whole pixel
// of the screen, corners and the figure scale alike, and fonts take R(pixel size x r) pixels.
// At ratio 1 nothing changes.
//
// GDI shapes and how they land on pixels (right and bottom edges are exclusive):
//   RoundRect(l, t, r, b, cw, ch) with a 1-pixel pen covers columns l..r-1 and rows t..b-1;
//   with no pen (a fill only) it covers l..r-2 and t..b-2, one pixel less each way.
//   Ellipse and Arc follow the same rule. Corners are quarter ellipses cw x ch pixels; the
//   shapes are rasterised here (not by QPainter's path code) so that every key comes out
//   symmetric and a 3 x 3 corner cuts exactly the corner pixel.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <array>
#include <cstdint>
#include <string>

#include "model/ClassSettingDB.h"
#include "model/DrawGraphDB.h"

namespace quorlane {

// The key colours.
inline constexpr QRgb kOutlineGreen = 0xFF006400;  // RGB(0,100,0): outlines at reset
inline constexpr QRgb kUnseenGreen = 0xFF005A00;   // RGB(0,90,0): keys not yet seen
inline constexpr QRgb kLitYellow = 0xFFFFDC0A;     // RGB(255,220,10): highlight running
inline constexpr QRgb kSeenBlue = 0xFF78C8FF;      // RGB(120,200,255): seen, highlight over

// Font size in points of the key captions for the caption scale F:
// R((2 - 1 / (e^-F + 1)) x (F x 4.2)). F = 1.0 gives 5, 2.0 gives 9.
std::int32_t captionFontPoints(double magnification_Font);
// Pixel size of a font of the given size in points at 96 pixels per inch (at least 1).
int fontPixelSize(std::int32_t points);

// Clears PicKeyBG to white and draws every enabled key as a hollow outline in RGB(0,100,0).
// No captions, comment rows or figure; neither KeyOnTimer nor the clock is touched.
void Draw_Key_Outline(QImage& PicKeyBG, const ClassSettingDB& KeyDB, const DrawGraphDB& GraphDB);

// The full redraw of one tick, always painting: white, every enabled key by its state with its
// caption, the pointing-device figure, the comment rows. It only reads: the highlight
// countdown that follows every redraw belongs to the inspection (countDownHighlights).
void drawKeyboardFull(QImage& PicKeyBG, const ClassSettingDB& KeyDB, const DrawGraphDB& GraphDB);

// Everything a redraw paints, taken from the key database and the drawing parameters before
// the highlights are counted down: pixel rectangles, key states, texts, fonts and colours.
// Two redraws with equal frames paint equal pictures.
struct KeyboardFrame {
    enum class KeyState : std::uint8_t { Disabled, Unseen, Lit, Seen };

    struct Key {
        KeyState state = KeyState::Disabled;
        // Key rectangle and caption rectangle in pixels, GDI style (right/bottom exclusive).
        std::int32_t left = 0, top = 0, right = 0, bottom = 0;
        std::int32_t textLeft = 0, textTop = 0, textRight = 0, textBottom = 0;
        std::string caption;
        bool operator==(const Key&) const = default;
    };

    struct Comment {
        bool enabled = false;
        std::int32_t x = 0, y = 0;
        int pixelSize = 0;
        QRgb color = 0;
        std::string text;
        bool operator==(const Comment&) const = default;
    };

    // The pointing-device figure of type 201 (drawn only when `drawn`).
    struct Figure {
        bool drawn = false;
        std::int32_t discLeft = 0, discTop = 0, discRight = 0, discBottom = 0;  // disc box
        std::int32_t sqLeft = 0, sqTop = 0, sqRight = 0, sqBottom = 0;          // square
        std::array<std::int32_t, 16> arcPoints{};  // start x, y, end x, y of the four arcs
        std::array<bool, 4> arcDrawn{};
        bool operator==(const Figure&) const = default;
    };

    std::int32_t width = 0, height = 0;  // in the picture's own pixels
    double ratio = 1.0;                  // the picture's device pixel ratio
    std::int32_t cornerWidth = 0, cornerHeight = 0;
    int captionPixelSize = 0;
    std::array<Key, kKeyCount> keys{};
    std::array<Comment, kCommentRows> comments{};
    Figure figure{};

    bool operator==(const KeyboardFrame&) const = default;

    // Reads the frame of the next redraw. Raises error 9 if Comment_Max is above the last row.
    void capture(const QImage& PicKeyBG, const ClassSettingDB& KeyDB, const DrawGraphDB& GraphDB);
    // Paints this frame into PicKeyBG (which must be width x height), starting from white.
    void paint(QImage& PicKeyBG) const;
};

// The pixels a comment row may ink, in the picture's own pixels (a null rectangle for a row
// that is not drawn): the glyphs' boxes and the text's cell, with a margin.
QRect commentBoundsOf(const KeyboardFrame::Comment& comment);

// The redraw of every tick. It paints only when the picture would differ from the one it
// painted last into the same, untouched image; otherwise it leaves PicKeyBG as it is. When only
// keys (and the figure) changed, it repaints their rectangles alone; after any other change
// (size, ratio, magnification, comment rows, many keys at once) the whole picture. The picture
// is always pixel-identical to what drawKeyboardFull would paint.
class KeyboardRenderer {
  public:
    // Returns true when PicKeyBG was repainted (and so must be handed to the picture box).
    bool Draw_Keyboard(QImage& PicKeyBG, const ClassSettingDB& KeyDB, const DrawGraphDB& GraphDB);
    // Forgets the last picture: the next Draw_Keyboard repaints.
    void invalidate() { m_valid = false; }
    // What the last Draw_Keyboard repainted, in the picture's own pixels: the whole picture, or
    // the rectangles of the keys that changed; empty when it painted nothing. Only this part of
    // the picture differs from the picture before it.
    const QRegion& changedArea() const { return m_changed; }

  private:
    KeyboardFrame m_last{};
    KeyboardFrame m_next{};
    std::array<QRect, kCommentRows> m_commentBounds{};  // of m_last
    QRegion m_changed;
    qint64 m_imageKey = 0;
    bool m_valid = false;
};

}  // namespace quorlane
