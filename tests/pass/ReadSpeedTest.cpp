// Whether a slow read came from the cache: on a block device the thread's own block reads
// tell, where the time alone can't (a busy machine, a tracer).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "engine/pass/ReadSpeed.h"
#include "support/TempTree.h"

namespace morvex::test {
namespace {

using namespace std::chrono_literals;

// Reads the file at `path` from the disk: written, flushed and dropped from the cache first.
bool readFromDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[1 << 16];
    const bool read = ::fdatasync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0 &&
                      ::read(fd, buffer, sizeof buffer) > 0;
    ::close(fd);
    return read;
}

TEST(ReadSpeed, ASlowReadCameFromTheCacheOnlyWithoutABlockRead) {
    TempTree t;
    t.file("data.bin", std::string(1 << 16, 'x'));
    auto folder = platform::openFolder(t.root());
    ASSERT_TRUE(folder);
    if (!platform::onBlockDevice(*folder)) GTEST_SKIP() << "no block device under " << t.root();
    // A thread of its own starts with no block read.
    std::thread([&] {
        EXPECT_TRUE(readFromCache(50us, 10, false));
        EXPECT_FALSE(readFromCache(1s, 10, false));
        EXPECT_TRUE(readFromCache(1s, 10, true));
        ASSERT_TRUE(readFromDisk(t.path("data.bin")));
        EXPECT_FALSE(readFromCache(1s, 10, true));
        // Only what was read since the last slow read counts.
        EXPECT_TRUE(readFromCache(1s, 10, true));
    }).join();
}

}  // namespace
}  // namespace morvex::test
