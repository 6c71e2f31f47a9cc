#pragma once
// Linked into a test program, stands in for the system's syncfs there: notes the file
// system each call flushes, and on request fails the calls as a failing disk would. A test
// then sees what a command flushed before it reported its end.

#include <cstdint>
#include <vector>

namespace morvex::test {

class FlushWatch {
public:
    // Starts noting afresh; calls fail with `code` unless it is 0.
    explicit FlushWatch(int failWith = 0);
    ~FlushWatch();
    FlushWatch(const FlushWatch&) = delete;
    FlushWatch& operator=(const FlushWatch&) = delete;

    // The devices flushed since the watch began, in call order.
    std::vector<std::uint64_t> flushed() const;
};

}  // namespace morvex::test
