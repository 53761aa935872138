#include "ui/PicKeyWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <cmath>

namespace quorlane {

namespace {

// The part of the box that the picture covers whole, in the box's units.
QRect Covered(const QImage& picture) {
    if (picture.isNull()) return {};
    const double ratio = picture.devicePixelRatio();
    return QRect(0, 0, static_cast<int>(std::floor(picture.width() / ratio + 1e-9)),
                 static_cast<int>(std::floor(picture.height() / ratio + 1e-9)));
}

// Where the picture's top left corner goes so that its pixels fall one to one on whole pixels
// of the screen: the box's own corner, moved to the nearest whole pixel where the screen's
// scale puts it between two.
QPointF Pixel_Aligned_Origin(const QPainter& p) {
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

void PicKeyWidget::setBackgroundColor(const QColor& color) {
    if (color == m_background) return;
    m_background = color;
    update();
}

void PicKeyWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRegion uncovered = event->region() - QRegion(Covered(m_picture));
    for (const QRect& r : uncovered) p.fillRect(r, m_background);
    if (m_picture.isNull()) return;
    if (m_picture.devicePixelRatio() == 1.0 && devicePixelRatioF() == 1.0) {
        // Pixels are the screen's: only the exposed part is copied.
        const QRect exposed = event->rect() & m_picture.rect();
        if (!exposed.isEmpty()) p.drawImage(exposed.topLeft(), m_picture, exposed);
        return;
    }
    // The picture carries the screen's device pixel ratio: drawn one to one, clipped to what
    // is exposed.
    p.drawImage(Pixel_Aligned_Origin(p), m_picture);
}

}  // namespace quorlane
