#include "platform/common/KeyStateLatch.h"

#include <algorithm>

namespace quorlane {

namespace {

// More synthesized presses than this on their way at once means none of them is coming back.
constexpr std::size_t kMaxExpected = 64;

}  // namespace

void LatchedKeyState::set(std::uint8_t vk, bool down) {
    std::uint8_t& entry = m_current[vk];
    if (down) {
        entry = static_cast<std::uint8_t>(entry | kKeyDown);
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

void OwnKeyPresses::expect(int key, double nowMs) {
    forgetOlderThan(nowMs);
    if (m_expected.size() >= kMaxExpected) m_expected.pop_front();
    m_expected.push_back({key, nowMs});
}

bool OwnKeyPresses::take(int key, double nowMs) {
    forgetOlderThan(nowMs);
    const auto it = std::find_if(m_expected.begin(), m_expected.end(),
                                 [key](const Expected& e) { return e.key == key; });
    if (it == m_expected.end()) return false;
    m_expected.erase(it);
    return true;
}

void OwnKeyPresses::forgetOlderThan(double nowMs) {
    while (!m_expected.empty() && nowMs - m_expected.front().at > kLifetimeMs) {
        m_expected.pop_front();
    }
}

}  // namespace quorlane
