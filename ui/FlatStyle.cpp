/*
 * Fills push button faces and line edit fields with the palette's own colour and draws a plain
 * border around them. Each handled element is painted between save and restore, so the caller's
 * painter keeps its pen and brush, and other elements go to the base style. Widgets share the one
 * instance that flatStyle() makes on its first call.
 */
#include "ui/FlatStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace quorlane {

namespace {

void drawBorder(QPainter& painter, const QRect& rect, const QColor& colour, int width) {
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen covers one pixel more than the rectangle's size, hence the extra -1: for a
    // width of 10, ring 0 covers pixels 0 to 9 and ring 1 pixels 1 to 8.
    for (int i = 0; i < width; ++i) painter.drawRect(rect.adjusted(i, i, -1 - i, -1 - i));
}

}  // namespace

// Given a name, QProxyStyle creates its own base; given the application's style object, it would
// take ownership of it.
FlatStyle::FlatStyle() : QProxyStyle(QApplication::style()->name()) {}

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    switch (element) {
        case PE_PanelButtonCommand:
        case PE_PanelButtonBevel: {
            const bool pressed = (option->state & (State_Sunken | State_On)) != 0;
            painter->save();
            painter->fillRect(option->rect, option->palette.color(QPalette::Button));
            drawBorder(*painter, option->rect,
                       option->palette.color(pressed ? QPalette::Shadow : QPalette::Dark),
                       pressed ? 2 : 1);
            painter->restore();
            return;
        }
        case PE_PanelLineEdit:
        case PE_FrameLineEdit: {
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            painter->save();
            if (element == PE_PanelLineEdit) {
                painter->fillRect(option->rect, option->palette.color(QPalette::Base));
            }
            if (frame == nullptr || frame->lineWidth > 0) {
                drawBorder(*painter, option->rect, option->palette.color(QPalette::Dark), 1);
            }
            painter->restore();
            return;
        }
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

QStyle* flatStyle() {
    // Clears itself when the application object deletes its child.
    static QPointer<FlatStyle> style;
    if (style.isNull()) {
        style = new FlatStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

}  // namespace quorlane
