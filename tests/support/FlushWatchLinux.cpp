#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "support/FlushWatch.h"

namespace morvex::test {

namespace {

// The copy threads of a pass may flush beside the test's own thread.
std::mutex watchMutex;
std::vector<std::uint64_t> devices;
int failure = 0;

}  // namespace

FlushWatch::FlushWatch(int failWith) {
    std::lock_guard lock(watchMutex);
    devices.clear();
    failure = failWith;
}

FlushWatch::~FlushWatch() {
    std::lock_guard lock(watchMutex);
    failure = 0;
}

std::vector<std::uint64_t> FlushWatch::flushed() const {
    std::lock_guard lock(watchMutex);
    return devices;
}

}  // namespace morvex::test

// Defined in the test program, this syncfs is the one the engine's calls reach.
extern "C" int syncfs(int fd) {
    using namespace morvex::test;
    struct stat st {};
    {
        std::lock_guard lock(watchMutex);
        if (::fstat(fd, &st) == 0) devices.push_back(st.st_dev);
        if (failure != 0) {
            errno = failure;
            return -1;
        }
    }
    return static_cast<int>(::syscall(SYS_syncfs, fd));
}
