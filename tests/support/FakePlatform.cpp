/*
 * Plays the desktop for tests on one thread, with time moving only when a message pass or the test
 * changes the clock. Direct presses alter the physical keyboard and, with focus, the key state at
 * once. Synthesized keys alter the physical keyboard at once but wait in a queue until the next
 * pass delivers them to the key state. Each pass runs Qt's events, due scheduled actions, queued
 * keys and the pump callback in that order, then advances the clock.
 */
#include "tests/support/FakePlatform.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "model/VirtualKeys.h"
#include "platform/common/QuestionBox.h"

namespace quorlane::test {

void FakePlatform::at(double ms, std::function<void()> fn) {
    m_scheduled.emplace(ms, std::move(fn));
}

void FakePlatform::pumpMessages(double /*deadlineMs*/) {
    ++pumpCount;
    QCoreApplication::processEvents();
    // Each entry is moved out and erased before it runs, so an action may schedule another, and
    // one already due runs in this same pass. The clock stands still meanwhile: from 0 with a step
    // of 1, an action set for 0.5 runs in the second pass, when the clock reads 1.
    while (!m_scheduled.empty() && m_scheduled.begin()->first <= now) {
        auto fn = std::move(m_scheduled.begin()->second);
        m_scheduled.erase(m_scheduled.begin());
        fn();
    }
    deliverSynthesizedKeys();
    if (onPump) onPump();
    now += pumpStepMs;
}

// The synthesized keys arrive as the desktop's key filter takes them: the program's own press
// stays out of the key state, a release clears the key whoever pressed it.
void FakePlatform::deliverSynthesizedKeys() {
    // The queue is emptied first, so keys that arrive while the focus is elsewhere are dropped,
    // not kept for a later pass.
    for (const SynthesizedKey& key : std::exchange(m_arriving, {})) {
        if (focusElsewhere) continue;
        if (key.keyUp) {
            keys.set(key.vk, false);
        } else if (!m_ownKeys.holds(key.vk)) {
            keys.set(key.vk, true);
        }
    }
}

void FakePlatform::press(int vk) {
    m_physical[code(vk)] = kKeyDown;
    if (!focusElsewhere) keys.set(code(vk), true);
}

void FakePlatform::release(int vk) {
    m_physical[code(vk)] = 0;
    if (!focusElsewhere) keys.set(code(vk), false);
}

void FakePlatform::beginInspection(QWidget&) {
    inspecting = true;
    ++inspectionsBegun;
    keys.begin(m_physical);
}

bool FakePlatform::GetKeyboardState(KeyStateBytes& state) {
    if (failKeyboardRead) return false;
    state = keys.snapshot();
    return true;
}

void FakePlatform::keybd_event(std::uint8_t vk, bool keyUp) {
    synthesized.push_back({vk, keyUp, now});
    // Num Lock flips on the press alone, so a press and release change it once. The early return
    // leaves it recorded in synthesized but out of the physical state and the delivery queue.
    if (vk == vk::kNumLock) {
        if (!keyUp) numLock = !numLock;
        return;
    }
    m_physical[vk] = keyUp ? 0 : kKeyDown;
    if (keyUp) {
        m_ownKeys.released(vk);
    } else {
        m_ownKeys.pressed(vk);
    }
    m_arriving.push_back({vk, keyUp, now});
}

void FakePlatform::useKeyTable(KeyTableChoice choice) {
    keyTable = choice;
    keyTableChoices.push_back(choice);
}

HookHandle FakePlatform::SetWindowsHookEx(HookProc proc) {
    if (failHookInstall) return 0;
    hook = std::move(proc);
    hookHandle = 7;
    return hookHandle;
}

std::int32_t FakePlatform::CallNextHookEx(HookHandle /*hookId*/, std::int32_t nCode,
                                          std::int32_t wParam, std::int32_t /*lParam*/) {
    nextHookCalls.push_back({nCode, wParam});
    return nextHookResult;
}

bool FakePlatform::UnhookWindowsHookEx(HookHandle hookId) {
    // With no hook installed hookHandle is 0, so without the zero test a handle of 0 would match
    // and report success.
    if (hookId == 0 || hookId != hookHandle) return false;
    hook = nullptr;
    hookHandle = 0;
    return true;
}

std::int32_t FakePlatform::keyEvent(std::int32_t vk, std::int32_t nCode) {
    if (!hook) return -1;
    return hook(nCode, vk, 0);
}

void FakePlatform::takeForeground(QWidget&) {
    ++foregroundTakeovers;
    otherWindowInFront = false;
}

InputMethodContext FakePlatform::detachInputMethod() {
    ++imeDetached;
    return {};
}

void FakePlatform::restoreInputMethod(const InputMethodContext&) {
    ++imeRestored;
}

std::vector<KeyboardReport> FakePlatform::queryKeyboards() {
    if (failKeyboardQuery) throw PlatformError("no keyboard query");
    return keyboards;
}

bool FakePlatform::destroyNativeWindow(QWidget& window) {
    const bool watched =
        std::find(watchedWindows.begin(), watchedWindows.end(), &window) != watchedWindows.end();
    // internalWinId only reads the handle, whereas winId would create a native window just by
    // being asked.
    if (!watched || window.internalWinId() == 0) return false;
    // The event queue takes ownership of the event, so the window hears of it in a later pass,
    // after this call has returned.
    QCoreApplication::postEvent(&window, new QEvent(kNativeWindowDestroyed));
    return true;
}

bool FakePlatform::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    questions.push_back({title, text});
    if (onQuestionShown) {
        return askInQuestionBox(parent, title, text, [this](QWidget& box) {
            watchWindow(box);
            // The zero timer fires once the box's message loop runs, and having the box as its
            // context cancels it if the box goes first. The callback is copied before the call so
            // that it may replace or clear onQuestionShown while running.
            QTimer::singleShot(0, &box, [this, &box] {
                if (const auto shown = onQuestionShown) shown(box);
            });
        });
    }
    if (answers.empty()) return true;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

bool FakePlatform::setClipboardImage(const QImage& image) {
    if (!clipboardWorks) return false;
    clipboard = image;
    return true;
}

}  // namespace quorlane::test
