// The inspection itself, without a window: the 10 ms key scan, the highlight countdown and
// the verdict. A tick takes the clock reading and the key-state snapshot and returns what the
// three displays and the status box must show; the session has the main window write them and
// redraw.
//
// The engine works on the key database that the session owns. The two actions that synthesize
// keys (forcing Num Lock, pressing the left Windows key) go through KeyActions, which the
// session implements; both wait while serving window messages, so the keyboard hook, further
// timer ticks and the rest of the program run during them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/ClassSettingDB.h"
#include "platform/InputPlatform.h"

namespace quorlane {

// How long a key stays highlighted after it was seen: normally, and in HiSpd mode.
inline constexpr std::int32_t kHighlightMs = 150;
inline constexpr std::int32_t kHiSpdHighlightMs = 1;

class KeyActions {
  public:
    virtual ~KeyActions() = default;
    // Forces Num Lock as the selected type wants it (see NumLockPolicy).
    virtual void Set_NumLock() = 0;
    // Presses and releases the left Windows key, with a wait before each.
    virtual void Press_Windows_Key() = 0;
};

// What one tick leaves for the displays.
struct TickResult {
    // False when the snapshot could not be read: the tick ended there, and nothing is shown,
    // redrawn or judged.
    bool scanned = false;
    // The displays change only in a tick that saw a key; they keep the last such tick's texts.
    bool anySeen = false;
    std::string list;            // TB_Msg: "name code, " per key seen, in code order
    std::int32_t tickCount = 0;  // LB_Multi: keys seen in this tick, pseudo keys excluded
    std::int32_t okCount = 0;    // LB_OK_Count: okCount "/" enableCount
    std::int32_t enableCount = 0;
    // True in the one tick in which every enabled key has been seen for the first time.
    bool verdict = false;
};

// Counts every running highlight of an enabled, seen key down by Time_Now - Time_Old; a
// highlight that runs out becomes exactly 0.0.
void countDownHighlights(ClassSettingDB& KeyDB, double Time_Now, double Time_Old);

class InspectionEngine {
  public:
    InspectionEngine(ClassSettingDB& db, KeyActions& actions) : m_KeyDB(db), m_actions(actions) {}

    // A new inspection: the verdict and both action flags cleared.
    void reset();
    // Both clock readings set to now (the start of the first tick's elapsed time).
    void startClock(double now);

    // What the window does between the scan and the highlight countdown: write the displays
    // and redraw the keyboard (reading the key database, whose highlights are not yet counted
    // down, so the colours are chosen first). The verdict is not decided yet.
    using Show = std::function<void(const TickResult&)>;

    // One tick at clock reading `now` with the snapshot of the key state, or null when the
    // state could not be read (then only Time_Now changes). After the scan `show` runs; then
    // the highlights are counted down by Time_Now - Time_Old, Time_Old becomes Time_Now, and
    // the verdict is decided. A tick that begins while another is inside one of its waits
    // does nothing and returns an empty result.
    TickResult tick(double now, const KeyStateBytes* snapshot, const Show& show = {});

    // True while a tick runs (also during its waits).
    bool isRunning() const { return m_running; }

    std::int32_t KeyOn_Time() const { return m_KeyOn_Time; }
    void setKeyOnTime(std::int32_t ms) { m_KeyOn_Time = ms; }
    bool Inspection_Complete() const { return m_Inspection_Complete != 0; }
    bool NumLock_Pressed() const { return m_NumLock_Pressed != 0; }
    bool WinKey_Pressed() const { return m_WinKey_Pressed != 0; }
    double Time_Now() const { return m_Time_Now; }
    double Time_Old() const { return m_Time_Old; }

  private:
    void scan(const KeyStateBytes& snapshot, TickResult& result);
    void markSeen(std::int32_t vk, std::string& list);
    void lightPseudoKey(std::int32_t vk, const KeyboardType* type);
    void light(std::int32_t pseudo);

    ClassSettingDB& m_KeyDB;
    KeyActions& m_actions;
    double m_Time_Now = 0.0;
    double m_Time_Old = 0.0;
    std::int32_t m_KeyOn_Time = 0;
    std::int32_t m_NumLock_Pressed = 0;
    std::int32_t m_WinKey_Pressed = 0;
    std::int32_t m_Inspection_Complete = 0;
    bool m_running = false;
};

}  // namespace quorlane
