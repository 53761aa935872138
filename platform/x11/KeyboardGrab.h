// The keyboard taken for a window with an active X keyboard grab, on Qt's own X connection.
//
// Under the grab every key press and release goes to the window, also the keys that other
// clients have bound with passive grabs (the desktop's shortcuts), and those passive grabs do
// not fire. The program's own synthesized keys (XTest) come to the window like any other. The
// mouse is not grabbed.
//
// The grab is taken only while the X input focus is on the window itself: taken while the
// focus is elsewhere it would pull the keyboard away from the window the operator has just
// chosen. Once held, asking for it again costs no X request: it only tells the guard thread
// that the event loop turns. The guard gives the keyboard back when the loop has not turned
// for kStallLimit (see StallGuard), as a client that hangs while it holds the keyboard would
// leave the whole desktop without one; the next request after the hang takes it again.
// Without an X connection nothing is ever grabbed.
#pragma once

#include <chrono>

#include "platform/common/KeyboardHold.h"
#include "platform/common/StallGuard.h"

struct xcb_connection_t;

namespace quorlane {

class KeyboardGrab : public KeyboardGrabber {
  public:
    static constexpr std::chrono::milliseconds kStallLimit{1000};

    // Construct after the QApplication.
    KeyboardGrab();
    ~KeyboardGrab() override;
    KeyboardGrab(const KeyboardGrab&) = delete;
    KeyboardGrab& operator=(const KeyboardGrab&) = delete;

    bool grab(QWidget& window) override;
    void release() override;

  private:
    bool focusIsOn(unsigned window) const;

    xcb_connection_t* m_connection = nullptr;  // Qt's; not ours to close
    unsigned m_heldFor = 0;                    // the window that holds the keyboard, or 0
    StallGuard m_guard;
};

}  // namespace quorlane
