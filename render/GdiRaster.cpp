#include "render/GdiRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quorlane {

namespace {

// A run of pixels left..right of one row; empty when left > right.
struct Span {
    int left = 1;
    int right = 0;
    bool empty() const { return left > right; }
    bool operator==(const Span&) const = default;
};

// The pixels of a rounded box: columns x0..x1, rows y0..y1 (inclusive).
class RoundedShape {
  public:
    RoundedShape(int x0, int y0, int x1, int y1, int cornerWidth, int cornerHeight)
        : m_x0(x0), m_y0(y0), m_x1(x1), m_y1(y1) {
        const int w = x1 - x0 + 1;
        const int h = y1 - y0 + 1;
        m_a = (std::clamp(cornerWidth, 1, std::max(w, 1)) - 1) / 2.0;
        m_b = (std::clamp(cornerHeight, 1, std::max(h, 1)) - 1) / 2.0;
    }

    int top() const { return m_y0; }
    int bottom() const { return m_y1; }
    bool empty() const { return m_x0 > m_x1 || m_y0 > m_y1; }
    double centreX() const { return (m_x0 + m_x1) / 2.0; }
    double centreY() const { return (m_y0 + m_y1) / 2.0; }

    Span span(int y) const {
        if (y < m_y0 || y > m_y1) return {};
        const int cut = inset(std::min(y - m_y0, m_y1 - y));
        return {m_x0 + cut, m_x1 - cut};
    }

    // The pixels of row y on the shape's edge: at most two runs. Returns how many.
    int edge(int y, std::array<Span, 2>& out) const {
        const Span s = span(y);
        if (s.empty()) return 0;
        const Span above = span(y - 1);
        const Span below = span(y + 1);
        if (above.empty() || below.empty()) {
            out[0] = s;
            return 1;
        }
        const int innerLeft = std::max({s.left + 1, above.left, below.left});
        const int innerRight = std::min({s.right - 1, above.right, below.right});
        if (innerLeft > innerRight) {
            out[0] = s;
            return 1;
        }
        out[0] = {s.left, innerLeft - 1};
        out[1] = {innerRight + 1, s.right};
        return 2;
    }

  private:
    // Pixels cut from each end of the row j rows from the nearer horizontal edge.
    int inset(int j) const {
        if (m_a <= 0.0 || m_b <= 0.0) return 0;
        const double dy = m_b - j - 0.5;  // the row's band edge nearest the corner's centre
        if (dy <= 0.0) return 0;
        const double ratio = dy / m_b;
        const double reach = m_a * std::sqrt(1.0 - ratio * ratio);
        // A whole number of pixels, not a measurement: the smallest cut that leaves every
        // kept pixel centre within the curve's reach (a tiny tolerance keeps exact ties).
        return std::max(0, static_cast<int>(std::ceil(m_a - reach - 1e-9)));
    }

    int m_x0, m_y0, m_x1, m_y1;
    double m_a = 0.0;
    double m_b = 0.0;
};

// Paints rows of up to two runs, joining rows whose runs are equal into one rectangle each.
class RowPainter {
  public:
    RowPainter(QPainter& p, QRgb color) : m_p(p), m_color(QColor::fromRgb(color)) {}
    RowPainter(const RowPainter&) = delete;
    RowPainter& operator=(const RowPainter&) = delete;
    ~RowPainter() { flush(); }

    void row(int y, const std::array<Span, 2>& runs, int count) {
        if (count == m_count && y == m_firstRow + m_rows && equalRuns(runs)) {
            ++m_rows;
            return;
        }
        flush();
        m_runs = runs;
        m_count = count;
        m_firstRow = y;
        m_rows = 1;
    }

    void flush() {
        for (int i = 0; i < m_count; ++i) {
            const Span& s = m_runs[static_cast<std::size_t>(i)];
            m_p.fillRect(QRect(s.left, m_firstRow, s.right - s.left + 1, m_rows), m_color);
        }
        m_count = 0;
        m_rows = 0;
    }

  private:
    bool equalRuns(const std::array<Span, 2>& runs) const {
        for (int i = 0; i < m_count; ++i) {
            if (!(runs[static_cast<std::size_t>(i)] == m_runs[static_cast<std::size_t>(i)]))
                return false;
        }
        return true;
    }

    QPainter& m_p;
    QColor m_color;
    std::array<Span, 2> m_runs{};
    int m_count = 0;
    int m_firstRow = 0;
    int m_rows = 0;
};

void fillShape(QPainter& p, const RoundedShape& shape, QRgb color) {
    if (shape.empty()) return;
    RowPainter rows(p, color);
    for (int y = shape.top(); y <= shape.bottom(); ++y) {
        const Span s = shape.span(y);
        rows.row(y, {s, Span{}}, s.empty() ? 0 : 1);
    }
}

void outlineShape(QPainter& p, const RoundedShape& shape, QRgb color) {
    if (shape.empty()) return;
    RowPainter rows(p, color);
    std::array<Span, 2> runs{};
    for (int y = shape.top(); y <= shape.bottom(); ++y) {
        const int n = shape.edge(y, runs);
        rows.row(y, runs, n);
    }
}

// The shape of a box drawn with a pen (right and bottom exclusive) or without one (a pixel
// less each way).
RoundedShape penShape(const GdiRect& b, int cw, int ch) {
    return {b.left, b.top, b.right - 1, b.bottom - 1, cw, ch};
}
RoundedShape fillOnlyShape(const GdiRect& b, int cw, int ch) {
    return {b.left, b.top, b.right - 2, b.bottom - 2, cw, ch};
}

// Angle of the radial from (cx, cy) through (x, y), counter-clockwise on screen, in [0, 2pi).
double radialAngle(double cx, double cy, double x, double y) {
    const double a = std::atan2(cy - y, x - cx);
    return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

}  // namespace

void roundRectOutline(QPainter& p, const GdiRect& box, int cornerWidth, int cornerHeight,
                      QRgb color) {
    outlineShape(p, penShape(box, cornerWidth, cornerHeight), color);
}

void roundRectFill(QPainter& p, const GdiRect& box, int cornerWidth, int cornerHeight, QRgb color) {
    fillShape(p, fillOnlyShape(box, cornerWidth, cornerHeight), color);
}

void ellipseFill(QPainter& p, const GdiRect& box, QRgb color) {
    fillShape(p, fillOnlyShape(box, box.right - box.left - 1, box.bottom - box.top - 1), color);
}

void arcOutline(QPainter& p, const GdiRect& box, QPoint start, QPoint end, QRgb color) {
    const RoundedShape shape = penShape(box, box.right - box.left, box.bottom - box.top);
    if (shape.empty()) return;
    const double cx = shape.centreX();
    const double cy = shape.centreY();
    constexpr double kTurn = 2.0 * std::numbers::pi;
    const double from = radialAngle(cx, cy, start.x(), start.y());
    double sweep = radialAngle(cx, cy, end.x(), end.y()) - from;
    if (sweep <= 0.0) sweep += kTurn;  // equal radials: the whole outline

    const QColor c = QColor::fromRgb(color);
    std::array<Span, 2> runs{};
    for (int y = shape.top(); y <= shape.bottom(); ++y) {
        const int n = shape.edge(y, runs);
        for (int i = 0; i < n; ++i) {
            const Span& s = runs[static_cast<std::size_t>(i)];
            int runStart = 0;
            bool inRun = false;
            for (int x = s.left; x <= s.right + 1; ++x) {
                bool on = false;
                if (x <= s.right) {
                    double d = radialAngle(cx, cy, x, y) - from;
                    if (d < 0.0) d += kTurn;
                    on = d <= sweep;
                }
                if (on && !inRun) {
                    runStart = x;
                    inRun = true;
                } else if (!on && inRun) {
                    p.fillRect(QRect(runStart, y, x - runStart, 1), c);
                    inRun = false;
                }
            }
        }
    }
}

}  // namespace quorlane
