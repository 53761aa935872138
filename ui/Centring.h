// Centring a top-level window on its screen, with the frame that a window manager adds.
//
// A window manager puts its frame (title bar and borders) around a window only after the
// window is shown, and the frame's size is known only then. A window centred by its client
// area alone sits half a frame too far to the right and down.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/DesktopPlatform.h"

class QWidget;

namespace quorlane {

// The top-left corner of an outer rectangle of this size centred on the area. A rectangle
// larger than the area keeps its top-left corner (and so its title bar) within the area.
QPoint centredTopLeft(const QRect& area, const QSize& outer);

// Centres the window's outer rectangle, frame included as far as it is known, on the area it
// may cover (desktopArea: the available area of its screen, or where the screens offer none,
// the desktop the platform reports) now, again when it is shown, and once more when its frame
// becomes known (for at most two seconds after it was shown; a later change of the frame, or
// the operator moving the window, is left alone).
void centreWhenShown(QWidget& window, DesktopPlatform& platform);

}  // namespace quorlane
