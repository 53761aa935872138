#include "platform/common/SessionEnd.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace quorlane {

namespace {

// The write end of the pipe, for the signal handler; -1 while no SessionEnd lives.
volatile std::sig_atomic_t gWriteEnd = -1;

constexpr std::array<int, 3> kSessionSignals{SIGTERM, SIGHUP, SIGINT};

// Async-signal-safe: one byte naming the signal. A full pipe already holds a request.
extern "C" void onSessionSignal(int signal) {
    const int savedErrno = errno;
    const int fd = gWriteEnd;
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signal);
        static_cast<void>(!::write(fd, &byte, 1));
    }
    errno = savedErrno;
}

}  // namespace

SessionEnd::SessionEnd(QObject* parent) : QObject(parent) {
    int ends[2] = {-1, -1};
    if (gWriteEnd >= 0 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        const char* why = gWriteEnd >= 0 ? "another watcher is active" : std::strerror(errno);
        std::fprintf(stderr, "quorlane: cannot watch for the end of the session (%s)\n", why);
        std::fflush(stderr);
        return;
    }
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    gWriteEnd = m_writeEnd;
    m_notifier = std::make_unique<QSocketNotifier>(m_readEnd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readPipe(); });

    for (std::size_t i = 0; i < kSessionSignals.size(); ++i) {
        Caught& caught = m_caught[i];
        caught.signal = kSessionSignals[i];
        caught.installed = false;
        if (::sigaction(caught.signal, nullptr, &caught.previous) != 0) continue;
        if (caught.previous.sa_handler == SIG_IGN) continue;  // ignored on purpose: kept so
        struct sigaction action {};
        action.sa_handler = onSessionSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        caught.installed = ::sigaction(caught.signal, &action, nullptr) == 0;
    }
}

SessionEnd::~SessionEnd() {
    m_notifier.reset();
    if (m_holdUntilExit) {
        // The handler stays and finds no pipe: a signal from now on does nothing. The pipe stays
        // open until the process exits, so that a handler running in another thread at this
        // moment writes into it and into no other file that would take its number.
        if (m_writeEnd >= 0) gWriteEnd = -1;
        return;
    }
    for (const Caught& caught : m_caught) {
        if (caught.installed) ::sigaction(caught.signal, &caught.previous, nullptr);
    }
    if (m_writeEnd >= 0) {
        gWriteEnd = -1;
        ::close(m_writeEnd);
        ::close(m_readEnd);
    }
}

bool SessionEnd::catches(int signal) const {
    for (const Caught& caught : m_caught) {
        if (caught.signal == signal) return caught.installed;
    }
    return false;
}

void SessionEnd::readPipe() {
    unsigned char bytes[64];
    int last = 0;
    for (;;) {
        const ssize_t got = ::read(m_readEnd, bytes, sizeof bytes);
        if (got > 0) {
            last = bytes[got - 1];
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        break;  // empty (EAGAIN), or closed
    }
    if (last != 0) emit requested(last);
}

}  // namespace quorlane
