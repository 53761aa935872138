#include "platform/common/StallGuard.h"

#include <utility>

namespace quorlane {

StallGuard::StallGuard(std::chrono::milliseconds limit, std::function<void()> onStall)
    : m_limit(limit), m_onStall(std::move(onStall)), m_thread([this] { run(); }) {}

StallGuard::~StallGuard() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void StallGuard::arm() {
    {
        const std::lock_guard lock(m_mutex);
        m_fed = Clock::now();
        if (m_armed) return;
        m_armed = true;
    }
    m_wake.notify_all();
}

void StallGuard::disarm() {
    const std::lock_guard lock(m_mutex);
    m_armed = false;
}

bool StallGuard::feed() {
    const std::lock_guard lock(m_mutex);
    if (!m_armed) return false;
    m_fed = Clock::now();
    return true;
}

bool StallGuard::armed() const {
    const std::lock_guard lock(m_mutex);
    return m_armed;
}

int StallGuard::stalls() const {
    const std::lock_guard lock(m_mutex);
    return m_stalls;
}

void StallGuard::run() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (!m_armed) {
            m_wake.wait(lock, [this] { return m_stopping || m_armed; });
            continue;
        }
        const Clock::time_point deadline = m_fed + m_limit;
        if (Clock::now() < deadline) {
            // Woken early by the end; otherwise look again at the deadline, which a feed may
            // have moved meanwhile.
            m_wake.wait_until(lock, deadline);
            continue;
        }
        // The action runs under the lock: a caller that resumes waits for it to finish.
        m_armed = false;
        ++m_stalls;
        if (m_onStall) m_onStall();
    }
}

}  // namespace quorlane
