// The narrow door through which the inspection reaches the system: the keyboard state and the
// key synthesis, the keyboard hook, Num Lock, the key table, the millisecond clock and the
// message pump, and the few facts that start-up asks for (the locale, the single-instance
// lock, the keyboard drivers). No window and no picture passes through it: the inspection
// layer runs on it without widgets.
//
// The windows reach the rest of the desktop through DesktopPlatform (platform/DesktopPlatform.h).
// QtX11Platform implements both; the tests use a scripted fake of both.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorlane {

// Locale identifiers: Japanese selects the Japanese texts; every other locale is US English.
inline constexpr std::int32_t kLcidJapanese = 1041;
inline constexpr std::int32_t kLcidEnglishUS = 1033;

// The keyboard state of the program's thread: one byte per virtual-key code, bit 7 (0x80) set
// while the key is down, bit 0 the toggle state.
using KeyStateBytes = std::array<std::uint8_t, 256>;
// Bit 7 of a key-state byte: the key is down.
inline constexpr std::uint8_t kKeyDown = 0x80;

// A keyboard hook procedure: (nCode, virtual-key code, flags) -> result. 0 lets the event go on
// to the program's windows.
using HookProc =
    std::function<std::int32_t(std::int32_t nCode, std::int32_t wParam, std::int32_t lParam)>;
using HookHandle = std::intptr_t;

// One keyboard as the driver query reports it.
struct KeyboardReport {
    std::string status;
    std::string description;
};

// Raised by a platform query that cannot be answered (no X display, unreadable property...).
class PlatformError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Which table the keys of the keyboard under test are read with: the one that the X keyboard
// layout chooses (US or Japanese), or the PC-98 table whatever the layout.
enum class KeyTableChoice { Layout, Pc98 };

class InputPlatform {
  public:
    virtual ~InputPlatform() = default;

    // Milliseconds since program start; grows by one per millisecond.
    virtual double timeGetTime() = 0;
    // Serves the pending window messages once. When none are pending it may block, but not
    // beyond the clock reading deadlineMs.
    virtual void pumpMessages(double deadlineMs) = 0;

    // The thread's keyboard state. False when it cannot be read.
    virtual bool GetKeyboardState(KeyStateBytes& state) = 0;
    // The toggle state of Num Lock.
    virtual bool numLockOn() = 0;
    // Synthesizes a key press (keyUp false) or release of a virtual-key code.
    virtual void keybd_event(std::uint8_t vk, bool keyUp) = 0;
    // The table that key events are read with from now on (the layout's until chosen).
    virtual void useKeyTable(KeyTableChoice choice) = 0;

    // The keyboard hook of the program's own thread. Returns 0 when it cannot be installed.
    virtual HookHandle SetWindowsHookEx(HookProc proc) = 0;
    // Hands an event to the next hook (the normal delivery) and returns its result.
    virtual std::int32_t CallNextHookEx(HookHandle hook, std::int32_t nCode, std::int32_t wParam,
                                        std::int32_t lParam) = 0;
    virtual bool UnhookWindowsHookEx(HookHandle hook) = 0;

    // The user's default locale identifier: 1041 for Japanese, 1033 otherwise.
    virtual std::int32_t GetUserDefaultLCID() = 0;
    // Takes the single-instance lock for the whole run. False when another instance holds it.
    virtual bool acquireSingleInstance() = 0;

    // The keyboards the system knows (status, description), in its order. Throws PlatformError.
    virtual std::vector<KeyboardReport> queryKeyboards() = 0;
};

}  // namespace quorlane
