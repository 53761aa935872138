#include "ui/Capture.h"

#include <QImage>

#include <cstdio>

#include "ui/FileSaveSystem.h"

namespace quorlane {

void Capture_Window(Platform& platform, QWidget& mainWindow) {
    const QImage picture = platform.captureForegroundWindow(mainWindow);
    if (picture.isNull()) {
        std::fprintf(stderr, "quorlane: cannot capture the foreground window\n");
        std::fflush(stderr);
        return;
    }
    // The clipboard is a second output of its own; whether it took the image does not matter
    // to the file.
    static_cast<void>(platform.setClipboardImage(picture));
    static_cast<void>(FileSaveSystem::Save_Bmp(platform, picture));
}

}  // namespace quorlane
