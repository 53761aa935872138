#include "render/KeyboardDrawing.h"

#include "model/VirtualKeys.h"
#include "render/Captions.h"
#include "render/Fonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "render/GdiRaster.h"
#include "model/Rounding.h"

namespace quorlane {

namespace {

constexpr int kSpaceBar = vk::kSpace;
constexpr int kLeftButton = vk::kMouseLeft;
constexpr int kRightButton = vk::kMouseRight;
constexpr int kCaptionInset = 2;  // layout units between a key's edge and its caption

// R(v x m) of a 32-bit sum of layout units.
std::int32_t Scale(std::int64_t layoutUnits, double m) {
    return RoundEven32(static_cast<double>(layoutUnits) * m);
}

// A key's rectangle in pixels, shrunk by `inset` layout units on every side before scaling.
GdiRect Key_Rect(const ClassSettingDB& KeyDB, int i, double m, std::int32_t inset) {
    const std::int64_t x = std::int64_t{KeyDB.offset_x} + KeyDB.start_x(i);
    const std::int64_t y = std::int64_t{KeyDB.offset_y} + KeyDB.start_y(i);
    return {Scale(x + inset, m), Scale(y + inset, m), Scale(x + KeyDB.width_x(i) - inset, m),
            Scale(y + KeyDB.width_y(i) - inset, m)};
}

// The picture's device pixel ratio: every length of the design is drawn this many times larger
// in the picture's own pixels.
double Ratio_Of(const QImage& image) {
    const double r = image.devicePixelRatio();
    return r > 0.0 ? r : 1.0;
}

// A size in pixels of the design at the picture's ratio (at least 1).
int Device_Pixel_Size(int pixels, double ratio) {
    const std::int32_t px = RoundEven32(static_cast<double>(pixels) * ratio);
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
QRgb From_Colorref(std::int32_t colorref) {
    const auto c = static_cast<std::uint32_t>(colorref);
    return qRgb(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu),
                static_cast<int>((c >> 16) & 0xFFu));
}

KeyboardFrame::KeyState State_Of(const ClassSettingDB& KeyDB, int i) {
    if (KeyDB.Enable_Key(i) != 1) return KeyboardFrame::KeyState::Disabled;
    if (KeyDB.OK_Key(i) != 1) return KeyboardFrame::KeyState::Unseen;
    return KeyDB.KeyOnTimer(i) > 0.0 ? KeyboardFrame::KeyState::Lit : KeyboardFrame::KeyState::Seen;
}

// Readies an image for a repaint that covers every pixel: an image shared with the picture box
// is replaced by a fresh one of the same kind instead of being copied first.
void Take_Unshared(QImage& image) {
    if (image.isDetached()) return;
    QImage fresh(image.size(), image.format());
    fresh.setDotsPerMeterX(image.dotsPerMeterX());
    fresh.setDotsPerMeterY(image.dotsPerMeterY());
    fresh.setDevicePixelRatio(image.devicePixelRatio());
    image = std::move(fresh);
}

void Begin_Painting(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
}

void Paint_Figure(QPainter& p, const KeyboardFrame::Figure& f, int cw, int ch) {
    const GdiRect disc{f.L, f.T, f.Rt, f.B};
    Ellipse_Fill(p, disc, qRgb(255, 255, 255));
    RoundRect_Fill(p, {f.sqLeft, f.sqTop, f.sqRight, f.sqBottom}, cw, ch, qRgb(0, 0, 0));
    for (std::size_t a = 0; a < f.arcDrawn.size(); ++a) {
        if (!f.arcDrawn[a]) continue;
        const std::size_t k = a * 4;
        Arc_Outline(p, disc, QPoint(f.arcPoints[k], f.arcPoints[k + 1]),
                    QPoint(f.arcPoints[k + 2], f.arcPoints[k + 3]), kUnseenGreen);
    }
}

void Capture_Figure(KeyboardFrame::Figure& f, const ClassSettingDB& KeyDB, double m) {
    const KeyboardType* type = KeyDB.Selected_Type();
    f.drawn = type != nullptr && type->drawsPointingDevice;
    if (!f.drawn) {
        f = KeyboardFrame::Figure{};
        return;
    }
    const std::int64_t x = std::int64_t{KeyDB.offset_x} + KeyDB.start_x(kSpaceBar);
    const std::int64_t y = std::int64_t{KeyDB.offset_y} + KeyDB.start_y(kSpaceBar);
    f.L = Scale(x + 34, m);
    f.T = Scale(y + 7, m);
    f.Rt = Scale(x + KeyDB.width_x(kSpaceBar) + 18, m);
    f.B = Scale(y + KeyDB.width_y(kSpaceBar) + 15, m);
    const auto X = [&](double d) { return RoundEven32(f.L + d * m); };
    const auto Y = [&](double d) { return RoundEven32(f.T + d * m); };
    f.sqLeft = X(9);
    f.sqTop = Y(8);
    f.sqRight = X(26);
    f.sqBottom = Y(25);
    // Upper left (top to left) and upper right (right to top) while Space is unseen; lower
    // left and lower right while the left and the right button are unseen.
    f.arcPoints = {X(15), f.T,   f.L,   Y(18), X(38), Y(18), X(18), f.T,
                   f.L,   Y(22), X(13), Y(40), X(20), Y(40), X(38), Y(23)};
    const bool spaceUnseen = KeyDB.OK_Key(kSpaceBar) == 0;
    f.arcDrawn = {spaceUnseen, spaceUnseen, KeyDB.OK_Key(kLeftButton) == 0,
                  KeyDB.OK_Key(kRightButton) == 0};
}

// The pixels of a GDI box (right and bottom exclusive); a null rectangle when it has none.
QRect Pixel_Box(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (right <= left || bottom <= top) return {};
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The pixels a key's shape and caption may paint: its rectangle (the caption is clipped to
// its own rectangle inside).
QRect Key_Bounds(const KeyboardFrame::Key& k) {
    if (k.state == KeyboardFrame::KeyState::Disabled) return {};
    return Pixel_Box(k.left, k.top, k.right, k.bottom) |
           Pixel_Box(k.textLeft, k.textTop, k.textRight, k.textBottom);
}

// The pixels the figure may paint: the disc's box (the arcs run on its edge) and the square.
QRect Figure_Bounds(const KeyboardFrame::Figure& f) {
    if (!f.drawn) return {};
    return Pixel_Box(f.L, f.T, f.Rt, f.B) | Pixel_Box(f.sqLeft, f.sqTop, f.sqRight, f.sqBottom);
}

void Paint_Key(QPainter& p, const KeyboardFrame::Key& k, int cw, int ch, int captionPixelSize) {
    const GdiRect shape{k.left, k.top, k.right, k.bottom};
    switch (k.state) {
        case KeyboardFrame::KeyState::Disabled:
            return;
        case KeyboardFrame::KeyState::Lit:
            RoundRect_Fill(p, shape, cw, ch, kLitYellow);
            break;
        case KeyboardFrame::KeyState::Seen:
            RoundRect_Fill(p, shape, cw, ch, kSeenBlue);
            break;
        case KeyboardFrame::KeyState::Unseen:
            RoundRect_Outline(p, shape, cw, ch, kUnseenGreen);
            break;
    }
    if (k.caption.empty() || k.textRight <= k.textLeft || k.textBottom <= k.textTop) return;
    const int w = k.textRight - k.textLeft;
    const int h = k.textBottom - k.textTop;
    p.drawImage(QPoint(k.textLeft, k.textTop), Caption_Ink(k.caption, w, h, captionPixelSize));
}

void Paint_Comment(QPainter& p, const KeyboardFrame::Comment& c) {
    const QFont font = Caption_Font(c.pixelSize);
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
    bool Add(const QRect& r) {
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
bool Changed_Areas(const KeyboardFrame& last, const KeyboardFrame& next, Areas& areas) {
    if (next.width != last.width || next.height != last.height || next.ratio != last.ratio ||
        next.cornerWidth != last.cornerWidth || next.cornerHeight != last.cornerHeight ||
        next.captionPixelSize != last.captionPixelSize || next.comments != last.comments) {
        return false;
    }
    for (std::size_t i = 0; i < next.keys.size(); ++i) {
        if (next.keys[i] == last.keys[i]) continue;
        if (!areas.Add(Key_Bounds(last.keys[i])) || !areas.Add(Key_Bounds(next.keys[i])))
            return false;
    }
    if (next.figure != last.figure &&
        (!areas.Add(Figure_Bounds(last.figure)) || !areas.Add(Figure_Bounds(next.figure)))) {
        return false;
    }
    return areas.pixels * 3 <= qint64{next.width} * next.height;
}

// Paints `area` of the frame's picture as the full paint leaves it: white, then everything
// that reaches into it, in the full paint's order, clipped to it.
void Paint_Area(QPainter& p, const KeyboardFrame& f, const QRect& area,
                const std::array<QRect, kCommentRows>& commentBounds) {
    p.setClipRect(area);
    p.fillRect(area, Qt::white);
    for (const KeyboardFrame::Key& k : f.keys) {
        if (Key_Bounds(k).intersects(area))
            Paint_Key(p, k, f.cornerWidth, f.cornerHeight, f.captionPixelSize);
    }
    if (Figure_Bounds(f.figure).intersects(area))
        Paint_Figure(p, f.figure, f.cornerWidth, f.cornerHeight);
    for (std::size_t r = 0; r < f.comments.size(); ++r) {
        if (f.comments[r].enabled && commentBounds[r].intersects(area))
            Paint_Comment(p, f.comments[r]);
    }
}

}  // namespace

QRect Comment_Bounds(const KeyboardFrame::Comment& c) {
    if (!c.enabled) return {};
    const QFontMetrics fm(Caption_Font(c.pixelSize));
    const QString text = QString::fromStdString(c.text);
    const QRect ink = fm.boundingRect(text).translated(c.x, c.y + fm.ascent());
    const QRect cell(c.x, c.y, std::max(1, fm.horizontalAdvance(text)), std::max(1, fm.height()));
    const int margin = std::max(2, c.pixelSize / 2);
    return (ink | cell).adjusted(-margin, -margin, margin, margin);
}

std::int32_t Caption_Font_Points(double magnification_Font) {
    const double F = magnification_Font;
    const double product = F * 4.2;
    return RoundEven32((2.0 - 1.0 / (std::exp(-F) + 1.0)) * product);
}

int Font_Pixel_Size(std::int32_t points) {
    const std::int32_t px = RoundEven32(static_cast<double>(points) * 96.0 / 72.0);
    return px < 1 ? 1 : px;
}

void Draw_Key_Outline(QImage& PicKeyBG, const ClassSettingDB& KeyDB, const DrawGraphDB& GraphDB) {
    if (PicKeyBG.isNull()) return;
    Take_Unshared(PicKeyBG);
    PicKeyBG.fill(Qt::white);
    const double m = GraphDB.magnification_KeyTop * Ratio_Of(PicKeyBG);
    const int cw = RoundEven32(GraphDB.kadomaru_x * m);
    const int ch = RoundEven32(GraphDB.kadomaru_y * m);
    const DevicePixels device(PicKeyBG);
    QPainter p(&PicKeyBG);
    Begin_Painting(p);
    for (int i = 0; i < kKeyCount; ++i) {
        if (KeyDB.Enable_Key(i) != 1) continue;
        RoundRect_Outline(p, Key_Rect(KeyDB, i, m, 0), cw, ch, kOutlineGreen);
    }
}

void KeyboardFrame::Capture(const QImage& PicKeyBG, const ClassSettingDB& KeyDB,
                            const DrawGraphDB& GraphDB) {
    width = PicKeyBG.width();
    height = PicKeyBG.height();
    ratio = Ratio_Of(PicKeyBG);
    const double m = GraphDB.magnification_KeyTop * ratio;
    cornerWidth = RoundEven32(GraphDB.kadomaru_x * m);
    cornerHeight = RoundEven32(GraphDB.kadomaru_y * m);
    captionPixelSize =
        Device_Pixel_Size(Font_Pixel_Size(Caption_Font_Points(GraphDB.magnification_Font)), ratio);

    for (int i = 0; i < kKeyCount; ++i) {
        Key& k = keys[static_cast<std::size_t>(i)];
        k.state = State_Of(KeyDB, i);
        if (k.state == KeyState::Disabled) {
            k.left = k.top = k.right = k.bottom = 0;
            k.textLeft = k.textTop = k.textRight = k.textBottom = 0;
            k.caption.clear();
            continue;
        }
        const GdiRect shape = Key_Rect(KeyDB, i, m, 0);
        const GdiRect text = Key_Rect(KeyDB, i, m, kCaptionInset);
        k.left = shape.left;
        k.top = shape.top;
        k.right = shape.right;
        k.bottom = shape.bottom;
        k.textLeft = text.left;
        k.textTop = text.top;
        k.textRight = text.right;
        k.textBottom = text.bottom;
        k.caption = KeyDB.KeyLabel(i);
    }

    Capture_Figure(figure, KeyDB, m);

    for (std::size_t r = 0; r < comments.size(); ++r) comments[r].enabled = false;
    for (std::int32_t r = 0; r <= KeyDB.Comment_Max; ++r) {
        const bool on = KeyDB.Comment_Enable(r) == 1;  // error 9 beyond the last row
        Comment& c = comments[static_cast<std::size_t>(r)];
        c.enabled = on;
        if (!on) continue;
        c.x = Scale(std::int64_t{KeyDB.offset_x} + KeyDB.Comment_sx(r), m);
        c.y = Scale(std::int64_t{KeyDB.offset_y} + KeyDB.Comment_sy(r), m);
        c.pixelSize = Device_Pixel_Size(Font_Pixel_Size(KeyDB.Comment_size(r)), ratio);
        c.color = From_Colorref(KeyDB.Comment_color(r));
        c.text = KeyDB.Comment_out(r);
    }
    for (Comment& c : comments) {
        if (!c.enabled) c = Comment{};
    }
}

void KeyboardFrame::Paint(QImage& PicKeyBG) const {
    Take_Unshared(PicKeyBG);
    PicKeyBG.fill(Qt::white);
    const DevicePixels device(PicKeyBG);
    QPainter p(&PicKeyBG);
    Begin_Painting(p);
    for (const Key& k : keys) Paint_Key(p, k, cornerWidth, cornerHeight, captionPixelSize);
    if (figure.drawn) Paint_Figure(p, figure, cornerWidth, cornerHeight);
    for (const Comment& c : comments) {
        if (c.enabled) Paint_Comment(p, c);
    }
}

void Draw_Keyboard_Full(QImage& PicKeyBG, const ClassSettingDB& KeyDB, const DrawGraphDB& GraphDB) {
    auto frame = std::make_unique<KeyboardFrame>();
    frame->Capture(PicKeyBG, KeyDB, GraphDB);
    if (!PicKeyBG.isNull()) frame->Paint(PicKeyBG);
}

bool KeyboardRenderer::Draw_Keyboard(QImage& PicKeyBG, const ClassSettingDB& KeyDB,
                                     const DrawGraphDB& GraphDB) {
    m_changed = QRegion();
    m_next.Capture(PicKeyBG, KeyDB, GraphDB);
    if (PicKeyBG.isNull()) {
        m_valid = false;
        return false;
    }
    const bool untouched = m_valid && PicKeyBG.cacheKey() == m_imageKey;
    if (untouched && m_next == m_last) return false;
    Areas areas;
    if (untouched && Changed_Areas(m_last, m_next, areas)) {
        const DevicePixels device(PicKeyBG);
        QPainter p(&PicKeyBG);
        Begin_Painting(p);
        for (std::size_t i = 0; i < areas.count; ++i) {
            Paint_Area(p, m_next, areas.rects[i], m_commentBounds);
            m_changed += areas.rects[i];
        }
    } else {
        m_next.Paint(PicKeyBG);
        for (std::size_t r = 0; r < m_commentBounds.size(); ++r)
            m_commentBounds[r] = Comment_Bounds(m_next.comments[r]);
        m_changed = QRegion(PicKeyBG.rect());
    }
    std::swap(m_last, m_next);
    m_imageKey = PicKeyBG.cacheKey();
    m_valid = true;
    return true;
}

}  // namespace quorlane
