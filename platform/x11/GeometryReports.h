// The window system's reports of a window's geometry, counted: every ConfigureNotify that
// reaches Qt's connection for a window that was asked about, the ones a window manager sends
// itself included (ICCCM: a window manager that refuses a size still answers with one). Qt
// tells a widget of a report only when the size changed, so this is how the program learns
// that a window manager has answered, whatever the answer.
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <unordered_map>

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

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    std::unordered_map<std::uint32_t, std::uint64_t> m_counts;
};

}  // namespace quorlane
