// The real desktop: Qt 6 for windows, events, dialogs and the clipboard, X11 for what Qt does
// not offer (key synthesis through XTest, the Num Lock state and the keyboard layout through
// XKB, the keys and buttons physically down, taking the input focus without a window manager,
// the keyboard held for the main window while the inspection runs, a layout change followed).
// Num Lock is set as a lock of its modifier, without any key event.
//
// Construct after the QApplication; it installs its key filter on the application. Without an
// X display (another Qt platform) the X11 parts are absent: the keyboard state cannot be read,
// synthesized keys are dropped, Num Lock reads as off and the keyboard query fails.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DesktopPlatform.h"
#include "platform/InputPlatform.h"
#include "platform/common/KeyEventFilter.h"
#include "platform/common/KeyTableSelection.h"
#include "platform/common/SingleInstanceLock.h"
#include "platform/x11/GeometryReports.h"
#include "platform/x11/KeyboardGrab.h"
#include "platform/x11/LayoutWatch.h"
#include "platform/x11/ServerIdleTime.h"
#include "platform/x11/WindowWatch.h"

namespace quorlane {

// Before the QApplication exists: empty when an X display can be opened, otherwise one line
// that tells why not.
std::optional<std::string> x11DisplayProblem();

class QtX11Platform : public InputPlatform, public DesktopPlatform {
  public:
    QtX11Platform();
    ~QtX11Platform() override;
    QtX11Platform(const QtX11Platform&) = delete;
    QtX11Platform& operator=(const QtX11Platform&) = delete;

    // InputPlatform
    double timeGetTime() override;
    void pumpMessages(double deadlineMs) override;
    bool GetKeyboardState(KeyStateBytes& state) override;
    bool numLockOn() override;
    void keybd_event(std::uint8_t vk, bool keyUp) override;
    void useKeyTable(KeyTableChoice choice) override;
    HookHandle SetWindowsHookEx(HookProc proc) override;
    std::int32_t CallNextHookEx(HookHandle hook, std::int32_t nCode, std::int32_t wParam,
                                std::int32_t lParam) override;
    bool UnhookWindowsHookEx(HookHandle hook) override;
    std::int32_t GetUserDefaultLCID() override;
    bool acquireSingleInstance() override;
    std::vector<KeyboardReport> queryKeyboards() override;

    // DesktopPlatform
    void beginInspection(QWidget& mainWindow) override;
    void endInspection() override;
    bool foregroundIsOther(QWidget& mainWindow) override;
    void takeForeground(QWidget& mainWindow) override;
    void setTopmost(QWidget& window) override;
    QRect desktopBounds() override;
    std::optional<std::uint64_t> geometryReports(QWidget& window) override;
    bool reportGeometry(QWidget& window) override;
    void watchWindow(QWidget& window) override;
    bool maximisedOneWay(const QWidget& window) override;
    InputMethodContext detachInputMethod() override;
    void restoreInputMethod(const InputMethodContext& context) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    void openUrl(const QString& url) override;
    QImage captureForegroundWindow(QWidget& mainWindow) override;
    bool setClipboardImage(const QImage& image) override;
    QDateTime localNow() override;
    QByteArray programFolder() override;

    // The key filter (state, hooks, driver table).
    KeyEventFilter& keyFilter() { return m_filter; }

    // A line for standard error that only a start that runs says: held until the
    // single-instance check lets the run go on (said at once after it), and never said by a
    // start that leaves because another instance runs, which leaves without a word.
    void sayOnceRunning(std::string line);

  private:
    struct X11;  // the X connection and what was learnt from it

    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    KeyEventFilter m_filter;
    KeyTableSelection m_keyTable{m_filter};
    std::unique_ptr<X11> m_x;
    std::unique_ptr<SingleInstanceLock> m_instanceLock;
    // Whether the single-instance check has let the run go on; the lines held until it does.
    bool m_runs = false;
    std::vector<std::string> m_heldLines;
    // The keyboard held for the main window while the inspection runs, and let go while the
    // desktop has seen no input for a while.
    KeyboardGrab m_keyboardGrab;
    ServerIdleTime m_idleTime;
    KeyboardHold m_keyboardHold{m_keyboardGrab, &m_idleTime};
    std::unique_ptr<LayoutWatch> m_layoutWatch;
    GeometryReports m_geometryReports;
    WindowWatch m_windowWatch;
};

}  // namespace quorlane
