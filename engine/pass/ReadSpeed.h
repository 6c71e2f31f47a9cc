#pragma once
// Whether the folders a pass reads come from the system's cache. Threads that read ahead
// pay where the walk would wait for the disk at every folder, and cost where the folders
// are cached: handing a read to a thread, and waking it, then takes longer than the read,
// and a second read of each folder only repeats the first.

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "engine/platform/FileSystem.h"

namespace morvex {

// A listing of `entries` entries read in `took` came from the cache: a disk, even a
// solid-state one, takes longer than this to answer for a folder it has to read. On a block
// device a slower read still came from the cache when the thread read no block since it
// last asked: something else slowed it, a busy machine that took its core or a tracer that
// stops every call.
inline bool readFromCache(std::chrono::steady_clock::duration took, std::size_t entries,
                          bool blockDevice) {
    using namespace std::chrono_literals;
    if (took < 200us + entries * 500ns) return true;
    if (!blockDevice) return false;
    thread_local std::uint64_t blocksSeen = 0;
    const auto blocks = platform::blocksReadByThisThread();
    if (!blocks) return false;
    const bool none = *blocks == blocksSeen;
    blocksSeen = *blocks;
    return none;
}

}  // namespace morvex
