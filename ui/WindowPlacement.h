// Where the program's windows appear.
#pragma once

class QWidget;

namespace quorlane {

// Moves the window so that its outer rectangle is centred in the available area of its
// screen (the primary screen when it has none yet). Does nothing without a screen.
void Centre_On_Screen(QWidget& window);

}  // namespace quorlane
