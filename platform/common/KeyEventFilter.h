// The program's keyboard state and keyboard hook, kept from the Qt events that reach its own
// windows.
//
// Installed as an application event filter, it sees every key press, release and auto-repeat
// that reaches one of the program's top-level windows, and every mouse button press and
// release on them. For a key it finds the virtual-key code (KeyMap), hands the event to the
// installed hook before anything else happens, then records the key in a 256-byte state (bit 7
// set while down, as the Windows keyboard state holds it; a press is latched until a snapshot
// has read it, see LatchedKeyState). A code reads as down while any key that gives it is down;
// a generic modifier code (Shift 16, Ctrl 17, Alt 18) while any key of its pair is. A hook
// result other than 0 takes the event away from the windows.
//
// A release must never be lost. When the program stops being the active application, every
// key is taken as released; when one of its windows becomes active, the keys it holds as down
// are checked against the keyboard itself (what is physically down now), and those that are
// up read as up. When the inspection begins, the presses made before it are forgotten and the
// state is exactly what the keyboard holds down then.
//
// The presses the program synthesizes itself are announced (holdOwnKey) and withdrawn
// (releaseOwnKey); a press of that key arriving in between goes to neither the hook nor the key
// state.
#pragma once

#include <QObject>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/InputPlatform.h"
#include "platform/common/KeyMap.h"
#include "platform/common/KeyStateLatch.h"

class QKeyEvent;
class QMouseEvent;

namespace quorlane {

// What is physically down now, whoever has the focus: the keys by kernel key code, the mouse
// buttons by their virtual-key codes (1 left, 2 right, 4 middle; 5 and 6, the side buttons,
// cannot be read and count as up).
struct PhysicalInput {
    std::bitset<kMaxEvdevCode + 1> keys;
    std::bitset<8> buttons;
};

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
    // Where what is physically down comes from; empty when it cannot be read. Until set, it
    // cannot: the state is then only what the events said.
    void setPhysicalSource(std::function<std::optional<PhysicalInput>()> source) {
        m_physical = std::move(source);
    }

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
    // The keys and buttons held as down that are physically up now read as up.
    void catchUpReleases();
    // The inspection begins: what was pressed before is forgotten, and the keys and buttons
    // physically down now read as down.
    void beginInspection();

    // The program is about to synthesize a press of the physical key `evdev` (kernel key code),
    // and holds it until it has synthesized its release.
    void holdOwnKey(int evdev) { m_ownKeys.pressed(evdev); }
    void releaseOwnKey(int evdev) { m_ownKeys.released(evdev); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Hook {
        HookHandle handle;
        HookProc proc;
    };

    bool keyEvent(const QKeyEvent& event);
    void mouseButton(const QMouseEvent& event, bool down);
    void keyDown(std::size_t slot, std::uint8_t vk);
    void keyUp(std::size_t slot);
    bool heldByAnyKey(std::uint8_t vk) const;
    KeyStateBytes held() const;
    std::int32_t callHookOlderThan(std::size_t index, std::int32_t nCode, std::int32_t wParam,
                                   std::int32_t lParam);
    bool ownEvent(std::size_t slot, int evdev, bool press, bool autoRepeat);

    KeyTable m_table = KeyTable::US;
    std::function<bool()> m_numLock;
    std::function<std::optional<PhysicalInput>()> m_physical;
    std::vector<Hook> m_hooks;  // oldest first
    HookHandle m_lastHandle = 0;
    int m_nextHookCalls = 0;
    LatchedKeyState m_keys;
    // The code each physical key down gave when it went down (0 while it is up), so its
    // release clears that code even if Shift or Num Lock changed meanwhile.
    std::array<std::uint8_t, kMaxEvdevCode + 1> m_downVk{};
    // The mouse buttons down, by virtual-key code.
    std::bitset<8> m_buttons;
    OwnKeyPresses m_ownKeys;
    // Physical keys that are down through a press of the program's own.
    std::array<bool, kMaxEvdevCode + 1> m_ownDown{};
};

}  // namespace quorlane
