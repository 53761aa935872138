// The picture box that shows the keyboard picture. It never draws keys itself: a finished
// image is handed over in one step and shown at the top left, the rest of the box in the
// background colour. A picture made at the screen's device pixel ratio is shown one to one,
// each of its pixels on a whole pixel of the screen.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace quorlane {

class PicKeyWidget : public QWidget {
  public:
    explicit PicKeyWidget(QWidget* parent = nullptr);

    // Shows `picture` (shared, not copied). Repaints only when it differs from the one shown.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

    void setBackgroundColor(const QColor& color);
    const QColor& backgroundColor() const { return m_background; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage m_picture;
    QColor m_background{Qt::white};
};

}  // namespace quorlane
