// The Yes/No question of the desktop (DesktopPlatform::askYesNo) as a message box.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quorlane {

// Asks in a message box with the warning icon, Yes and No, Yes the default, modal to its parent
// and in a message loop of its own until it is answered. True for Yes. The box is handed to
// `watch` before it is shown, to have the platform watch its window (DesktopPlatform::
// watchWindow): the box destroyed by another program (kNativeWindowDestroyed) is a box closed
// without an answer, and that is No, as any answer but Yes is.
bool askInQuestionBox(QWidget* parent, const QString& title, const QString& text,
                      const std::function<void(QWidget& box)>& watch);

}  // namespace quorlane
