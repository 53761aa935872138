#include "ui/SizeRequests.h"

#include <algorithm>
#include <cstdlib>

namespace quorlane {

namespace {

// More requests than this are not kept: the oldest are taken as answered. A pass asks for two
// sizes, and nested passes a few more.
constexpr std::size_t kMaxRequests = 64;

}  // namespace

bool SizeRequests::sameSize(const QSize& a, const QSize& b) {
    return std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
}

void SizeRequests::asked(const QSize& size, double nowMs) {
    forgetOld(nowMs);
    if (m_requests.size() == kMaxRequests) m_requests.pop_front();
    m_requests.push_back({size, nowMs});
}

SizeRequests::Answer SizeRequests::answer(const QSize& size, double nowMs) {
    forgetOld(nowMs);
    const auto found = std::find_if(m_requests.begin(), m_requests.end(),
                                    [&size](const Request& r) { return sameSize(r.size, size); });
    if (found == m_requests.end()) return Answer::None;
    m_requests.erase(m_requests.begin(), found + 1);
    return m_requests.empty() ? Answer::Last : Answer::Earlier;
}

bool SizeRequests::waiting(double nowMs) {
    forgetOld(nowMs);
    return !m_requests.empty();
}

QSize SizeRequests::last(double nowMs) {
    forgetOld(nowMs);
    return m_requests.empty() ? QSize() : m_requests.back().size;
}

void SizeRequests::forgetOld(double nowMs) {
    std::erase_if(m_requests,
                  [nowMs](const Request& r) { return nowMs - r.atMs >= kAnswerWaitMs; });
}

}  // namespace quorlane
