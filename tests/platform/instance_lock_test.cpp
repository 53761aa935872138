// The single-instance lock: only a live running instance (one that holds the lock file's flock)
// makes a new start leave, and its file is left as it is; a damaged or stale lock is taken over,
// also by a start that comes while another is held up in the middle of its own; a path that
// cannot be locked lets the program run without it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/common/SingleInstanceLock.h"

namespace quorlane {
namespace {

using Result = SingleInstanceLock::Result;

QByteArray localHost() {
    return QSysInfo::machineHostName().toUtf8();
}
QByteArray thisProgram() {
    return QCoreApplication::applicationName().toUtf8();
}
QByteArray number(qint64 n) {
    return QByteArray::number(n);
}

// The id of a process that has ended.
qint64 deadProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QByteArray deadOwner() {
    return number(deadProcess()) + "\n" + thisProgram() + "\n" + localHost() + "\n";
}

// What stands at a path: its inode, size and change time, or nothing.
struct FileState {
    bool exists = false;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec changed {};
};
FileState fileState(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {true, st.st_ino, st.st_size, st.st_ctim};
}
bool operator==(const FileState& a, const FileState& b) {
    return a.exists == b.exists && a.inode == b.inode && a.size == b.size &&
           a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
}

// Everything in a folder, hidden names included.
QStringList folderEntries(const QTemporaryDir& dir) {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

struct LockCase {
    const char* name;
    std::function<bool(const QString& path)> prepare;  // what stands at the lock path
    Result expected;
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

const LockCase kLockCases[] = {
    {"Nothing", [](const QString&) { return true; }, Result::Acquired},
    {"Empty", [](const QString& p) { return writeFile(p, ""); }, Result::Acquired},
    {"Garbage", [](const QString& p) { return writeFile(p, "not a lock\n\x01\x02\xff"); },
     Result::Acquired},
    {"CutOff", [](const QString& p) { return writeFile(p, number(getpid())); }, Result::Acquired},
    {"OtherHost",
     [](const QString& p) {
         // A live process id, but of another host: nothing here can tell that it runs.
         return writeFile(p, number(getpid()) + "\n" + thisProgram() + "\nanother-host.invalid\n");
     },
     Result::Acquired},
    {"DeadProcess",
     [](const QString& p) {
         return writeFile(p,
                          number(deadProcess()) + "\n" + thisProgram() + "\n" + localHost() + "\n");
     },
     Result::Acquired},
    {"LiveProcessOfThisProgram",
     [](const QString& p) {
         // Alive and named so, but it holds no lock: an id that the system has given again.
         return writeFile(p, number(getpid()) + "\n" + thisProgram() + "\n" + localHost() + "\n");
     },
     Result::Acquired},
    {"ProcessOfAnotherProgram",
     [](const QString& p) {
         return writeFile(p, number(getppid()) + "\nquorlane-not-this\n" + localHost() + "\n");
     },
     Result::Acquired},
    {"Oversized", [](const QString& p) { return writeFile(p, QByteArray(1 << 20, '7')); },
     Result::Acquired},
    {"NamedPipe",
     [](const QString& p) { return mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
     Result::Acquired},
    {"LinkToADevice", [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); },
     Result::Acquired},
    {"DanglingLink",
     [](const QString& p) { return QFile::link(p + QStringLiteral(".nowhere"), p); },
     Result::Acquired},
    {"Directory", [](const QString& p) { return QDir().mkdir(p); }, Result::NotLockable},
};

class StaleLockTable : public ::testing::TestWithParam<LockCase> {};

TEST_P(StaleLockTable, TheProgramStarts) {
    const LockCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("quorlane.lock"));
    ASSERT_TRUE(c.prepare(path));

    SingleInstanceLock lock(path);
    EXPECT_EQ(lock.acquire(), c.expected);
    EXPECT_EQ(lock.held(), c.expected == Result::Acquired);
    // Only a lock that cannot be had tells why.
    EXPECT_EQ(lock.problem().isEmpty(), c.expected != Result::NotLockable)
        << lock.problem().toStdString();
    if (lock.held()) {
        // Taken over: the next start finds a live instance.
        SingleInstanceLock second(path);
        EXPECT_EQ(second.acquire(), Result::AnotherInstance);
        // A regular file of its own, that names this process.
        EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        EXPECT_TRUE(readFile(path).startsWith(number(getpid()) + "\n"));
    }
}

TEST(SingleInstance, ALinkToAFileElsewhereIsTakenOverAndTheFileLeftAlone) {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(dir.isValid() && elsewhere.isValid());
    const QString path = dir.filePath(QStringLiteral("quorlane.lock"));
    const QString target = elsewhere.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(writeFile(target, "someone's notes\n"));
    ASSERT_TRUE(QFile::link(target, path));
    const FileState before = fileState(target);
    {
        SingleInstanceLock lock(path);
        ASSERT_EQ(lock.acquire(), Result::Acquired);
        EXPECT_FALSE(QFileInfo(path).isSymLink());
    }
    EXPECT_TRUE(fileState(target) == before);
    EXPECT_EQ(readFile(target), "someone's notes\n");
}

TEST(SingleInstance, APathThatCannotBeLockedSaysWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("quorlane.lock"));
    ASSERT_TRUE(QDir().mkdir(path));
    SingleInstanceLock lock(path);
    ASSERT_EQ(lock.acquire(), Result::NotLockable);
    EXPECT_EQ(lock.problem(), path + QStringLiteral(" is a directory"));
}

INSTANTIATE_TEST_SUITE_P(Locks, StaleLockTable, ::testing::ValuesIn(kLockCases),
                         [](const ::testing::TestParamInfo<LockCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST(SingleInstance, OnlyALiveInstanceMakesTheNextStartLeave) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("quorlane.lock"));
    {
        SingleInstanceLock first(path);
        ASSERT_EQ(first.acquire(), Result::Acquired);
        EXPECT_EQ(first.acquire(), Result::Acquired);  // asking again changes nothing
        SingleInstanceLock second(path);
        EXPECT_EQ(second.acquire(), Result::AnotherInstance);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(QFile::exists(path));  // the live instance's lock is left alone
        EXPECT_TRUE(second.problem().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(path));  // given back with the run
    // The first instance has ended: the next start runs.
    SingleInstanceLock third(path);
    EXPECT_EQ(third.acquire(), Result::Acquired);
}

// A lock file whose flock another holder has (whatever it says, and whoever wrote it) belongs to a
// live instance: the start leaves, and the file is neither removed nor written.
TEST(SingleInstance, AFileWhoseFlockIsHeldIsLeftAsItIs) {
    const std::vector<QByteArray> contents = {"", "not a lock\n\x01", deadOwner()};
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("quorlane.lock"));
        ASSERT_TRUE(writeFile(path, content));
        const int holder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        const FileState before = fileState(path);

        SingleInstanceLock start(path);
        EXPECT_EQ(start.acquire(), Result::AnotherInstance);
        EXPECT_FALSE(start.held());
        EXPECT_TRUE(start.problem().isEmpty()) << start.problem().toStdString();
        EXPECT_TRUE(fileState(path) == before);
        EXPECT_EQ(readFile(path), content);
        EXPECT_EQ(folderEntries(dir), QStringList{QStringLiteral("quorlane.lock")});

        // Once its holder has let go, it is stale.
        ::close(holder);
        SingleInstanceLock later(path);
        EXPECT_EQ(later.acquire(), Result::Acquired);
    }
}

// The lock file goes with the run that holds it, and only that run's own file.
TEST(SingleInstance, GivingBackRemovesOnlyTheRunsOwnFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("quorlane.lock"));
    {
        SingleInstanceLock lock(path);
        ASSERT_EQ(lock.acquire(), Result::Acquired);
        // Someone puts another file in its place.
        const QString other = dir.filePath(QStringLiteral("other"));
        ASSERT_TRUE(writeFile(other, "other\n"));
        ASSERT_EQ(
            ::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
    }
    EXPECT_EQ(readFile(path), "other\n");
}

// A start held up in the middle of its own (between creating its lock file and locking it, or
// between locking a stale file and replacing it) while a second start runs through: exactly one
// of the two runs, whichever it is, and nothing is left behind once both have gone.
struct HeldUpStart {
    const char* name;
    bool staleFileFirst;  // a stale lock file stands at the path before both start
    SingleInstanceLock::Step heldAt;
    Result first;  // the start that is held up
    Result second;
};

void PrintTo(const HeldUpStart& c, std::ostream* os) {
    *os << c.name;
}

const HeldUpStart kHeldUpStarts[] = {
    // Nothing at the path yet: the held-up start has shown nobody its file, the second one
    // creates its own, and the first then finds it locked.
    {"CreatedOnAFreePath", false, SingleInstanceLock::Step::Created, Result::AnotherInstance,
     Result::Acquired},
    // The first holds the stale file's lock: to the second, a live instance.
    {"StaleFileLocked", true, SingleInstanceLock::Step::StaleLocked, Result::Acquired,
     Result::AnotherInstance},
    {"CreatedToReplaceAStaleFile", true, SingleInstanceLock::Step::Created, Result::Acquired,
     Result::AnotherInstance},
};

class HeldUpStartTable : public ::testing::TestWithParam<HeldUpStart> {};

TEST_P(HeldUpStartTable, LetsExactlyOneRun) {
    const HeldUpStart& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("quorlane.lock"));
    if (c.staleFileFirst) {
        ASSERT_TRUE(writeFile(path, deadOwner()));
    }
    {
        SingleInstanceLock first(path);
        SingleInstanceLock second(path);
        bool secondStarted = false;
        Result secondResult = Result::NotLockable;
        first.setStepHook([&](SingleInstanceLock::Step reached) {
            if (reached != c.heldAt || secondStarted) return;
            secondStarted = true;
            secondResult = second.acquire();
        });
        const Result firstResult = first.acquire();
        ASSERT_TRUE(secondStarted);
        EXPECT_EQ(firstResult, c.first) << first.problem().toStdString();
        EXPECT_EQ(secondResult, c.second) << second.problem().toStdString();
        EXPECT_NE(first.held(), second.held());
        // Whoever runs holds the file at the path: a third start leaves.
        SingleInstanceLock third(path);
        EXPECT_EQ(third.acquire(), Result::AnotherInstance);
        EXPECT_EQ(folderEntries(dir), QStringList{QStringLiteral("quorlane.lock")});
    }
    EXPECT_TRUE(folderEntries(dir).isEmpty()) << folderEntries(dir).join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Steps, HeldUpStartTable, ::testing::ValuesIn(kHeldUpStarts),
                         [](const ::testing::TestParamInfo<HeldUpStart>& tested) {
                             return std::string(tested.param.name);
                         });

}  // namespace
}  // namespace quorlane
