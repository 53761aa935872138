#include "platform/common/KeyEventFilter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <utility>

#include <linux/input-event-codes.h>

#include "model/VirtualKeys.h"

namespace quorlane {

namespace {

// The generic code of each sided modifier pair: Shift 16 (160, 161), Ctrl 17 (162, 163),
// Alt 18 (164, 165).
struct ModifierPair {
    std::uint8_t generic;
    std::uint8_t left;
    std::uint8_t right;
};
constexpr ModifierPair kModifierPairs[] = {{16, 160, 161}, {17, 162, 163}, {18, 164, 165}};

// The pair whose generic or sided code `vk` is, if any.
const ModifierPair* pairOf(std::uint8_t vk) {
    for (const ModifierPair& pair : kModifierPairs) {
        if (vk == pair.generic || vk == pair.left || vk == pair.right) return &pair;
    }
    return nullptr;
}

// The key-event flags handed to the hook, laid out as the Windows hook receives them: repeat
// count 1, the key's scan code in bits 16-23, the previous key state in bit 30 and the
// transition state (1 on release) in bit 31.
std::int32_t keyFlags(int evdev, bool press, bool autoRepeat) {
    std::uint32_t flags = 1;
    flags |= (static_cast<std::uint32_t>(evdev) & 0xFFu) << 16;
    if (!press || autoRepeat) flags |= 1u << 30;
    if (!press) flags |= 1u << 31;
    return static_cast<std::int32_t>(flags);
}

std::uint8_t mouseButtonVk(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return vk::kMouseLeft;
        case Qt::RightButton:
            return vk::kMouseRight;
        case Qt::MiddleButton:
            return vk::kMouseMiddle;
        case Qt::BackButton:
            return vk::kMouseBack;
        case Qt::ForwardButton:
            return vk::kMouseForward;
        default:
            return 0;
    }
}

}  // namespace

KeyEventFilter::KeyEventFilter(QObject* parent) : QObject(parent) {}

KeyEventFilter::~KeyEventFilter() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

HookHandle KeyEventFilter::installHook(HookProc proc) {
    if (!proc) return 0;
    m_hooks.push_back({++m_lastHandle, std::move(proc)});
    return m_lastHandle;
}

bool KeyEventFilter::uninstallHook(HookHandle handle) {
    const auto it = std::find_if(m_hooks.begin(), m_hooks.end(),
                                 [handle](const Hook& hook) { return hook.handle == handle; });
    if (it == m_hooks.end()) return false;
    m_hooks.erase(it);
    return true;
}

std::int32_t KeyEventFilter::callNextHook(HookHandle handle, std::int32_t nCode,
                                          std::int32_t wParam, std::int32_t lParam) {
    ++m_nextHookCalls;
    const auto it = std::find_if(m_hooks.begin(), m_hooks.end(),
                                 [handle](const Hook& hook) { return hook.handle == handle; });
    if (it == m_hooks.end() || it == m_hooks.begin()) return 0;
    return callHookOlderThan(static_cast<std::size_t>(std::distance(m_hooks.begin(), it)), nCode,
                             wParam, lParam);
}

// Calls the hook just older than position `index`: the newest one for index == size(), none
// (the normal delivery, 0) for index 0.
std::int32_t KeyEventFilter::callHookOlderThan(std::size_t index, std::int32_t nCode,
                                               std::int32_t wParam, std::int32_t lParam) {
    if (index == 0 || index > m_hooks.size()) return 0;
    // A copy: the hook may install or remove hooks while it runs.
    const HookProc proc = m_hooks[index - 1].proc;
    return proc(nCode, wParam, lParam);
}

bool KeyEventFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Qt hands a key event to the window and then to the focus widget; the window's
            // copy is the one to count.
            if (watched->isWindowType()) return keyEvent(static_cast<const QKeyEvent&>(*event));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            if (watched->isWindowType()) {
                mouseButton(static_cast<const QMouseEvent&>(*event),
                            event->type() != QEvent::MouseButtonRelease);
            }
            break;
        case QEvent::ApplicationStateChange:
            if (static_cast<const QApplicationStateChangeEvent&>(*event).applicationState() !=
                Qt::ApplicationActive) {
                releaseAll();
            } else {
                catchUpReleases();
            }
            break;
        case QEvent::ApplicationDeactivate:
            releaseAll();
            break;
        case QEvent::WindowActivate:
            // Qt tells every widget of a window that became active; one look is enough.
            if (const auto* widget = qobject_cast<const QWidget*>(watched);
                widget != nullptr && widget->isWindow()) {
                catchUpReleases();
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

bool KeyEventFilter::keyEvent(const QKeyEvent& event) {
    const quint32 scanCode = event.nativeScanCode();
    constexpr auto kOffset = static_cast<quint32>(kXKeycodeOffset);
    if (scanCode < kOffset || scanCode - kOffset > kMaxEvdevCode) return false;
    const int evdev = static_cast<int>(scanCode - kOffset);
    const auto slot = static_cast<std::size_t>(evdev);
    const bool press = event.type() == QEvent::KeyPress;
    // Auto-repeat arrives as release + press pairs; the key stays down, so the release part
    // is no event at all and the press part is one more key-down.
    if (!press && event.isAutoRepeat()) return false;
    // The program's own press (or its auto-repeat) is not the operator's: neither the hook nor
    // the key state hears of it. Its release still clears the key: whoever pressed it, it is
    // up now, and a key must never stay down for want of a release.
    const bool own = ownEvent(slot, evdev, press, event.isAutoRepeat());
    if (own && press) return false;

    std::uint8_t vk = m_downVk[slot];
    if (vk == 0 || (press && !event.isAutoRepeat())) {
        const bool shift =
            event.modifiers().testFlag(Qt::ShiftModifier) || m_keys.isDown(vk::kShift);
        const bool numLock = m_numLock ? m_numLock() : true;
        vk = virtualKeyFor(evdev, m_table, shift, numLock);
    }
    if (vk == 0) return false;

    const std::int32_t result =
        own ? 0
            : callHookOlderThan(m_hooks.size(), 0, vk,
                                keyFlags(evdev, press, event.isAutoRepeat()));
    if (press) {
        keyDown(slot, vk);
    } else {
        keyUp(slot);
    }
    return result != 0;
}

// Whether a key event belongs to a press that the program synthesized itself: that press, its
// auto-repeats and its release.
bool KeyEventFilter::ownEvent(std::size_t slot, int evdev, bool press, bool autoRepeat) {
    if (!press) return std::exchange(m_ownDown[slot], false);
    if (autoRepeat) return m_ownDown[slot];
    m_ownDown[slot] = m_ownKeys.holds(evdev);
    return m_ownDown[slot];
}

void KeyEventFilter::keyDown(std::size_t slot, std::uint8_t vk) {
    // A press of a key already down under another code (its release went elsewhere, or Num
    // Lock changed what it gives) lets go of that code first.
    if (m_downVk[slot] != 0 && m_downVk[slot] != vk) keyUp(slot);
    m_downVk[slot] = vk;
    m_keys.set(vk, true);
    if (const ModifierPair* pair = pairOf(vk)) m_keys.set(pair->generic, true);
}

// The key in `slot` is up: its code, and its pair's generic code, read as up unless another
// key down still gives them.
void KeyEventFilter::keyUp(std::size_t slot) {
    const std::uint8_t vk = std::exchange(m_downVk[slot], 0);
    if (vk == 0) return;
    if (!heldByAnyKey(vk)) m_keys.set(vk, false);
    if (const ModifierPair* pair = pairOf(vk); pair != nullptr && !heldByAnyKey(pair->generic)) {
        m_keys.set(pair->generic, false);
    }
}

// Whether a key down gives `vk`; for a generic modifier code, whether any key of its pair is
// down.
bool KeyEventFilter::heldByAnyKey(std::uint8_t vk) const {
    const ModifierPair* pair = pairOf(vk);
    const bool generic = pair != nullptr && pair->generic == vk;
    return std::any_of(m_downVk.begin(), m_downVk.end(), [&](std::uint8_t down) {
        return down != 0 && (down == vk || (generic && pairOf(down) == pair));
    });
}

// The state that the keys and buttons down give, nothing latched.
KeyStateBytes KeyEventFilter::held() const {
    KeyStateBytes state{};
    for (const std::uint8_t vk : m_downVk) {
        if (vk == 0) continue;
        state[vk] = kKeyDown;
        if (const ModifierPair* pair = pairOf(vk)) state[pair->generic] = kKeyDown;
    }
    for (std::size_t vk = 0; vk < m_buttons.size(); ++vk) {
        if (m_buttons.test(vk)) state[vk] = kKeyDown;
    }
    return state;
}

void KeyEventFilter::releaseAll() {
    m_keys.releaseAll();
    m_downVk.fill(0);
    m_buttons.reset();
}

void KeyEventFilter::catchUpReleases() {
    const std::optional<PhysicalInput> physical = m_physical ? m_physical() : std::nullopt;
    if (!physical) return;
    for (std::size_t slot = 0; slot < m_downVk.size(); ++slot) {
        if (m_downVk[slot] != 0 && !physical->keys.test(slot)) m_downVk[slot] = 0;
    }
    m_buttons &= physical->buttons;
    m_keys.releaseAllBut(held());
}

void KeyEventFilter::beginInspection() {
    if (const std::optional<PhysicalInput> physical = m_physical ? m_physical() : std::nullopt) {
        const bool shift =
            physical->keys.test(KEY_LEFTSHIFT) || physical->keys.test(KEY_RIGHTSHIFT);
        const bool numLock = m_numLock ? m_numLock() : true;
        for (std::size_t slot = 0; slot < m_downVk.size(); ++slot) {
            if (!physical->keys.test(slot)) {
                m_downVk[slot] = 0;
            } else if (m_downVk[slot] == 0 && !m_ownDown[slot]) {
                m_downVk[slot] = virtualKeyFor(static_cast<int>(slot), m_table, shift, numLock);
            }
        }
        m_buttons = physical->buttons;
    }
    m_keys.begin(held());
}

void KeyEventFilter::mouseButton(const QMouseEvent& event, bool down) {
    const std::uint8_t vk = mouseButtonVk(event.button());
    if (vk == 0) return;
    m_buttons.set(vk, down);
    m_keys.set(vk, down);
}

}  // namespace quorlane
