// Back and fore colours of a control, as the window design gives them.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace quorlane {

// The colours of the windows, in one place.
inline const QColor kVerdictColour(30, 255, 100);         // status box: every key seen
inline const QColor kChosenOptionColour(163, 255, 117);   // the dialog's chosen option
inline const QColor kHiSpdColour(255, 255, 0);            // CB_HS while on
inline const QColor kDesignGrey(224, 224, 224);           // frames and labels as designed
inline const QColor kUrlForeDesign(64, 0, 64);            // the maker's line as designed
inline const QColor kTypeLineColour(235, 245, 250);       // the keyboard-type line at start
inline const QColor kUrlBackColour(180, 200, 210);        // the maker's line at start
inline const QColor kProgressTrackColour(192, 255, 192);  // the title window's progress bar
inline const QColor kProgressBarColour(0, 64, 64);

// The back colour fills the control (also the field of a text box and the face of a button);
// an invalid fore colour leaves the text colour alone.
inline void setColours(QWidget* w, const QColor& back, const QColor& fore = QColor()) {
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
