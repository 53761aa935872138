// The sizes the program has asked the window manager for and that it has not answered yet.
//
// Every size set on a shown window goes to the window manager as a request, and the window
// manager answers each with the size it gives the window, in the order asked. The answers come
// to the program as sizes from the window system, exactly as a size the operator or the window
// manager chose does. A window manager that is busy (or has a queue of sizes from a fast drag
// before the program's) answers late, and an answer to an earlier request that arrives after a
// later one was asked is no new size: taken for one, it would make the program ask again, and
// the window manager would answer again, for ever.
#pragma once

#include <QSize>

#include <deque>

namespace quorlane {

class SizeRequests {
  public:
    // How long an answer is waited for; a request older than this is taken as answered.
    static constexpr double kAnswerWaitMs = 2000.0;

    enum class Answer {
        Earlier,  // the answer to a request before the last one: the last one's answer follows
        Last,     // the answer to the last request: every request is answered
        None,     // not a size that was asked for
    };

    // A size was asked for at the time `nowMs` (milliseconds on any steady clock).
    void asked(const QSize& size, double nowMs);
    // A size from the window system at the time `nowMs`: whether it answers a request. An answer
    // also answers every request asked before it. Sizes that differ by a pixel are the same (a
    // scaled desktop rounds them).
    Answer answer(const QSize& size, double nowMs);
    // Whether a request is still waiting for its answer at the time `nowMs`.
    bool waiting(double nowMs);
    // The last size asked for that waits for its answer; invalid when none waits.
    QSize last(double nowMs);
    void clear() { m_requests.clear(); }

    // Whether two window sizes are the same but for the pixel a scaled desktop rounds them by.
    static bool sameSize(const QSize& a, const QSize& b);

  private:
    struct Request {
        QSize size;
        double atMs;
    };
    void forgetOld(double nowMs);

    std::deque<Request> m_requests;
};

}  // namespace quorlane
