// The window system's reports of a window's geometry, counted: the ConfigureNotify events that
// Qt hands on for a window that was asked about, the ones a window manager sends itself
// included (ICCCM: a window manager that refuses a size still answers with one). Qt tells a
// widget of a report only when the size changed, so this is how the program learns that a
// window manager has answered, whatever the answer. Qt drops a ConfigureNotify when another of
// the same window is already queued behind it, before any filter sees it: reports that arrive
// together count as one, so the count tells that reports came, not how many.
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <unordered_map>

struct xcb_connection_t;

namespace quorlane {

class GeometryReports : public QAbstractNativeEventFilter {
  public:
    // Installed on the application while it lives.
    GeometryReports();
    ~GeometryReports() override;
    GeometryReports(const GeometryReports&) = delete;
    GeometryReports& operator=(const GeometryReports&) = delete;

    // The reports of the X window `window` counted so far; the first call starts the count.
    std::uint64_t of(std::uint32_t window);
    // Sends the top-level X window `window` a report of its geometry as the server has it now,
    // as a window manager does (a synthetic ConfigureNotify, its place in root coordinates).
    // False when the window cannot be read.
    bool reportAgain(std::uint32_t window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    xcb_connection_t* m_connection = nullptr;  // Qt's; not ours to close
    std::unordered_map<std::uint32_t, std::uint64_t> m_counts;
};

}  // namespace quorlane
