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
// The generic modifiers; on a PC-98 keyboard Ctrl is CTRL and Alt is GRPH.
inline constexpr std::int32_t kShift = 16;
inline constexpr std::int32_t kCtrl = 17;
inline constexpr std::int32_t kAlt = 18;
inline constexpr std::int32_t kPause = 19;
inline constexpr std::int32_t kCapsLock = 20;
inline constexpr std::int32_t kKanaLock = 21;  // ｶﾅ
inline constexpr std::int32_t kConvert = 28;
inline constexpr std::int32_t kSpace = 32;
inline constexpr std::int32_t kHome = 36;
// The letter keys are their capitals' codes, 'A' (65) to 'Z' (90).
inline constexpr std::int32_t kA = 'A';
inline constexpr std::int32_t kB = 'B';
inline constexpr std::int32_t kC = 'C';
inline constexpr std::int32_t kZ = 'Z';
inline constexpr std::int32_t kLeftWindows = 91;
inline constexpr std::int32_t kRightWindows = 92;
inline constexpr std::int32_t kApplications = 93;
inline constexpr std::int32_t kPad0 = 96;
inline constexpr std::int32_t kF1 = 112;
// F11 to F15 are the vf keys vf・1 to vf・5 of a PC-98 keyboard.
inline constexpr std::int32_t kF11 = 122;
inline constexpr std::int32_t kF15 = 126;
inline constexpr std::int32_t kNumLock = 144;
inline constexpr std::int32_t kScrollLock = 145;
inline constexpr std::int32_t kLeftShift = 160;
inline constexpr std::int32_t kRightShift = 161;
inline constexpr std::int32_t kLeftCtrl = 162;
inline constexpr std::int32_t kRightCtrl = 163;
inline constexpr std::int32_t kLeftAlt = 164;
inline constexpr std::int32_t kRightAlt = 165;
inline constexpr std::int32_t kBrowserBack = 166;
inline constexpr std::int32_t kBrowserForward = 167;
// What some keyboards send for Fn with another key.
inline constexpr std::int32_t kVolumeUp = 175;
inline constexpr std::int32_t kMediaNextTrack = 176;
inline constexpr std::int32_t kUnderscore = 223;   // "_" of a PC-98 keyboard
inline constexpr std::int32_t kBackslashRo = 226;  // the backslash-ろ key of a JIS keyboard
inline constexpr std::int32_t kCaps = 240;         // CAPS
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

constexpr bool isPseudoKey(std::int32_t code) {
    return code >= kFirstPseudo && code <= kLastPseudo;
}

constexpr bool isWindowsKey(std::int32_t code) {
    return code == kLeftWindows || code == kRightWindows;
}

}  // namespace quorlane::vk
