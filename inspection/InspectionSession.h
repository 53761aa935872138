// The run of one inspection, without a window: the start-up in its order, the life-cycle state,
// the key database, the drawing parameters, the engine, the keyboard hook and the two actions
// that synthesize keys, and the shut-down. The windows show what the session says: it reaches
// them through SessionWindows, which the main window implements (and a scripted fake in the
// tests, where the whole start-up runs without a QApplication).
//
// Start-up (Form_Load): single instance; the key database and the drawing parameters cleared;
// the texts chosen by the user's locale; the main window made topmost; the keyboard-driver
// query; the selection dialog, with window messages served until it is hidden; the title
// window's fifteen steps; the inspection reset; Num Lock for the type; the chosen type's
// tables; the keyboard hook. The first resize of the main window completes it
// (form_load_EndProcess): from then on the main window's timer scans the keys (Scan_Keys).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "inspection/InspectionEngine.h"
#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "model/DrawGraphDB.h"
#include "platform/InputPlatform.h"

namespace quorlane {

// The table the keys of a keyboard type are read with: the PC-98 table for the PC-98 types,
// the X keyboard layout's for every other type.
KeyTableChoice keyTableChoice(std::int32_t type);

// Where the run is in its life. Load_End_Flag, CloseWindowflag and whether start-up is done
// are read from it.
enum class SessionState {
    Starting,    // Form_Load has not finished
    Ending,      // the session was asked to end during start-up: Form_Load stops at its next step
    Loaded,      // Form_Load has finished: the type is loaded and the hook installed
    Completing,  // the first resize runs form_load_EndProcess
    Running,     // start-up is done: the timer scans the keys
    Closing,     // a close waits for a running tick, wait or capture to finish
    Unloaded,    // Form_Unload has run: the program ends
    NoChoice,    // the selection dialog was closed without a choice, and Form_Unload has run
};

// What the session asks of the windows, in the order it asks.
class SessionWindows {
  public:
    virtual ~SessionWindows() = default;

    // --- start-up ---
    // The main window's design sizes, as the drawing parameters take them.
    virtual DrawGraphDB::WindowDesign windowDesign() const = 0;
    // The windows made ready in the user's language: the main window's caption and edition
    // label, the selection dialog (hidden) with its caption, every key event of the main window
    // previewed, the drawing surface sized to the picture box, the colours of a loaded window,
    // and what the windows show of the user's settings. Asked only after the single-instance
    // check: until then the windows read no settings and say nothing.
    virtual void loadWindows(bool japanese) = 0;
    // The main window kept above others (it is not visible yet).
    virtual void makeTopmost() = 0;
    // The selection dialog shown (not modal); it questions a choice that contradicts this
    // driver kind. It is open until the operator confirms a type or closes it.
    virtual void showDialog(std::int32_t driverKind) = 0;
    virtual bool dialogOpen() const = 0;
    // The type the operator confirmed in the dialog; none when it was closed without one.
    virtual std::optional<std::int32_t> chosenType() const = 0;
    // The title window shown with its first message; its step 0 to 14 (the picture repainted,
    // the progress bar moved on, the message changed after steps 4 and 9); hidden again.
    virtual void showTitle() = 0;
    virtual void showTitleStep(int step) = 0;
    virtual void hideTitle() = 0;

    // --- what the inspection shows ---
    // The status box: "inspecting" on white, or the verdict on its green.
    virtual void showStatus(bool complete) = 0;
    // The keyboard type's caption, from KeyDB.Select_Keyboard and the language.
    virtual void Select_Keyboard_Type() = 0;
    // The key list of the last tick that saw a key (TB_Msg).
    virtual void showKeyList(const std::string& list) = 0;
    // The tick count (LB_Multi) and the pass count okCount "/" enableCount (LB_OK_Count).
    virtual void showCounts(std::int32_t tickCount, std::int32_t okCount,
                            std::int32_t enableCount) = 0;
    // The keyboard picture: every enabled key as an outline, or the whole keyboard by state.
    virtual void Draw_Key_Outline() = 0;
    virtual void Draw_Keyboard() = 0;

    // --- the inspection ---
    // The input method detached from the window that has the focus, the focus on Bt_dummy, the
    // keyboard held for the main window, the 10 ms timer started.
    virtual void beginInspection() = 0;
    // The main window made the foreground window when another program's window is there.
    virtual void keepForeground() = 0;
    // The timer stopped, the keyboard let go, the input method given back.
    virtual void endInspection() = 0;

    // --- shut-down ---
    // The selection dialog unloaded (a question it asks is answered No).
    virtual void unloadDialog() = 0;
    // The main window closed now, or as soon as the event loop turns again.
    virtual void closeMainWindow() = 0;
    virtual void closeMainWindowLater() = 0;
    // The last step of Form_Unload: the title window unloaded. With it every window of the
    // program is gone, and the program ends.
    virtual void unloadTitle() = 0;
};

class InspectionSession : private KeyActions {
  public:
    explicit InspectionSession(InputPlatform& input);
    ~InspectionSession() override;
    InspectionSession(const InspectionSession&) = delete;
    InspectionSession& operator=(const InspectionSession&) = delete;

    // The windows that show the run (null: none). They stay attached until they go.
    void attachWindows(SessionWindows* windows) { m_windows = windows; }
    InputPlatform& input() const { return m_input; }

    // Start-up up to the moment the main window is shown. False when the program ends instead
    // (another instance runs, the selection dialog was closed without a choice, or the session
    // ended); the windows have then been unloaded.
    bool Form_Load();
    // Completes start-up on the main window's first resize; runs once.
    void form_load_EndProcess();
    // One tick of the main window's timer: the clock, the foreground, the key-state snapshot,
    // the engine's scan, the displays. A tick that starts while another is inside one of its
    // waits does nothing.
    void Scan_Keys();
    // Shut-down: the inspection ended, the hook removed, the dialog and the title window
    // unloaded. Runs once.
    void Form_Unload();

    // The main window is asked to close. True when it may close now (the session has been
    // unloaded); false while a tick, wait or capture runs (it is closed again once that has
    // finished) or while start-up runs (the session ends at start-up's next step).
    bool closeRequested();
    // The session ends (the desktop or the operator asks the program to end from outside): the
    // program ends as a close of the main window ends it, whatever it is doing. During start-up
    // the selection dialog (and a question it asks) is closed, the title steps stop, and
    // Form_Load returns false; later the main window is closed, after a running tick, wait or
    // capture has finished. Asking again changes nothing.
    void endSession();

    // The keyboard hook procedure installed for the program's own thread.
    std::int32_t Keyboard_Proc(std::int32_t nCode, std::int32_t wParam, std::int32_t lParam);

    // Marks a running tick, wait or capture: a close asked for meanwhile waits for it.
    class BusyScope {
      public:
        explicit BusyScope(InspectionSession& session);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        InspectionSession& m_session;
    };

    // The run's data: the key database and the drawing parameters live as long as the session.
    ClassSettingDB KeyDB{keyboardTypes()};
    DrawGraphDB GraphDB;
    // The user's locale identifier; 1041 selects Japanese.
    std::int32_t OS_language = 0;
    bool japanese() const { return OS_language == kLcidJapanese; }

    SessionState state() const { return m_state; }
    // form_load_EndProcess has run: 1, else 0.
    std::int32_t Load_End_Flag() const;
    // The selection dialog was closed without a choice: 1, else 0.
    std::int16_t CloseWindowflag() const { return m_state == SessionState::NoChoice ? 1 : 0; }
    // Form_Load has succeeded and the session has not been unloaded: the main window rescales.
    bool isLoaded() const;
    bool isUnloaded() const;

    HookHandle hHook_Keyboard() const { return m_hHook_Keyboard; }
    std::int32_t KeyOn_Time() const { return m_engine.KeyOn_Time(); }
    // The highlight time: kHighlightMs, or kHiSpdHighlightMs in HiSpd mode.
    void setKeyOnTime(std::int32_t ms) { m_engine.setKeyOnTime(ms); }
    bool Inspection_Complete() const { return m_engine.Inspection_Complete(); }

  private:
    bool runTitleSteps();
    void Reset_Inspection();
    void Read_Keystate();
    void Set_NumLock() override;
    void Press_Windows_Key() override;
    void Wait(std::int32_t ms);
    // Form_Load ends early: unloaded, in the given final state. Returns false.
    bool endLoad(SessionState final);
    // The steps of Form_Unload, the state already set.
    void unload();
    void busyEnded();
    // The attached windows, or windows that show nothing.
    SessionWindows& windows() const;

    InputPlatform& m_input;
    SessionWindows* m_windows = nullptr;
    InspectionEngine m_engine{KeyDB, *this};
    HookHandle m_hHook_Keyboard = 0;
    SessionState m_state = SessionState::Starting;
    int m_busyDepth = 0;
};

}  // namespace quorlane
