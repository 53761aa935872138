// A watch on the program's event loop, kept by a thread of its own.
//
// While armed, the event loop feeds it at least every few hundred milliseconds. When no feed
// has come for longer than its limit, the loop is taken to hang, and the guard runs its action
// once, on its own thread, then disarms itself. The keyboard grab uses it to give the
// keyboard back to the desktop when the program stops answering: a grab held by a program that
// hangs leaves the whole desktop without a keyboard.
//
// arm(), feed() and disarm() wait while the action runs, so a caller that resumes after a hang
// finds the guard's action completed before it goes on.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace quorlane {

class StallGuard {
  public:
    using Clock = std::chrono::steady_clock;

    // `onStall` runs on the guard's thread, so it may only do what is safe from there.
    StallGuard(std::chrono::milliseconds limit, std::function<void()> onStall);
    ~StallGuard();
    StallGuard(const StallGuard&) = delete;
    StallGuard& operator=(const StallGuard&) = delete;

    // Starts watching (again); counts as fed now.
    void arm();
    void disarm();
    // The event loop turned. False, and nothing changes, when the guard is not armed: it has
    // acted since it was last armed, or it was never armed.
    bool feed();

    bool armed() const;
    // How often the action has run.
    int stalls() const;

  private:
    void run();

    const std::chrono::milliseconds m_limit;
    const std::function<void()> m_onStall;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_armed = false;
    bool m_stopping = false;
    int m_stalls = 0;
    Clock::time_point m_fed{};
    std::thread m_thread;  // last: started once everything above is set
};

}  // namespace quorlane
