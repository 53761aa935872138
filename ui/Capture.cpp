#include "ui/Capture.h"

#include <QImage>

#include <cstdio>

#include "ui/FileSaveSystem.h"

namespace quorlane {

void captureWindow(InputPlatform& input, DesktopPlatform& desktop, QWidget& mainWindow) {
    const QImage picture = desktop.captureForegroundWindow(mainWindow);
    if (picture.isNull()) {
        std::fprintf(stderr, "quorlane: cannot capture the foreground window\n");
        std::fflush(stderr);
        return;
    }
    // The clipboard is a second output of its own; whether it took the image does not matter
    // to the file.
    static_cast<void>(desktop.setClipboardImage(picture));
    static_cast<void>(FileSaveSystem::Save_Bmp(input, desktop, picture));
}

}  // namespace quorlane
