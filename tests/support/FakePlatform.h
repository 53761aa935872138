// A scripted stand-in for the desktop: a settable clock that message passes advance, a key
// state the test sets, a hook the test drives, and records of everything the program asked of
// the desktop.
#pragma once

#include <QFile>
#include <QImage>

#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/DesktopPlatform.h"
#include "platform/InputPlatform.h"
#include "platform/common/KeyStateLatch.h"

namespace quorlane::test {

class FakePlatform : public InputPlatform, public DesktopPlatform {
  public:
    struct SynthesizedKey {
        std::uint8_t vk;
        bool keyUp;
        double at;
    };
    struct Question {
        QString title;
        QString text;
    };
    struct HookCall {
        std::int32_t nCode;
        std::int32_t wParam;
    };

    // --- clock and message pump ---
    double now = 0.0;
    double pumpStepMs = 1.0;  // each pass of messages lets this much time pass
    int pumpCount = 0;
    // Runs fn at the first pass of messages at or after the clock reading ms.
    void at(double ms, std::function<void()> fn);
    // Runs fn on every pass of messages (after the scheduled actions).
    std::function<void()> onPump;

    // --- keyboard ---
    // Two views of the keyboard, as on the desktop: what is physically down now, whoever has
    // the focus, and the program's key state, kept from the key events that reach its windows
    // (a press stays latched until a snapshot read it). While focusElsewhere is set the events
    // go to another program's window: the keyboard changes, the key state does not. When the
    // inspection begins, the key state is brought in line with the keyboard as the desktop's
    // platform does it. Synthesized keys come back as key events at the next pass of messages;
    // a press that arrives while the program still holds its key is recognised as the
    // program's own and kept out of the key state. Num Lock is set without any key event.
    LatchedKeyState keys;
    bool focusElsewhere = false;
    bool failKeyboardRead = false;
    bool numLock = false;
    std::vector<SynthesizedKey> synthesized;
    // The key table the program chose last, and every choice in order.
    KeyTableChoice keyTable = KeyTableChoice::Layout;
    std::vector<KeyTableChoice> keyTableChoices;
    void press(int vk);
    void release(int vk);
    // Press and release at once, between two reads of the key state.
    void tap(int vk) {
        press(vk);
        release(vk);
    }
    // Whether the inspection reads the keys (between beginInspection and endInspection).
    bool inspecting = false;
    int inspectionsBegun = 0;

    // --- hook ---
    HookProc hook;
    HookHandle hookHandle = 0;
    bool failHookInstall = false;
    std::vector<HookCall> nextHookCalls;
    std::int32_t nextHookResult = 0;
    // Hands a key event to the installed hook as the system would. Returns the hook's result,
    // or -1 when no hook is installed.
    std::int32_t keyEvent(std::int32_t vk, std::int32_t nCode = 0);

    // --- windows, locale, instance, input method ---
    bool otherWindowInFront = false;
    int foregroundTakeovers = 0;
    int topmostCalls = 0;
    QRect desktop;  // the desktop's bounds; empty: not known
    // The window system's reports of the main window's geometry so far; nothing: not known.
    std::optional<std::uint64_t> reports;
    // Whether the window manager holds a window maximised in one direction alone, and the
    // windows watched for such changes and for being destroyed (a test posts the events).
    bool oneWayMaximised = false;
    std::vector<QWidget*> watchedWindows;
    // Another program destroys the window's native window: the window is told as the platform
    // tells it, only when it is watched and has its native window. False when it is not told.
    bool destroyNativeWindow(QWidget& window);
    std::int32_t lcid = 1033;
    bool anotherInstance = false;
    int imeDetached = 0;
    int imeRestored = 0;

    // --- driver query, questions, browser ---
    std::vector<KeyboardReport> keyboards;
    bool failKeyboardQuery = false;
    std::deque<bool> answers;  // answers to askYesNo in order; Yes when empty
    // When set, a question is asked in the platform's own message box instead, which runs its
    // message loop: this runs once the box is shown, and the box answers as the test makes it.
    std::function<void(QWidget& box)> onQuestionShown;
    std::vector<Question> questions;
    std::vector<QString> openedUrls;

    // --- capture ---
    QImage windowImage;
    std::function<void()> onCapture;  // runs while the window is being captured
    bool clipboardWorks = true;
    QImage clipboard;
    QDateTime clockTime = QDateTime(QDate(2024, 3, 5), QTime(14, 20));
    // The program's folder; folderBytes, when set, names it as bytes instead (a name that is not
    // UTF-8). Both empty: the folder cannot be found.
    QString folder;
    QByteArray folderBytes;

    // InputPlatform
    double timeGetTime() override { return now; }
    void pumpMessages(double deadlineMs) override;
    bool GetKeyboardState(KeyStateBytes& state) override;
    bool numLockOn() override { return numLock; }
    void keybd_event(std::uint8_t vk, bool keyUp) override;
    void useKeyTable(KeyTableChoice choice) override;
    HookHandle SetWindowsHookEx(HookProc proc) override;
    std::int32_t CallNextHookEx(HookHandle hookId, std::int32_t nCode, std::int32_t wParam,
                                std::int32_t lParam) override;
    bool UnhookWindowsHookEx(HookHandle hookId) override;
    std::int32_t GetUserDefaultLCID() override { return lcid; }
    bool acquireSingleInstance() override { return !anotherInstance; }
    std::vector<KeyboardReport> queryKeyboards() override;

    // DesktopPlatform
    void beginInspection(QWidget&) override;
    void endInspection() override { inspecting = false; }
    bool foregroundIsOther(QWidget&) override { return otherWindowInFront; }
    void takeForeground(QWidget&) override;
    void setTopmost(QWidget&) override { ++topmostCalls; }
    QRect desktopBounds() override { return desktop; }
    std::optional<std::uint64_t> geometryReports(QWidget&) override { return reports; }
    // The offscreen platform's window geometry is always the window's own: nothing to report.
    bool reportGeometry(QWidget&) override { return false; }
    void watchWindow(QWidget& window) override { watchedWindows.push_back(&window); }
    bool maximisedOneWay(const QWidget&) override { return oneWayMaximised; }
    InputMethodContext detachInputMethod() override;
    void restoreInputMethod(const InputMethodContext& context) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    void openUrl(const QString& url) override { openedUrls.push_back(url); }
    QImage captureForegroundWindow(QWidget&) override {
        if (onCapture) onCapture();
        return windowImage;
    }
    bool setClipboardImage(const QImage& image) override;
    QDateTime localNow() override { return clockTime; }
    QByteArray programFolder() override {
        return folderBytes.isEmpty() ? QFile::encodeName(folder) : folderBytes;
    }

  private:
    static std::uint8_t code(int vk) { return static_cast<std::uint8_t>(vk & 0xFF); }
    void deliverSynthesizedKeys();

    std::multimap<double, std::function<void()>> m_scheduled;
    std::vector<SynthesizedKey> m_arriving;
    KeyStateBytes m_physical{};
    OwnKeyPresses m_ownKeys;
};

}  // namespace quorlane::test
