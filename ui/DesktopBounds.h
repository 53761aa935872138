// Keeping the program's windows within the desktop.
//
// A window manager, a pager or a script may ask any window for any size, up to the 32767 x 32767
// pixels that X allows. The main window draws its keyboard picture to fit its size, so a window
// larger than the desktop would only cost memory (gigabytes for the picture alone) and show
// nothing more. It never grows beyond the desktop's available area.
//
// The desktop also changes under a running program: a screen is made smaller, switched off,
// added or removed, a panel appears. Every window of the program is then brought back within
// the area it may cover. Where the screens offer no area (no active output) or only an area
// that the desktop cannot show (a monitor defined beyond the root window), the desktop's own
// bounds stand in for them.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>

#include <span>
#include <vector>

#include "platform/DesktopPlatform.h"

class QScreen;
class QWidget;

namespace quorlane {

// One screen as the desktop reports it.
struct ScreenArea {
    QRect geometry;   // the whole screen
    QRect available;  // the screen without panels and docks
};

// The area a window may cover, from the screens in order of preference (the window's own
// screen, then the primary screen, then the others) and the desktop's bounds (empty when not
// known). A screen offers its available area within its geometry (the whole geometry for a
// full-screen window, or when the available area lies outside it), within the desktop's bounds;
// the first screen that offers anything gives the area. When none does, the desktop's bounds
// are the area; empty when they are not known either.
QRect usableArea(std::span<const ScreenArea> screens, const QRect& desktop, bool fullScreen);

// The top-left corner that puts an outer rectangle within the area, moved as little as it
// takes. A rectangle larger than the area keeps its top-left corner (and so its title bar)
// within the area.
QPoint keptInside(const QRect& outer, const QRect& area);

// The screen a window is on, or the primary screen before it has one; null without a screen.
const QScreen* screenOf(const QWidget& window);

// The size the window manager's frame adds to the window's client area (none before a window
// manager has added one).
QSize frameExtra(const QWidget& window);

// The area a window may cover (usableArea of Qt's screens, the window's own first). Empty when
// nothing is known of the screens or the desktop.
QRect desktopArea(const QWidget& window, const QRect& desktop);

// The largest client size that keeps the window, with its frame as far as it is known, within
// desktopArea: the most the program itself gives a window (a window manager may give it more,
// maximised or full screen). Invalid when no area is known.
QSize maxClientSize(const QWidget& window, const QRect& desktop);

// Whether the window's size and place are the program's to keep: not while it is minimised, or
// while the window manager holds it maximised or full screen (a size or a place set then would
// make the window manager restore it).
bool windowManagerFree(const QWidget& window);

// Whether a size is no wider and no higher than a limit.
bool within(const QSize& size, const QSize& limit);

// Whether a client size, with the window's frame, fits within the desktop.
bool fits(const QSize& size, const QWidget& window, const QRect& desktop);

// The maximum size a window asks the window manager for: the desktop's bounds (or, where they
// are not known, its screen). A window manager gives a window it maximises or makes full screen
// as much of its screen as it takes, and one that keeps to the maximum would give less (or
// nothing at all) if the maximum were the area less the frame. It changes only with the desktop.
// Invalid when nothing is known.
QSize windowManagerLimit(const QWidget& window, const QRect& desktop);

// Keeps a resizable window within the desktop: its maximum size becomes windowManagerLimit (so
// a window manager offers no more than the desktop), a size larger than maxClientSize is
// clamped to it, and the window is moved within the area. True when the window had to be made
// smaller: its new size arrives as a resize of its own.
bool clampToDesktop(QWidget& window, const QRect& desktop);

// Moves the window, frame included, within desktopArea; its size stays. Nothing when no area
// is known.
void moveIntoDesktop(QWidget& window, const QRect& desktop);

// A window told a size larger than the whole desktop (windowManagerLimit), by another program or
// a window manager that grants any size, or about to be told one (`coming`; Qt may already have
// given the widget a later size than the one an event reports): it is resized at once to what
// the desktop holds (maxClientSize, within the window's own minimum and maximum) and moved within
// the desktop, before anything is drawn or allocated for the larger size. The new size arrives as
// a resize of its own. False when neither size is larger than the desktop, or nothing is known of
// the desktop: nothing is done then.
bool clampBeyondDesktop(QWidget& window, const QRect& desktop, const QSize& coming = {});

// Marks a window that clamps itself (clampBeyondDesktop from its own resize handling, with
// bookkeeping of its own): DesktopKeeper leaves the sizes it is told to it.
void clampsItself(QWidget& window);
bool isClampedItself(const QWidget& window);

// While it lives, keeps every window of the program within the desktop, whichever window it is
// (the main window, the dialog, the title window, a question the platform asks):
// - a top-level window told a size larger than the whole desktop is clamped at once
//   (clampBeyondDesktop), the moment its widget is told, unless it clamps itself
//   (clampsItself). The resize that told the larger size goes no further: the window has been
//   told its clamped size instead;
// - after a change of the screens (a screen's geometry or available area, a screen added or
//   removed, another primary screen) each visible top-level window is moved within its area,
//   and one that can be resized is first clamped (clampToDesktop). The changes of one moment
//   make one pass. A window that the window manager holds maximised (in one direction alone or
//   in both) or full screen is left to it: nothing is asked of it, neither a size, a limit nor a
//   place, which would make the window manager drop the state; once it lets the window go, the
//   window manager gives back the size and place from before.
//
// A window made smaller to fit a shrunken desktop returns to the size it had before the desktop
// changed (read when the change is first announced, before the window manager may have made it
// smaller itself) once the desktop holds it again; while the desktop is still too small for that
// size, it is given as much of it as the desktop holds, never less than it has.
class DesktopKeeper : public QObject {
  public:
    explicit DesktopKeeper(DesktopPlatform& platform, QObject* parent = nullptr);

    // Brings every visible top-level window within the desktop now.
    void keepWindowsInside();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watch(const QScreen* screen);
    void desktopChanged();
    // Whether the window manager holds the window's size: minimised, maximised (also in one
    // direction alone) or full screen.
    bool heldByWindowManager(const QWidget& window) const;
    // A visible window whose size the pass keeps within the desktop.
    bool keptBySize(const QWidget& window) const;
    // The window's size when the change began, or its size now.
    QSize sizeBefore(const QWidget& window) const;
    // Gives a window made smaller by an earlier pass back as much of its size as the desktop
    // holds; forgets that size once it is given back whole.
    void restoreSize(QWidget& window, const QRect& desktop);

    // A window made smaller by a pass, and the client size it had before.
    struct Shrunk {
        QPointer<QWidget> window;
        QSize before;
    };

    DesktopPlatform& m_platform;
    QTimer m_pass;
    std::vector<Shrunk> m_shrunk;
    std::vector<Shrunk> m_sizesBefore;
};

}  // namespace quorlane
