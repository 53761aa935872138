// What the X server tells of the program's own windows that Qt does not pass on, posted to the
// window's widget as the events of DesktopPlatform.h:
// - another client destroyed the window (it put the window into one of its own and destroyed
//   that, say): Qt keeps the widget and carries on as if it were still shown;
// - the window manager holds the window maximised vertically or horizontally alone
//   (_NET_WM_STATE), or no longer does: Qt reports a maximise only in both directions.
//
// A native event filter on Qt's own connection, which selects the structure and property
// events of its windows itself. A window is watched from the creation of its native window on:
// the widget's notice of a new native window (QEvent::WinIdChange) comes before Qt maps it, and
// before anything can be told of it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <optional>
#include <unordered_map>

class QWidget;
struct xcb_connection_t;

namespace quorlane {

class WindowWatch : public QAbstractNativeEventFilter {
  public:
    // Installed on the application while it lives; watches nothing without an X connection.
    WindowWatch();
    ~WindowWatch() override;
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // Watches the window from now on: the native window it has, and each one Qt makes for it
    // later (the first when it is first shown), from its creation.
    void watch(QWidget& window);
    // Whether the window manager holds the window maximised in one direction alone. For a
    // watched window it is read from the server when first asked, then kept up to date by the
    // changes of its state; for another, read whenever asked.
    bool maximisedOneWay(const QWidget& window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    struct Watched {
        QPointer<QWidget> widget;
        std::optional<bool> oneWay;  // not read yet
    };
    // Follows the native windows of the watched widgets as Qt makes them.
    class NativeWindows : public QObject {
      public:
        explicit NativeWindows(WindowWatch& watch) : m_watch(watch) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

      private:
        WindowWatch& m_watch;
    };
    // Watches the widget's native window, when it has one.
    void add(QWidget& window);
    void internAtoms();
    bool readOneWay(std::uint32_t window);
    void destroyed(std::uint32_t window);
    void stateChanged(std::uint32_t window);
    // Atoms, interned on first use; 0 where they could not be.
    std::uint32_t atom(const char* name);

    xcb_connection_t* m_connection = nullptr;  // Qt's; not ours to close
    std::unordered_map<std::uint32_t, Watched> m_windows;
    NativeWindows m_nativeWindows{*this};
    std::uint32_t m_state = 0;
    std::uint32_t m_vertical = 0;
    std::uint32_t m_horizontal = 0;
};

}  // namespace quorlane
