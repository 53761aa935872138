// Physical keys to Windows virtual-key codes.
//
// A key event carries the kernel's key code (evdev; under X11 the X key code minus 8). The
// inspection works on the virtual-key codes that the Windows US, Japanese or PC-98 keyboard
// driver reports for the same physical key, so the three driver tables are kept here. No lookup
// ever gives the pseudo codes 152 to 155: they stand for second keys that share a code and are
// lit by the scan, never by the keyboard.
//
// A PC-98 keyboard reaches the machine through a converter that reports each key as the JIS key
// in the same place, plus the function and editing keys of a PC keyboard. The PC-98 table reads
// them as the PC-98 driver did: the Japanese table, except XFER (henkan) 25, the `_` key (ro)
// 223, HELP (the help key as well as End) 35, STOP (the stop key as well as Pause) 19, Shift,
// Ctrl and GRPH (Alt) by their generic codes 16, 17 and 18 from either side, and a numeric pad
// that always gives its digits (the keyboard has no Num Lock).
#pragma once

#include <cstdint>
#include <optional>

namespace quorlane {

enum class KeyTable { US, Japanese, Pc98 };

// An X key code is the kernel's key code plus this offset.
inline constexpr int kXKeycodeOffset = 8;
// X key codes stop at 255, so the highest kernel key code that can arrive is 247.
inline constexpr int kMaxEvdevCode = 255 - kXKeycodeOffset;

// The virtual-key code that the driver of `table` gives for the key `evdev`, or 0 for a key
// that the driver does not report (or a code out of range).
//  - The numeric pad gives the navigation codes (pad 7 -> Home 36, pad 5 -> Clear 12, pad 0 ->
//    Insert 45, pad . -> Delete 46 ...) when Num Lock is off, or when Shift is held with Num
//    Lock on, as the Windows US and Japanese drivers do; on the PC-98 table it always gives the
//    digits.
//  - Left and right modifiers give the sided codes 160 to 165 (on the PC-98 table the generic
//    codes 16 to 18).
//  - On the Japanese and PC-98 tables Caps Lock alone is 240 (英数) and Shift + Caps Lock is 20.
std::uint8_t virtualKeyFor(int evdev, KeyTable table, bool shiftDown, bool numLockOn);

// The physical key to synthesize for a virtual-key code: the lowest kernel key code that gives
// `vk` without Shift and with Num Lock on; failing that, with Num Lock off. The generic
// modifiers 16, 17 and 18 give the left keys. Empty when no key of the table gives `vk`.
std::optional<int> evdevFor(std::uint8_t vk, KeyTable table);

}  // namespace quorlane
