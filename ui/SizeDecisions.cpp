#include "ui/SizeDecisions.h"

#include <algorithm>
#include <cstdlib>

namespace quorlane {

namespace {

// After the window system was asked to report the geometry, how long the report is waited for.
constexpr double kReportWaitMs = 1000.0;

void pushBounded(std::deque<QSize>& sizes, const QSize& size) {
    if (sizes.size() == SizeDecisions::kRemembered) sizes.pop_front();
    sizes.push_back(size);
}

}  // namespace

bool SizeDecisions::sameSize(const QSize& a, const QSize& b) {
    return std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
}

void SizeDecisions::asked(const QSize& size, double nowMs, std::optional<std::uint64_t> reports) {
    pushBounded(m_awaited, size);
    pushBounded(m_remembered, size);
    m_lastAskedAt = nowMs;
    m_reportsAtRequest = reports;
    m_reportsAtLook = reports;
    m_reportAsked = false;
    m_reportFailed = false;
    m_lookAt = nowMs + kLookMs;
}

SizeDecisions::Decision SizeDecisions::reported(const QSize& size, double nowMs) {
    if (m_reportAsked) {
        // The report asked for: the geometry the window has.
        answersOver(nowMs);
        return {Act::Fit, size};
    }
    if (!m_awaited.empty()) {
        // The window manager answers in the order asked. An answer as asked (or a pixel off)
        // also answers every request before it; one that differs answers the oldest.
        const auto found = std::find_if(m_awaited.begin(), m_awaited.end(),
                                        [&size](const QSize& s) { return sameSize(s, size); });
        if (found != m_awaited.end()) {
            m_awaited.erase(m_awaited.begin(), found + 1);
            // The answer to the last request follows.
            if (!m_awaited.empty()) return {};
        } else if (m_ownSizesLeft > 0 &&
                   std::none_of(m_awaited.begin(), m_awaited.end(),
                                [&size](const QSize& s) { return answerLike(s, size); })) {
            // Far from every size asked: a size of the window manager's own (the rest of a storm
            // it held back behind the program's requests), not an answer. The answers still
            // awaited are not waited for, and the size is laid out as one from outside once the
            // sizes have stopped.
            --m_ownSizesLeft;
            m_ownSizeSeen = true;
            m_awaited.clear();
            m_reportAsked = false;
            m_lookAt.reset();
            m_fromOutside = true;
            m_settleAt = nowMs + kSettleMs;
            return {Act::FitWhileChanging, size};
        } else {
            m_awaited.pop_front();
            if (!m_awaited.empty()) return {Act::Fit, size};
        }
        answersOver(nowMs);
        return {Act::Fit, size};
    }
    // An answer that comes after the program stopped waiting for it (a window manager that
    // answers seconds late) is still an answer, unless sizes from outside are coming: then it
    // is one of them (a window manager gives back a size from before).
    m_settleAt = nowMs + kSettleMs;
    if (!m_fromOutside && remembered(size)) return {Act::Fit, size};
    m_fromOutside = true;
    return {Act::FitWhileChanging, size};
}

void SizeDecisions::held() {
    m_awaited.clear();
    m_reportAsked = false;
    m_lookAt.reset();
    m_settleAt.reset();
    m_fromOutside = false;
    m_ownSizesLeft = 0;
    m_ownSizeSeen = false;
}

void SizeDecisions::released(double nowMs) {
    m_fromOutside = true;
    m_settleAt = nowMs + kSettleMs;
}

SizeDecisions::Decision SizeDecisions::timePassed(double nowMs, const Observation& window) {
    if (m_settleAt && nowMs >= *m_settleAt) {
        if (awaiting()) {
            m_settleAt = nowMs + kSettleMs;
        } else {
            m_settleAt.reset();
            m_fromOutside = false;
            // The answers to what this settle asks may be taken for the window manager's own
            // sizes once, unless a size so taken is what it settles: then they are answers, so
            // that a window manager that answers every size far from what is asked is asked once
            // more at the most.
            m_ownSizesLeft = m_ownSizeSeen ? 0 : 1;
            m_ownSizeSeen = false;
            return {Act::Settle, {}};
        }
    }
    if (m_lookAt && nowMs >= *m_lookAt) {
        m_lookAt.reset();
        return look(nowMs, window);
    }
    return {};
}

std::optional<double> SizeDecisions::nextAt() const {
    if (m_lookAt && m_settleAt) return std::min(*m_lookAt, *m_settleAt);
    return m_lookAt ? m_lookAt : m_settleAt;
}

void SizeDecisions::answersOver(double nowMs) {
    m_awaited.clear();
    m_reportAsked = false;
    m_lookAt.reset();
    m_settleAt = nowMs + kSettleMs;
}

// An answer to a request: the size asked for but for one side (granted in part) or a few pixels
// (rounded, in steps, cut by a limit).
bool SizeDecisions::answerLike(const QSize& asked, const QSize& given) {
    const int dw = std::abs(asked.width() - given.width());
    const int dh = std::abs(asked.height() - given.height());
    return dw <= 1 || dh <= 1 || (dw <= kAnswerSlackPx && dh <= kAnswerSlackPx);
}

bool SizeDecisions::remembered(const QSize& size) const {
    return std::any_of(m_remembered.begin(), m_remembered.end(),
                       [&size](const QSize& s) { return sameSize(s, size); });
}

// The window system tells the widget of an answer only when it differs from the size it reported
// before: a window manager that keeps its own size (a tiling one) or grants a request in part
// leaves the widget at the size asked for, and no answer to it ever comes to the widget. So,
// while answers are awaited, the native window's size is looked at. Once the window manager has
// answered (its reports came and then stopped) it is imposed on the widget unless it is the last
// size asked for; where nothing was reported at all when the time for an answer is over, the
// window system is asked, once, to report the geometry.
SizeDecisions::Decision SizeDecisions::look(double nowMs, const Observation& window) {
    if (!awaiting()) return {};
    const auto again = [this, nowMs] { m_lookAt = nowMs + kLookMs; };
    if (window.native.isEmpty()) {
        again();  // nothing to compare yet
        return {};
    }
    const bool counted = window.reports.has_value();
    const bool reported = !counted || !m_reportsAtRequest || *window.reports != *m_reportsAtRequest;
    const bool told = sameSize(window.native, window.widget);
    const bool reportsCame = counted && m_reportsAtLook && *window.reports != *m_reportsAtLook;
    m_reportsAtLook = window.reports;
    const double waited = nowMs - m_lastAskedAt;

    if (m_reportAsked) {
        // The report was asked for: once it has come (or has not within its time), the window
        // has what it reported.
        if (!reportsCame && waited < kAnswerWaitMs + kReportWaitMs) {
            again();
            return {};
        }
        answersOver(nowMs);
        return {Act::Impose, window.native};
    }
    if (told && reported && !m_awaited.empty() && sameSize(window.native, m_awaited.back())) {
        answersOver(nowMs);  // answered as asked
        return {Act::Impose, window.native};
    }
    if (reportsCame) {
        again();  // still answering
        return {};
    }
    // Not answered yet. Where reports cannot be counted, a size the widget was told is waited on
    // until the time for an answer is over.
    if ((counted ? !reported : told) && waited < kAnswerWaitMs) {
        again();
        return {};
    }
    if (counted && !reported && !m_reportFailed) {
        m_reportAsked = true;
        again();
        return {Act::ReportGeometry, {}};
    }
    answersOver(nowMs);
    return {Act::Impose, window.native};
}

}  // namespace quorlane
