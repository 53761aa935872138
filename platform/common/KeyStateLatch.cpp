/*
 * Keeps two byte arrays indexed by virtual-key code: one follows presses and releases, the other
 * collects presses until snapshot() merges and empties it. A separate bit set marks the keys the
 * program holds itself.
 */
#include "platform/common/KeyStateLatch.h"

namespace quorlane {

namespace {

// Guards the bit set: its set, reset and test throw for a position out of range, and a negative
// key would convert to a huge one.
bool inRange(int key) {
    return key >= 0 && key <= OwnKeyPresses::kMaxKey;
}

}  // namespace

void LatchedKeyState::set(std::uint8_t vk, bool down) {
    std::uint8_t& entry = m_current[vk];
    if (down) {
        entry = static_cast<std::uint8_t>(entry | kKeyDown);
        // A press and release before the next snapshot clear bit 7 in m_current but leave it here.
        m_latched[vk] = kKeyDown;
    } else {
        entry = static_cast<std::uint8_t>(entry & ~kKeyDown);
    }
}

bool LatchedKeyState::isDown(std::uint8_t vk) const {
    return (m_current[vk] & kKeyDown) != 0;
}

KeyStateBytes LatchedKeyState::snapshot() {
    KeyStateBytes state = m_current;
    for (std::size_t vk = 0; vk < state.size(); ++vk) {
        state[vk] = static_cast<std::uint8_t>(state[vk] | m_latched[vk]);
    }
    m_latched.fill(0);
    return state;
}

void LatchedKeyState::begin(const KeyStateBytes& held) {
    m_latched.fill(0);
    for (std::size_t vk = 0; vk < m_current.size(); ++vk) {
        // Only bit 7 comes from held; the entry's other bits stay.
        m_current[vk] =
            static_cast<std::uint8_t>((m_current[vk] & ~kKeyDown) | (held[vk] & kKeyDown));
    }
}

void LatchedKeyState::releaseAllBut(const KeyStateBytes& held) {
    for (std::size_t vk = 0; vk < m_current.size(); ++vk) {
        if ((held[vk] & kKeyDown) == 0) {
            m_current[vk] = static_cast<std::uint8_t>(m_current[vk] & ~kKeyDown);
        }
    }
}

void OwnKeyPresses::pressed(int key) {
    if (inRange(key)) m_held.set(static_cast<std::size_t>(key));
}

void OwnKeyPresses::released(int key) {
    if (inRange(key)) m_held.reset(static_cast<std::size_t>(key));
}

bool OwnKeyPresses::holds(int key) const {
    return inRange(key) && m_held.test(static_cast<std::size_t>(key));
}

}  // namespace quorlane
