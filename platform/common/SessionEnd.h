// The end of the session as the operating system announces it: SIGTERM (a logout, `kill`),
// SIGHUP (a closed terminal, the end of the session) and SIGINT (Ctrl+C in a terminal).
//
// By itself each of these ends a program on the spot: a capture being written is cut off and
// the single-instance lock file is left behind. While a SessionEnd lives, they are caught
// instead, and each arrival comes out in the event loop as `requested`, where the program can
// end as a close of its window ends it. The signal handler only writes one byte to a pipe that
// the event loop watches, so the program is never interrupted in the middle of its work (an
// interrupted system call is restarted).
//
// A signal that is ignored when the SessionEnd is made stays ignored: a background job of a
// non-interactive shell ignores SIGINT, and nohup ignores SIGHUP, on purpose.
//
// The program keeps the signals caught until it exits (holdUntilExit): a signal that comes after
// the first, while the program is already ending, is caught and dropped, so that however many
// arrive the run ends once, with status 0.
#pragma once

#include <QObject>

#include <array>
#include <csignal>
#include <memory>

class QSocketNotifier;

namespace quorlane {

class SessionEnd : public QObject {
    Q_OBJECT

  public:
    // Catches the three signals. Make it after the QCoreApplication, and only one at a time.
    // Should the pipe not be had, the signals keep their default action and one line on
    // standard error says so.
    explicit SessionEnd(QObject* parent = nullptr);
    // Gives every signal back its handling from before, unless held until exit.
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // Whether the signal is caught here: one of the three, not ignored at start, and watched.
    bool catches(int signal) const;

    // When this SessionEnd goes, the signals it catches stay caught until the process exits: a
    // signal then does nothing at all.
    void holdUntilExit() { m_holdUntilExit = true; }

  signals:
    // One of the signals has arrived (several that arrive together come out as one request;
    // `signal` is the last of them).
    void requested(int signal);

  private:
    struct Caught {
        int signal;
        bool installed;
        struct sigaction previous;
    };

    void readPipe();

    std::array<Caught, 3> m_caught{};
    int m_readEnd = -1;
    int m_writeEnd = -1;
    bool m_holdUntilExit = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace quorlane
