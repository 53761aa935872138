// The virtual-key codes the program itself names. Every per-key table is indexed by these
// codes, 0 to 255.
#pragma once

#include <cstdint>

namespace quorlane::vk {

// Mouse buttons, as the key state reports them; the two buttons of a built-in pointing device
// are the left and the right one.
inline constexpr std::int32_t kMouseLeft = 1;
inline constexpr std::int32_t kMouseRight = 2;
inline constexpr std::int32_t kMouseMiddle = 4;
inline constexpr std::int32_t kMouseBack = 5;
inline constexpr std::int32_t kMouseForward = 6;
inline constexpr std::int32_t kTab = 9;
inline constexpr std::int32_t kEnter = 13;
inline constexpr std::int32_t kShift = 16;
inline constexpr std::int32_t kPause = 19;
inline constexpr std::int32_t kSpace = 32;
inline constexpr std::int32_t kLeftWindows = 91;
inline constexpr std::int32_t kRightWindows = 92;
inline constexpr std::int32_t kPad0 = 96;
inline constexpr std::int32_t kF1 = 112;
inline constexpr std::int32_t kNumLock = 144;
// The kana key and the half-width/full-width key, whose driver alternates two codes; both
// count as the first.
inline constexpr std::int32_t kKana = 242;
inline constexpr std::int32_t kHalfWidth = 243;
inline constexpr std::int32_t kFullWidth = 244;

// Pseudo keys: unassigned codes that stand for a second physical key sending the same code
// as another (the pad's Enter, a second Fn key, Tab or space bar, the "000" key, a second
// SHIFT). They are drawn and lit with their twin, never counted, and never come from a
// keyboard.
inline constexpr std::int32_t kPadEnter = 152;
inline constexpr std::int32_t kSecondKey = 153;
inline constexpr std::int32_t kTripleZero = 154;
inline constexpr std::int32_t kSecondShift = 155;
inline constexpr std::int32_t kFirstPseudo = kPadEnter;
inline constexpr std::int32_t kLastPseudo = kSecondShift;

constexpr bool Is_Pseudo_Key(std::int32_t code) {
    return code >= kFirstPseudo && code <= kLastPseudo;
}

constexpr bool Is_Windows_Key(std::int32_t code) {
    return code == kLeftWindows || code == kRightWindows;
}

}  // namespace quorlane::vk
