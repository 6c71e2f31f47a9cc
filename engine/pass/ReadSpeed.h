#pragma once
// Whether the folders a pass reads come from the system's cache. Threads that read ahead
// pay where the walk would wait for the disk at every folder, and cost where the folders
// are cached: handing a read to a thread, and waking it, then takes longer than the read,
// and a second read of each folder only repeats the first.

#include <chrono>
#include <cstddef>

namespace morvex {

// A listing of `entries` entries read in `took` came from the cache: a disk, even a
// solid-state one, takes longer than this to answer for a folder it has to read.
inline bool readFromCache(std::chrono::steady_clock::duration took, std::size_t entries) {
    using namespace std::chrono_literals;
    return took < 200us + entries * 500ns;
}

}  // namespace morvex
