#include "ui/PicKeyWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <cmath>

namespace quorlane {

namespace {

// The part of the box that the picture covers whole, in the box's units.
QRect covered(const QImage& picture) {
    if (picture.isNull()) return {};
    const double ratio = picture.devicePixelRatio();
    return QRect(0, 0, static_cast<int>(std::floor(picture.width() / ratio + 1e-9)),
                 static_cast<int>(std::floor(picture.height() / ratio + 1e-9)));
}

// Where the picture's top left corner goes so that its pixels fall one to one on whole pixels
// of the screen: the box's own corner, moved to the nearest whole pixel where the screen's
// scale puts it between two.
QPointF pixelAlignedOrigin(const QPainter& p) {
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale) return {};
    const QPointF corner = t.map(QPointF(0.0, 0.0));
    const QPointF whole(std::round(corner.x()), std::round(corner.y()));
    if (whole == corner) return {};
    bool invertible = false;
    const QTransform back = t.inverted(&invertible);
    return invertible ? back.map(whole) : QPointF();
}

}  // namespace

PicKeyWidget::PicKeyWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted below
}

void PicKeyWidget::setPicture(const QImage& picture) {
    if (picture.cacheKey() == m_picture.cacheKey()) return;  // the same picture
    m_picture = picture;
    update();
}

PicKeyWidget::InPlaceRepaint::InPlaceRepaint(PicKeyWidget& box, const QImage& picture)
    : m_box(box),
      m_picture(picture),
      m_size(picture.size()),
      m_ratio(picture.devicePixelRatio()),
      m_lent(!picture.isNull() && box.m_picture.cacheKey() == picture.cacheKey()) {
    if (m_lent) m_box.m_picture = QImage();
}

PicKeyWidget::InPlaceRepaint::~InPlaceRepaint() {
    if (!m_lent) {
        if (!m_changed.isEmpty()) m_box.setPicture(m_picture);
        return;
    }
    m_box.m_picture = m_picture;
    if (m_changed.isEmpty()) return;
    if (m_picture.size() != m_size || m_picture.devicePixelRatio() != m_ratio) {
        m_box.update();
        return;
    }
    QRegion area;
    for (const QRect& r : m_changed) area += m_box.boxArea(r);
    m_box.update(area);
}

QRect PicKeyWidget::boxArea(const QRect& picturePixels) const {
    if (picturePixels.isEmpty()) return {};
    const double ratio = m_picture.isNull() ? 1.0 : m_picture.devicePixelRatio();
    const double screen = devicePixelRatioF();
    const bool whole = ratio == std::floor(ratio) && screen == std::floor(screen);
    const int pad = whole ? 0 : 1;
    const auto down = [ratio](int pixels) {
        return static_cast<int>(std::floor(static_cast<double>(pixels) / ratio));
    };
    const auto up = [ratio](int pixels) {
        return static_cast<int>(std::ceil(static_cast<double>(pixels) / ratio));
    };
    return QRect(
        QPoint(down(picturePixels.left() - pad), down(picturePixels.top() - pad)),
        QPoint(up(picturePixels.right() + 1 + pad) - 1, up(picturePixels.bottom() + 1 + pad) - 1));
}

void PicKeyWidget::setBackgroundColor(const QColor& color) {
    if (color == m_background) return;
    m_background = color;
    update();
}

void PicKeyWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRegion uncovered = event->region() - QRegion(covered(m_picture));
    for (const QRect& r : uncovered) p.fillRect(r, m_background);
    if (m_picture.isNull()) return;
    if (m_picture.devicePixelRatio() == 1.0 && devicePixelRatioF() == 1.0) {
        // Pixels are the screen's: only the exposed parts are copied.
        for (const QRect& r : event->region()) {
            const QRect exposed = r & m_picture.rect();
            if (!exposed.isEmpty()) p.drawImage(exposed.topLeft(), m_picture, exposed);
        }
        return;
    }
    // The picture carries the screen's device pixel ratio: drawn one to one, clipped to what
    // is exposed.
    p.drawImage(pixelAlignedOrigin(p), m_picture);
}

}  // namespace quorlane
