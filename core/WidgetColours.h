// Back and fore colours of a control, as the window design gives them.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace quorlane {

// The back colour fills the control (also the field of a text box and the face of a button);
// an invalid fore colour leaves the text colour alone.
inline void SetColours(QWidget* w, const QColor& back, const QColor& fore = QColor()) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Button, back);
    if (fore.isValid()) {
        p.setColor(QPalette::WindowText, fore);
        p.setColor(QPalette::Text, fore);
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace quorlane
