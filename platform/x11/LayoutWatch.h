// Tells when the X keyboard layout may have changed: a new keymap (setxkbmap), another layout
// group made active (the desktop's layout switcher), or new XKB rule names on the root window.
//
// It listens on an X connection of its own, which selects just these events: what Qt selects
// on its connection stays Qt's business, and the events arrive in Xlib's own structures. The
// connection is read whenever it has data (QSocketNotifier), in the event loop of the thread
// that made the watch. Without an X display, or when the connection cannot be opened, it tells
// nothing.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace quorlane {

class LayoutWatch : public QObject {
  public:
    // `changed` is called, in the event loop, after each batch of events that may have changed
    // the layout. Construct after the QApplication.
    explicit LayoutWatch(std::function<void()> changed);
    ~LayoutWatch() override;
    LayoutWatch(const LayoutWatch&) = delete;
    LayoutWatch& operator=(const LayoutWatch&) = delete;

    bool watching() const { return m_x != nullptr; }

  private:
    struct X11;

    void readEvents();

    std::function<void()> m_changed;
    std::unique_ptr<X11> m_x;
};

}  // namespace quorlane
