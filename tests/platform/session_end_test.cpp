// The end of the session: SIGTERM, SIGHUP and SIGINT come out as a request in the event loop
// instead of ending the process; a signal ignored at start stays ignored; the handling from
// before comes back when the watcher goes, unless it holds the signals until the process exits;
// a system call that a signal interrupts goes on.
#include <QCoreApplication>
#include <QSignalSpy>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include "platform/common/SessionEnd.h"

namespace quorlane {
namespace {

// Sets a signal's handling for the test and gives the one from before back at the end.
class SignalHandling {
  public:
    SignalHandling(int signal, void (*handler)(int)) : m_signal(signal) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, &m_previous);
    }
    ~SignalHandling() { ::sigaction(m_signal, &m_previous, nullptr); }
    SignalHandling(const SignalHandling&) = delete;
    SignalHandling& operator=(const SignalHandling&) = delete;

  private:
    int m_signal;
    struct sigaction m_previous {};
};

void (*handlerOf(int signal))(int) {
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

std::atomic<int> gTestHandlerCalls{0};
void testHandler(int) {
    ++gTestHandlerCalls;
}

class SessionSignal : public ::testing::TestWithParam<int> {};

TEST_P(SessionSignal, ArrivesAsOneRequestInTheEventLoop) {
    const int signal = GetParam();
    const SignalHandling atStart(signal, SIG_DFL);  // as a program started from a terminal
    SessionEnd sessionEnd;
    ASSERT_TRUE(sessionEnd.catches(signal));
    QSignalSpy requested(&sessionEnd, &SessionEnd::requested);

    // Three at once: the process lives on, and the event loop sees one request.
    ASSERT_EQ(::raise(signal), 0);
    ASSERT_EQ(::raise(signal), 0);
    ASSERT_EQ(::raise(signal), 0);
    EXPECT_EQ(requested.count(), 0);  // nothing happens inside the handler
    ASSERT_TRUE(requested.wait(2000));
    QCoreApplication::processEvents();
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.front().front().toInt(), signal);

    // A later one is a request of its own.
    ASSERT_EQ(::raise(signal), 0);
    ASSERT_TRUE(requested.wait(2000));
    EXPECT_EQ(requested.count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(sigabbrev_np(p.param));
                         });

TEST(SessionEnd, ASignalIgnoredAtStartStaysIgnored) {
    // A background job of a non-interactive shell ignores SIGINT; nohup ignores SIGHUP.
    const SignalHandling interrupt(SIGINT, SIG_IGN);
    const SignalHandling hangUp(SIGHUP, SIG_IGN);
    SessionEnd sessionEnd;
    QSignalSpy requested(&sessionEnd, &SessionEnd::requested);
    EXPECT_FALSE(sessionEnd.catches(SIGINT));
    EXPECT_FALSE(sessionEnd.catches(SIGHUP));
    EXPECT_TRUE(sessionEnd.catches(SIGTERM));
    EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    ASSERT_EQ(::raise(SIGINT), 0);
    ASSERT_EQ(::raise(SIGHUP), 0);
    EXPECT_FALSE(requested.wait(300));
    EXPECT_EQ(requested.count(), 0);
}

TEST(SessionEnd, TheHandlingFromBeforeComesBack) {
    const SignalHandling own(SIGTERM, testHandler);
    const SignalHandling hangUp(SIGHUP, SIG_DFL);
    {
        SessionEnd sessionEnd;
        EXPECT_NE(handlerOf(SIGTERM), testHandler);
        EXPECT_NE(handlerOf(SIGHUP), SIG_DFL);
        // Only one watcher at a time: a second one catches nothing and takes nothing over.
        SessionEnd second;
        EXPECT_FALSE(second.catches(SIGTERM));
    }
    EXPECT_EQ(handlerOf(SIGTERM), testHandler);
    EXPECT_EQ(handlerOf(SIGHUP), SIG_DFL);
    const int before = gTestHandlerCalls;
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_EQ(gTestHandlerCalls, before + 1);

    // A new watcher after the first one has gone works again.
    SessionEnd again;
    EXPECT_TRUE(again.catches(SIGTERM));
}

TEST(SessionEnd, HeldUntilExitTheSignalsStayCaughtAndDoNothing) {
    // As a program started from a terminal; the handling is given back at the end of the test.
    const SignalHandling terminate(SIGTERM, SIG_DFL);
    const SignalHandling hangUp(SIGHUP, SIG_DFL);
    const SignalHandling interrupt(SIGINT, SIG_DFL);
    {
        SessionEnd sessionEnd;
        sessionEnd.holdUntilExit();
        QSignalSpy requested(&sessionEnd, &SessionEnd::requested);
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_TRUE(requested.wait(2000));
    }
    // Gone, and the process still lives through a storm of all three (with the default action
    // back, the first would end this test program).
    for (int round = 0; round < 20; ++round) {
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
            EXPECT_NE(handlerOf(signal), SIG_DFL);
            ASSERT_EQ(::raise(signal), 0);
        }
    }
    QCoreApplication::processEvents();

    // A new watcher after it works as ever.
    SessionEnd again;
    EXPECT_TRUE(again.catches(SIGHUP));
    QSignalSpy requested(&again, &SessionEnd::requested);
    ASSERT_EQ(::raise(SIGHUP), 0);
    ASSERT_TRUE(requested.wait(2000));
    EXPECT_EQ(requested.front().front().toInt(), SIGHUP);
}

TEST(SessionEnd, ASystemCallThatTheSignalInterruptsGoesOn) {
    const SignalHandling atStart(SIGTERM, SIG_DFL);
    SessionEnd sessionEnd;
    QSignalSpy requested(&sessionEnd, &SessionEnd::requested);
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);

    // A thread blocked in a read (as a file being written blocks in write) takes the signal.
    std::atomic<bool> reading{false};
    ssize_t got = 0;
    int readErrno = 0;
    char byte = 0;
    std::thread reader([&] {
        reading = true;
        got = ::read(ends[0], &byte, 1);
        readErrno = errno;
    });
    while (!reading) std::this_thread::yield();
    usleep(50'000);  // inside the read
    ASSERT_EQ(::pthread_kill(reader.native_handle(), SIGTERM), 0);
    usleep(50'000);
    ASSERT_EQ(::write(ends[1], "x", 1), 1);
    reader.join();
    EXPECT_EQ(got, 1) << "the read ended with errno " << readErrno;
    EXPECT_EQ(byte, 'x');
    EXPECT_TRUE(requested.wait(2000));
    ::close(ends[0]);
    ::close(ends[1]);
}

}  // namespace
}  // namespace quorlane
