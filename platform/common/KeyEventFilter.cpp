#include "platform/common/KeyEventFilter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>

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

KeyEventFilter::KeyEventFilter(QObject* parent) : QObject(parent) {
    const auto start = std::chrono::steady_clock::now();
    m_clock = [start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
}

double KeyEventFilter::now() const {
    return m_clock();
}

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
            }
            break;
        case QEvent::ApplicationDeactivate:
            releaseAll();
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
    m_downVk[slot] = press ? vk : 0;
    setKey(vk, press);
    return result != 0;
}

// Whether a key event belongs to a press that the program synthesized itself: that press, its
// auto-repeats and its release.
bool KeyEventFilter::ownEvent(std::size_t slot, int evdev, bool press, bool autoRepeat) {
    if (!press) return std::exchange(m_ownDown[slot], false);
    if (autoRepeat) return m_ownDown[slot];
    m_ownDown[slot] = m_ownPresses.take(evdev, now());
    return m_ownDown[slot];
}

void KeyEventFilter::releaseAll() {
    m_keys.releaseAll();
    m_downVk.fill(0);
}

void KeyEventFilter::mouseButton(const QMouseEvent& event, bool down) {
    if (const std::uint8_t vk = mouseButtonVk(event.button())) setKey(vk, down);
}

void KeyEventFilter::setKey(std::uint8_t vk, bool down) {
    m_keys.set(vk, down);
    for (const ModifierPair& pair : kModifierPairs) {
        if (vk != pair.left && vk != pair.right) continue;
        m_keys.set(pair.generic, m_keys.isDown(pair.left) || m_keys.isDown(pair.right));
    }
}

}  // namespace quorlane
