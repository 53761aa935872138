// The desktop as the program's windows need it: the keyboard held for the main window while
// the inspection runs, the foreground and the topmost window, the desktop's bounds, the input
// method, the Yes/No question, the web browser, window capture and the clipboard, and the date
// and the folder that name a capture file.
//
// Only the windows (the ui layer) use it; the inspection reaches the system through
// InputPlatform (platform/InputPlatform.h). QtX11Platform implements both; the tests use a
// scripted fake of both.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QEvent>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

class QImage;
class QWidget;

namespace quorlane {

// Opaque record of an input method detached from a window, given back at shut-down.
struct InputMethodContext {
    QWidget* window = nullptr;
    bool wasEnabled = false;
};

// Events the platform posts to a window it watches (DesktopPlatform::watchWindow).
// The window manager changed a state of the window that Qt reports as no change at all: it now
// holds the window maximised in one direction alone, or no longer does (maximisedOneWay).
inline constexpr auto kWindowManagerStateChanged = static_cast<QEvent::Type>(QEvent::User + 1);
// Another program destroyed the window's native window (on X11, by destroying the window it
// had been put into): the window is gone from the screen for good, though its widget lives on.
inline constexpr auto kNativeWindowDestroyed = static_cast<QEvent::Type>(QEvent::User + 2);

class DesktopPlatform {
  public:
    virtual ~DesktopPlatform() = default;

    // The inspection reads the keys from now on (called just before its first tick), or no
    // longer (at shut-down); meanwhile the keyboard is held for the main window. What happened
    // to the keys before it began is not the inspection's.
    virtual void beginInspection(QWidget& mainWindow) = 0;
    virtual void endInspection() = 0;

    // True when the foreground window belongs to another program or thread.
    virtual bool foregroundIsOther(QWidget& mainWindow) = 0;
    // Makes the main window the foreground window.
    virtual void takeForeground(QWidget& mainWindow) = 0;
    // Keeps the window above others; called before it is first shown.
    virtual void setTopmost(QWidget& window) = 0;
    // The part of the desktop that can show anything, in the coordinates of Qt's screens: on
    // X11 the root window. Every screen that shows something lies within it, and it is there
    // even when no screen is active. Empty when it cannot be read.
    virtual QRect desktopBounds() = 0;
    // How many reports of the window's geometry from the window system the program has seen
    // since it started: on X11 the ConfigureNotify events of the window that reach the program,
    // also one a window manager sends when it refuses a size asked of it. A window manager
    // answers a size asked of a shown window with such a report, so the count tells whether it
    // has answered, even where the answer leaves the size as it was. It is no exact count of
    // the window manager's answers: Qt drops a report when another of the same window is
    // already queued behind it, so several answers that arrive together count as one. Nothing
    // when it cannot be told.
    virtual std::optional<std::uint64_t> geometryReports(QWidget& window) = 0;
    // Has the window system report the window's geometry as it is now, as a window manager
    // reports it when it grants nothing of a size asked for (on X11, a ConfigureNotify the
    // program sends itself). Qt takes a size it asked for as the window's until a report says
    // otherwise; a window manager that grants nothing and says nothing (none of the ICCCM's
    // answer) would leave it so. The report comes through the event loop and counts as one of
    // geometryReports. False when none can be made.
    virtual bool reportGeometry(QWidget& window) = 0;
    // From now on, while the window lives, posts it kWindowManagerStateChanged and
    // kNativeWindowDestroyed when those happen. Called before the window is shown (say, once it
    // is made), it watches the window from the creation of its native window on, before that is
    // mapped, and so every moment another program can destroy it.
    virtual void watchWindow(QWidget& window) = 0;
    // Whether the window manager holds the window maximised in one direction alone, vertically
    // or horizontally (on X11, _NET_WM_STATE), which Qt reports as no maximise at all. The
    // window manager keeps that size as it keeps a maximised window's.
    virtual bool maximisedOneWay(const QWidget& window) = 0;

    // Switches the input method off on the window that has the keyboard focus.
    virtual InputMethodContext detachInputMethod() = 0;
    virtual void restoreInputMethod(const InputMethodContext& context) = 0;

    // A Yes/No question with the warning icon. True for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // Opens a web page in the desktop's default browser.
    virtual void openUrl(const QString& url) = 0;

    // The foreground window's whole outer rectangle, frame and title bar included, as the
    // window system has it now and clipped to the screen; what other windows cover of it is
    // black. A null image when it cannot be captured.
    virtual QImage captureForegroundWindow(QWidget& mainWindow) = 0;
    // Puts an image on the clipboard. False when the clipboard did not take it.
    virtual bool setClipboardImage(const QImage& image) = 0;

    // The local date and time (for capture files' names).
    virtual QDateTime localNow() = 0;
    // The folder of the program's executable (for capture files), as the file system names it:
    // bytes, which need not be UTF-8. Empty when it cannot be found.
    virtual QByteArray programFolder() = 0;
};

}  // namespace quorlane
