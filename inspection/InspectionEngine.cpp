/*
 * Turns one key-state snapshot per tick into marks, counts and highlight times in the shared key
 * database, and reports them in a TickResult. Within tick, the scan comes first, then the caller's
 * show callback, then the highlight countdown, and the verdict last. Num Lock and Windows key
 * presses are only flagged while the scan handles the pressed key; a later branch of the scan runs
 * the action through m_actions.
 */
#include "inspection/InspectionEngine.h"

#include "model/Rounding.h"
#include "model/VirtualKeys.h"

namespace quorlane {

namespace {

void appendEntry(std::string& list, const std::string& name, std::int32_t code) {
    list += name;
    list += ' ';
    list += std::to_string(code);
    list += ", ";
}

// Clears the running flag however the tick ends.
class RunningScope {
  public:
    explicit RunningScope(bool& running) : m_running(running) { m_running = true; }
    ~RunningScope() { m_running = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

  private:
    bool& m_running;
};

}  // namespace

// The clamp to exactly 0.0 matters because scan compares a Windows key's timer with 0.0. With 10
// ms between readings, 150 becomes 140 and 6 becomes 0.0.
void countDownHighlights(ClassSettingDB& KeyDB, double Time_Now, double Time_Old) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (KeyDB.Enable_Key(i) != 1 || KeyDB.OK_Key(i) != 1) continue;
        const double left = KeyDB.KeyOnTimer(i);
        if (!(left > 0.0)) continue;
        const double v = left - Time_Now + Time_Old;
        KeyDB.KeyOnTimer(i, v > 0.0 ? v : 0.0);
    }
}

void InspectionEngine::reset() {
    m_Inspection_Complete = 0;
    m_NumLock_Pressed = 0;
    m_WinKey_Pressed = 0;
}

void InspectionEngine::startClock(double now) {
    m_Time_Now = now;
    m_Time_Old = now;
}

TickResult InspectionEngine::tick(double now, const KeyStateBytes* snapshot, const Show& show) {
    TickResult result;
    // This return must precede RunningScope: a nested tick that built one would clear the outer
    // tick's flag on leaving.
    if (m_running) return result;
    const RunningScope running(m_running);
    m_Time_Now = now;
    // Time_Old stays put here, so the next readable tick counts down the whole gap.
    if (snapshot == nullptr) return result;
    result.scanned = true;

    scan(*snapshot, result);
    result.okCount = m_KeyDB.OK_count;
    result.enableCount = m_KeyDB.Enable_count;

    // The frame's colours are chosen before the highlights are counted down.
    if (show) show(result);
    countDownHighlights(m_KeyDB, m_Time_Now, m_Time_Old);
    m_Time_Old = m_Time_Now;

    // Also holds when no key is enabled, since 0 equals 0. The flag keeps the verdict to one tick
    // until reset.
    if (m_KeyDB.OK_count == m_KeyDB.Enable_count && m_Inspection_Complete == 0) {
        m_Inspection_Complete = 1;
        result.verdict = true;
    }
    return result;
}

// A key seen in this tick: listed, counted the first time, highlighted.
void InspectionEngine::markSeen(std::int32_t code, std::string& list) {
    appendEntry(list, m_KeyDB.KeyCode(code), code);
    if (m_KeyDB.OK_Key(code) == 0) {
        ++m_KeyDB.OK_count;
        m_KeyDB.OK_Key(code, 1);
    }
}

// Sets OK_Key because the countdown skips keys without it, but leaves OK_count alone.
void InspectionEngine::light(std::int32_t pseudo) {
    if (m_KeyDB.Enable_Key(pseudo) != 1) return;
    m_KeyDB.OK_Key(pseudo, 1);
    m_KeyDB.KeyOnTimer(pseudo, m_KeyOn_Time);
}

// Lights the pseudo key that shares the code, where the selected type has one; Num Lock and
// the Windows keys, which no pseudo key shares, start their actions once released.
void InspectionEngine::lightPseudoKey(std::int32_t code, const KeyboardType* type) {
    if (type != nullptr) {
        for (const PseudoKeyRule& rule : type->pseudoKeys) {
            // The first matching rule ends the method, so a code with a rule never sets the Num
            // Lock or Windows flag below.
            if (rule.seen == code) return light(rule.pseudo);
        }
    }
    if (code == vk::kEnter) return light(vk::kPadEnter);
    if (code == vk::kNumLock) m_NumLock_Pressed = 1;
    if (vk::isWindowsKey(code)) m_WinKey_Pressed = 1;
}

void InspectionEngine::scan(const KeyStateBytes& snapshot, TickResult& result) {
    // A hook key's countdown drops by the time since the last redraw, in whole milliseconds.
    const std::int64_t elapsed = roundEven32(m_Time_Now - m_Time_Old);
    const KeyboardType* type = m_KeyDB.selectedType();

    for (std::int32_t code = 0; code < kKeyCount; ++code) {
        const bool enabled = m_KeyDB.Enable_Key(code) == 1;
        const bool hookKey = m_KeyDB.Hook_Enable(code) == 1;
        const bool down = (snapshot[static_cast<std::size_t>(code)] & kKeyDown) != 0;

        if (enabled && down && !hookKey) {
            markSeen(code, result.list);
            m_KeyDB.Hook_KeyOn(code, 0);
            m_KeyDB.KeyOnTimer(code, m_KeyOn_Time);
            lightPseudoKey(code, type);
            ++result.tickCount;
            result.anySeen = true;
        } else if (hookKey && enabled && m_KeyDB.Hook_KeyOn(code) >= 1) {
            // With 25 ms left and 10 elapsed, 15 remain. The key still counts as seen in the tick
            // that brings this to 0.
            const std::int64_t left = m_KeyDB.Hook_KeyOn(code) - elapsed;
            m_KeyDB.Hook_KeyOn(code, left > 0 ? static_cast<std::int32_t>(left) : 0);
            markSeen(code, result.list);
            m_KeyDB.KeyOnTimer(code, m_KeyOn_Time);
            ++result.tickCount;
            result.anySeen = true;
        } else if (code == vk::kNumLock && m_NumLock_Pressed == 1) {
            // Set_NumLock may serve messages while it waits; ticks arriving then return early, so
            // the flag still being set cannot start the action twice.
            m_actions.Set_NumLock();
            m_NumLock_Pressed = 0;
        } else if (m_KeyDB.KeyOnTimer(code) == 0.0 && vk::isWindowsKey(code) &&
                   m_WinKey_Pressed == 1) {
            m_actions.Press_Windows_Key();
            m_WinKey_Pressed = 0;
        }
    }
}

}  // namespace quorlane
