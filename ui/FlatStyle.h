// Flat colours for the controls whose colour carries a meaning: the options of the selection
// dialog (the chosen one RGB(163, 255, 117), the others the plain button face), the HiSpd
// switch and the status box. A style shades a button's face and a text box's field to look
// raised or sunken, so the colour on the screen is not the colour set; this style paints the
// face of a push button and the field of a text box in exactly the palette's colour (Button,
// Base), inside a plain border. A pressed or checked button shows a double border instead of
// a darker face. Everything else is painted by the application's style.
#pragma once

#include <QProxyStyle>

namespace quorlane {

class FlatStyle : public QProxyStyle {
  public:
    FlatStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// The application's one flat style; it lives as long as the application object.
QStyle* flatStyle();

}  // namespace quorlane
