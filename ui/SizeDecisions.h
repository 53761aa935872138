// When the main window asks the window manager for a size, and what it does with the sizes the
// window system reports: the one place that decides it. It knows no widget: the window passes it
// what happened (a size asked for, a size reported, the window manager's state, time passed) and
// carries out what it decides.
//
// Every size set on a shown window goes to the window manager as a request, and the window
// manager answers it with the size it gives the window: at once or late, as asked or changed
// (rounded, granted in part), or not at all. The answers reach the program exactly as sizes from
// outside do (the operator's drag, the window manager laying out its windows, a script). A size
// from outside is laid out by the rescaling once the sizes have stopped, and that pass asks for
// sizes of its own; an answer taken for a size from outside would start a pass whose answer
// starts the next, for ever. So:
// - a size the program asked for, whenever it comes back, starts no pass: it is an answer;
// - an answer that differs from the request is fitted as it is, and nothing more is asked for it;
// - a size from outside starts one pass once the sizes have stopped, and what that pass asks is
//   all that is asked for it;
// - a window manager that says nothing at all is asked, once, to report the window's geometry,
//   and the window is fitted to what it reports.
#pragma once

#include <QSize>

#include <cstdint>
#include <deque>
#include <optional>

namespace quorlane {

class SizeDecisions {
  public:
    // Sizes from outside come many a second while they change; the layout pass runs once they
    // have stopped for this long.
    static constexpr double kSettleMs = 150.0;
    // While answers are awaited, the window is looked at this often.
    static constexpr double kLookMs = 30.0;
    // How long an answer is waited for before the window system is asked to report the window's
    // geometry (where reports cannot be counted: before the request is taken as answered).
    static constexpr double kAnswerWaitMs = 2000.0;
    // Sizes asked for that are remembered, to recognise their answers however late they come.
    static constexpr std::size_t kRemembered = 64;
    // How far (in pixels, each side) an answer may lie from its request; one further off, in
    // both sides, from every request awaited is a size of the window manager's own.
    static constexpr int kAnswerSlackPx = 16;

    enum class Act {
        Nothing,
        // The sizes have stopped: the rescaling's handler runs on the window's size (a pass if it
        // differs from the last pass's), after the window is cut to its own limit where it
        // exceeds it; the window is then moved within the desktop.
        Settle,
        // An answer: the drawing is fitted to the window as it is (nothing where the last pass
        // was laid out for exactly this size), and no size is asked.
        Fit,
        // A size from outside while the sizes change: the drawing follows it at once; the
        // settle follows.
        FitWhileChanging,
        // The widget is told the size the window has (`size`), as the window system reports it,
        // and fitted to it.
        Impose,
        // The window system is asked to report the window's geometry as it is now.
        ReportGeometry,
    };
    struct Decision {
        Act act = Act::Nothing;
        QSize size;
    };

    // What the window looks like now: the size of its native window (the size the window system
    // reported last, or the size asked for since), the size the widget has, and how many
    // geometry reports of the window system the program has seen (nothing where they cannot be
    // counted).
    struct Observation {
        QSize native;
        QSize widget;
        std::optional<std::uint64_t> reports;
    };

    // The program set a size on the shown window at `nowMs` (any steady clock, in milliseconds);
    // `reports` is the count of geometry reports then.
    void asked(const QSize& size, double nowMs, std::optional<std::uint64_t> reports);
    // The window system reported a size of the window in the normal state.
    Decision reported(const QSize& size, double nowMs);
    // The window manager holds the window's size (maximised, full screen, minimised): nothing
    // is awaited or settled any more.
    void held();
    // It let go of it: the size it gives back settles as a size from outside does.
    void released(double nowMs);
    // The window system could not be asked to report the geometry.
    void reportFailed() {
        m_reportAsked = false;
        m_reportFailed = true;
    }

    // Time passed: what is due at `nowMs`, given what the window looks like.
    Decision timePassed(double nowMs, const Observation& window);
    // When timePassed should next be called; nothing when nothing is due.
    std::optional<double> nextAt() const;

    // Whether requests still wait for their answer.
    bool awaiting() const { return !m_awaited.empty() || m_reportAsked; }

    // Whether two window sizes are the same but for the pixel a scaled desktop rounds them by.
    static bool sameSize(const QSize& a, const QSize& b);

  private:
    // The answers are over: nothing is awaited any more, and the window settles.
    void answersOver(double nowMs);
    bool remembered(const QSize& size) const;
    static bool answerLike(const QSize& asked, const QSize& given);
    Decision look(double nowMs, const Observation& window);

    std::deque<QSize> m_awaited;     // asked for, not yet answered, oldest first
    std::deque<QSize> m_remembered;  // asked for lately, answered or not
    double m_lastAskedAt = 0.0;
    std::optional<std::uint64_t> m_reportsAtRequest;
    std::optional<std::uint64_t> m_reportsAtLook;
    bool m_reportAsked = false;
    bool m_reportFailed = false;
    std::optional<double> m_lookAt;
    std::optional<double> m_settleAt;
    // Sizes from outside came, or the window manager let go of the window, since the last settle.
    bool m_fromOutside = false;
    // How many answers far from their request may still be taken as sizes from outside, and
    // whether one was since the last settle.
    int m_ownSizesLeft = 0;
    bool m_ownSizeSeen = false;
};

}  // namespace quorlane
