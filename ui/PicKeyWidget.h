// The picture box that shows the keyboard picture. It never draws keys itself: a finished
// image is handed over in one step and shown at the top left, the rest of the box in the
// background colour. A picture made at the screen's device pixel ratio is shown one to one,
// each of its pixels on a whole pixel of the screen.
#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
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

    // A repaint of the shown picture in place. While it lives the box holds no share of the
    // picture, so that painting into its owner's image copies nothing (an image shared with the
    // box would be copied whole on the first pixel painted). At its end the box shows the
    // picture again and repaints only the part named by changed(); nothing when none was named.
    // A picture the box did not show is handed over whole when something changed.
    class InPlaceRepaint {
      public:
        InPlaceRepaint(PicKeyWidget& box, const QImage& picture);
        ~InPlaceRepaint();
        InPlaceRepaint(const InPlaceRepaint&) = delete;
        InPlaceRepaint& operator=(const InPlaceRepaint&) = delete;

        // The part of the picture that changed, in the picture's own pixels.
        void changed(const QRegion& area) { m_changed += area; }

      private:
        PicKeyWidget& m_box;
        const QImage& m_picture;
        QSize m_size;
        double m_ratio = 1.0;
        bool m_lent = false;
        QRegion m_changed;
    };

    // The part of the box, in its own units, on which the given pixels of the shown picture
    // fall: rounded outward, and a pixel wider each way where the screen's scale or the
    // picture's ratio is fractional (the picture is then moved to whole pixels of the screen).
    QRect boxArea(const QRect& picturePixels) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage m_picture;
    QColor m_background{Qt::white};
};

}  // namespace quorlane
