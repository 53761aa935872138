#include "render/Captions.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "render/Fonts.h"

namespace quorlane {

namespace {

constexpr int kCaptionFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic;
// The narrowest a caption font is condensed to.
constexpr int kMinStretch = 25;
// Layouts remembered before the memory is cleared (a window resized through many sizes).
constexpr std::size_t kMaxRemembered = 4096;
// Bytes of caption images remembered before that memory is cleared.
constexpr qsizetype kMaxInkBytes = qsizetype{16} * 1024 * 1024;

// A line as it shows: "&&" is one "&", and "&" before another character marks it.
QString shown(const QString& line) {
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('&') && i + 1 < line.size()) ++i;
        out += line[i];
    }
    return out;
}

double widestLine(const QStringList& lines, const QFont& font) {
    const QFontMetricsF fm(font);
    double widest = 0.0;
    for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(shown(line)));
    return widest;
}

// The largest stretch (at most 100) at which every line's advance fits the width.
int stretchToWidth(const QStringList& lines, int width, int pixelSize) {
    const double natural = widestLine(lines, captionFont(pixelSize));
    if (natural <= width) return 100;
    const auto fits = [&](int s) { return widestLine(lines, captionFont(pixelSize, s)) <= width; };
    int s = std::clamp(static_cast<int>(std::floor(100.0 * width / natural)), kMinStretch, 100);
    while (s > kMinStretch && !fits(s)) --s;
    while (s < 99 && fits(s + 1)) ++s;
    return s;
}

// Finds the ink in a scratch image: the bounds of every pixel that is not white, less the
// margin; a null rectangle when there is none.
QRect inkBounds(const QImage& scratch, int marginX, int marginY) {
    int left = scratch.width();
    int right = -1;
    int top = scratch.height();
    int bottom = -1;
    const QRgb white = qRgb(255, 255, 255);
    const int w = scratch.width();
    const int h = scratch.height();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (row[x] == white) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return QRect(QPoint(left - marginX, top - marginY), QPoint(right - marginX, bottom - marginY));
}

// Draws into a white scratch image with room around a width x height rectangle and returns
// where the ink went, relative to the rectangle's top left corner.
template <typename DrawFn>
QRect inkAround(int width, int height, int pixelSize, qsizetype longestLine, qsizetype lineCount,
                const DrawFn& draw) {
    const int marginX = static_cast<int>(longestLine + 2) * pixelSize;
    const int marginY = static_cast<int>(lineCount + 2) * 2 * pixelSize;
    QImage scratch(width + 2 * marginX, height + 2 * marginY, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setPen(QColor(0, 0, 0));
        p.setFont(captionFont(pixelSize));
        draw(p, QRect(marginX, marginY, width, height));
    }
    return inkBounds(scratch, marginX, marginY);
}

// The ink of the caption drawn as one text with the plain font, as captions always were.
QRect plainInk(const std::string& caption, int width, int height, int pixelSize) {
    const QStringList lines = captionLines(caption);
    qsizetype longest = 0;
    for (const QString& line : lines) longest = std::max(longest, line.size());
    return inkAround(width, height, pixelSize, longest, lines.size(),
                     [&](QPainter& p, const QRect& box) {
                         drawCaption(p, box, caption, pixelSize, CaptionLayout{}, false);
                     });
}

// The ink of each line drawn alone at the top of the rectangle with the font condensed to
// `stretch`; null for a line without ink.
std::vector<QRect> lineInks(const QStringList& lines, int width, int height, int pixelSize,
                            int stretch) {
    std::vector<QRect> inks;
    inks.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        inks.push_back(
            inkAround(width, height, pixelSize, line.size(), 1, [&](QPainter& p, const QRect& box) {
                p.setFont(captionFont(pixelSize, stretch));
                p.drawText(box, kCaptionFlags | Qt::TextDontClip, line);
            }));
    }
    return inks;
}

// The smallest pitch at which no two lines share a row of ink.
int closestPitch(const std::vector<QRect>& inks) {
    int closest = 1;
    for (std::size_t i = 0; i < inks.size(); ++i) {
        if (inks[i].isNull()) continue;
        for (std::size_t j = i + 1; j < inks.size(); ++j) {
            if (inks[j].isNull()) continue;
            const int apart = static_cast<int>(j - i);
            const int overlap = inks[i].bottom() - inks[j].top();  // rows at pitch 0
            closest = std::max(closest, overlap / apart + 1);
        }
    }
    return closest;
}

// The rows the lines' ink covers at a pitch, before any raise: {first row, last row}.
std::pair<int, int> rowsAt(const std::vector<QRect>& inks, int pitch) {
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < inks.size(); ++i) {
        if (inks[i].isNull()) continue;
        const int shift = static_cast<int>(i) * pitch;
        top = std::min(top, inks[i].top() + shift);
        bottom = std::max(bottom, inks[i].bottom() + shift);
    }
    return {top, bottom};
}

// Sets the lines into the height: the widest pitch, up to the font's own, at which the ink fits,
// raised as little as needed (never above the rectangle's top). Lines close up until they
// would share a row of ink; only where nothing else fits do they share one row. Where even
// that does not fit, the closest of those pitches, raised as far as it goes.
void fitHeight(CaptionLayout& layout, const std::vector<QRect>& inks, int height,
               int naturalPitch) {
    const int closest = std::max(1, std::min(naturalPitch, closestPitch(inks) - 1));
    for (int pitch = naturalPitch; pitch >= closest; --pitch) {
        const auto [top, bottom] = rowsAt(inks, pitch);
        if (bottom < top) break;  // no ink at all
        const int raise = std::max(0, bottom - (height - 1));
        if (raise <= top) {
            layout.linePitch = pitch;
            layout.raise = raise;
            return;
        }
    }
    const auto [top, bottom] = rowsAt(inks, closest);
    layout.linePitch = closest;
    layout.raise = bottom < top ? 0 : std::max(0, std::min(top, bottom - (height - 1)));
}

CaptionLayout fitCaption(const std::string& caption, int width, int height, int pixelSize) {
    const QRect plain = plainInk(caption, width, height, pixelSize);
    if (plain.isNull() || QRect(0, 0, width, height).contains(plain)) return {};

    const QStringList lines = captionLines(caption);
    const QFontMetricsF fm(captionFont(pixelSize));
    const int naturalPitch = std::max(1, static_cast<int>(std::ceil(fm.height() + fm.leading())));
    CaptionLayout layout;
    // Condensed only when letters would be lost at the sides.
    const bool plainWidthFits = plain.left() >= 0 && plain.right() < width;
    layout.stretch = plainWidthFits ? 100 : stretchToWidth(lines, width, pixelSize);
    std::vector<QRect> inks = lineInks(lines, width, height, pixelSize, layout.stretch);
    const auto inWidth = [&] {
        return std::all_of(inks.begin(), inks.end(), [&](const QRect& ink) {
            return ink.isNull() || (ink.left() >= 0 && ink.right() < width);
        });
    };
    while (!inWidth() && layout.stretch > kMinStretch) {
        --layout.stretch;
        inks = lineInks(lines, width, height, pixelSize, layout.stretch);
    }
    fitHeight(layout, inks, height, naturalPitch);
    return layout;
}

struct LayoutKey {
    std::string caption;
    int width = 0;
    int height = 0;
    int pixelSize = 0;
    bool operator==(const LayoutKey&) const = default;
};

struct LayoutKeyHash {
    std::size_t operator()(const LayoutKey& k) const {
        std::size_t h = std::hash<std::string>{}(k.caption);
        for (const int v : {k.width, k.height, k.pixelSize}) h = h * 1000003u ^ std::hash<int>{}(v);
        return h;
    }
};

}  // namespace

QFont captionFont(int pixelSize, int stretch) {
    QFont f(kUiFontFamily);
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoAntialias);
    if (stretch != 100) f.setStretch(stretch);
    return f;
}

QString captionText(const std::string& caption) {
    QString text = QString::fromStdString(caption);
    text.replace(QLatin1Char(' '), QLatin1Char('\n'));
    return text;
}

QStringList captionLines(const std::string& caption) {
    return QString::fromStdString(caption).split(QLatin1Char(' '));
}

CaptionLayout captionLayout(const std::string& caption, int width, int height, int pixelSize) {
    // The painter's thread only: the keyboard picture is drawn on the GUI thread.
    static std::unordered_map<LayoutKey, CaptionLayout, LayoutKeyHash> remembered;
    LayoutKey key{caption, width, height, pixelSize};
    if (const auto it = remembered.find(key); it != remembered.end()) return it->second;
    const CaptionLayout layout = fitCaption(caption, width, height, pixelSize);
    if (remembered.size() >= kMaxRemembered) remembered.clear();
    remembered.emplace(std::move(key), layout);
    return layout;
}

const QImage& captionInk(const std::string& caption, int width, int height, int pixelSize) {
    // The painter's thread only: the keyboard picture is drawn on the GUI thread.
    static std::unordered_map<LayoutKey, QImage, LayoutKeyHash> remembered;
    static qsizetype bytes = 0;
    LayoutKey key{caption, width, height, pixelSize};
    if (const auto it = remembered.find(key); it != remembered.end()) return it->second;

    const int w = std::max(width, 0);
    const int h = std::max(height, 0);
    QImage ink(w, h, QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    if (w > 0 && h > 0) {
        // The rectangle well inside a white scratch image: text is placed alike wherever the
        // rectangle lies, as long as its lines start at positive coordinates.
        const int margin = 4 * std::max(pixelSize, 1) + w;
        QImage scratch(w + 2 * margin, h + 2 * margin, QImage::Format_RGB32);
        scratch.fill(Qt::white);
        {
            QPainter p(&scratch);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(captionFont(pixelSize));
            p.setPen(QColor(0, 0, 0));
            drawCaption(p, QRect(margin, margin, w, h), caption, pixelSize,
                        captionLayout(caption, w, h, pixelSize));
        }
        const QRgb white = qRgb(255, 255, 255);
        for (int y = 0; y < h; ++y) {
            const auto* from =
                reinterpret_cast<const QRgb*>(scratch.constScanLine(margin + y)) + margin;
            auto* to = reinterpret_cast<QRgb*>(ink.scanLine(y));
            for (int x = 0; x < w; ++x) {
                if (from[x] != white) to[x] = from[x] | 0xFF000000u;
            }
        }
    }
    if (bytes + ink.sizeInBytes() > kMaxInkBytes) {
        remembered.clear();
        bytes = 0;
    }
    bytes += ink.sizeInBytes();
    return remembered.emplace(std::move(key), std::move(ink)).first->second;
}

void drawCaption(QPainter& p, const QRect& box, const std::string& caption, int pixelSize,
                 const CaptionLayout& layout, bool clipped) {
    const int flags = kCaptionFlags | (clipped ? 0 : Qt::TextDontClip);
    if (layout.linePitch == 0) {
        // The font as it is, with its own line spacing: one text, as the captions always were.
        p.drawText(box, flags, captionText(caption));
        return;
    }
    p.save();
    p.setFont(captionFont(pixelSize, layout.stretch));
    if (clipped) p.setClipRect(box, Qt::IntersectClip);
    const QStringList lines = captionLines(caption);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRect lineBox(box.left(),
                            box.top() + static_cast<int>(i) * layout.linePitch - layout.raise,
                            box.width(), box.height());
        p.drawText(lineBox, kCaptionFlags | Qt::TextDontClip, lines[i]);
    }
    p.restore();
}

}  // namespace quorlane
