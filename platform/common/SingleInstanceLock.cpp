#include "platform/common/SingleInstanceLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorlane {

namespace {

// How often the path may change under a start (a lock given back, taken over or created by
// another start at the same moment) before it gives up on the lock.
constexpr int kAttempts = 16;

// A file descriptor that is closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

  private:
    int m_fd;
};

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the path still names the file that `opened` describes.
bool isAtPath(const QByteArray& path, const struct stat& opened) {
    struct stat atPath {};
    return ::lstat(path.constData(), &atPath) == 0 && sameFile(atPath, opened);
}

// Who holds the lock, for people who look: the process id, the program and the host. A failed
// write is of no account: the lock is the `flock`, not the text.
void writeOwner(int fd) {
    const QByteArray owner = QByteArray::number(static_cast<qint64>(::getpid())) + '\n' +
                             QCoreApplication::applicationName().toUtf8() + '\n' +
                             QSysInfo::machineHostName().toUtf8() + '\n';
    static_cast<void>(!::write(fd, owner.constData(), static_cast<size_t>(owner.size())));
}

}  // namespace

SingleInstanceLock::SingleInstanceLock(const QString& path)
    : m_path(path), m_nativePath(QFile::encodeName(path)) {}

SingleInstanceLock::~SingleInstanceLock() {
    if (m_fd < 0) return;
    // Removed while it is still locked, so that no start ever finds it here unlocked; and only
    // while it is still this run's file.
    struct stat own {};
    if (::fstat(m_fd, &own) == 0 && isAtPath(m_nativePath, own)) ::unlink(m_nativePath.constData());
    ::close(m_fd);
}

SingleInstanceLock::Result SingleInstanceLock::acquire() {
    if (held()) return Result::Acquired;
    m_problem.clear();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat atPath {};
        if (::lstat(m_nativePath.constData(), &atPath) != 0) {
            if (errno != ENOENT) return notLockable(QStringLiteral("cannot be looked up"), errno);
            int failure = 0;
            const Publish published = publish(false, failure);
            if (published == Publish::Done) return Result::Acquired;
            if (published == Publish::Failed) {
                return notLockable(QStringLiteral("cannot be created"), failure);
            }
            continue;  // another start created it first
        }
        if (S_ISDIR(atPath.st_mode)) return notLockable(QStringLiteral("is a directory"));
        if (!S_ISREG(atPath.st_mode)) {
            // A named pipe or a device would block or never end when read, and a link may point
            // anywhere: none is a lock file, and none is opened.
            if (::unlink(m_nativePath.constData()) != 0 && errno != ENOENT) {
                return notLockable(QStringLiteral("cannot be removed"), errno);
            }
            continue;
        }
        // Opened for reading only: a live instance's file is never written to.
        const Descriptor existing(::open(
            m_nativePath.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!existing.valid()) {
            if (errno == ENOENT || errno == ELOOP) continue;  // replaced meanwhile
            return notLockable(QStringLiteral("cannot be opened"), errno);
        }
        struct stat opened {};
        if (::fstat(existing.get(), &opened) != 0 || !sameFile(opened, atPath)) continue;
        if (::flock(existing.get(), LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            // An instance that ends removes its file before it lets go of it.
            if (!isAtPath(m_nativePath, opened)) continue;
            if (error == EWOULDBLOCK) return Result::AnotherInstance;
            if (error == EINTR) continue;
            return notLockable(QStringLiteral("cannot be locked"), error);
        }
        // Locked here, so stale: unless it left the path before (given back by an instance that
        // ended, or replaced by a start that took it over first).
        if (!isAtPath(m_nativePath, opened)) continue;
        step(Step::StaleLocked);
        int failure = 0;
        const Publish published = publish(true, failure);
        if (published == Publish::Done) return Result::Acquired;
        if (published == Publish::Failed) {
            return notLockable(QStringLiteral("is stale and cannot be replaced"), failure);
        }
        // Raced: another start got the path between the removal and the link. Letting go of the
        // stale file here, the next attempt finds that start's lock.
    }
    return notLockable(QStringLiteral("keeps changing while it is being locked"));
}

// Creates this run's lock file under a name of its own beside the lock path, locks and writes
// it, and links it to the lock path, which must be free (or hold the stale file that this run
// has locked: `replacingStale`). Raced when another start linked its own first.
SingleInstanceLock::Publish SingleInstanceLock::publish(bool replacingStale, int& failure) {
    QByteArray own = m_nativePath + ".XXXXXX";
    Descriptor file(::mkostemp(own.data(), O_CLOEXEC));
    if (!file.valid()) {
        failure = errno;
        return Publish::Failed;
    }
    step(Step::Created);
    int error = 0;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        error = errno;  // nobody else knows the file: this cannot be, but is not ignored
    } else {
        writeOwner(file.get());
        if (replacingStale && ::unlink(m_nativePath.constData()) != 0 && errno != ENOENT) {
            error = errno;
        } else if (::link(own.constData(), m_nativePath.constData()) != 0) {
            error = errno;
        }
    }
    ::unlink(own.constData());
    if (error == EEXIST) return Publish::Raced;
    if (error != 0) {
        failure = error;
        return Publish::Failed;
    }
    m_fd = file.release();
    return Publish::Done;
}

void SingleInstanceLock::step(Step reached) {
    if (m_stepHook) m_stepHook(reached);
}

SingleInstanceLock::Result SingleInstanceLock::notLockable(const QString& why, int error) {
    m_problem = m_path + QLatin1Char(' ') + why;
    if (error != 0) {
        m_problem += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
    return Result::NotLockable;
}

}  // namespace quorlane
