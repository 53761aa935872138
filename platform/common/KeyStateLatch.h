// The keyboard state as the scan reads it, and the program's own synthesized presses.
//
// The scan reads the key state in snapshots, 10 ms apart, and not at all while the program
// waits inside a tick (the Num Lock and Windows-key actions). A key pressed and released in
// between would never be seen, so every press is latched: a key that went down since the
// previous snapshot reads as down in the next one, even if it is up again by then; after that
// snapshot it reads as it really is. Releases are never latched.
//
// The latch serves the inspection only. What was pressed before it began (the selection
// dialog's Space or Return, a click on "OK", keys typed while the title window showed) is
// forgotten when it begins; a key still held then reads as down, like any key held.
//
// The key presses that the program synthesizes itself (the left Windows key) come back to it
// as key events like the operator's. They are not the operator's presses: they are recognised
// when they come back and never enter the key state.
#pragma once

#include <bitset>
#include <cstdint>

#include "platform/InputPlatform.h"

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

    // The inspection begins: every press made before it is forgotten, and exactly the keys in
    // `held` (bit 7 set) read as down.
    void begin(const KeyStateBytes& held);
    // A key that reads as down but is not in `held` (bit 7 set) reads as up: its release went
    // elsewhere. Presses not read yet stay latched.
    void releaseAllBut(const KeyStateBytes& held);

  private:
    KeyStateBytes m_current{};
    KeyStateBytes m_latched{};
};

// The keys that the program holds down itself: from its synthesized press to its synthesized
// release. A key is named as the caller likes (the physical key on the desktop, the
// virtual-key code in the tests). A press event of such a key that arrives meanwhile is the
// program's own; once the program has released the key, every press is the operator's again.
// Nothing waits beyond that: a synthesized press whose event went to another program's window
// leaves nothing behind.
//
// The operator pressing the same key while the program holds it cannot be told apart from
// the program's press: to the desktop it is the same key, already down.
class OwnKeyPresses {
  public:
    static constexpr int kMaxKey = 255;

    void pressed(int key);
    void released(int key);
    bool holds(int key) const;

  private:
    std::bitset<kMaxKey + 1> m_held;
};

}  // namespace quorlane
