#include "render/KeyboardDrawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "model/Rounding.h"
#include "model/VirtualKeys.h"
#include "render/Captions.h"
#include "render/Fonts.h"
#include "render/GdiRaster.h"

namespace quorlane {

namespace {

constexpr int kSpaceBar = vk::kSpace;
constexpr int kLeftButton = vk::kMouseLeft;
constexpr int kRightButton = vk::kMouseRight;
constexpr int kCaptionInset = 2;  // layout units between a key's edge and its caption

// R(v x m) of a 32-bit sum of layout units.
std::int32_t scale(std::int64_t layoutUnits, double m) {
    return roundEven32(static_cast<double>(layoutUnits) * m);
}

// A key's rectangle in pixels, shrunk by `inset` layout units on every side before scaling.
GdiRect keyRect(const ClassSettingDB& KeyDB, int i, double m, std::int32_t inset) {
    const std::int64_t x = std::int64_t{KeyDB.offset_x} + KeyDB.start_x(i);
    const std::int64_t y = std::int64_t{KeyDB.offset_y} + KeyDB.start_y(i);
    return {scale(x + inset, m), scale(y + inset, m), scale(x + KeyDB.width_x(i) - inset, m),
            scale(y + KeyDB.width_y(i) - inset, m)};
}

// The picture's device pixel ratio: every length of the design is drawn this many times larger
// in the picture's own pixels.
double ratioOf(const QImage& image) {
    const double r = image.devicePixelRatio();
    return r > 0.0 ? r : 1.0;
}

// A size in pixels of the design at the picture's ratio (at least 1).
int devicePixelSize(int pixels, double ratio) {
    const std::int32_t px = roundEven32(static_cast<double>(pixels) * ratio);
    return px < 1 ? 1 : px;
}

// While it lives, the image is painted in its own pixels: a painter would otherwise scale
// every length by the image's device pixel ratio.
class DevicePixels {
  public:
    explicit DevicePixels(QImage& image) : m_image(image), m_ratio(image.devicePixelRatio()) {
        m_image.setDevicePixelRatio(1.0);
    }
    ~DevicePixels() { m_image.setDevicePixelRatio(m_ratio); }
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

  private:
    QImage& m_image;
    double m_ratio;
};

// A Windows colour value 0x00BBGGRR.
QRgb fromColorref(std::int32_t colorref) {
    const auto c = static_cast<std::uint32_t>(colorref);
    return qRgb(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu),
                static_cast<int>((c >> 16) & 0xFFu));
}

KeyboardFrame::KeyState stateOf(const ClassSettingDB& KeyDB, int i) {
    if (KeyDB.Enable_Key(i) != 1) return KeyboardFrame::KeyState::Disabled;
    if (KeyDB.OK_Key(i) != 1) return KeyboardFrame::KeyState::Unseen;
    return KeyDB.KeyOnTimer(i) > 0.0 ? KeyboardFrame::KeyState::Lit : KeyboardFrame::KeyState::Seen;
}

// Readies an image for a repaint that covers every pixel: an image shared with the picture box
// is replaced by a fresh one of the same kind instead of being copied first.
void takeUnshared(QImage& image) {
    if (image.isDetached()) return;
    QImage fresh(image.size(), image.format());
    fresh.setDotsPerMeterX(image.dotsPerMeterX());
    fresh.setDotsPerMeterY(image.dotsPerMeterY());
    fresh.setDevicePixelRatio(image.devicePixelRatio());
    image = std::move(fresh);
}

void beginPainting(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
}

void paintFigure(QPainter& p, const KeyboardFrame::Figure& f, int cw, int ch) {
    const GdiRect disc{f.discLeft, f.discTop, f.discRight, f.discBottom};
    ellipseFill(p, disc, qRgb(255, 255, 255));
    roundRectFill(p, {f.sqLeft, f.sqTop, f.sqRight, f.sqBottom}, cw, ch, qRgb(0, 0, 0));
    for (std::size_t a = 0; a < f.arcDrawn.size(); ++a) {
        if (!f.arcDrawn[a]) continue;
        const std::size_t k = a * 4;
        arcOutline(p, disc, QPoint(f.arcPoints[k], f.arcPoints[k + 1]),
                   QPoint(f.arcPoints[k + 2], f.arcPoints[k + 3]), kUnseenGreen);
    }
}

void captureFigure(KeyboardFrame::Figure& f, const ClassSettingDB& KeyDB, double m) {
    const KeyboardType* type = KeyDB.selectedType();
    f.drawn = type != nullptr && type->drawsPointingDevice;
    if (!f.drawn) {
        f = KeyboardFrame::Figure{};
        return;
    }
    const std::int64_t x = std::int64_t{KeyDB.offset_x} + KeyDB.start_x(kSpaceBar);
    const std::int64_t y = std::int64_t{KeyDB.offset_y} + KeyDB.start_y(kSpaceBar);
    f.discLeft = scale(x + 34, m);
    f.discTop = scale(y + 7, m);
    f.discRight = scale(x + KeyDB.width_x(kSpaceBar) + 18, m);
    f.discBottom = scale(y + KeyDB.width_y(kSpaceBar) + 15, m);
    const auto discX = [&](double d) { return roundEven32(f.discLeft + d * m); };
    const auto discY = [&](double d) { return roundEven32(f.discTop + d * m); };
    f.sqLeft = discX(9);
    f.sqTop = discY(8);
    f.sqRight = discX(26);
    f.sqBottom = discY(25);
    // Upper left (top to left) and upper right (right to top) while Space is unseen; lower
    // left and lower right while the left and the right button are unseen.
    f.arcPoints = {discX(15), f.discTop, f.discLeft, discY(18), discX(38), discY(18),
                   discX(18), f.discTop, f.discLeft, discY(22), discX(13), discY(40),
                   discX(20), discY(40), discX(38),  discY(23)};
    const bool spaceUnseen = KeyDB.OK_Key(kSpaceBar) == 0;
    f.arcDrawn = {spaceUnseen, spaceUnseen, KeyDB.OK_Key(kLeftButton) == 0,
                  KeyDB.OK_Key(kRightButton) == 0};
}

// The pixels of a GDI box (right and bottom exclusive); a null rectangle when it has none.
QRect pixelBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (right <= left || bottom <= top) return {};
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The pixels a key's shape and caption may paint: its rectangle (the caption is clipped to
// its own rectangle inside).
QRect keyBounds(const KeyboardFrame::Key& k) {
    if (k.state == KeyboardFrame::KeyState::Disabled) return {};
    return pixelBox(k.left, k.top, k.right, k.bottom) |
           pixelBox(k.textLeft, k.textTop, k.textRight, k.textBottom);
}

// The pixels the figure may paint: the disc's box (the arcs run on its edge) and the square.
QRect figureBounds(const KeyboardFrame::Figure& f) {
    if (!f.drawn) return {};
    return pixelBox(f.discLeft, f.discTop, f.discRight, f.discBottom) |
           pixelBox(f.sqLeft, f.sqTop, f.sqRight, f.sqBottom);
}

void paintKey(QPainter& p, const KeyboardFrame::Key& k, int cw, int ch, int captionPixelSize) {
    const GdiRect shape{k.left, k.top, k.right, k.bottom};
    switch (k.state) {
        case KeyboardFrame::KeyState::Disabled:
            return;
        case KeyboardFrame::KeyState::Lit:
            roundRectFill(p, shape, cw, ch, kLitYellow);
            break;
        case KeyboardFrame::KeyState::Seen:
            roundRectFill(p, shape, cw, ch, kSeenBlue);
            break;
        case KeyboardFrame::KeyState::Unseen:
            roundRectOutline(p, shape, cw, ch, kUnseenGreen);
            break;
    }
    if (k.caption.empty() || k.textRight <= k.textLeft || k.textBottom <= k.textTop) return;
    const int w = k.textRight - k.textLeft;
    const int h = k.textBottom - k.textTop;
    p.drawImage(QPoint(k.textLeft, k.textTop), captionInk(k.caption, w, h, captionPixelSize));
}

void paintComment(QPainter& p, const KeyboardFrame::Comment& c) {
    const QFont font = captionFont(c.pixelSize);
    p.setFont(font);
    p.setPen(QColor::fromRgb(c.color));
    // The text's top left corner at (x, y): the baseline lies one ascent lower.
    p.drawText(QPoint(c.x, c.y + QFontMetrics(font).ascent()), QString::fromStdString(c.text));
}

// At most this many rectangles are repainted one by one; more changes repaint the whole
// picture, as do changes that cover a third of it.
constexpr std::size_t kMaxAreas = 24;

struct Areas {
    std::array<QRect, kMaxAreas> rects{};
    std::size_t count = 0;
    qint64 pixels = 0;

    // False when the rectangle is one too many.
    bool add(const QRect& r) {
        if (r.isEmpty()) return true;
        for (std::size_t i = 0; i < count; ++i) {
            if (rects[i].contains(r)) return true;
        }
        if (count == rects.size()) return false;
        rects[count++] = r;
        pixels += qint64{r.width()} * r.height();
        return true;
    }
};

// The rectangles to repaint to turn the picture of `last` into that of `next`, when only keys
// and the figure differ; false when the whole picture is to be repainted.
bool changedAreas(const KeyboardFrame& last, const KeyboardFrame& next, Areas& areas) {
    if (next.width != last.width || next.height != last.height || next.ratio != last.ratio ||
        next.cornerWidth != last.cornerWidth || next.cornerHeight != last.cornerHeight ||
        next.captionPixelSize != last.captionPixelSize || next.comments != last.comments) {
        return false;
    }
    for (std::size_t i = 0; i < next.keys.size(); ++i) {
        if (next.keys[i] == last.keys[i]) continue;
        if (!areas.add(keyBounds(last.keys[i])) || !areas.add(keyBounds(next.keys[i])))
            return false;
    }
    if (next.figure != last.figure &&
        (!areas.add(figureBounds(last.figure)) || !areas.add(figureBounds(next.figure)))) {
        return false;
    }
    return areas.pixels * 3 <= qint64{next.width} * next.height;
}

// Paints `area` of the frame's picture as the full paint leaves it: white, then everything
// that reaches into it, in the full paint's order, clipped to it.
void paintArea(QPainter& p, const KeyboardFrame& f, const QRect& area,
               const std::array<QRect, kCommentRows>& commentBounds) {
    p.setClipRect(area);
    p.fillRect(area, Qt::white);
    for (const KeyboardFrame::Key& k : f.keys) {
        if (keyBounds(k).intersects(area))
            paintKey(p, k, f.cornerWidth, f.cornerHeight, f.captionPixelSize);
    }
    if (figureBounds(f.figure).intersects(area))
        paintFigure(p, f.figure, f.cornerWidth, f.cornerHeight);
    for (std::size_t r = 0; r < f.comments.size(); ++r) {
        if (f.comments[r].enabled && commentBounds[r].intersects(area))
            paintComment(p, f.comments[r]);
    }
}

}  // namespace

QRect commentBoundsOf(const KeyboardFrame::Comment& c) {
    if (!c.enabled) return {};
    const QFontMetrics fm(captionFont(c.pixelSize));
    const QString text = QString::fromStdString(c.text);
    const QRect ink = fm.boundingRect(text).translated(c.x, c.y + fm.ascent());
    const QRect cell(c.x, c.y, std::max(1, fm.horizontalAdvance(text)), std::max(1, fm.height()));
    const int margin = std::max(2, c.pixelSize / 2);
    return (ink | cell).adjusted(-margin, -margin, margin, margin);
}

std::int32_t captionFontPoints(double magnification_Font) {
    const double f = magnification_Font;
    const double product = f * 4.2;
    return roundEven32((2.0 - 1.0 / (std::exp(-f) + 1.0)) * product);
}

int fontPixelSize(std::int32_t points) {
    const std::int32_t px = roundEven32(static_cast<double>(points) * 96.0 / 72.0);
    return px < 1 ? 1 : px;
}

void Draw_Key_Outline(QImage& PicKeyBG, const ClassSettingDB& KeyDB, const DrawGraphDB& GraphDB) {
    if (PicKeyBG.isNull()) return;
    takeUnshared(PicKeyBG);
    PicKeyBG.fill(Qt::white);
    const double m = GraphDB.magnification_KeyTop * ratioOf(PicKeyBG);
    const int cw = roundEven32(GraphDB.kadomaru_x * m);
    const int ch = roundEven32(GraphDB.kadomaru_y * m);
    const DevicePixels device(PicKeyBG);
    QPainter p(&PicKeyBG);
    beginPainting(p);
    for (int i = 0; i < kKeyCount; ++i) {
        if (KeyDB.Enable_Key(i) != 1) continue;
        roundRectOutline(p, keyRect(KeyDB, i, m, 0), cw, ch, kOutlineGreen);
    }
}

void KeyboardFrame::capture(const QImage& PicKeyBG, const ClassSettingDB& KeyDB,
                            const DrawGraphDB& GraphDB) {
    width = PicKeyBG.width();
    height = PicKeyBG.height();
    ratio = ratioOf(PicKeyBG);
    const double m = GraphDB.magnification_KeyTop * ratio;
    cornerWidth = roundEven32(GraphDB.kadomaru_x * m);
    cornerHeight = roundEven32(GraphDB.kadomaru_y * m);
    captionPixelSize =
        devicePixelSize(fontPixelSize(captionFontPoints(GraphDB.magnification_Font)), ratio);

    for (int i = 0; i < kKeyCount; ++i) {
        Key& k = keys[static_cast<std::size_t>(i)];
        k.state = stateOf(KeyDB, i);
        if (k.state == KeyState::Disabled) {
            k.left = k.top = k.right = k.bottom = 0;
            k.textLeft = k.textTop = k.textRight = k.textBottom = 0;
            k.caption.clear();
            continue;
        }
        const GdiRect shape = keyRect(KeyDB, i, m, 0);
        const GdiRect text = keyRect(KeyDB, i, m, kCaptionInset);
        k.left = shape.left;
        k.top = shape.top;
        k.right = shape.right;
        k.bottom = shape.bottom;
        k.textLeft = text.left;
        k.textTop = text.top;
        k.textRight = text.right;
        k.textBottom = text.bottom;
        k.caption = KeyDB.keyLabelTable()[static_cast<std::size_t>(i)];
    }

    captureFigure(figure, KeyDB, m);

    for (std::size_t r = 0; r < comments.size(); ++r) comments[r].enabled = false;
    for (std::int32_t r = 0; r <= KeyDB.Comment_Max; ++r) {
        const bool on = KeyDB.Comment_Enable(r) == 1;  // error 9 beyond the last row
        Comment& c = comments[static_cast<std::size_t>(r)];
        c.enabled = on;
        if (!on) continue;
        c.x = scale(std::int64_t{KeyDB.offset_x} + KeyDB.Comment_sx(r), m);
        c.y = scale(std::int64_t{KeyDB.offset_y} + KeyDB.Comment_sy(r), m);
        c.pixelSize = devicePixelSize(fontPixelSize(KeyDB.Comment_size(r)), ratio);
        c.color = fromColorref(KeyDB.Comment_color(r));
        c.text = KeyDB.commentOutTable()[static_cast<std::size_t>(r)];
    }
    for (Comment& c : comments) {
        if (!c.enabled) c = Comment{};
    }
}

void KeyboardFrame::paint(QImage& PicKeyBG) const {
    takeUnshared(PicKeyBG);
    PicKeyBG.fill(Qt::white);
    const DevicePixels device(PicKeyBG);
    QPainter p(&PicKeyBG);
    beginPainting(p);
    for (const Key& k : keys) paintKey(p, k, cornerWidth, cornerHeight, captionPixelSize);
    if (figure.drawn) paintFigure(p, figure, cornerWidth, cornerHeight);
    for (const Comment& c : comments) {
        if (c.enabled) paintComment(p, c);
    }
}

void drawKeyboardFull(QImage& PicKeyBG, const ClassSettingDB& KeyDB, const DrawGraphDB& GraphDB) {
    auto frame = std::make_unique<KeyboardFrame>();
    frame->capture(PicKeyBG, KeyDB, GraphDB);
    if (!PicKeyBG.isNull()) frame->paint(PicKeyBG);
}

bool KeyboardRenderer::Draw_Keyboard(QImage& PicKeyBG, const ClassSettingDB& KeyDB,
                                     const DrawGraphDB& GraphDB) {
    m_changed = QRegion();
    m_next.capture(PicKeyBG, KeyDB, GraphDB);
    if (PicKeyBG.isNull()) {
        m_valid = false;
        return false;
    }
    const bool untouched = m_valid && PicKeyBG.cacheKey() == m_imageKey;
    if (untouched && m_next == m_last) return false;
    Areas areas;
    if (untouched && changedAreas(m_last, m_next, areas)) {
        const DevicePixels device(PicKeyBG);
        QPainter p(&PicKeyBG);
        beginPainting(p);
        for (std::size_t i = 0; i < areas.count; ++i) {
            paintArea(p, m_next, areas.rects[i], m_commentBounds);
            m_changed += areas.rects[i];
        }
    } else {
        m_next.paint(PicKeyBG);
        for (std::size_t r = 0; r < m_commentBounds.size(); ++r)
            m_commentBounds[r] = commentBoundsOf(m_next.comments[r]);
        m_changed = QRegion(PicKeyBG.rect());
    }
    std::swap(m_last, m_next);
    m_imageKey = PicKeyBG.cacheKey();
    m_valid = true;
    return true;
}

}  // namespace quorlane
