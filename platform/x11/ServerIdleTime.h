// How long the X server has seen no input (no key, no pointer, from any client or device), as
// its screen saver extension counts it. One request per question, on Qt's own X connection.
// Without an X connection, or on a server without the extension, it cannot tell.
#pragma once

#include <chrono>
#include <optional>

#include "platform/common/KeyboardHold.h"

struct _XDisplay;

namespace quorlane {

class ServerIdleTime : public InputIdleTime {
  public:
    // Construct after the QApplication.
    ServerIdleTime();

    std::optional<std::chrono::milliseconds> idleTime() override;

  private:
    _XDisplay* m_display = nullptr;  // Qt's; not ours to close
};

}  // namespace quorlane
