// The work of the main window's capture button.
#pragma once

#include "platform/DesktopPlatform.h"
#include "platform/InputPlatform.h"

class QWidget;

namespace quorlane {

// Captures the foreground window, frame and title bar included, puts the image on the
// clipboard and writes it as a capture file in the program's folder. The file is written from
// the captured image itself, so a clipboard that fails or is changed by another program at the
// same moment still leaves the right file. A failed capture writes nothing and says so in one
// line on standard error. Enabling the button and moving the focus are left to the caller.
void captureWindow(InputPlatform& input, DesktopPlatform& desktop, QWidget& mainWindow);

}  // namespace quorlane
