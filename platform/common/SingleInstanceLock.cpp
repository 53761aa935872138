#include "platform/common/SingleInstanceLock.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <chrono>
#include <thread>

namespace quorlane {

namespace {

// A lock file holds a process id, a program name, a host name and two ids: far less than this.
constexpr qint64 kMaxLockFileBytes = 4096;
// An instance starting this very moment writes its lock file at once after creating it: its
// owner is given this long to become readable before the lock counts as stale.
constexpr int kOwnerReadTries = 5;
constexpr std::chrono::milliseconds kOwnerReadPause{40};

}  // namespace

SingleInstanceLock::SingleInstanceLock(const QString& path) : m_path(path), m_lock(path) {
    m_lock.setStaleLockTime(0);  // stale only when its owner is gone, however long it ran
}

SingleInstanceLock::Result SingleInstanceLock::acquire() {
    if (held()) return Result::Acquired;
    if (!clearNonFile()) {
        return notLockable(QFileInfo(m_path).isDir() ? QStringLiteral("is a directory")
                                                     : QStringLiteral("cannot be removed"));
    }
    // tryLock itself takes over a lock whose owner, on this host, is no longer running.
    if (m_lock.tryLock(0)) return Result::Acquired;
    // A folder that cannot be written proves nothing about another instance.
    if (m_lock.error() != QLockFile::LockFailedError) {
        return notLockable(QStringLiteral("cannot be created or written"));
    }
    if (ownerIsLiveHere(kOwnerReadTries)) return Result::AnotherInstance;
    {
        // Stale: nobody here owns it. Two starts that both found it stale must not remove the
        // lock that one of them has just taken: the removal is done under a lock of its own,
        // and only while the owner is still no live one.
        QLockFile removal(m_path + QStringLiteral(".rmlock"));
        if (removal.tryLock(0) && !ownerIsLiveHere(1)) m_lock.removeStaleLockFile();
    }
    if (m_lock.tryLock(0)) return Result::Acquired;
    if (ownerIsLiveHere(kOwnerReadTries)) return Result::AnotherInstance;
    return notLockable(QStringLiteral("is held by an owner that cannot be told"));
}

SingleInstanceLock::Result SingleInstanceLock::notLockable(const QString& why) {
    m_problem = m_path + QLatin1Char(' ') + why;
    return Result::NotLockable;
}

// Removes what stands at the lock path and is no lock file: a named pipe or a device would
// block or never end when read, a link may point anywhere, and an oversized file is no lock.
// False when the path cannot be used (a directory, or something that cannot be removed).
bool SingleInstanceLock::clearNonFile() {
    const QFileInfo info(m_path);
    const bool present = info.exists() || info.isSymLink();
    if (!present) return true;
    if (info.isFile() && !info.isSymLink() && info.size() <= kMaxLockFileBytes) return true;
    if (info.isDir() && !info.isSymLink()) return false;
    return QFile::remove(m_path);
}

// Whether the lock names a process of this host that is running this program. tryLock has
// already found that process running (or it would have taken the lock over); what is left is
// to tell a readable owner of this host from an unreadable one or one of another host.
bool SingleInstanceLock::ownerIsLiveHere(int tries) {
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kOwnerReadPause);
        qint64 pid = 0;
        QString host;
        QString program;
        if (m_lock.getLockInfo(&pid, &host, &program)) {
            return pid > 0 && (host.isEmpty() || host == QSysInfo::machineHostName());
        }
        if (!QFileInfo::exists(m_path)) return false;  // gone meanwhile
    }
    return false;
}

}  // namespace quorlane
