// The single-instance lock: only a live running instance makes a new start leave; a damaged or
// stale lock is taken over, and a path that cannot be locked lets the program run without it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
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
    }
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
    }
    // The first instance has ended: the next start runs.
    SingleInstanceLock third(path);
    EXPECT_EQ(third.acquire(), Result::Acquired);
}

}  // namespace
}  // namespace quorlane
