// The program's keyboard state and keyboard hook, kept from the Qt events that reach its own
// windows.
//
// Installed as an application event filter, it sees every key press, release and auto-repeat
// that reaches one of the program's top-level windows, and every mouse button press and
// release on them. For a key it finds the virtual-key code (KeyMap), hands the event to the
// installed hook before anything else happens, then records the key in a 256-byte state (bit 7
// set while down, as the Windows keyboard state holds it; a press is latched until a snapshot
// has read it, see LatchedKeyState). A hook result other than 0 takes the event away from the
// windows. When the program stops being the active application, every key is taken as
// released: a release it never saw must not leave a key stuck. The presses the program
// synthesizes itself are announced beforehand (expectOwnPress); when they come back they go
// to neither the hook nor the key state.
#pragma once

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Platform.h"
#include "platform/common/KeyMap.h"
#include "platform/common/KeyStateLatch.h"

class QKeyEvent;
class QMouseEvent;

namespace quorlane {

class KeyEventFilter : public QObject {
  public:
    explicit KeyEventFilter(QObject* parent = nullptr);
    ~KeyEventFilter() override;
    KeyEventFilter(const KeyEventFilter&) = delete;
    KeyEventFilter& operator=(const KeyEventFilter&) = delete;

    // Which driver's codes the keys give (US until set).
    void setTable(KeyTable table) { m_table = table; }
    KeyTable table() const { return m_table; }
    // Where the Num Lock state comes from when a pad key arrives (on until set).
    void setNumLockSource(std::function<bool()> source) { m_numLock = std::move(source); }

    // The hook chain: the hook installed last is called first; each may hand the event on with
    // callNextHook. Handles are never 0 and never reused.
    HookHandle installHook(HookProc proc);
    bool uninstallHook(HookHandle handle);
    // Calls the hook installed before `handle`; after the oldest hook comes the normal
    // delivery of the event to the windows, whose result is 0.
    std::int32_t callNextHook(HookHandle handle, std::int32_t nCode, std::int32_t wParam,
                              std::int32_t lParam);
    int nextHookCalls() const { return m_nextHookCalls; }

    // A copy of the 256-byte keyboard state: what is down now.
    KeyStateBytes state() const { return m_keys.current(); }
    // One snapshot for the scan: what is down now and every press since the previous snapshot.
    KeyStateBytes snapshot() { return m_keys.snapshot(); }
    // Every key and button taken as released.
    void releaseAll();

    // The program is about to synthesize a press of the physical key `evdev` (kernel key code).
    void expectOwnPress(int evdev) { m_ownPresses.expect(evdev, now()); }
    // The millisecond clock that ages the announced presses (steady, from construction, until
    // set).
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Hook {
        HookHandle handle;
        HookProc proc;
    };

    bool keyEvent(const QKeyEvent& event);
    void mouseButton(const QMouseEvent& event, bool down);
    void setKey(std::uint8_t vk, bool down);
    std::int32_t callHookOlderThan(std::size_t index, std::int32_t nCode, std::int32_t wParam,
                                   std::int32_t lParam);
    bool ownEvent(std::size_t slot, int evdev, bool press, bool autoRepeat);
    double now() const;

    KeyTable m_table = KeyTable::US;
    std::function<bool()> m_numLock;
    std::vector<Hook> m_hooks;  // oldest first
    HookHandle m_lastHandle = 0;
    int m_nextHookCalls = 0;
    LatchedKeyState m_keys;
    // The code each physical key gave when it went down, so its release clears that code
    // even if Shift or Num Lock changed meanwhile.
    std::array<std::uint8_t, kMaxEvdevCode + 1> m_downVk{};
    OwnKeyPresses m_ownPresses;
    // Physical keys that are down through a press of the program's own.
    std::array<bool, kMaxEvdevCode + 1> m_ownDown{};
    std::function<double()> m_clock;
};

}  // namespace quorlane
