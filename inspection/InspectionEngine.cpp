#include "inspection/InspectionEngine.h"

#include "model/Rounding.h"
#include "model/VirtualKeys.h"

namespace quorlane {

namespace {

void AppendEntry(std::string& list, const std::string& name, std::int32_t code) {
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

void Count_Down_Highlights(ClassSettingDB& KeyDB, double Time_Now, double Time_Old) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (KeyDB.Enable_Key(i) != 1 || KeyDB.OK_Key(i) != 1) continue;
        const double left = KeyDB.KeyOnTimer(i);
        if (!(left > 0.0)) continue;
        const double v = left - Time_Now + Time_Old;
        KeyDB.KeyOnTimer(i, v > 0.0 ? v : 0.0);
    }
}

void InspectionEngine::Reset() {
    m_Inspection_Complete = 0;
    m_NumLock_Pressed = 0;
    m_WinKey_Pressed = 0;
}

void InspectionEngine::Start_Clock(double now) {
    m_Time_Now = now;
    m_Time_Old = now;
}

TickResult InspectionEngine::Tick(double now, const KeyStateBytes* snapshot, const Show& show) {
    TickResult result;
    if (m_running) return result;
    const RunningScope running(m_running);
    m_Time_Now = now;
    if (snapshot == nullptr) return result;
    result.scanned = true;

    Scan(*snapshot, result);
    result.okCount = KeyDB.OK_count;
    result.enableCount = KeyDB.Enable_count;

    // The frame's colours are chosen before the highlights are counted down.
    if (show) show(result);
    Count_Down_Highlights(KeyDB, m_Time_Now, m_Time_Old);
    m_Time_Old = m_Time_Now;

    if (KeyDB.OK_count == KeyDB.Enable_count && m_Inspection_Complete == 0) {
        m_Inspection_Complete = 1;
        result.verdict = true;
    }
    return result;
}

// A key seen in this tick: listed, counted the first time, highlighted.
void InspectionEngine::Mark_Seen(std::int32_t code, std::string& list) {
    AppendEntry(list, KeyDB.KeyCode(code), code);
    if (KeyDB.OK_Key(code) == 0) {
        ++KeyDB.OK_count;
        KeyDB.OK_Key(code, 1);
    }
}

void InspectionEngine::Light(std::int32_t pseudo) {
    if (KeyDB.Enable_Key(pseudo) != 1) return;
    KeyDB.OK_Key(pseudo, 1);
    KeyDB.KeyOnTimer(pseudo, m_KeyOn_Time);
}

// Lights the pseudo key that shares the code, where the selected type has one; Num Lock and
// the Windows keys, which no pseudo key shares, start their actions once released.
void InspectionEngine::Light_Pseudo_Key(std::int32_t code, const KeyboardType* type) {
    if (type != nullptr) {
        for (const PseudoKeyRule& rule : type->pseudoKeys) {
            if (rule.seen == code) return Light(rule.pseudo);
        }
    }
    if (code == vk::kEnter) return Light(vk::kPadEnter);
    if (code == vk::kNumLock) m_NumLock_Pressed = 1;
    if (vk::Is_Windows_Key(code)) m_WinKey_Pressed = 1;
}

void InspectionEngine::Scan(const KeyStateBytes& snapshot, TickResult& result) {
    // A hook key's countdown drops by the time since the last redraw, in whole milliseconds.
    const std::int64_t elapsed = RoundEven32(m_Time_Now - m_Time_Old);
    const KeyboardType* type = KeyDB.Selected_Type();

    for (std::int32_t code = 0; code < kKeyCount; ++code) {
        const bool enabled = KeyDB.Enable_Key(code) == 1;
        const bool hookKey = KeyDB.Hook_Enable(code) == 1;
        const bool down = (snapshot[static_cast<std::size_t>(code)] & kKeyDown) != 0;

        if (enabled && down && !hookKey) {
            Mark_Seen(code, result.list);
            KeyDB.Hook_KeyOn(code, 0);
            KeyDB.KeyOnTimer(code, m_KeyOn_Time);
            Light_Pseudo_Key(code, type);
            ++result.tickCount;
            result.anySeen = true;
        } else if (hookKey && enabled && KeyDB.Hook_KeyOn(code) >= 1) {
            const std::int64_t left = KeyDB.Hook_KeyOn(code) - elapsed;
            KeyDB.Hook_KeyOn(code, left > 0 ? static_cast<std::int32_t>(left) : 0);
            Mark_Seen(code, result.list);
            KeyDB.KeyOnTimer(code, m_KeyOn_Time);
            ++result.tickCount;
            result.anySeen = true;
        } else if (code == vk::kNumLock && m_NumLock_Pressed == 1) {
            m_actions.Set_NumLock();
            m_NumLock_Pressed = 0;
        } else if (KeyDB.KeyOnTimer(code) == 0.0 && vk::Is_Windows_Key(code) &&
                   m_WinKey_Pressed == 1) {
            m_actions.Press_Windows_Key();
            m_WinKey_Pressed = 0;
        }
    }
}

}  // namespace quorlane
