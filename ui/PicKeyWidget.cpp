#include "ui/PicKeyWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace quorlane {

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
    const QRect pictureRect(QPoint(0, 0), m_picture.size());
    const QRegion uncovered = event->region() - QRegion(pictureRect);
    for (const QRect& r : uncovered) p.fillRect(r, m_background);
    if (!m_picture.isNull()) {
        const QRect exposed = event->rect() & pictureRect;
        if (!exposed.isEmpty()) p.drawImage(exposed.topLeft(), m_picture, exposed);
    }
}

}  // namespace quorlane
