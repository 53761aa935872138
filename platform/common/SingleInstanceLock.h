// One running instance at a time: a lock file in the user's runtime folder, held for the whole
// run.
//
// Only a live running instance makes a new start leave. A lock whose owner cannot be read
// (empty, garbage, cut off) or names another host, and one whose owner process is gone, is
// stale: the new start takes it over. Where the path cannot be used at all (a directory in its
// place, a folder that cannot be written) the program runs without the lock, as it would with
// no runtime folder. Anything at the path that is no regular file (a named pipe, a device, a
// link) is never opened: it is removed, or left and run without the lock.
#pragma once

#include <QLockFile>
#include <QString>

namespace quorlane {

class SingleInstanceLock {
  public:
    enum class Result {
        Acquired,         // this run holds the lock
        AnotherInstance,  // a live instance holds it: this start leaves
        NotLockable,      // the path cannot be locked: this run goes on without the lock
    };

    explicit SingleInstanceLock(const QString& path);

    Result acquire();
    bool held() const { return m_lock.isLocked(); }
    // After NotLockable: why the path cannot be locked, as the end of a sentence that names it
    // ("/run/user/1000/quorlane.lock is a directory").
    const QString& problem() const { return m_problem; }

  private:
    bool clearNonFile();
    bool ownerIsLiveHere(int tries);
    Result notLockable(const QString& why);

    QString m_path;
    QLockFile m_lock;
    QString m_problem;
};

}  // namespace quorlane
