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
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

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

class KeyboardHold : public QObject {
  public:
    static constexpr int kRefreshMs = 100;

    explicit KeyboardHold(KeyboardGrabber& grabber);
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

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool wanted() const;
    void update();

    KeyboardGrabber& m_grabber;
    QPointer<QWidget> m_window;
    QTimer m_refresh;
    int m_suspensions = 0;
    bool m_held = false;
};

}  // namespace quorlane
