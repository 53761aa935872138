// The services of the desktop that Quorlane uses: keyboard state, the keyboard hook, key
// synthesis, Num Lock, the millisecond clock, the message pump, the foreground, the desktop's
// bounds, the locale, the single-instance lock, the input method, the keyboard-driver query,
// message boxes, the web browser, window capture and the clipboard.
//
// The core reaches the desktop only through this interface. QtX11Platform is the real one;
// the tests use a scripted fake.
#pragma once

#include <QDateTime>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class QImage;
class QWidget;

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

// Opaque record of an input method detached from a window, given back at shut-down.
struct InputMethodContext {
    QWidget* window = nullptr;
    bool wasEnabled = false;
};

class Platform {
  public:
    virtual ~Platform() = default;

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
    // The inspection reads the keys from now on (called just before its first tick), or no
    // longer (at shut-down). What happened to the keys before it began is not the inspection's.
    virtual void beginInspection(QWidget& mainWindow) = 0;
    virtual void endInspection() = 0;

    // The keyboard hook of the program's own thread. Returns 0 when it cannot be installed.
    virtual HookHandle SetWindowsHookEx(HookProc proc) = 0;
    // Hands an event to the next hook (the normal delivery) and returns its result.
    virtual std::int32_t CallNextHookEx(HookHandle hook, std::int32_t nCode, std::int32_t wParam,
                                        std::int32_t lParam) = 0;
    virtual bool UnhookWindowsHookEx(HookHandle hook) = 0;

    // True when the foreground window belongs to another program or thread.
    virtual bool foregroundIsOther(QWidget& mainWindow) = 0;
    // Makes the main window the foreground window.
    virtual void takeForeground(QWidget& mainWindow) = 0;
    // Keeps the window above others; called before it is first shown.
    virtual void setTopmost(QWidget& window) = 0;
    // The part of the desktop that can show anything, in the coordinates of Qt's screens: on
    // X11 the root window. Every screen that shows something lies within it, and it is there
    // even when no screen is active. Empty when it cannot be read.
    virtual QRect desktopBounds() = 0;

    // The user's default locale identifier: 1041 for Japanese, 1033 otherwise.
    virtual std::int32_t GetUserDefaultLCID() = 0;
    // Takes the single-instance lock for the whole run. False when another instance holds it.
    virtual bool acquireSingleInstance() = 0;

    // Switches the input method off on the window that has the keyboard focus.
    virtual InputMethodContext detachInputMethod() = 0;
    virtual void restoreInputMethod(const InputMethodContext& context) = 0;

    // The keyboards the system knows (status, description), in its order. Throws PlatformError.
    virtual std::vector<KeyboardReport> queryKeyboards() = 0;

    // A Yes/No question with the warning icon. True for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // Opens a web page in the desktop's default browser.
    virtual void openUrl(const QString& url) = 0;

    // The foreground window's whole outer rectangle, frame and title bar included. A null
    // image when it cannot be captured.
    virtual QImage captureForegroundWindow(QWidget& mainWindow) = 0;
    // Puts an image on the clipboard. False when the clipboard did not take it.
    virtual bool setClipboardImage(const QImage& image) = 0;

    // The local date and time, and the program's folder (for capture files).
    virtual QDateTime localNow() = 0;
    virtual QString programFolder() = 0;
};

}  // namespace quorlane
