// A window repainted whole a while after its size or state last changed.
//
// A compositing window manager shows a window from a copy it reads of the window's contents,
// and reads it again where the window reports drawing. When the window manager gives the window
// a new size (restoring it from maximised or full screen, a drag of its frame), the copy of the
// new contents may be read before the program has drawn for the size, and what the program
// draws in the moment after that may never be read again: GNOME Shell on X11 reads the resized
// window at once, while its own animation of the change runs, and only once the animation has
// ended does it take the window's drawing as seen, that drawing included. The screen then keeps
// the picture from before the change (the maximised keyboard, cropped) until something in the
// window is drawn again. Drawn whole once more after the sizes have stopped, and again later
// for a busy machine, the window is read whole and the screen shows what the window holds.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <vector>

class QWidget;

namespace quorlane {

class SettledRepaint : public QObject {
  public:
    // The times, after the last change of the window's size or state, at which it is repainted.
    static const std::vector<std::chrono::milliseconds>& defaultDelays();

    // Watches `window` (a top-level window) for as long as both live; `delays` in rising order.
    explicit SettledRepaint(QWidget& window,
                            std::vector<std::chrono::milliseconds> delays = defaultDelays());

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void repaintWhole();

    QWidget& m_window;
    std::vector<std::chrono::milliseconds> m_delays;
    std::size_t m_next = 0;  // the delay the timer runs for
    QTimer m_timer;
};

}  // namespace quorlane
