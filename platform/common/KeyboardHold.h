// The keyboard held for the inspection's window.
//
// A desktop binds keys as global shortcuts (Print Screen, the Windows keys, the volume and media
// keys): their events go to the desktop, never to the window that has the focus. While the
// inspection runs, the keyboard is held for the main window instead, so that every key press
// and release reaches it and the desktop's shortcuts do not fire in the middle of an
// inspection.
//
// The keyboard is held only while all of this is true: the inspection runs, its window is the
// application's active window, visible and not minimised, no popup or modal window of the
// program is open, and nothing has suspended the hold (a message box about to open). The
// moment one of them stops being true, the keyboard is let go. While it should be held, it is
// asked for again every kRefreshMs: a grab refused for the moment (another client holds the
// keyboard, the focus has just moved) or let go by the hold meanwhile is taken again, and a
// grabber that watches for a hanging program learns that the event loop turns. A grabber that
// holds the keyboard trusts that it still does; the X server may end a grab behind its back
// (a popup menu of the program ungrabs when it closes), which the hold notices when the popup
// opens, so it lets go and grabs again once the popup is gone.
//
// A desktop's screen lock needs the keyboard too. When the desktop has seen no input at all
// (no key, no pointer) for kIdleLimit, the keyboard is let go, so that a lock can take it; the
// first check after input resumes holds it again. The idle time is asked for at every check
// while the keyboard should be held (one request to the desktop each kRefreshMs), never
// otherwise.
//
// While the keyboard is held, the window manager's own shortcuts never arrive, and a desktop
// that draws no close button would leave no way to close the window. So Alt+F4, the window
// frame's close key, closes the window itself, exactly as its close button does. Alt and F4
// are keys under inspection too: the close waits until the inspection has read the keys once
// after the F4 press (keysRead()), so that both are seen and counted first, also when F4 was
// pressed and released between two reads.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <optional>

class QKeyEvent;
class QWidget;

namespace quorlane {

// Takes and gives back the keyboard.
class KeyboardGrabber {
  public:
    virtual ~KeyboardGrabber() = default;
    // Takes the keyboard for the window, or keeps it. True when the window holds it afterwards;
    // false leaves the keyboard free.
    virtual bool grab(QWidget& window) = 0;
    virtual void release() = 0;
};

// How long the desktop has seen no input: no key, no pointer.
class InputIdleTime {
  public:
    virtual ~InputIdleTime() = default;
    // Empty when it cannot be told.
    virtual std::optional<std::chrono::milliseconds> idleTime() = 0;
};

class KeyboardHold : public QObject {
  public:
    static constexpr int kRefreshMs = 100;
    static constexpr std::chrono::milliseconds kIdleLimit{30'000};

    // Without `idle` (or while it cannot tell), a pause in the input never lets the keyboard
    // go.
    explicit KeyboardHold(KeyboardGrabber& grabber, InputIdleTime* idle = nullptr);
    ~KeyboardHold() override;
    KeyboardHold(const KeyboardHold&) = delete;
    KeyboardHold& operator=(const KeyboardHold&) = delete;

    // The inspection reads the keys of `window` from now on, or no longer.
    void begin(QWidget& window);
    void end();

    // While a Suspension lives, the keyboard is free.
    class [[nodiscard]] Suspension {
      public:
        explicit Suspension(KeyboardHold* hold);
        ~Suspension();
        Suspension(Suspension&& other) noexcept;
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;
        Suspension& operator=(Suspension&&) = delete;

      private:
        QPointer<KeyboardHold> m_hold;
    };
    Suspension suspend();

    // Whether the keyboard is held now.
    bool held() const { return m_held; }

    // The inspection has just read the keys. A close asked for with Alt+F4 is made now, once
    // the event loop turns: after the read that saw the keys that asked for it.
    void keysRead();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool wanted() const;
    bool inputPaused();
    void update();
    void keyPressed(const QKeyEvent& event);

    KeyboardGrabber& m_grabber;
    InputIdleTime* m_idle;
    QPointer<QWidget> m_window;
    QTimer m_refresh;
    int m_suspensions = 0;
    bool m_held = false;
    bool m_closeAsked = false;
};

}  // namespace quorlane
