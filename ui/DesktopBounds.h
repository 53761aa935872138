// Keeping a top-level window within the desktop.
//
// A window manager, a pager or a script may ask any window for any size, up to the 32767 x 32767
// pixels that X allows. The main window draws its keyboard picture to fit its size, so a window
// larger than the desktop would only cost memory (gigabytes for the picture alone) and show
// nothing more. It never grows beyond the desktop's available area.
#pragma once

#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace quorlane {

// The screen a window is on, or the primary screen before it has one; null without a screen.
const QScreen* Screen_Of(const QWidget& window);

// The size the window manager's frame adds to the window's client area (none before a window
// manager has added one).
QSize Frame_Extra(const QWidget& window);

// The area a window may cover: the available area of its screen (panels and docks excluded),
// or the whole screen for a full-screen window. Empty when the window has no screen.
QRect Desktop_Area(const QWidget& window);

// The largest client size that keeps the window, with its frame as far as it is known, within
// Desktop_Area. Invalid when the window has no screen.
QSize Max_Client_Size(const QWidget& window);

// Keeps the window within the desktop: its maximum size becomes Max_Client_Size (so a window
// manager offers no more, and the program's own resizes stop there), and a size beyond it that
// was imposed from outside is clamped, the window moved so that it lies within the area. True
// when the window had to be made smaller: its new size arrives as a resize of its own.
bool Clamp_To_Desktop(QWidget& window);

}  // namespace quorlane
