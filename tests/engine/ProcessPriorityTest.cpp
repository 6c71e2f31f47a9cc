// A gentle pass gives way to the person's own work: the process takes the lowest CPU
// priority and the idle disk class, and the threads it starts afterwards have them too.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/platform/Process.h"

namespace morvex::test {
namespace {

constexpr int kIoprioWhoProcess = 1;
constexpr long kIoprioClassIdle = 3;

// The calling thread's nice value and disk class; the process's first thread answers for
// the process.
bool givesWay() {
    return ::getpriority(PRIO_PROCESS, 0) == 19 &&
           ::syscall(SYS_ioprio_get, kIoprioWhoProcess, 0) >> 13 == kIoprioClassIdle;
}

TEST(LowerPriority, TheProcessAndTheThreadsItStartsLaterGiveWay) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (platform::lowerPriority()) ::_exit(1);
        bool threadGivesWay = false;
        std::thread([&] { threadGivesWay = givesWay(); }).join();
        ::_exit(givesWay() && threadGivesWay ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: refused, 2: not in effect";
}

}  // namespace
}  // namespace morvex::test
