// The standard streams at start: closed ones are opened on /dev/null before anything else takes
// their numbers, open ones are left alone, and a write to a pipe whose reader has gone fails
// instead of ending the process. Each case runs in a child process of its own, whose standard
// streams it may close.
#include <cerrno>
#include <csignal>
#include <functional>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/common/StandardStreams.h"

namespace quorlane {
namespace {

// Runs `body` in a forked child; its result is the child's status (the exit code, or 128 and
// the signal that ended it).
int inChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) _exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

// Whether descriptor `fd` is /dev/null, open for reading (0) or writing (1, 2).
bool isDevNull(int fd, int accessMode) {
    struct stat opened {};
    struct stat devNull {};
    if (::fstat(fd, &opened) != 0 || ::stat("/dev/null", &devNull) != 0) return false;
    const int flags = ::fcntl(fd, F_GETFL);
    return S_ISCHR(opened.st_mode) && opened.st_rdev == devNull.st_rdev && flags >= 0 &&
           (flags & O_ACCMODE) == accessMode;
}

struct ClosedCase {
    const char* name;
    bool closed[3];
};

class ClosedStreams : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedStreams, AreOpenedOnDevNullAndTheOthersKept) {
    const ClosedCase& c = GetParam();
    const int status = inChild([&c] {
        // Each open stream is a pipe here, to tell it from /dev/null afterwards.
        int ends[2] = {-1, -1};
        if (::pipe(ends) != 0) return 10;
        for (int fd = 0; fd <= 2; ++fd) {
            if (::dup2(fd == 0 ? ends[0] : ends[1], fd) != fd) return 11;
        }
        ::close(ends[0]);
        ::close(ends[1]);
        for (int fd = 0; fd <= 2; ++fd) {
            if (c.closed[fd]) ::close(fd);
        }
        if (!openClosedStandardStreams()) return 12;
        for (int fd = 0; fd <= 2; ++fd) {
            struct stat st {};
            if (::fstat(fd, &st) != 0) return 20 + fd;  // still closed
            const bool null = isDevNull(fd, fd == 0 ? O_RDONLY : O_WRONLY);
            if (c.closed[fd] != null) return 30 + fd;  // not /dev/null, or an open one replaced
            if (!c.closed[fd] && !S_ISFIFO(st.st_mode)) return 40 + fd;
        }
        // The next file opened takes a number above them.
        const int next = ::open("/dev/null", O_RDONLY);
        return next > 2 ? 0 : 50;
    });
    EXPECT_EQ(status, 0);
}

const ClosedCase kClosedCases[] = {
    {"None", {false, false, false}},         {"All", {true, true, true}},
    {"Input", {true, false, false}},         {"Error", {false, false, true}},
    {"OutputAndError", {false, true, true}},
};

INSTANTIATE_TEST_SUITE_P(Streams, ClosedStreams, ::testing::ValuesIn(kClosedCases),
                         [](const ::testing::TestParamInfo<ClosedCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST(BrokenPipes, AWriteWhoseReaderHasGoneFailsAndTheProcessLives) {
    const auto writeToAGoneReader = [](bool ignoring) {
        return inChild([ignoring] {
            ::signal(SIGPIPE, SIG_DFL);
            if (ignoring) ignoreBrokenPipes();
            int ends[2] = {-1, -1};
            if (::pipe(ends) != 0) return 10;
            ::close(ends[0]);
            const ssize_t written = ::write(ends[1], "x", 1);
            return written < 0 && errno == EPIPE ? 0 : 11;
        });
    };
    EXPECT_EQ(writeToAGoneReader(false), 128 + SIGPIPE);  // what it prevents
    EXPECT_EQ(writeToAGoneReader(true), 0);
}

TEST(BrokenPipes, AProgramStartedFromHereGetsTheDefaultBack) {
    // A program started from here (the browser) finds SIGPIPE as programs expect it, not
    // ignored: bit 13 of the ignored signals in its /proc status is clear.
    const int status = inChild([] {
        ::signal(SIGPIPE, SIG_DFL);
        ignoreBrokenPipes();
        ::execl("/bin/sh", "sh", "-c",
                "m=$(awk '/^SigIgn:/ { print $2 }' /proc/self/status) && "
                "[ -n \"$m\" ] && [ $(( 0x$m & 0x1000 )) -eq 0 ]",
                static_cast<char*>(nullptr));
        return 99;
    });
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace quorlane
