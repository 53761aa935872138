// The keyboard state as the scan reads it, and the program's own synthesized presses.
//
// The scan reads the key state in snapshots, 10 ms apart, and not at all while the program
// waits inside a tick (the Num Lock and Windows-key actions). A key pressed and released in
// between would never be seen, so every press is latched: a key that went down since the
// previous snapshot reads as down in the next one, even if it is up again by then; after that
// snapshot it reads as it really is. Releases are never latched.
//
// The key presses that the program synthesizes itself (Num Lock, the left Windows key) come
// back to it as key events like the operator's. They are not the operator's presses: they are
// recognised when they come back and never enter the key state.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/Platform.h"

namespace quorlane {

class LatchedKeyState {
  public:
    // A key (or mouse button) went down, or came up.
    void set(std::uint8_t vk, bool down);
    bool isDown(std::uint8_t vk) const;

    // One snapshot: the keys down now and the keys that went down since the previous
    // snapshot. Takes the latched presses away.
    KeyStateBytes snapshot();
    // The keys down now, and nothing else. Takes nothing away.
    const KeyStateBytes& current() const { return m_current; }
    // Every key taken as up. Presses not read yet stay latched: they did happen.
    void releaseAll() { m_current.fill(0); }

  private:
    KeyStateBytes m_current{};
    KeyStateBytes m_latched{};
};

// The presses that the program has just synthesized, each waiting for its key event to come
// back. A key is named as the caller likes (the physical key on the desktop, the virtual-key
// code in the tests). An expected press that has not come back within kLifetimeMs is
// forgotten: its event went to another program's window, and the next press of that key is
// the operator's again.
//
// The operator pressing the same key while its synthesized press is on its way cannot be told
// apart from it: whichever event comes first is taken for the program's own.
class OwnKeyPresses {
  public:
    static constexpr double kLifetimeMs = 500.0;

    void expect(int key, double nowMs);
    // True when a press of `key` is the program's own; that expectation is used up.
    bool take(int key, double nowMs);
    bool empty() const { return m_expected.empty(); }

  private:
    void forgetOlderThan(double nowMs);

    struct Expected {
        int key;
        double at;
    };
    std::deque<Expected> m_expected;
};

}  // namespace quorlane
