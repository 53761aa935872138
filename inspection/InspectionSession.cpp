#include "inspection/InspectionSession.h"

#include "inspection/Common_Function.h"
#include "inspection/Common_Function2.h"
#include "model/VirtualKeys.h"

namespace quorlane {

namespace {

// The selection dialog's message loop serves the pending messages at least this often.
constexpr double kDialogPassMs = 50.0;
// The title window's steps: five waits of each length in turn.
constexpr std::int32_t kTitleWaitsMs[] = {120, 40, 250};
constexpr int kTitleSteps = 15;
// The wait after Num Lock is set, and around each half of the Windows key's press.
constexpr std::int32_t kKeyActionWaitMs = 100;

// Windows that show nothing: what the session talks to while no window is attached.
class NoWindows final : public SessionWindows {
  public:
    DrawGraphDB::WindowDesign windowDesign() const override { return {}; }
    void loadWindows(bool) override {}
    void makeTopmost() override {}
    void showDialog(std::int32_t) override {}
    bool dialogOpen() const override { return false; }
    std::optional<std::int32_t> chosenType() const override { return std::nullopt; }
    void showTitle() override {}
    void showTitleStep(int) override {}
    void hideTitle() override {}
    void showStatus(bool) override {}
    void Select_Keyboard_Type() override {}
    void showKeyList(const std::string&) override {}
    void showCounts(std::int32_t, std::int32_t, std::int32_t) override {}
    void Draw_Key_Outline() override {}
    void Draw_Keyboard() override {}
    void beginInspection() override {}
    void keepForeground() override {}
    void endInspection() override {}
    void unloadDialog() override {}
    void closeMainWindow() override {}
    void closeMainWindowLater() override {}
    void unloadTitle() override {}
};

}  // namespace

// A PC-98 keyboard is read as the PC-98 driver read it, whatever the X keyboard layout: only
// then do its XFER, `_`, HELP, STOP and GRPH keys give the codes its layout inspects.
KeyTableChoice keyTableChoice(std::int32_t type) {
    const KeyboardType* row = findKeyboardType(type);
    return row != nullptr && row->pc98KeyTable ? KeyTableChoice::Pc98 : KeyTableChoice::Layout;
}

InspectionSession::InspectionSession(InputPlatform& input) : m_input(input) {}

// The windows unload the session before they go; what is left here is the hook, which must not
// outlive the procedure it calls.
InspectionSession::~InspectionSession() {
    if (m_hHook_Keyboard != 0) m_input.UnhookWindowsHookEx(m_hHook_Keyboard);
}

SessionWindows& InspectionSession::windows() const {
    static NoWindows none;
    return m_windows != nullptr ? *m_windows : none;
}

std::int32_t InspectionSession::Load_End_Flag() const {
    return m_state == SessionState::Running || m_state == SessionState::Closing ? 1 : 0;
}

bool InspectionSession::isLoaded() const {
    switch (m_state) {
        case SessionState::Loaded:
        case SessionState::Completing:
        case SessionState::Running:
        case SessionState::Closing:
            return true;
        default:
            return false;
    }
}

bool InspectionSession::isUnloaded() const {
    return m_state == SessionState::Unloaded || m_state == SessionState::NoChoice;
}

bool InspectionSession::Form_Load() {
    SessionWindows& w = windows();
    // Single instance: a second one ends quietly.
    if (!m_input.acquireSingleInstance()) return endLoad(SessionState::Unloaded);

    KeyDB.Param_ALL_Clear();
    GraphDB.Param_ALL_Clear(w.windowDesign());
    OS_language = m_input.GetUserDefaultLCID();
    w.loadWindows(japanese());
    m_engine.reset();
    w.makeTopmost();
    Common_Function2::get_deviceType_Keyboard(m_input, KeyDB);

    // The session may end at any step of the start-up: it then ends as a closed dialog ends it,
    // but the dialog's close is not the operator's.
    if (m_state != SessionState::Ending) {
        w.showDialog(KeyDB.deviceType_Keyboard);
        while (w.dialogOpen()) m_input.pumpMessages(m_input.timeGetTime() + kDialogPassMs);
    }
    if (m_state == SessionState::Ending) return endLoad(SessionState::Unloaded);
    const std::optional<std::int32_t> chosen = w.chosenType();
    if (!chosen) return endLoad(SessionState::NoChoice);
    KeyDB.Select_Keyboard = *chosen;

    w.showTitle();
    const bool stepsRan = runTitleSteps();
    w.hideTitle();
    if (!stepsRan) return endLoad(SessionState::Unloaded);

    Reset_Inspection();
    if (m_state != SessionState::Ending) Set_NumLock();
    if (m_state == SessionState::Ending) return endLoad(SessionState::Unloaded);
    KeyDB.Param_Clear();
    m_input.useKeyTable(keyTableChoice(KeyDB.Select_Keyboard));
    m_hHook_Keyboard = m_input.SetWindowsHookEx(
        [this](std::int32_t nCode, std::int32_t wParam, std::int32_t lParam) {
            return Keyboard_Proc(nCode, wParam, lParam);
        });
    m_state = SessionState::Loaded;
    return true;
}

// Fifteen steps: a wait (120 ms five times, then 40 ms five times, then 250 ms five times),
// then the title window's step and the highlight time. False when the session ended in a wait.
bool InspectionSession::runTitleSteps() {
    for (int i = 0; i < kTitleSteps; ++i) {
        Wait(kTitleWaitsMs[i / 5]);
        if (m_state == SessionState::Ending) return false;
        windows().showTitleStep(i);
        m_engine.setKeyOnTime(kHighlightMs);
    }
    return true;
}

bool InspectionSession::endLoad(SessionState final) {
    m_state = final;
    unload();
    return false;
}

void InspectionSession::Reset_Inspection() {
    Set_NumLock();
    KeyDB.OK_Key_Clear();
    Read_Keystate();
    m_engine.reset();
    windows().showStatus(false);
}

void InspectionSession::Read_Keystate() {
    windows().Draw_Key_Outline();
}

void InspectionSession::form_load_EndProcess() {
    // Runs once, even when a resize arrives during its own wait.
    if (m_state != SessionState::Loaded) return;
    m_state = SessionState::Completing;

    SessionWindows& w = windows();
    Set_NumLock();
    Read_Keystate();
    w.Select_Keyboard_Type();
    w.showCounts(0, 0, KeyDB.Enable_count);
    m_engine.startClock(m_input.timeGetTime());
    // A close asked for during the wait stays asked for.
    if (m_state == SessionState::Completing) m_state = SessionState::Running;
    w.beginInspection();
}

void InspectionSession::Scan_Keys() {
    // A tick that starts while another one is inside a wait does nothing.
    if (m_engine.isRunning() || isUnloaded()) return;
    const BusyScope busy(*this);
    SessionWindows& w = windows();

    const double now = m_input.timeGetTime();
    w.keepForeground();
    KeyStateBytes snapshot{};
    const bool read = m_input.GetKeyboardState(snapshot);
    const TickResult tick =
        m_engine.tick(now, read ? &snapshot : nullptr, [&w](const TickResult& scanned) {
            // The displays change only in a tick that saw a key.
            if (scanned.anySeen) {
                w.showKeyList(scanned.list);
                w.showCounts(scanned.tickCount, scanned.okCount, scanned.enableCount);
            }
            w.Draw_Keyboard();
        });
    if (tick.verdict) w.showStatus(true);
}

void InspectionSession::Form_Unload() {
    if (isUnloaded()) return;
    m_state = SessionState::Unloaded;
    unload();
}

void InspectionSession::unload() {
    SessionWindows& w = windows();
    w.endInspection();
    if (m_hHook_Keyboard != 0) m_input.UnhookWindowsHookEx(m_hHook_Keyboard);
    m_hHook_Keyboard = 0;
    m_input.pumpMessages(m_input.timeGetTime());
    w.unloadDialog();
    m_input.pumpMessages(m_input.timeGetTime());
    w.unloadTitle();
}

bool InspectionSession::closeRequested() {
    switch (m_state) {
        case SessionState::Unloaded:
        case SessionState::NoChoice:
            return true;
        case SessionState::Starting:
        case SessionState::Ending:
            endSession();
            return false;
        default:
            break;
    }
    if (m_busyDepth > 0) {
        // A tick, wait or capture is still running: finish it first, then close again.
        m_state = SessionState::Closing;
        return false;
    }
    Form_Unload();
    return true;
}

void InspectionSession::endSession() {
    switch (m_state) {
        case SessionState::Starting:
            // Form_Load is still running: it ends at its next step. The dialog goes at once, so
            // that its message loop (and that of a question it asks) ends.
            m_state = SessionState::Ending;
            if (windows().dialogOpen()) windows().unloadDialog();
            return;
        case SessionState::Loaded:
        case SessionState::Completing:
        case SessionState::Running:
            windows().closeMainWindow();
            return;
        default:
            return;  // already on the way out
    }
}

std::int32_t InspectionSession::Keyboard_Proc(std::int32_t nCode, std::int32_t wParam,
                                              std::int32_t lParam) {
    return Common_Function::Keyboard_Proc(m_input, KeyDB, m_hHook_Keyboard, nCode, wParam, lParam);
}

void InspectionSession::Set_NumLock() {
    const NumLockPolicy policy = numLockPolicy(KeyDB.Select_Keyboard);
    if (policy == NumLockPolicy::Leave) return;
    const bool wantOn = policy == NumLockPolicy::ForceOn;
    if (m_input.numLockOn() != wantOn) {
        m_input.keybd_event(vk::kNumLock, false);
        m_input.keybd_event(vk::kNumLock, true);
    }
    Wait(kKeyActionWaitMs);
}

void InspectionSession::Press_Windows_Key() {
    Wait(kKeyActionWaitMs);
    m_input.keybd_event(vk::kLeftWindows, false);
    Wait(kKeyActionWaitMs);
    m_input.keybd_event(vk::kLeftWindows, true);
}

void InspectionSession::Wait(std::int32_t ms) {
    const BusyScope busy(*this);
    Common_Function::Wait(m_input, ms);
}

InspectionSession::BusyScope::BusyScope(InspectionSession& session) : m_session(session) {
    ++m_session.m_busyDepth;
}

InspectionSession::BusyScope::~BusyScope() {
    if (--m_session.m_busyDepth == 0) m_session.busyEnded();
}

void InspectionSession::busyEnded() {
    if (m_state == SessionState::Closing) windows().closeMainWindowLater();
}

}  // namespace quorlane
