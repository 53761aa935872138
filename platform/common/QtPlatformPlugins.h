// Which Qt platform plugins are installed, asked before the application object exists (Qt
// itself aborts the program when the platform that QT_QPA_PLATFORM names cannot be loaded).
#pragma once

#include <QString>

namespace quorlane {

// True when a platform plugin with this key is installed ("xcb", "offscreen"; arguments after
// a ':' are ignored). Looks where Qt looks: QT_QPA_PLATFORM_PLUGIN_PATH and the "platforms"
// folders of the library paths.
bool qtPlatformInstalled(const QString& key);

// True when any of the platforms that a QT_QPA_PLATFORM value names (several separated by
// ';', each tried in turn by Qt) is installed.
bool anyQtPlatformInstalled(const QString& requested);

}  // namespace quorlane
