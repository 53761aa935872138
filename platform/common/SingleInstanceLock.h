// One running instance at a time: a lock file in the user's runtime folder, held with `flock` for
// the whole run.
//
// Whether an instance runs is decided by `flock` alone, which the kernel gives back when its
// owner ends, however it ends. What a lock file says (a process id, a program, a host) is for
// people; nothing here reads it. A lock file whose `flock` fails belongs to a live instance: it
// is never written, rewritten or removed, and this start leaves. A lock file whose `flock`
// succeeds is stale, whatever it holds (nothing, garbage, a dead or a live process id): it is
// replaced by this run's own. This run's lock file is created under a name of its own, locked
// and written, and only then given the lock path: no other start ever finds it there unlocked.
// Anything at the path that is no regular file (a named pipe, a device, a link, wherever it
// points) is never opened: it is removed, and a link's target stays untouched. Where the path
// cannot be used (a directory in its place, a folder that cannot be written, a stale lock that
// cannot be replaced) the program runs without the lock, and problem() says why.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace quorlane {

class SingleInstanceLock {
  public:
    enum class Result {
        Acquired,         // this run holds the lock
        AnotherInstance,  // a live instance holds it: this start leaves
        NotLockable,      // the path cannot be locked: this run goes on without the lock
    };

    // The moments of acquire() at which a start may be held up (by a busy system, or by a test).
    enum class Step {
        Created,      // this run's lock file exists under its own name, not yet locked
        StaleLocked,  // the stale lock file at the path is locked by this run, not yet replaced
    };

    explicit SingleInstanceLock(const QString& path);
    // Gives the lock back: the lock file goes, if it is still this run's.
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    Result acquire();
    bool held() const { return m_fd >= 0; }
    // After NotLockable: why the path cannot be locked, as the end of a sentence that names it
    // ("/run/user/1000/quorlane.lock is a directory").
    const QString& problem() const { return m_problem; }

    // Called at each step of acquire(), as it is reached.
    void setStepHook(std::function<void(Step)> hook) { m_stepHook = std::move(hook); }

  private:
    enum class Publish { Done, Raced, Failed };

    Publish publish(bool replacingStale, int& failure);
    void step(Step reached);
    Result notLockable(const QString& why, int error = 0);

    QString m_path;
    QByteArray m_nativePath;
    int m_fd = -1;
    QString m_problem;
    std::function<void(Step)> m_stepHook;
};

}  // namespace quorlane
