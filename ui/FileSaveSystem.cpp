#include "ui/FileSaveSystem.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorlane::FileSaveSystem {
namespace {

// How often a fresh temporary name is drawn when the one drawn is taken.
constexpr int kTemporaryAttempts = 16;
constexpr char kNameChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The end of the process before a step, as a watch asks for it: nothing more is done or said.
struct ProcessEnded {};

// A path or name as one printable line: control characters become '?'. Other bytes are
// printed as they are, whatever their encoding.
QByteArray shown(QByteArray bytes) {
    for (char& c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = '?';
    }
    return bytes;
}

void reportLine(const QByteArray& text) {
    std::fprintf(stderr, "quorlane: %s\n", text.constData());
    std::fflush(stderr);
}

QByteArray reasonOf(int error) {
    return QByteArray(std::strerror(error));
}

// The picture as the bytes of a bitmap file; empty when it cannot be encoded.
QByteArray encodeBmp(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP")) return {};
    return bytes;
}

QByteArray randomTemporaryName() {
    QByteArray name(kTemporaryPrefix);
    for (int i = 0; i < kTemporaryRandomChars; ++i) {
        name += kNameChars[QRandomGenerator::global()->bounded(int{sizeof(kNameChars) - 1})];
    }
    return name + kTemporarySuffix;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A file descriptor, closed when it goes (as the kernel closes it when the process ends).
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    void reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }
    int release() { return std::exchange(m_fd, -1); }

  private:
    int m_fd;
};

// Runs the system calls of one capture file, each shown to the watch first.
class Steps {
  public:
    explicit Steps(const StepWatch& watch) : m_watch(watch) {}

    // The call's result; -1 with errno set when the watch makes the step fail.
    template <typename Call>
    auto operator()(WriteStep step, Call&& call) -> decltype(call()) {
        if (m_watch) {
            const StepOutcome outcome = m_watch(step);
            if (outcome.kind == StepOutcome::Kind::End) throw ProcessEnded{};
            if (outcome.kind == StepOutcome::Kind::Fail) {
                errno = outcome.error;
                return -1;
            }
        }
        return call();
    }

  private:
    const StepWatch& m_watch;
};

// Writes one capture file into a folder named by its bytes.
class CaptureWriter {
  public:
    CaptureWriter(QByteArray folder, const StepWatch& watch)
        : m_folder(std::move(folder)), m_steps(watch) {}
    CaptureWriter(const CaptureWriter&) = delete;
    CaptureWriter& operator=(const CaptureWriter&) = delete;
    // A writer that ends with the process leaves its temporary where it is.
    ~CaptureWriter() = default;

    std::int32_t write(InputPlatform& input, const QString& stamp, const QByteArray& bmp);

  private:
    enum class Publishing { Done, Taken, Failed };

    QByteArray pathOf(const QByteArray& name) const {
        return m_folder.endsWith('/') ? m_folder + name : m_folder + '/' + name;
    }
    std::int32_t fail(const QByteArray& name, const QByteArray& reason);

    void removeStaleTemporaries();
    void removeIfStale(const QByteArray& name);
    int createTemporary(const QByteArray& bmp);
    int openLockedTemporary();
    int fill(const QByteArray& bmp);
    Publishing publish(const QByteArray& name, QByteArray& reason);
    void removeTemporary();
    void syncFolder(const QByteArray& name);

    QByteArray m_folder;
    Steps m_steps;
    Descriptor m_dir;
    Descriptor m_temporary;
    QByteArray m_temporaryName;  // empty once the file has its numbered name
    bool m_renameWithoutReplacing = true;
};

std::int32_t CaptureWriter::write(InputPlatform& input, const QString& stamp,
                                  const QByteArray& bmp) {
    const auto nameOf = [&stamp](std::int32_t counter) {
        return QFile::encodeName(captureFileName(stamp, counter));
    };
    m_dir.reset(m_steps(WriteStep::OpenFolder, [this] {
        return ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }));
    if (!m_dir.isOpen()) return fail(nameOf(kFirstCounter), reasonOf(errno));
    removeStaleTemporaries();

    for (std::int32_t i = kFirstCounter;; ++i) {
        const QByteArray name = nameOf(i);
        // Whatever holds the name (a file, a folder, a link, dangling or not) keeps it.
        struct stat holder {};
        if (::fstatat(m_dir.get(), name.constData(), &holder, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return fail(name, reasonOf(errno));
            if (!m_temporary.isOpen()) {
                const int error = createTemporary(bmp);
                if (error != 0) return fail(name, reasonOf(error));
            }
            QByteArray reason;
            switch (publish(name, reason)) {
                case Publishing::Done:
                    syncFolder(name);
                    return 0;
                case Publishing::Failed:
                    return fail(name, reason);
                case Publishing::Taken:
                    break;  // someone else was quicker
            }
        }
        if (i >= kLastCounter) {
            removeTemporary();
            reportLine("no capture file written: all " + QByteArray::number(kLastCounter) +
                       " names " + nameOf(kFirstCounter) + " to " + nameOf(kLastCounter) + " in " +
                       shown(m_folder) + " are taken");
            return -1;
        }
        input.pumpMessages(input.timeGetTime());
    }
}

std::int32_t CaptureWriter::fail(const QByteArray& name, const QByteArray& reason) {
    removeTemporary();
    reportLine("cannot write capture file " + shown(pathOf(name)) + ": " + reason);
    return -1;
}

void CaptureWriter::removeStaleTemporaries() {
    const int listFd = ::openat(m_dir.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return;
    DIR* listing = ::fdopendir(listFd);
    if (listing == nullptr) {
        ::close(listFd);
        return;
    }
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (isTemporaryName(name)) names.push_back(name);
    }
    ::closedir(listing);
    for (const QByteArray& name : names) removeIfStale(name);
}

// A temporary is stale when no run holds its lock: the kernel lets a lock go with the process
// that held it. Only a regular file is removed, and only while its name is the file locked.
void CaptureWriter::removeIfStale(const QByteArray& name) {
    const Descriptor file(::openat(m_dir.get(), name.constData(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat locked {};
    if (!file.isOpen() || ::fstat(file.get(), &locked) != 0 || !S_ISREG(locked.st_mode)) return;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return;
    struct stat named {};
    if (::fstatat(m_dir.get(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !sameFile(locked, named)) {
        return;
    }
    // A temporary that cannot be removed is left: it is never taken for a capture.
    static_cast<void>(m_steps(WriteStep::RemoveStaleTemporary,
                              [&] { return ::unlinkat(m_dir.get(), name.constData(), 0); }));
}

// Creates the temporary, writes the bitmap into it and syncs it. Returns 0, or the error; a
// temporary that could not be filled is removed.
int CaptureWriter::createTemporary(const QByteArray& bmp) {
    const int error = openLockedTemporary();
    if (error != 0) return error;
    const int written = fill(bmp);
    if (written != 0) {
        removeTemporary();
        return written;
    }
    return 0;
}

int CaptureWriter::openLockedTemporary() {
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        const QByteArray name = randomTemporaryName();
        const int fd = m_steps(WriteStep::CreateTemporary, [&] {
            return ::openat(m_dir.get(), name.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        });
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        Descriptor file(fd);
        // Locked, it is no other run's stale temporary. A file system without locks lets no
        // run lock it, so none removes it either.
        if (m_steps(WriteStep::LockTemporary, [fd] { return ::flock(fd, LOCK_EX | LOCK_NB); }) !=
                0 &&
            errno == EWOULDBLOCK) {
            continue;  // another run took it for stale the moment it was made, and removes it
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) != 0 ||
            ::fstatat(m_dir.get(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !sameFile(opened, named)) {
            continue;  // removed by another run before the lock: draw a new name
        }
        m_temporary.reset(file.release());
        m_temporaryName = name;
        return 0;
    }
    return EEXIST;
}

int CaptureWriter::fill(const QByteArray& bmp) {
    const int fd = m_temporary.get();
    qsizetype done = 0;
    while (done < bmp.size()) {
        const ssize_t written = m_steps(WriteStep::WriteBitmap, [&] {
            return ::write(fd, bmp.constData() + done, static_cast<size_t>(bmp.size() - done));
        });
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return EIO;
        done += written;
    }
    if (m_steps(WriteStep::SyncBitmap, [fd] { return ::fsync(fd); }) != 0) return errno;
    return 0;
}

CaptureWriter::Publishing CaptureWriter::publish(const QByteArray& name, QByteArray& reason) {
    const int dir = m_dir.get();
    const char* temporary = m_temporaryName.constData();
    if (m_renameWithoutReplacing) {
        if (m_steps(WriteStep::Publish, [&] {
                return ::renameat2(dir, temporary, dir, name.constData(), RENAME_NOREPLACE);
            }) == 0) {
            m_temporaryName.clear();
            m_temporary.reset();
            return Publishing::Done;
        }
        const int error = errno;
        if (error == EEXIST) return Publishing::Taken;
        if (error != EINVAL && error != ENOSYS) {
            reason = reasonOf(error);
            return Publishing::Failed;
        }
        // The file system cannot rename without replacing: a link never replaces either.
        m_renameWithoutReplacing = false;
    }
    if (m_steps(WriteStep::LinkName,
                [&] { return ::linkat(dir, temporary, dir, name.constData(), 0); }) != 0) {
        const int error = errno;
        if (error == EEXIST) return Publishing::Taken;
        reason = error == EPERM || error == EOPNOTSUPP
                     ? QByteArray(
                           "its file system can give a file a name only by replacing "
                           "what holds the name")
                     : reasonOf(error);
        return Publishing::Failed;
    }
    // The capture has its name. A temporary name that cannot be taken away is a second name of
    // the same file, removed by a later capture.
    static_cast<void>(
        m_steps(WriteStep::UnlinkTemporary, [&] { return ::unlinkat(dir, temporary, 0); }));
    m_temporaryName.clear();
    m_temporary.reset();
    return Publishing::Done;
}

void CaptureWriter::removeTemporary() {
    if (!m_temporaryName.isEmpty()) ::unlinkat(m_dir.get(), m_temporaryName.constData(), 0);
    m_temporaryName.clear();
    m_temporary.reset();
}

// The capture is written and named whatever this gives: a folder that cannot be synced is
// said, but it is no failure of the capture. A file system that cannot sync a folder (EINVAL)
// has nothing of it to sync.
void CaptureWriter::syncFolder(const QByteArray& name) {
    if (m_steps(WriteStep::SyncFolder, [this] { return ::fsync(m_dir.get()); }) != 0 &&
        errno != EINVAL) {
        reportLine("capture file " + shown(pathOf(name)) +
                   " written, but its folder could not be synced: " + reasonOf(errno));
    }
}

std::int32_t saveUnderFreeName(InputPlatform& input, DesktopPlatform& desktop,
                               const QImage& picture, const StepWatch& watch) {
    const QByteArray bmp = picture.isNull() ? QByteArray() : encodeBmp(picture);
    if (bmp.isEmpty()) {
        reportLine("no capture file written: the picture cannot be encoded as a bitmap");
        return -1;
    }
    // The folder's name as the file system has it: bytes, UTF-8 or not.
    const QByteArray folder = desktop.programFolder();
    if (folder.isEmpty()) {
        reportLine("no capture file written: the program's folder cannot be found");
        return -1;
    }
    // The hour is read once: a search that runs into the next hour keeps its stamp.
    const QString stamp = captureStamp(desktop.localNow());
    CaptureWriter writer(folder, watch);
    return writer.write(input, stamp, bmp);
}

}  // namespace

QString captureStamp(const QDateTime& localTime) {
    return QLocale::c().toString(localTime, QStringLiteral("yyMMddHH"));
}

QString counterText(std::int32_t counter) {
    return QStringLiteral("%1").arg(counter, 3, 10, QLatin1Char('0'));
}

QString captureFileName(const QString& stamp, std::int32_t counter) {
    return QStringLiteral("ql") + stamp + QLatin1Char('-') + counterText(counter) +
           QStringLiteral(".bmp");
}

bool isTemporaryName(const QByteArray& name) {
    const QByteArray prefix(kTemporaryPrefix);
    const QByteArray suffix(kTemporarySuffix);
    if (name.size() != prefix.size() + kTemporaryRandomChars + suffix.size() ||
        !name.startsWith(prefix) || !name.endsWith(suffix)) {
        return false;
    }
    const QByteArray middle = name.mid(prefix.size(), kTemporaryRandomChars);
    for (const char c : middle) {
        if (std::strchr(kNameChars, c) == nullptr || c == '\0') return false;
    }
    return true;
}

std::int32_t saveBmpWatched(InputPlatform& input, DesktopPlatform& desktop, const QImage& picture,
                            const StepWatch& watch) noexcept {
    try {
        return saveUnderFreeName(input, desktop, picture, watch);
    } catch (const ProcessEnded&) {
        return -1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorlane: no capture file written: %s\n", e.what());
        return -1;
    } catch (...) {
        std::fprintf(stderr, "quorlane: no capture file written: unexpected failure\n");
        return -1;
    }
}

std::int32_t Save_Bmp(InputPlatform& input, DesktopPlatform& desktop,
                      const QImage& picture) noexcept {
    return saveBmpWatched(input, desktop, picture, {});
}

}  // namespace quorlane::FileSaveSystem
